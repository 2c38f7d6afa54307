// The editor in every kind of window Linux hosts give it: the screen's
// default visual, a 32-bit TrueColor visual with a colormap of its own (as
// toolkits make for windows that may be composited), another 24-bit visual,
// DirectColor, a second screen, a window mapped only after the editor
// opened, and one a window manager reparents into its frame. In each the
// editor shows the headless picture and takes every gesture of a user,
// both ways of choosing from the note menu and both ways of closing it
// without a choice among them.
#include "editor/editor_layout.h"
#include "host/request_codes.h"
#include "tests/support/editor_image_file.h"
#include "tests/support/editor_reference_states.h"
#include "tests/support/native_reference.h"
#include "tests/x11/x11_editor_session.h"

#include <gtest/gtest.h>
// After GoogleTest, whose names Xlib's macros (None) would take.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <cstdlib>
#include <string>

namespace {
using namespace editorLayout;

struct ParentCase {
  const char* name;
  X11ParentKind kind;
  enum Change { Stays, MappedAfterOpen, ReparentedAfterOpen } change;
};

X11ParentKind kindOf(X11ParentKind::Visual visual, int screen = -1, bool mapped = true) {
  X11ParentKind kind;
  kind.visual = visual;
  kind.screen = screen;
  kind.mapped = mapped;
  return kind;
}

const ParentCase parentCases[] = {
    {"DefaultVisual", kindOf(X11ParentKind::DefaultVisual), ParentCase::Stays},
    {"TrueColor32WithItsOwnColormap", kindOf(X11ParentKind::TrueColor32), ParentCase::Stays},
    {"AnotherTrueColor24", kindOf(X11ParentKind::OtherTrueColor24), ParentCase::Stays},
    {"DirectColor24", kindOf(X11ParentKind::DirectColor24), ParentCase::Stays},
    {"SecondScreen", kindOf(X11ParentKind::DefaultVisual, 1), ParentCase::Stays},
    {"SecondScreenTrueColor32", kindOf(X11ParentKind::TrueColor32, 1), ParentCase::Stays},
    {"NotMappedAtOpen", kindOf(X11ParentKind::DefaultVisual, -1, false), ParentCase::MappedAfterOpen},
    {"TrueColor32NotMappedAtOpen", kindOf(X11ParentKind::TrueColor32, -1, false), ParentCase::MappedAfterOpen},
    {"ReparentedAfterOpen", kindOf(X11ParentKind::DefaultVisual), ParentCase::ReparentedAfterOpen},
    {"TrueColor32ReparentedAfterOpen", kindOf(X11ParentKind::TrueColor32), ParentCase::ReparentedAfterOpen},
};

// A window manager's frame around the host's window: a window of the
// screen's default visual on a connection of its own, into which the
// host's window is reparented, as a reparenting window manager does.
class ManagerFrame {
 public:
  explicit ManagerFrame(X11ParentWindow& host) : display(XOpenDisplay(nullptr)) {
    if (!display) return;
    XWindowAttributes attributes{};
    XGetWindowAttributes(display, host.window(), &attributes);
    frame = XCreateSimpleWindow(display, attributes.root, attributes.x, attributes.y,
                                static_cast<unsigned>(attributes.width + 2 * border),
                                static_cast<unsigned>(attributes.height + border + title), 0, 0,
                                WhitePixel(display, XScreenNumberOfScreen(attributes.screen)));
    XMapWindow(display, frame);
    XReparentWindow(display, host.window(), frame, border, title);
    XSync(display, False);
  }
  ~ManagerFrame() {
    if (!display) return;
    XDestroyWindow(display, frame);  // the host's window inside it is gone then
    XCloseDisplay(display);
  }
  bool made() const { return display && frame; }

