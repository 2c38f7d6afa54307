#include "tests/x11/x11_editor_session.h"

#include "editor/editor_layout.h"
#include "host/request_codes.h"
#include "tests/x11/host_call_watchdog.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {
void pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

int64_t nowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// A picture the editor has painted holds more than one colour.
bool painted(const Raster& picture) {
  if (picture.width() == 0 || picture.height() == 0) return false;
  const Rgb first = picture.get(0, 0);
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x)
      if (picture.get(x, y) != first) return true;
  return false;
}
}  // namespace

const std::vector<Rect>& textAreas() {
  using namespace editorLayout;
  static const std::vector<Rect> areas = {depthField.rect, speedField.rect, inputField.rect,
                                          outputField.rect, mixField.rect};
  return areas;
}

std::string describe(const std::vector<HostRequest>& requests) {
  std::string text;
  for (const HostRequest& r : requests) {
    char item[64];
    if (r.code == HOST_AUTOMATE)
      std::snprintf(item, sizeof item, "automate %d %.4f", r.index, static_cast<double>(r.opt));
    else if (r.code == HOST_BEGIN_EDIT)
      std::snprintf(item, sizeof item, "begin %d", r.index);
    else if (r.code == HOST_END_EDIT)
      std::snprintf(item, sizeof item, "end %d", r.index);
    else
      std::snprintf(item, sizeof item, "request %d (%d)", r.code, r.index);
    text += (text.empty() ? "" : ", ") + std::string(item);
  }
  return text.empty() ? "(none)" : text;
}

bool EditorUser::waitFor(const std::function<bool()>& condition) {
  const int64_t end = nowMs() + patienceMs;
  while (!condition()) {
    if (nowMs() >= end) return false;
    pause(2);
  }
  return true;
}

uint32_t EditorUser::told(int32_t code) const { return session.effect().requestsSoFar(code); }

void EditorUser::rest(int ms) { pause(ms); }

bool EditorUser::moveTo(int x, int y) {
  int sx = 0, sy = 0;
  if (!session.screenPoint(x, y, sx, sy)) {
    failure = "the host's window is not on the screen";
    return false;
  }
  input.moveTo(sx, sy, session.screen());
  return true;
}

XWindowId EditorUser::openMenuAt(int x, int y) {
  const std::vector<XWindowId> earlier = input.popupWindows();
  if (!click(x, y)) return 0;
  XWindowId menu = 0;
  if (!waitFor([&] {
        for (XWindowId w : input.popupWindows())
          if (std::find(earlier.begin(), earlier.end(), w) == earlier.end()) menu = w;
        return menu != 0;
      })) {
    failure = "no popup menu showed";
    return 0;
  }
  return menu;
}

bool EditorUser::click(int x, int y, unsigned button) {
  if (!moveTo(x, y)) return false;
  // A hand's pace: the editor takes each event in a pass of its own, and
  // two clicks this far apart are never one double click.
  pause(40);
  input.press(button);
  pause(40);
  input.release(button);
  pause(40);
  return true;
}

bool EditorUser::drag(int x, int y, int toX, int toY) {
  const uint32_t begun = told(HOST_BEGIN_EDIT), automated = told(HOST_AUTOMATE),
                 ended = told(HOST_END_EDIT);
  if (!moveTo(x, y)) return false;
  pause(40);
  input.press(XTestUser::Left);
  if (!waitFor([&] { return told(HOST_BEGIN_EDIT) > begun; })) {
    input.release(XTestUser::Left);
    failure = "the press began no edit";
    return false;
  }
  const int steps = std::max({std::abs(toX - x), std::abs(toY - y), 3}) / 3;
  for (int i = 1; i <= steps; ++i) {
    if (!moveTo(x + (toX - x) * i / steps, y + (toY - y) * i / steps)) break;
    pause(15);
  }
  const bool moved = waitFor([&] { return told(HOST_AUTOMATE) > automated; });
  input.release(XTestUser::Left);
  if (!moved) failure = "the drag told the host no value";
  if (!waitFor([&] { return told(HOST_END_EDIT) > ended; })) {
    failure += failure.empty() ? "" : "; ";
    failure += "the release ended no edit";
    return false;
  }
  return moved;
}

bool EditorUser::wheel(int x, int y, unsigned button, int notches) {
  if (!moveTo(x, y)) return false;
  pause(40);
  for (int i = 0; i < notches; ++i) {
    input.click(button);
    pause(40);
  }
  return true;
}

