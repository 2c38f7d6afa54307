/*
 * Turns one option name and its value text into an EditorAction. The value is cut at ':' into
 * fields, a field with a point again at ',' and one with modifiers at '+', and numbers are range
 * checked before they are narrowed to int or float. Readers write straight into the caller's
 * action, so it is cleared before parsing, and after a failure it may be half filled: only the
 * result tells whether to use it.
 */
#include "tools/plxhost/editor/editor_actions.h"

#include "platform/win32.h"
#include "tools/plxhost/commands/command_line.h"

#include <cmath>
#include <vector>

namespace {
// Far beyond any window, yet small enough that screen positions made of
// them stay far from overflowing.
constexpr int64_t coordinateLimit = 100000;
constexpr double distanceLimit = 10000.0;
// Menu choices arrive in the low 16 bits of WM_COMMAND.
constexpr int64_t menuItemLimit = 0xFFFF;

// Keeps empty parts, so the result has at least one element and callers may read the first without
// a check. "3,4," gives "3", "4" and "", which parsePoint then refuses for having three parts.
std::vector<std::string> split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    size_t at = text.find(separator, start);
    parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) return parts;
    start = at + 1;
  }
}

// Both numbers are parsed and checked as 64-bit values before either output is written, so a
// refused point leaves x and y as they were.
bool parsePoint(const std::string& text, int& x, int& y) {
  std::vector<std::string> parts = split(text, ',');
  int64_t px, py;
  if (parts.size() != 2 || !parseInteger(parts[0], px) || !parseInteger(parts[1], py)) return false;
  if (px < -coordinateLimit || px > coordinateLimit || py < -coordinateLimit ||
      py > coordinateLimit)
    return false;
  x = static_cast<int>(px);
  y = static_cast<int>(py);
  return true;
}

// "shift+ctrl": modifier names joined by '+'; a click may also name the
// right button, which it then presses in place of the left.
bool parseHeld(const std::string& text, bool rightAllowed, unsigned& held) {
  unsigned modifiers = 0;
  unsigned button = MouseLeft;
  // An empty text splits into one empty name, which matches nothing: "3,4:" is refused rather than
  // read as a click without modifiers.
  for (const std::string& name : split(text, '+')) {
    if (name == "shift") modifiers |= ModifierShift;
    else if (name == "ctrl") modifiers |= ModifierControl;
    else if (name == "alt") modifiers |= ModifierAlt;
    else if (name == "right" && rightAllowed) button = MouseRight;
    else return false;
  }
  // Reached only when each name was known. "shift+right" gives ModifierShift | MouseRight without
  // MouseLeft, while "shift" alone keeps the left button.
  held = modifiers | button;
  return true;
}

struct KeyName {
  const char* name;
  int virtualKey;
};
const KeyName keyNames[] = {{"enter", VK_RETURN},   {"return", VK_RETURN}, {"escape", VK_ESCAPE},
                            {"esc", VK_ESCAPE},     {"tab", VK_TAB},       {"backspace", VK_BACK}};

bool readAction(const std::string& option, const std::string& value, EditorAction& action) {
  std::vector<std::string> fields = split(value, ':');
  if (option == "click") {
    action.kind = EditorAction::Click;
    // For "33,117:ctrl" the fields are "33,117" and "ctrl", giving x 33, y 117 and held
    // ModifierControl | MouseLeft.
    if (fields.size() > 2 || !parsePoint(fields[0], action.x, action.y)) return false;
    if (fields.size() == 1) return action.held = MouseLeft, true;
    return parseHeld(fields[1], true, action.held);
  }
  if (option == "drag") {
    action.kind = EditorAction::Drag;
    // The count is tested first, since fields[1] exists only when there are two fields or more.
    if (fields.size() < 2 || fields.size() > 3 || !parsePoint(fields[0], action.x, action.y) ||
        !parsePoint(fields[1], action.toX, action.toY))
      return false;
    if (fields.size() == 2) return action.held = MouseLeft, true;
    return parseHeld(fields[2], false, action.held);
  }
  if (option == "wheel") {
    action.kind = EditorAction::Wheel;
    double distance;
    if (fields.size() < 2 || fields.size() > 3 || !parsePoint(fields[0], action.x, action.y) ||
        !parseNumber(fields[1], distance) || std::fabs(distance) > distanceLimit)
      return false;
    action.distance = static_cast<float>(distance);
    if (fields.size() == 2) return action.held = 0, true;
    if (!parseHeld(fields[2], false, action.held)) return false;
    action.held &= ~static_cast<unsigned>(MouseLeft);  // a turn presses no button
    return true;
  }
  if (option == "type") {
    action.kind = EditorAction::Type;
    // Takes the whole value, not the fields, so a colon in "a:b" is typed like any other
    // character.
    action.text = value;
    return !value.empty();
  }
  if (option == "key") {
    action.kind = EditorAction::Key;
    for (const KeyName& k : keyNames)
      if (value == k.name) return action.virtualKey = k.virtualKey, true;
    return false;
  }
  if (option == "choose") {
    action.kind = EditorAction::Choose;
    int64_t item;
    // Checked before the cast to int: 65535 passes, 65536 is refused.
    if (!parseInteger(value, item) || item < 0 || item > menuItemLimit) return false;
    action.menuItem = static_cast<int>(item);
    return true;
  }
  return false;
}

// The option names here, in readAction and in isEditorAction must stay in step; a new action needs
// an entry in all three.
const char* formOf(const std::string& option) {
  if (option == "click") return "X,Y with an optional :shift, :ctrl, :alt or :right (joined by +)";
  if (option == "drag") return "X1,Y1:X2,Y2 with an optional :shift, :ctrl or :alt (joined by +)";
  if (option == "wheel")
    return "X,Y:DISTANCE (at most 10000 either way) with an optional :shift, :ctrl or :alt";
  if (option == "type") return "the text to type";
  if (option == "key") return "enter, escape, tab or backspace";
  if (option == "choose") return "the number of a menu item, 0 to 65535";
  return "";
}
}  // namespace

bool isEditorAction(const std::string& option) {
  for (const char* name : {"click", "drag", "wheel", "type", "key", "choose"})
    if (option == name) return true;
  return false;
}

bool parseEditorAction(const std::string& option, const std::string& value, EditorAction& action,
                       std::string& error) {
  action = EditorAction{};
  if (!isEditorAction(option) || !readAction(option, value, action)) {
    error = "--" + option + " takes " + formOf(option) + ", not '" + value + "'";
    return false;
  }
  action.written = option + " " + value;
  return true;
}