 private:
  static constexpr int border = 4, title = 20;
  Display* display;
  Window frame = 0;
};

// Brings the host's window to the case's state once the editor is open.
std::string openInto(X11EditorSession& session, const ParentCase& c, std::unique_ptr<ManagerFrame>& frame) {
  if (!session.problem().empty()) return session.problem();
  switch (c.change) {
    case ParentCase::Stays: return session.openEditor();
    case ParentCase::MappedAfterOpen:
      if (session.host().openEditor() != 1) return "REQ_EDITOR_OPEN did not answer 1 in an unmapped window";
      session.host().runFor(200);
      if (!session.host().window().map()) return "the host's window did not show";
      return "";
    case ParentCase::ReparentedAfterOpen: {
      const std::string opened = session.openEditor();
      if (!opened.empty()) return opened;
      frame = std::make_unique<ManagerFrame>(session.host().window());
      return frame->made() ? "" : "no frame for the host's window";
    }
  }
  return "";
}

class X11EditorParents : public testing::TestWithParam<ParentCase> {
 protected:
  void SetUp() override {
    std::string why;
    if (!parentKindOffered(GetParam().kind, why)) GTEST_SKIP() << why;
    session = std::make_unique<X11EditorSession>(X11ParentWindow::defaultLeft, X11ParentWindow::defaultTop,
                                                 GetParam().kind);
    ASSERT_EQ(openInto(*session, GetParam(), frame), "");
  }
  void TearDown() override {
    session.reset();
    frame.reset();
  }

