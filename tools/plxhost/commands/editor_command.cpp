// plxhost editor: the effect's editor opened in a window, played on as a
// user would, and saved as a PNG.
#include "tools/plxhost/commands/command_line.h"
#include "tools/plxhost/commands/commands.h"
#include "tools/plxhost/commands/printable_text.h"
#include "tools/plxhost/editor/editor_actions.h"
#include "tools/plxhost/editor/hosted_editor.h"
#include "tools/plxhost/editor/shown_editor.h"
#include "tools/plxhost/files/file_identity.h"
#include "tools/plxhost/files/file_names.h"
#include "tools/plxhost/files/output_file.h"
#include "tools/plxhost/hosting/effect_settings.h"
#include "tools/plxhost/hosting/hosted_effect.h"
#include "tools/plxhost/plot/font.h"
#include "tools/plxhost/plot/png_output.h"

#include <cstdio>
#include <deque>
#include <string>
#include <vector>

// Holds the editor command: its help text, its option parsing and the steps from plug-in to PNG.
// runEditor reads the options, hosts the effect and then takes one of three paths: showToUser for
// --show, saveFromDisplay for a plug-in that does not draw in plxhost's own windows, or playing
// the actions on a HostedEditor and saving its picture. A RequestLog collects what the effect
// tells the host, and is printed after each step so that the lines stand under their cause. The
// file-wide report stream must be settled before the first line is printed.
const Command editorCommand = {
    "editor", "open the editor, click, drag, turn the wheel, type, and save it as a PNG",
    "  --png PATH        the PNG of the editor to write (default trembix2-editor.png;\n"
    "                    - is standard output); the Linux plug-in (Trembix2.so)\n"
    "                    draws it on the X11 display, and takes none of the\n"
    "                    actions below there\n"
    "  --program P       a program by number or name (default: the effect's own)\n"
    "  --set NAME=V      a parameter's normalised value, e.g. --set Depth=0.5\n"
    "  --text NAME=T     a parameter's value as the effect reads typed text\n"
    "  --quiet           print nothing of what the host received\n"
    "  --plugin PATH     the plug-in library (as for info)\n"
    "  --show            open the editor of the Linux plug-in (Trembix2.so) in a\n"
    "                    window on the display and print each parameter change\n"
    "                    it reports until the window is closed; takes none of\n"
    "                    the actions below, nor --png\n"
    "\n"
    "actions, done in the order given, at points X,Y of the editor's window\n"
    "(0,0 is its top left corner):\n"
    "  --click X,Y[:MODS]         a click with the left button; MODS joins shift,\n"
    "                             ctrl and alt with +, and right clicks the right\n"
    "                             button instead, e.g. --click 64,171:ctrl\n"
    "  --drag X1,Y1:X2,Y2[:MODS]  press at the first point, move to the second in\n"
    "                             small steps, release there (the end may lie\n"
    "                             outside the editor)\n"
    "  --wheel X,Y:D[:MODS]       the pointer to the point, then the host's wheel\n"
    "                             message turning the wheel by D notches (up is\n"
    "                             positive)\n"
    "  --type TEXT                characters into the field that has the focus:\n"
    "                             click a value field first\n"
    "  --key NAME                 a key for that field: enter (takes the typed\n"
    "                             text), escape, tab or backspace\n"
    "  --choose N                 the next popup menu chooses its item N, counted\n"
    "                             from 0 with the separators; give it before the\n"
    "                             click that opens the menu\n",
    runEditor};

