// The editor on the user's X11 display, through the project's X11 host.
#include "tools/plxhost/editor/shown_editor.h"

#include "tools/x11host/x11_editor_host.h"

std::unique_ptr<PluginLibrary> loadShownPlugin(const std::string& requested, std::string& error) {
  const std::string path = locatePlugin(requested, {"Trembix2.so", "linux/Trembix2.so"}, error);
  if (path.empty()) return nullptr;
  return PluginLibrary::open(path, error);
}

bool showEditor(HostedEffect& effect, const std::string& title,
                const std::function<void()>& received, std::string& error) {
  std::unique_ptr<X11EditorHost> host = X11EditorHost::create(
      [&effect](int32_t code, int32_t index, intptr_t value, void* ptr, float opt) {
        return effect.dispatch(code, index, value, ptr, opt);
      },
      title, error);
  if (!host) return false;
  // While a control tracks the mouse the host's loop waits; the effect's
  // calls of the host's idle keep the window alive and the report going.
  effect.whenIdle([&host, &received] {
    host->window().pumpEvents();
    received();
  });
  if (host->openEditor() == 0) {
    effect.whenIdle(nullptr);
    error = "the plug-in did not open its editor in an X11 window (the Linux plug-in, "
            "Trembix2.so, does)";
    return false;
  }
  received();
  while (host->runOnce()) received();
  host->closeEditor();
  effect.whenIdle(nullptr);
  received();
  return true;
}
