/*
 * Turns the user's format word and output file name into a sample format and a container. The
 * name's extension decides the container, and a pairing that cannot be written is refused with a
 * message before anything is created.
 */
#include "tools/plxhost/audio/audio_file.h"

#include "tools/plxhost/files/file_names.h"

// On an unknown word format keeps its old value.
bool parseSampleFormat(const std::string& text, SampleFormat& format) {
  if (text == "float") format = SampleFormat::Float32;
  else if (text == "pcm16") format = SampleFormat::Pcm16;
  else if (text == "pcm24") format = SampleFormat::Pcm24;
  else return false;
  return true;
}

bool chooseContainer(const std::string& path, bool formatGiven, SampleFormat& format,
                     Container& container, std::string& error) {
  const std::string extension = extensionOf(path);
  if (extension.empty() || extension == ".wav" || extension == ".wave") {
    container = Container::Wav;
    return true;
  }
  if (extension == ".flac") {
    if (!writesFlac()) {
      error = "'" + path + "' asks for a FLAC file, and this plxhost writes WAV files only " +
              "(name it .wav)";
      return false;
    }
    if (formatGiven && format == SampleFormat::Float32) {
      error = "'" + path + "': FLAC holds no float samples; give --format pcm16 or pcm24";
      return false;
    }
    // With no format given, whatever the caller preset is replaced, as it could be Float32, which
    // FLAC cannot hold.
    if (!formatGiven) format = SampleFormat::Pcm24;
    container = Container::Flac;
    return true;
  }
  error = "'" + path + "' asks for a kind of file plxhost does not write (" + extension +
          "); it writes " + (writesFlac() ? "WAV (.wav) and FLAC (.flac)" : "WAV (.wav)") +
          " files";
  return false;
}
