// An effect created the way a host creates it, through the entry point, with
// a fake host behind its callback. Closed through REQ_CLOSE at the end.
#pragma once

#include "effect/modulator_effect.h"
#include "host/entry_point.h"
#include "tests/support/fake_host.h"
#include "tools/instance/effect_instance.h"

class PluginInstance : public EffectInstance {
 public:
  // The host is made before the effect, so the effect's requests reach it.
  PluginInstance() { adopt(createPluginInstance(FakeHost::callback)); }
  ~PluginInstance() { close(); }

  ModulatorEffect* effect() { return static_cast<ModulatorEffect*>(descriptor()->effectObject); }

  FakeHost host;
};