namespace {
// The help text above spells this name out too, so the two must change together.
const char* const defaultPng = "trembix2-editor.png";
// What the host did goes here; standard error when the picture goes to
// standard output.
std::FILE* report = stdout;

// The command line as the rest of the command sees it. The defaults hold for options that were not
// given, and after --help only the help flag is set.
struct EditorRequest {
  std::string plugin, png = defaultPng;
  EffectSettings settings;
  std::vector<EditorAction> actions;
  // pngAsked keeps a --png that was given apart from the default name, which png holds either way;
  // --show refuses only the former.
  bool quiet = false, help = false, show = false, pngAsked = false;
};

// Fills request from the arguments; false means a usage error, with error saying why. Action texts
// are parsed here, so a malformed one is refused before any plug-in is loaded. Whether a point
// lies on the editor has to wait for checkPoints, which needs the editor's size.
bool readRequest(const std::vector<std::string>& arguments, EditorRequest& request,
                 std::string& error) {
  ParsedOptions options;
  // Each rule is name, takes a value, may be repeated. parseOptions refuses names that are not
  // listed, so a new option needs an entry here as well as in the help text.
  const std::vector<OptionRule> rules = {
      {"plugin", true, false}, {"png", true, false},   {"program", true, false},
      {"set", true, true},     {"text", true, true},   {"quiet", false, false},
      {"click", true, true},   {"drag", true, true},   {"wheel", true, true},
      {"type", true, true},    {"key", true, true},    {"choose", true, true},
      {"show", false, false}};
  if (!parseOptions(arguments, rules, options, error)) return false;
  // True with only help set: what follows the help option was not read, so nothing else in options
  // can be relied on.
  if (options.helpAsked()) {
    request.help = true;
    return true;
  }
  request.plugin = options.value("plugin");
  request.pngAsked = options.has("png");
  // value() answers an empty text for an option that was not given, which would wipe out the
  // default name.
  if (request.pngAsked) request.png = options.value("png");
  request.settings.program = options.value("program");
  request.quiet = options.has("quiet");
  request.show = options.has("show");
  // Walks the options as they were typed, because order matters across different names: a --drag
  // between two --click options must play between them, and --set and --text share one list of
  // assignments.
  for (const auto& option : options.inOrder()) {
    if (option.first == "set" || option.first == "text")
      request.settings.assignments.push_back({option.second, option.first == "text"});
    // Plain options such as --quiet, and the --set and --text just stored, are no gestures and end
    // here.
    if (!isEditorAction(option.first)) continue;
    EditorAction action;
    if (!parseEditorAction(option.first, option.second, action, error)) return false;
    request.actions.push_back(action);
  }
  return true;
}

// Gestures must start on the editor; a drag may end anywhere.
bool checkPoints(const std::vector<EditorAction>& actions, int width, int height,
                 std::string& error) {
  // Stops at the first point outside. Coordinates count from 0, so in an editor 300 wide x may be
  // 0 to 299, and 300 is refused. Only the starting point is tested; toX and toY of a drag are
  // left alone. Type, Key and Choose carry no point and pass.
  for (const EditorAction& a : actions) {
    bool pointed = a.kind == EditorAction::Click || a.kind == EditorAction::Drag ||
                   a.kind == EditorAction::Wheel;
    if (pointed && (a.x < 0 || a.y < 0 || a.x >= width || a.y >= height)) {
      error = "--" + a.written + ": " + std::to_string(a.x) + "," + std::to_string(a.y) +
              " lies outside the editor, which runs from 0,0 to " + std::to_string(width - 1) +
              "," + std::to_string(height - 1);
      return false;
    }
  }
  return true;
}

// What the host was told, one line each, under the step that caused it.
class RequestLog {
 public:
  explicit RequestLog(bool quiet) : quiet(quiet) {}

  // Keeps only parameter changes and the begin and end of edits; other requests are dropped. It
  // just stores them, as the effect may call this in the middle of a step, before that step's own
  // line is printed.
  void received(const HostRequest& r) {
    if (r.code == HOST_AUTOMATE || r.code == HOST_BEGIN_EDIT || r.code == HOST_END_EDIT)
      pending.push_back(r);
  }

  // Parameters are named as effect names them.
  void print(HostedEffect& effect) {
    // The list is emptied before any name is asked of the effect, so a request that arrives during
    // the printing joins the next batch instead of changing the vector being walked. It is emptied
    // when quiet too, or it would grow for as long as the editor is open.
    std::vector<HostRequest> requests;
    requests.swap(pending);
    if (quiet) return;
    for (const HostRequest& r : requests) {
      std::string parameter = std::to_string(r.index) + " " + nameOf(effect, r.index);
      if (r.code == HOST_AUTOMATE)
        std::fprintf(report, "  automate %s = %g\n", parameter.c_str(), static_cast<double>(r.opt));
      else
        std::fprintf(report, "  %s edit %s\n", r.code == HOST_BEGIN_EDIT ? "begin" : "end",
                    parameter.c_str());
    }
  }

