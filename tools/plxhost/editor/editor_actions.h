// What plxhost editor does to the editor, one action per option, in the
// order given: clicks, drags and wheel turns at points of the editor's
// window, typing and keys into the field that has the focus, and the choice
// the next popup menu makes.
#pragma once

#include "tools/desktop/gestures.h"

#include <string>

struct EditorAction {
  enum Kind { Click, Drag, Wheel, Type, Key, Choose };
  Kind kind = Click;
  std::string written;  // "click 33,117:ctrl", for the log and messages
  int x = 0, y = 0;     // in the editor's window; the start of a drag
  int toX = 0, toY = 0;  // the end of a drag
  unsigned held = 0;  // MouseButtons
  float distance = 0.0f;  // of a wheel turn
  std::string text;       // typed
  int virtualKey = 0;
  int menuItem = 0;  // the identifier of the item the next menu chooses
};

// Reads the value of one action option (its name without "--"); false with
// a message naming the option when the value is not of its form.
bool parseEditorAction(const std::string& option, const std::string& value, EditorAction& action,
                       std::string& error);

// Whether an option name is one of the actions.
bool isEditorAction(const std::string& option);
