// plxhost editor --show: the editor of the Linux plug-in in a real window
// on the user's display, as a Linux host shows it, until the user closes
// the window. Natively only: plxhost.exe shows the editor as a picture.
#pragma once

#include "tools/image/raster.h"
#include "tools/plxhost/hosting/hosted_effect.h"
#include "tools/plxhost/loader/plugin_library.h"

#include <functional>
#include <memory>
#include <string>

// The library a Linux host loads (Trembix2.so), found as plxhost finds its
// plug-in: --plugin, TREMBIX_PLUGIN, beside plxhost (or in its linux/
// folder, as the build puts it), then the directory above.
std::unique_ptr<PluginLibrary> loadShownPlugin(const std::string& requested, std::string& error);

// Opens the editor in a window titled title, runs the host's loop, calling
// received once the editor is open and after each turn in which the effect
// may have asked something of the host, and closes the editor when the
// window is closed. False, with
// what stood in the way in the user's terms, when it could not be shown.
bool showEditor(HostedEffect& effect, const std::string& title,
                const std::function<void()>& received, std::string& error);

// Whether the plug-in draws its editor in this program's own windows: every
// plug-in on Windows, and a headless build's, which shares plxhost's
// platform. The Linux plug-in carries a platform of its own whose windows
// show only on an X11 display.
bool drawsInOwnWindows(const PluginLibrary& library);
// The editor opened in a window of plxhost's own on the display, drawn, and
// read back from the screen. False, with what stood in the way in the
// user's terms, when there is no display or the editor does not show.
bool pictureOnDisplay(HostedEffect& effect, Raster& picture, std::string& error);