 private:
  // The index comes from the effect and may be out of range, so it is checked against
  // parameterCount before it is used to ask for a name.
  static std::string nameOf(HostedEffect& effect, int32_t index) {
    if (index < 0 || index >= effect.descriptor()->parameterCount) return "(no such parameter)";
    return printableText(effect.parameterName(index));
  }

  bool quiet;
  // Requests received since the last print, oldest first.
  std::vector<HostRequest> pending;
};

// What became of the menus one step opened; each took the oldest choice
// still waiting.
void reportMenus(UserInput& user, std::deque<int>& choices, bool quiet) {
  // Pairs menus with choices first come, first served. With choices 2 and 5 waiting and one menu
  // opened, 2 is taken off and 5 stays for the next menu. A menu that finds no choice waiting is
  // reported as opened and closed.
  for (const SeenMenu& menu : user.takeOpenedMenus()) {
    if (choices.empty()) {
      if (!quiet)
        std::fprintf(report, "  a menu of %zu items opened and closed\n", menu.items.size());
      continue;
    }
    const int wanted = choices.front();
    // Taken off before the quiet test: playActions treats whatever is left in choices as an error,
    // so the count must be right even when nothing is printed.
    choices.pop_front();
    if (quiet) continue;
    const SeenMenu::Item* chosen = nullptr;
    for (const SeenMenu::Item& item : menu.items)
      if (item.id == wanted) chosen = &item;
    // An item that exists but cannot be chosen is reported like a missing one.
    if (chosen && chosen->choosable)
      std::fprintf(report, "  the menu chose item %d \"%s\"\n", wanted,
                   printableText(chosen->text).c_str());
    else
      std::fprintf(report, "  the menu has no item %d to choose; it closed\n", wanted);
  }
}

// The file is committed only once the whole PNG has been written; if writing fails, commit is not
// reached.
bool writePicture(const Raster& picture, OutputFile& file, std::string& error) {
  return writePng(file, picture, error) && file.commit(error);
}

// Called after writePicture has succeeded, so the line is printed only for a committed file.
void reportWritten(const EditorRequest& request, const Raster& picture) {
  if (!request.quiet)
    std::fprintf(report, "wrote %s (%d x %d)\n", request.png.c_str(), picture.width(),
                 picture.height());
}

// The plug-in's effect, set as the options ask, the settings reported and
// its requests to the host logged; null, with the command's exit status,
// when a step fails. The log is the caller's, made before the effect, so
// that it outlives what the effect says as it closes.
std::unique_ptr<HostedEffect> hostEffect(const Command& me, const EditorRequest& request,
                                         const PluginLibrary& library, RequestLog& log,
                                         int& status) {
  std::string error;
  std::unique_ptr<HostedEffect> effect = HostedEffect::create(library.entry(), error);
  if (!effect) {
    status = failure(me, error);
    return nullptr;
  }
  // Settings come from the command line, so a bad one counts as a usage error, unlike an effect
  // that cannot be created.
  if (!applySettings(*effect, request.settings, error)) {
    status = usageFailure(me, error);
    return nullptr;
  }
  if (!request.quiet)
    for (const ShownSetting& setting : showSettings(*effect, request.settings))
      std::fprintf(report, "%s (%s)\n", setting.shown.c_str(), setting.asked.c_str());
  // Watching starts after the settings are applied, so changes made by --set and --text do not
  // appear in the log as if the editor had caused them. The lambda holds log by reference, hence
  // the rule that the log outlives the effect.
  effect->watchRequests([&log](const HostRequest& r) { log.received(r); });
  return effect;
}

// --show: the user plays the editor, and each change it reports is printed
// as it comes.
int showToUser(const Command& me, const EditorRequest& request) {
  // Options that do not go with --show are refused before the plug-in is loaded. Only the first
  // action is named, even if several were given.
  if (!request.actions.empty())
    return usageFailure(me, "--show takes no --" + request.actions.front().written +
                                ": in the window, the user clicks, drags and types");
  if (request.pngAsked)
    return usageFailure(me, "--show takes no --png: the window is shown, not saved");
  std::string error;
  std::unique_ptr<PluginLibrary> library = loadShownPlugin(request.plugin, error);
  if (!library) return failure(me, error);
  // Library, log and effect are declared in this order so that they are destroyed in reverse: the
  // effect goes first, while the log and the plug-in's library are still there.
  RequestLog log(request.quiet);
  int status = exitSuccess;
  std::unique_ptr<HostedEffect> effect = hostEffect(me, request, *library, log, status);
  if (!effect) return status;
  const std::string program = printableText(effect->text(REQ_GET_PROGRAM_NAME));
  // The callback may run many times; this lets the opening line be printed once.
  bool announced = false;
  const bool shown = showEditor(*effect, "Trembix2 - " + program,
                                [&] {
                                  if (!announced && !request.quiet)
                                    std::printf("editor of program %d \"%s\" shown; close its "
                                                "window to end\n",
                                                static_cast<int>(effect->program()),
                                                program.c_str());
                                  announced = true;
                                  log.print(*effect);
                                  // Standard output is buffered in blocks when it goes to a pipe
                                  // or a file; without the flush, changes would show up late there
                                  // instead of as they happen.
                                  std::fflush(stdout);
                                },
                                error);
  if (!shown) return failure(me, error);
  if (!request.quiet) std::printf("the editor's window was closed\n");
  return exitSuccess;
}

// The Linux plug-in's editor, which shows only on a display: opened in a
// window there, and the picture read back from the screen. Gestures are the
// user's at the window (--show); a headless build's plxhost plays them.
int saveFromDisplay(const Command& me, const EditorRequest& request, HostedEffect& effect,
                    RequestLog& log) {
  // Actions are refused here rather than in readRequest, because only the loaded library tells
  // which kind of editor it has.
  if (!request.actions.empty())
    return usageFailure(me, "--" + request.actions.front().written +
                                ": the Linux plug-in's editor takes gestures from the user at "
                                "its window (--show); a headless build's plxhost plays them");
  std::string error;
  OutputFile png;
  // Created before the editor is opened on the display, so an output that cannot be created fails
  // first, without a window.
  if (!png.create(request.png, error)) return failure(me, error);
  Raster picture(0, 0);
  if (!pictureOnDisplay(effect, picture, error)) return failure(me, error);
  if (!request.quiet)
    std::fprintf(report, "editor of program %d \"%s\", %d x %d pixels, on the display\n",
                 static_cast<int>(effect.program()),
                 printableText(effect.text(REQ_GET_PROGRAM_NAME)).c_str(), picture.width(),
                 picture.height());
  log.print(effect);
  if (!writePicture(picture, png, error)) return failure(me, error);
  reportWritten(request, picture);
  return exitSuccess;
}

// The actions in order, each followed by what it made the effect ask and
// by the menus it opened; on failure error names the action.
bool playActions(const EditorRequest& request, HostedEditor& editor, HostedEffect& effect,
                 RequestLog& log, std::string& error) {
  // Mirrors the choices handed to user, so that reportMenus can tell which one each menu took and
  // the end can tell which were never used.
  std::deque<int> choices;
  UserInput& user = editor.user();
  for (const EditorAction& a : request.actions) {
    std::string outcome;
    // done decides whether the step failed; taken only words the line for a wheel step. A wheel
    // message that was not taken is reported, and the actions go on.
    bool done = true, taken = false;
    switch (a.kind) {
      case EditorAction::Click: done = user.click(a.x, a.y, a.held, error); break;
      case EditorAction::Drag: done = user.drag(a.x, a.y, a.toX, a.toY, a.held, error); break;
      case EditorAction::Wheel:
        done = editor.wheel(a.x, a.y, a.distance, a.held, taken, error);
        outcome = taken ? " (taken)" : " (not taken)";
        break;
      case EditorAction::Type: done = editor.type(a.text, error); break;
      case EditorAction::Key: done = editor.pressKey(a.virtualKey, error); break;
      case EditorAction::Choose:
        // Opens nothing itself: the choice waits for a menu of a later step, which is why it is
        // both handed to user and queued here.
        user.chooseMenuItem(a.menuItem);
        choices.push_back(a.menuItem);
        break;
    }
    if (!done) {
      error = "--" + a.written + ": " + error;
      return false;
    }
    // Settling comes before the printing, so that what the effect asks meanwhile is still listed
    // under this step and not under the next.
    editor.settle();
    if (!request.quiet) std::fprintf(report, "%s%s\n", a.written.c_str(), outcome.c_str());
    log.print(effect);
    reportMenus(user, choices, request.quiet);
  }
  // Choices are left when fewer menus opened than were planned for. With --choose 1, --choose 4
  // and a click that opens a single menu, 1 is used and the error names 4. The command then fails
  // and no picture is written.
  if (!choices.empty()) {
    user.dropMenuChoices();
    error = "--choose " + std::to_string(choices.front()) + ": no popup menu opened after it";
    return false;
  }
  return true;
}
}  // namespace

