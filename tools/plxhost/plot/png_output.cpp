/*
 * Encodes the whole picture in memory before touching the file, so an encoder failure, seen as an
 * empty result, writes nothing.
 */
#include "tools/plxhost/plot/png_output.h"

#include "tools/image/png_encoding.h"
#include "tools/plxhost/files/output_file.h"

bool writePng(OutputFile& file, const Raster& picture, std::string& error) {
  const std::vector<unsigned char> bytes = encodePng(picture);
  if (bytes.empty()) {
    error = "cannot write '" + file.target() + "': the PNG encoder failed";
    return false;
  }
  return file.write(bytes.data(), bytes.size(), error);
}
