// A listener that records every change a control reports, with the tag and
// value it read at that moment, and can answer the change with an action.
#pragma once

#include "widgets/control_base.h"
#include "widgets/value_listener.h"

#include <functional>
#include <vector>

class RecordingListener : public ValueListener {
 public:
  struct Change {
    int32_t tag;
    float value;
    bool withCanvas;
  };

  void valueChanged(Canvas* canvas, ControlBase* control) override {
    changes.push_back(Change{control->getTag(), control->getValue(), canvas != nullptr});
    if (then) then(control);
  }

  std::vector<float> values() const {
    std::vector<float> result;
    for (const Change& c : changes) result.push_back(c.value);
    return result;
  }

  std::vector<Change> changes;
  std::function<void(ControlBase*)> then;
};
