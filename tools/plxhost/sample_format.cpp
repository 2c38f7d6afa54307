/*
 * Matches the format names exactly, case included; an unknown name leaves format unchanged.
 */
#include "tools/plxhost/audio_file.h"

bool parseSampleFormat(const std::string& text, SampleFormat& format) {
  if (text == "float") format = SampleFormat::Float32;
  else if (text == "pcm16") format = SampleFormat::Pcm16;
  else if (text == "pcm24") format = SampleFormat::Pcm24;
  else return false;
  return true;
}
