// OLE initialisation as the headless stand-in counts it, per process, which
// is per thread for the single user-interface thread the plug-in uses.
// Never included by plug-in code.
#pragma once

#include <atomic>

namespace headless {

struct OleInitState {
  std::atomic<int> depth{0};  // OleInitialize calls not yet undone
  // COM was set up in the multithreaded mode, which OleInitialize refuses.
  std::atomic<bool> otherMode{false};
  std::atomic<int> unmatched{0};  // OleUninitialize calls with nothing initialised
};

OleInitState& oleInitState();

}  // namespace headless
