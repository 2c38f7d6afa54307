// A drag on a control as the scripted tests give it: a press, then the
// input states the control's modal loop reads, one per pass; and the
// values the listener was told along the way.
#pragma once

#include "platform/headless/testing.h"
#include "platform/win32.h"
#include "tests/support/control_harness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A point relative to the control's top-left, and the buttons and
// modifiers held there (MouseButtons).
struct DragStep {
  int x, y;
  unsigned bits;
};

// Presses at a point of the control and holds through the steps; the
// button comes up at the last one, and a pass applies the position read in
// the pass before.
inline void scriptedDrag(const ControlHarness& h, const Rect& control, Point press, unsigned bits,
                         const std::vector<DragStep>& steps) {
  std::vector<headless::InputState> script;
  for (const DragStep& s : steps) {
    POINT p = headless::clientToScreen(h.window(), control.left + s.x, control.top + s.y);
    script.push_back(headless::InputState{p.x, p.y, s.bits});
  }
  headless::scriptInput(script);
  headless::pressMouse(h.window(), control.left + press.x, control.top + press.y, bits);
}

// The control at the value, drawn, with nothing seen yet.
inline void startFrom(ControlHarness& h, ControlBase* control, float value) {
  control->setValue(value);
  h.settle();
  h.listener.changes.clear();
  h.events.clear();
}

inline void expectValues(const std::vector<float>& actual, const std::vector<float>& expected,
                         const std::string& what, float tolerance) {
  ASSERT_EQ(actual.size(), expected.size()) << what;
  for (size_t i = 0; i < expected.size(); ++i)
    EXPECT_NEAR(actual[i], expected[i], tolerance) << what << " #" << i;
}