// The order of steps is deliberate: checks that need only the options come first, then those that
// need the plug-in, then those that need the open editor. The output file is created before the
// actions play, and committed only after all of them succeeded.
int runEditor(const std::vector<std::string>& arguments) {
  const Command& me = editorCommand;
  EditorRequest request;
  std::string error;
  if (!readRequest(arguments, request, error)) return usageFailure(me, error);
  if (request.help) return showUsage(me);
  if (request.show) return showToUser(me, request);
  const std::string extension = extensionOf(request.png);
  // A name without an extension is accepted and still gets a PNG; one such as out.jpg is a usage
  // error.
  if (!extension.empty() && extension != ".png")
    return usageFailure(me, "--png '" + request.png + "' names another kind of file; the "
                                                         "picture is a PNG (.png)");
  // Standard output may carry the picture, by any name: then the report goes
  // with the errors.
  if (sameFile(request.png, "-")) report = stderr;

  std::unique_ptr<PluginLibrary> library = loadPlugin(request.plugin, error);
  if (!library) return failure(me, error);
  RequestLog log(request.quiet);
  int status = exitSuccess;
  std::unique_ptr<HostedEffect> effect = hostEffect(me, request, *library, log, status);
  if (!effect) return status;

  // From here on the editor draws in plxhost's own windows, so gestures can be played without a
  // user.
  if (!drawsInOwnWindows(*library)) return saveFromDisplay(me, request, *effect, log);

  std::unique_ptr<HostedEditor> editor = HostedEditor::open(*effect, error);
  if (!editor) return failure(me, error);
  // Every point is checked before the first action plays, so a bad third click does not leave two
  // already done.
  if (!checkPoints(request.actions, editor->width(), editor->height(), error))
    return usageFailure(me, error);
  OutputFile png;
  if (!png.create(request.png, error)) return failure(me, error);

  if (!request.quiet)
    std::fprintf(report, "editor of program %d \"%s\", %d x %d pixels\n",
                static_cast<int>(effect->program()),
                printableText(effect->text(REQ_GET_PROGRAM_NAME)).c_str(), editor->width(),
                editor->height());
  // Prints what the effect asked while its editor opened, so that it does not appear under the
  // first action.
  log.print(*effect);

  if (!playActions(request, *editor, *effect, log, error)) return failure(me, error);

  const Raster picture = editor->picture();
  // Checked before the PNG is written, so an editor without a visible area ends in an error and
  // not in an empty picture.
  if (picture.width() <= 0 || picture.height() <= 0)
    return failure(me, "the editor's window has nothing to show");
  if (!writePicture(picture, png, error)) return failure(me, error);
  reportWritten(request, picture);
  return exitSuccess;
}
