/*
 * Answers an effect's host requests through one static callback and keeps a record of each. Living
 * hosts form a linked list from the newest back; the callback searches it for the host serving the
 * calling effect and falls back to the newest. The recorded calls and the time record share one
 * mutex.
 */
#include "tests/support/fake_host.h"

#include "host/request_codes.h"

namespace {
FakeHost* activeHost = nullptr;
}

FakeHost::FakeHost() : previous(activeHost) { activeHost = this; }

// Hosts must be destroyed in reverse order of creation, or activeHost could end up pointing at a
// destroyed one.
FakeHost::~FakeHost() { activeHost = previous; }

intptr_t FakeHost::callback(EffectDescriptor* effect, int32_t code, int32_t index, intptr_t value,
                            void* ptr, float opt) {
  FakeHost* host = activeHost;
  for (FakeHost* h = activeHost; h && effect; h = h->previous)
    if (h->served == effect) {
      host = h;
      break;
    }
  if (!host) return 0;
  return host->answer(HostCall{effect, code, index, value, ptr, opt});
}

intptr_t FakeHost::answer(const HostCall& call) {
  intptr_t result;
  {
    std::lock_guard<std::mutex> lock(mutex);
    recorded.push_back(call);
    switch (call.code) {
      case HOST_VERSION: result = versionAnswer; break;
      // The caller gets the address of the member itself, so a later setTime changes the record it
      // holds.
      case HOST_GET_TIME_INFO: result = supplyTime ? reinterpret_cast<intptr_t>(&time) : 0; break;
      default: result = defaultAnswer; break;
    }
  }
  // The result is already fixed here: an onCall that changes defaultAnswer affects the next call.
  if (onCall) onCall(call);
  return result;
}

void FakeHost::setTime(double quarterNotePosition, double tempo, int32_t flags) {
  std::lock_guard<std::mutex> lock(mutex);
  time = TimeInfo{};
  time.quarterNotePosition = quarterNotePosition;
  time.tempo = tempo;
  time.timeFlags = flags;
  supplyTime = true;
}

std::vector<HostCall> FakeHost::calls() const {
  std::lock_guard<std::mutex> lock(mutex);
  return recorded;
}

std::vector<HostCall> FakeHost::callsOf(int32_t code) const {
  std::lock_guard<std::mutex> lock(mutex);
  std::vector<HostCall> result;
  for (const HostCall& c : recorded)
    if (c.code == code) result.push_back(c);
  return result;
}

int FakeHost::countOf(int32_t code) const { return static_cast<int>(callsOf(code).size()); }

void FakeHost::clearCalls() {
  std::lock_guard<std::mutex> lock(mutex);
  recorded.clear();
}