X11EditorSession::X11EditorSession(int left, int top, const X11ParentKind& kind) {
  const char* path = std::getenv("TREMBIX_X11_PLUGIN");
  if (!path || !*path) {
    failure = "TREMBIX_X11_PLUGIN names no plug-in";
    return;
  }
  library = PluginLibrary::open(path, failure);
  if (!library) return;
  hosted = HostedEffect::create(library->entry(), failure);
  if (!hosted) return;
  hosted->watchRequests([this](const HostRequest& r) { received.push_back(r); });
  editorHost = X11EditorHost::create(
      [this](int32_t code, int32_t index, intptr_t value, void* ptr, float opt) {
        return hosted->dispatch(code, index, value, ptr, opt);
      },
      "Trembix2", failure, left, top, kind);
  if (!editorHost) return;
  screenNumber = editorHost->window().screen();
  // A host that keeps its own window alive while a control tracks the
  // mouse, and sends the editor's idle from there too, as hosts do; the
  // editor must ignore that one.
  hosted->whenIdle([this] {
    editorHost->window().pumpEvents();
    if (editorHost->editorOpen()) hosted->editorIdle();
  });
}

X11EditorSession::~X11EditorSession() {
  if (hosted) hosted->whenIdle(nullptr);
  editorHost.reset();
  hosted.reset();
}

std::string X11EditorSession::openEditor(X11EditorHost::OpenValue value) {
  if (!failure.empty()) return failure;
  if (editorHost->openEditor(value) != 1) return "REQ_EDITOR_OPEN did not answer 1";
  if (editorHost->editorWindowCount() < 1)
    return "the editor made no window inside the host's window";
  if (!painted(settledPicture())) return "the editor's window shows nothing but one colour";
  return "";
}

Raster X11EditorSession::settledPicture() {
  Raster last = editorHost->window().capture();
  int same = 0;
  // Three looks a tenth of a second apart that agree, on a painted window.
  editorHost->runUntil(
      [&] {
        editorHost->runFor(100);
        Raster now = editorHost->window().capture();
        same = painted(now) && now.pixels() == last.pixels() ? same + 1 : 0;
        last = now;
        return same >= 3;
      },
      patienceMs);
  return last;
}

Raster X11EditorSession::pictureMatching(const Raster& expected, const std::vector<Rect>& masks) {
  Raster last(0, 0);
  editorHost->runUntil(
      [&] {
        last = editorHost->window().capture();
        return differenceOf(last, expected, masks).count == 0 &&
               last.width() == expected.width() && last.height() == expected.height();
      },
      patienceMs);
  return last;
}

bool X11EditorSession::screenPoint(int x, int y, int& screenX, int& screenY) const {
  screenX = originX + x;
  screenY = originY + y;
  return originKnown;
}

std::string X11EditorSession::play(const std::function<bool(EditorUser&)>& gesture) {
  if (!failure.empty()) return failure;
  // Taken on this thread, whose connection the host's window is on.
  originKnown = editorHost->window().screenPoint(0, 0, originX, originY);
  std::atomic<bool> done{false};
  std::string outcome;
  std::thread player([&] {
    std::string error;
    std::unique_ptr<XTestUser> device = XTestUser::connect(error);
    if (!device) {
      outcome = error;
    } else {
      EditorUser user(*device, *this);
      if (!gesture(user)) outcome = user.failure.empty() ? "the gesture failed" : user.failure;
    }
    done = true;
  });
  {
    // The host's thread may sit in the editor's loops meanwhile; if one of
    // them never ends, the user's thread would wait for ever too.
    HostCallWatchdog bound(std::chrono::milliseconds(4 * patienceMs), "the host's loop while the user played");
    editorHost->runUntil([&] { return done.load(); }, 3 * patienceMs);
  }
  player.join();
  // What the last events caused reaches the window at the next idles.
  editorHost->runFor(4 * X11EditorHost::idlePeriodMs);
  return outcome;
}

std::vector<HostRequest> X11EditorSession::requests(std::initializer_list<int32_t> codes) const {
  std::vector<HostRequest> chosen;
  for (const HostRequest& r : received)
    for (int32_t code : codes)
      if (r.code == code) chosen.push_back(r);
  return chosen;
}
