// A host's audio thread playing automation, until it is stopped: between
// blocks it sets every parameter through the entry hosts call, now and then
// switches programs, and reads the values, texts and program names such
// hosts read there, at full speed. The tests that open and close an editor
// on their own thread meanwhile run it against the DLL and the Linux
// plug-in.
#pragma once

#include "host/effect_descriptor.h"

#include <atomic>
#include <cstddef>
#include <thread>

class AutomationThread {
 public:
  // With processing, each round ends with a block, whose time information
  // the host is asked for on this thread: only for hosts that take that.
  AutomationThread(EffectDescriptor* effect, bool processing);
  ~AutomationThread() { stop(); }
  AutomationThread(const AutomationThread&) = delete;
  AutomationThread& operator=(const AutomationThread&) = delete;

  void stop();
  long roundsDone() const { return rounds.load(std::memory_order_acquire); }
  // The longest program name read so far.
  size_t longestName() const { return longest.load(std::memory_order_relaxed); }

 private:
  void run();
  void keepLongest(const char* text);

  EffectDescriptor* effect;
  bool processing;
  std::atomic<bool> done{false};
  std::atomic<long> rounds{0};
  std::atomic<size_t> longest{0};
  std::thread worker;  // last: started once everything it uses is made
};
