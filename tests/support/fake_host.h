// A host for tests: answers the plug-in's requests, serves a time-info
// record, and records every call it receives.
#pragma once

#include "host/effect_descriptor.h"
#include "host/time_info.h"

#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

struct HostCall {
  EffectDescriptor* effect;
  int32_t code;
  int32_t index;
  intptr_t value;
  void* ptr;
  float opt;
};

class FakeHost {
 public:
  // The callback reaches the host made last; hosts nest.
  FakeHost();
  ~FakeHost();
  FakeHost(const FakeHost&) = delete;
  FakeHost& operator=(const FakeHost&) = delete;

  static intptr_t callback(EffectDescriptor* effect, int32_t code, int32_t index, intptr_t value,
                           void* ptr, float opt);

  // Calls from this effect reach this host even while one made later
  // lives, as each of a host's instances has its own.
  void serve(EffectDescriptor* effect) { served = effect; }

  // Time information: served when supplyTime is true.
  void setTime(double quarterNotePosition, double tempo, int32_t flags);
  void setNoTime() { supplyTime = false; }

  std::vector<HostCall> calls() const;
  std::vector<HostCall> callsOf(int32_t code) const;
  int countOf(int32_t code) const;
  void clearCalls();

  // Runs on every call after it is recorded, outside the host's lock, so it
  // may call back into the effect as a host would.
  std::function<void(const HostCall&)> onCall;

  intptr_t versionAnswer = 2400;
  intptr_t defaultAnswer = 0;

 private:
  intptr_t answer(const HostCall& call);

  mutable std::mutex mutex;
  std::vector<HostCall> recorded;
  bool supplyTime = false;
  TimeInfo time{};
  FakeHost* previous = nullptr;
  EffectDescriptor* served = nullptr;
};
