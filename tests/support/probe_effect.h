// A bare effect on the extended base, for the base classes' own behaviour:
// it records the operations the dispatchers reach and keeps every default.
#pragma once

#include "host/editor_base.h"
#include "host/effect_base_ex.h"

#include <string>
#include <vector>

class ProbeEffect : public EffectBaseEx {
 public:
  explicit ProbeEffect(HostCallback callback = nullptr, int32_t programs = 4,
                       int32_t parameters = 3)
      : EffectBaseEx(callback, programs, parameters) {}

  void process(float**, float**, int32_t) override {}
  void suspend() override { operations.push_back("suspend"); }
  void resume() override { operations.push_back("resume"); }
  void setParameter(int32_t index, float value) override {
    operations.push_back("setParameter " + std::to_string(index) + " " + std::to_string(value));
  }
  float getMeterLevel() override { return meterLevel; }

  using EffectBase::hostCallback;
  using EffectBaseEx::setInstrument;

  float meterLevel = 0.0f;
  std::vector<std::string> operations;
};

// An editor without a window, recording the keys it is given.
class KeyProbeEditor : public EditorBase {
 public:
  explicit KeyProbeEditor(EffectBase* owner) : EditorBase(owner) { owner->attachEditor(this); }
  int32_t onKeyDown(KeyEvent& key) override {
    keys.push_back(key);
    return EditorBase::onKeyDown(key);
  }
  std::vector<KeyEvent> keys;
};
