// plxhost.exe has no X11 display to show the editor on.
#include "tools/plxhost/editor/shown_editor.h"

namespace {
const char* const notHere =
    "--show opens the Linux plug-in's editor on an X11 display; plxhost.exe saves the editor as "
    "a picture (--png)";
}  // namespace

std::unique_ptr<PluginLibrary> loadShownPlugin(const std::string&, std::string& error) {
  error = notHere;
  return nullptr;
}

// Refuses before touching the effect: no editor is opened and received is never called.
bool showEditor(HostedEffect&, const std::string&, const std::function<void()>&,
                std::string& error) {
  error = notHere;
  return false;
}

// The library is not consulted; the answer is the same for every plug-in.
bool drawsInOwnWindows(const PluginLibrary&) { return true; }

// On this refusal picture stays as the caller passed it.
bool pictureOnDisplay(HostedEffect&, Raster&, std::string& error) {
  error = notHere;
  return false;
}
