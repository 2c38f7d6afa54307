#include "tools/plxhost/replacing_file.h"

bool ReplacingFile::commit(std::string& error) {
  if (fd < 0) {
    error = "cannot write '" + targetPath + "': the file was not created";
    return false;
  }
  const bool closed = closeFile(fd);
  fd = -1;
  if (!closed) {
    error = "cannot write '" + targetPath + "': " + systemError();
    discard();
    return false;
  }
  std::string reason;
  if (!renameOnto(temporaryPath, targetPath, reason)) {
    error = "cannot write '" + targetPath + "': " + reason;
    discard();
    return false;
  }
  temporaryPath.clear();
  return true;
}

void ReplacingFile::discard() {
  if (fd >= 0) closeFile(fd);
  fd = -1;
  if (!temporaryPath.empty()) removeFile(temporaryPath);
  temporaryPath.clear();
}
