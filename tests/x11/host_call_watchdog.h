// A bound on a host's call into the plug-in that must return: if the call
// is still running when the time is up, the test program fails there, with
// what was waited for, instead of hanging until the test runner's timeout.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

class HostCallWatchdog {
 public:
  HostCallWatchdog(std::chrono::milliseconds bound, std::string what)
      : what(std::move(what)), watcher([this, bound] { watch(bound); }) {}
  ~HostCallWatchdog() {
    {
      std::lock_guard<std::mutex> lock(mutex);
      returned = true;
    }
    woken.notify_all();
    watcher.join();
  }
  HostCallWatchdog(const HostCallWatchdog&) = delete;
  HostCallWatchdog& operator=(const HostCallWatchdog&) = delete;

 private:
  void watch(std::chrono::milliseconds bound) {
    std::unique_lock<std::mutex> lock(mutex);
    if (woken.wait_for(lock, bound, [this] { return returned; })) return;
    std::fprintf(stderr, "FAILED: the host's call did not return within %lld ms: %s\n",
                 static_cast<long long>(bound.count()), what.c_str());
    std::fflush(stderr);
    std::_Exit(1);
  }

  std::string what;
  std::mutex mutex;
  std::condition_variable woken;
  bool returned = false;
  std::thread watcher;  // last, so that it starts with the rest in place
};
