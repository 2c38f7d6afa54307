/*
 * Brings a plug-in up in steps that each rest on the one before: library, effect, host window,
 * user input. The first step to fail leaves its text in one string, which opening the editor and
 * playing a gesture hand back before they touch anything. Requests from the effect gather in one
 * list, which tests filter, clear and compare as text. Pictures are judged by capturing the window
 * again and again while the host's loop runs, until a condition holds or the patience is spent.
 * The scenario adapter at the end passes its calls to such a session.
 */
#include "tests/x11/x11_editor_session.h"

#include "editor/editor_layout.h"
#include "host/request_codes.h"
#include "tests/x11/host_call_watchdog.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {
// A picture the editor has painted holds more than one colour.
bool painted(const Raster& picture) {
  // An empty capture counts as unpainted, which also keeps the read at (0, 0) inside the picture.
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
  // Built on the first call and kept, so the reference returned stays valid for later callers.
  static const std::vector<Rect> areas = {depthField.rect, speedField.rect, inputField.rect,
                                          outputField.rect, mixField.rect};
  return areas;
}

std::string describe(const std::vector<HostRequest>& requests) {
  std::string text;
  for (const HostRequest& r : requests) {
    char item[64];
    // Four decimals make values comparable as text: a sixth told for parameter 1 reads "automate 1
    // 0.1667".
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
  // An empty list gets a word of its own, as "" stands for success elsewhere in the session.
  return text.empty() ? "(none)" : text;
}

// After a failure the later pointers stay null, so problem() must be empty before effect(), host()
// or user() is used. The callbacks set here hold this, so the session has to stay at one address.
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
      [this](int32_t code, int32_t index, intptr_t value, void* ptr, float opt) -> intptr_t {
        // A host that closed the effect under its editor still closes
        // the editor, and idles it until then.
        return hosted->descriptor() ? hosted->dispatch(code, index, value, ptr, opt) : 0;
      },
      "Trembix2", failure, left, top, kind);
  if (!editorHost) return;
  input = std::make_unique<XTestInput>(
      *editorHost, [this](int32_t code) { return hosted->requestsSoFar(code); }, patienceMs);
  // A host that keeps its own window alive while a control tracks the
  // mouse, and sends the editor's idle from there too, as hosts do; the
  // editor must ignore that one.
  hosted->whenIdle([this] {
    editorHost->window().pumpEvents();
    if (editorHost->editorOpen()) hosted->editorIdle();
  });
}

X11EditorSession::~X11EditorSession() {
  // The order matters: the idle callback uses the host, the input refers to the host, and the
  // host's dispatch uses the effect. Each user goes before what it uses, and the library, a member
  // declared before them all, goes last.
  if (hosted) hosted->whenIdle(nullptr);
  input.reset();
  editorHost.reset();
  hosted.reset();
}

std::string X11EditorSession::openEditor(X11EditorHost::OpenValue value) {
  if (!failure.empty()) return failure;
  if (editorHost->openEditor(value) != 1) return "REQ_EDITOR_OPEN did not answer 1";
  if (editorHost->editorWindowCount() < 1)
    return "the editor made no window inside the host's window";
  // settledPicture answers its last look even when the patience ran out, so the paint is checked
  // again here.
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
        // A change or an unpainted look starts the count again. With A captured first and then B
        // four times, the count runs 0, 1, 2, 3 and the fourth B settles it.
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
        // The sizes must agree too, whatever the masks hide. On a timeout the caller gets the last
        // capture and has to compare it itself.
        return differenceOf(last, expected, masks).count == 0 &&
               last.width() == expected.width() && last.height() == expected.height();
      },
      patienceMs);
  return last;
}

std::string X11EditorSession::play(const std::function<bool(EditorUser&)>& gesture) {
  if (!failure.empty()) return failure;
  // The host's thread may sit in the editor's loops meanwhile; if one of
  // them never ends, the user's thread would wait for ever too.
  HostCallWatchdog bound(std::chrono::milliseconds(4 * patienceMs), "the host's loop while the user played");
  return input->play(gesture);
}

std::vector<HostRequest> X11EditorSession::requests(std::initializer_list<int32_t> codes) const {
  // Walking the received list outermost keeps the order in which the requests came, whichever
  // order the codes are given in.
  std::vector<HostRequest> chosen;
  for (const HostRequest& r : received)
    for (int32_t code : codes)
      if (r.code == code) chosen.push_back(r);
  return chosen;
}

std::vector<std::string> X11Editor::told() {
  std::vector<std::string> events;
  for (const HostRequest& r : session.requests({HOST_AUTOMATE, HOST_BEGIN_EDIT, HOST_END_EDIT}))
    events.push_back(describe({r}));
  return events;
}

std::string X11Editor::turnWheel(Point at, int notches, bool) {
  std::string error;
  session.user().wheel(at.x, at.y, notches, error);
  return error;
}

std::string X11Editor::openEditor() {
  const std::string problem = session.openEditor(openValue);
  if (!problem.empty()) return problem;
  // The pointer starts where no control is.
  const std::string moved = session.play([](EditorUser& user) { return user.moveTo(5, 205); });
  // Forgotten after the move, so told() starts with nothing from the opening or the pointer's way
  // there.
  session.forgetRequests();
  return moved;
}

std::string X11Editor::openInAnotherWindow() {
  X11EditorHost& host = session.host();
  std::string error;
  anotherWindow = X11ParentWindow::create(host.width(), host.height(), "Trembix2 again", error,
                                          X11ParentWindow::defaultLeft + host.width() + 40);
  if (!anotherWindow) return error;
  // A window is a number on the server, not memory; it only travels in the pointer argument.
  void* window = reinterpret_cast<void*>(static_cast<uintptr_t>(anotherWindow->window()));
  // The display passed is the second window's own connection, or 0 when the scenario opens editors
  // without one.
  const intptr_t display = openValue == X11EditorHost::OpenValue::HostDisplay
                               ? reinterpret_cast<intptr_t>(anotherWindow->display())
                               : 0;
  if (session.effect().dispatch(REQ_EDITOR_OPEN, 0, display, window) != 1)
    return "REQ_EDITOR_OPEN in the second window did not answer 1";
  host.runFor(200);
  return "";
}

int X11Editor::editorWindows(bool inAnotherWindow) {
  if (!inAnotherWindow) return session.host().editorWindowCount();
  // Before a second window has been made, the answer is 0.
  return anotherWindow ? anotherWindow->childWindowCount() : 0;
}

bool X11Editor::hostWindowAnswers() {
  X11EditorHost& host = session.host();
  host.runFor(100);
  return host.window().pumpEvents() && host.window().capture().width() == host.width();
}
