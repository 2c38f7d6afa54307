// The editor on the user's X11 display, through the project's X11 host.
#include "tools/plxhost/editor/shown_editor.h"

#include "platform/win32.h"
#include "tools/x11host/x11_editor_host.h"

#include <dlfcn.h>

std::unique_ptr<PluginLibrary> loadShownPlugin(const std::string& requested, std::string& error) {
  const std::string path = locatePlugin(requested, {"Trembix2.so", "linux/Trembix2.so"}, error);
  if (path.empty()) return nullptr;
  return PluginLibrary::open(path, error);
}

namespace {
std::unique_ptr<X11EditorHost> hostOnDisplay(HostedEffect& effect, const std::string& title,
                                             std::string& error) {
  return X11EditorHost::create(
      [&effect](int32_t code, int32_t index, intptr_t value, void* ptr, float opt) {
        return effect.dispatch(code, index, value, ptr, opt);
      },
      title, error);
}

const char* const notOpenedOnDisplay =
    "the plug-in did not open its editor in an X11 window (the Linux plug-in, Trembix2.so, does)";
}  // namespace

bool drawsInOwnWindows(const PluginLibrary& library) {
  // A headless build's library reaches the platform through the same shared
  // library as this program, so it finds the very function this program
  // calls. Linked into this program alone (the package's plxhost), the
  // platform has no name outside it; the Linux plug-in exports only main.
  void* ours = reinterpret_cast<void*>(&CreateWindowExA);
  Dl_info at{};
  if (!dladdr(ours, &at) || !at.dli_sname) return false;
  return library.symbol(at.dli_sname) == ours;
}

bool pictureOnDisplay(HostedEffect& effect, Raster& picture, std::string& error) {
  std::unique_ptr<X11EditorHost> host = hostOnDisplay(effect, "Trembix2", error);
  if (!host) {
    error = "the Linux plug-in draws its editor on an X11 display, and there is none here: " +
            error + "; a headless build's plxhost draws it without a display";
    return false;
  }
  if (host->openEditor() == 0 || host->editorWindowCount() < 1) {
    error = notOpenedOnDisplay;
    return false;
  }
  // The editor draws in its idle requests; once three looks a tenth of a
  // second apart agree on a painted window, it is drawn.
  Raster last = host->window().capture();
  int same = 0;
  const bool settled = host->runUntil(
      [&] {
        host->runFor(100);
        Raster now = host->window().capture();
        bool painted = false;
        for (const Rgb& p : now.pixels()) painted = painted || p != now.pixels().front();
        same = painted && now.pixels() == last.pixels() ? same + 1 : 0;
        last = now;
        return same >= 3;
      },
      10000);
  host->closeEditor();
  if (!settled) {
    error = "the editor's window on the display did not settle into a picture";
    return false;
  }
  picture = last;
  return true;
}

bool showEditor(HostedEffect& effect, const std::string& title,
                const std::function<void()>& received, std::string& error) {
  std::unique_ptr<X11EditorHost> host = hostOnDisplay(effect, title, error);
  if (!host) return false;
  // While a control tracks the mouse the host's loop waits; the effect's
  // calls of the host's idle keep the window alive and the report going.
  effect.whenIdle([&host, &received] {
    host->window().pumpEvents();
    received();
  });
  if (host->openEditor() == 0) {
    effect.whenIdle(nullptr);
    error = notOpenedOnDisplay;
    return false;
  }
  received();
  while (host->runOnce()) received();
  host->closeEditor();
  effect.whenIdle(nullptr);
  received();
  return true;
}
