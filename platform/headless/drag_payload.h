// What a drag carries, as the headless stand-in's data objects offer it.
// Never included by plug-in code.
#pragma once

#include <string>
#include <vector>

namespace headless {

// Text (CF_TEXT), a file list (CF_HDROP), both or none.
struct DragPayload {
  bool hasText = false;
  std::string text;
  bool hasFiles = false;
  std::vector<std::string> files;
  // GetData hands out media that name the data object for their release
  // instead of leaving the memory to the receiver.
  bool releaseThroughDataObject = false;
};

}  // namespace headless
