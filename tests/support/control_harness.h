// A frame in a host window of its own, with an editor whose effect reports
// to a fake host: what a control needs to track the mouse, keep the window
// redrawn during a drag and relay edit gestures. Only platform calls, so it
// serves the portable tests too.
#pragma once

#include "host/request_codes.h"
#include "platform/win32.h"
#include "tests/support/fake_host.h"
#include "tests/support/harness_editor.h"
#include "tests/support/probe_effect.h"
#include "tests/support/recording_listener.h"
#include "tests/support/test_window.h"
#include "widgets/control_base.h"
#include "widgets/editor_frame.h"
#include "widgets/value_listener.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class ControlHarness {
 public:
  ControlHarness() {
    effect = std::make_unique<ProbeEffect>(FakeHost::callback);
    editor = new HarnessEditor(effect.get());  // owned by the effect
    frame = new EditorFrame(Rect(0, 0, 320, 213), hostWindow.get(), editor);
    editor->attach(frame);
    // Edit gestures and host idles in the order they came, among the
    // changes the listener saw.
    host.onCall = [this](const HostCall& call) {
      if (call.code == HOST_BEGIN_EDIT) events.push_back("begin " + std::to_string(call.index));
      if (call.code == HOST_END_EDIT) events.push_back("end " + std::to_string(call.index));
    };
    listener.then = [this](ControlBase*) { events.push_back("change"); };
  }
  ~ControlHarness() {
    editor->attach(nullptr);
    delete frame;
    host.onCall = nullptr;
  }
  ControlHarness(const ControlHarness&) = delete;
  ControlHarness& operator=(const ControlHarness&) = delete;

  // The control goes into the frame, which then holds its reference.
  template <class C>
  C* add(C* control) {
    frame->addView(control);
    return control;
  }
  // Past the first paint with nothing dirty, so idle passes redraw exactly
  // what changes.
  void settle() {
    frame->redrawView(nullptr);
    frame->idle();
    frame->idle();
  }
  HWND window() const { return frame->getWindow(); }

  FakeHost host;  // made first, so the effect's requests reach it
  TestWindow hostWindow{"ControlHarnessHost", DefWindowProcA, WS_POPUP | WS_VISIBLE, 0, 0, 400, 300};
  std::unique_ptr<ProbeEffect> effect;
  HarnessEditor* editor = nullptr;
  EditorFrame* frame = nullptr;
  RecordingListener listener;
  std::vector<std::string> events;
};