  std::unique_ptr<ManagerFrame> frame;
  std::unique_ptr<X11EditorSession> session;
};

// The editor's pixels as the server holds them, in the host's window.
// How many pixels of the window leave a bit outside the colour masks clear:
// on a 32-bit visual that bit is alpha, read back as the server holds it.
size_t pixelsNotOpaque(X11ParentWindow& window, unsigned long colourMask, int width, int height) {
  XImage* image = XGetImage(window.display(), window.window(), 0, 0, static_cast<unsigned>(width),
                            static_cast<unsigned>(height), AllPlanes, ZPixmap);
  if (!image) return static_cast<size_t>(width) * height;
  const unsigned long alpha = 0xFFFFFFFFul & ~colourMask;
  size_t count = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if ((XGetPixel(image, x, y) & alpha) != alpha) ++count;
  XDestroyImage(image);
  return count;
}

TEST_P(X11EditorParents, ShowTheHeadlessPicture) {
  const EditorReferenceState& fresh = *findEditorReferenceState("fresh");
  const char* directory = std::getenv("TREMBIX_EDITOR_REFERENCE_DIR");
  const std::string path = directory ? std::string(directory) + "/" + editorReferenceFileName(fresh) : "";
  if (!referenceExists(path)) TREMBIX_SKIP_WITHOUT_REFERENCE("reference picture at " + path);
  Raster reference(0, 0);
  ASSERT_TRUE(readEditorImage(path, reference)) << "the reference picture at " << path << " is malformed";

  const Raster mine = session->pictureMatching(reference, {});
  const ImageDifference difference = differenceOf(mine, reference);
  ASSERT_TRUE(difference.sameSize) << "the window is " << mine.width() << " x " << mine.height();
  EXPECT_EQ(difference.count, 0u) << difference.describe();

  // What no colour mask covers is the alpha of a 32-bit visual: opaque,
  // or a compositor would show the host's desktop through the editor.
  XWindowAttributes attributes{};
  ASSERT_TRUE(XGetWindowAttributes(session->host().window().display(), session->host().window().window(), &attributes));
  if (attributes.depth == 32) {
    const unsigned long colour =
        attributes.visual->red_mask | attributes.visual->green_mask | attributes.visual->blue_mask;
    // Black among them: a pixel that never changed from the window's first
    // picture counts as much as one drawn since.
    EXPECT_EQ(pixelsNotOpaque(session->host().window(), colour, mine.width(), mine.height()), 0u);
  }
}

// The note menu, opened by a click on the Speed field while the effect
// follows the tempo, and what the user does in it. Its first entry is
// "1/1" (Speed 0), its last "1/32 D" (Speed 1).
enum class InMenu { ClickLast, KeysDownDownReturn, Escape, ClickOutside };

bool useNoteMenu(EditorUser& user, InMenu what) {
  const Point field = centreOf(speedField.rect);
  const XWindowId menu = user.openMenuAt(field.x, field.y);
  if (!menu) return false;
  int x = 0, y = 0, width = 0, height = 0;
  if (!user.device().placeOf(menu, x, y, width, height)) return false;
  switch (what) {
    case InMenu::ClickLast:
      // Half an entry of twenty inside the menu's lower end.
      user.device().moveTo(x + width / 2, y + height - 1 - height / 40, user.device().screenOf(menu));
      user.device().click(XTestUser::Left);
      break;
    case InMenu::KeysDownDownReturn:
      for (XKeySymbol key : {XK_Down, XK_Down, XK_Return}) user.device().tapKey(key);
      break;
    case InMenu::Escape: user.device().tapKey(XK_Escape); break;
    case InMenu::ClickOutside:
      if (!user.click(-20, editorHeight / 2)) return false;
      break;
  }
  return user.awaitMenuClosed(menu);
}

TEST_P(X11EditorParents, TakeEveryGesture) {
  const Point knobTop(depthKnob.rect.left + 16, depthKnob.rect.top + 1),
      knobLeft(depthKnob.rect.left + 1, depthKnob.rect.top + 16);
  const Point depthFieldPoint(depthField.rect.left + 14, depthField.rect.top + 5);
  struct Gesture {
    const char* what;
    std::function<bool(EditorUser&)> play;
    const char* lastTold;  // the last automation the host was told, or "(none)"
    int32_t edited;        // the parameter a begin and an end bracket, or -1
  } const gestures[] = {
      {"drag the Depth knob from its top to its left",
       [&](EditorUser& u) { return u.drag(knobTop.x, knobTop.y, knobLeft.x, knobLeft.y); },
       "automate 1 0.1667", PARAM_DEPTH},
      {"click the sine button",
       [](EditorUser& u) { return u.click(centreOf(shapeButtons[0].rect).x, centreOf(shapeButtons[0].rect).y); },
       "automate 0 0.0000", -1},
      {"turn the wheel up over the Speed knob",
       [](EditorUser& u) {
         return u.wheel(centreOf(speedKnob.rect).x, centreOf(speedKnob.rect).y, XTestUser::WheelUp, 1);
       },
       "automate 3 0.0556", -1},
      {"type a value into the Depth field and Return",
       [&](EditorUser& u) {
         return u.click(depthFieldPoint.x, depthFieldPoint.y) && u.device().type("42") &&
                u.device().tapKey(XK_Return);
       },
       "automate 1 0.4200", -1},
      {"Control-click the Mix fader",
       [](EditorUser& u) {
         const Point p(mixFader.rect.left + 13, mixFader.rect.top + 40);
         if (!u.device().holdKey(XK_Control_L, true)) return false;
         const bool clicked = u.click(p.x, p.y);
         u.device().holdKey(XK_Control_L, false);
         return clicked;
       },
       "automate 6 0.5000", -1},
      {"choose the note menu's last entry by a click",
       [](EditorUser& u) { return useNoteMenu(u, InMenu::ClickLast); }, "automate 3 1.0000", -1},
      {"choose the note menu's second entry by the keys",
       [](EditorUser& u) { return useNoteMenu(u, InMenu::KeysDownDownReturn); }, "automate 3 0.0588", -1},
      {"close the note menu by Escape", [](EditorUser& u) { return useNoteMenu(u, InMenu::Escape); }, "(none)", -1},
      {"close the note menu by a click outside",
       [](EditorUser& u) { return useNoteMenu(u, InMenu::ClickOutside); }, "(none)", -1},
  };
  ASSERT_GT(session->effect().getParameter(PARAM_SYNC), 0.5f);
  ASSERT_EQ(session->play([](EditorUser& user) { return user.moveTo(5, 205); }), "");
  for (const Gesture& g : gestures) {
    SCOPED_TRACE(g.what);
    session->forgetRequests();
    // Each gesture's click is one of its own, not the second of a double
    // click.
    EXPECT_EQ(session->play([&g](EditorUser& user) {
      user.rest(600);
      return g.play(user);
    }),
              "");
    session->host().runFor(100);
    const std::vector<HostRequest> automated = session->requests({HOST_AUTOMATE});
    EXPECT_EQ(automated.empty() ? std::string("(none)") : describe({automated.back()}), g.lastTold);
    const std::vector<HostRequest> edits = session->requests({HOST_BEGIN_EDIT, HOST_END_EDIT});
    EXPECT_EQ(describe(edits), g.edited < 0 ? std::string("(none)")
                                            : "begin " + std::to_string(g.edited) + ", end " + std::to_string(g.edited));
  }
}

INSTANTIATE_TEST_SUITE_P(EveryKind, X11EditorParents, testing::ValuesIn(parentCases),
                         [](const testing::TestParamInfo<ParentCase>& info) { return std::string(info.param.name); });

}  // namespace
