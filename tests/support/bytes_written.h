// What a thread has sent to the X server, as the kernel counts it: the
// bytes it has handed to write calls so far, -1 where that is not kept.
// A display connection writes nothing but its requests, so the difference
// over some idles is what they sent.
#pragma once

#include <fstream>
#include <string>

inline long long bytesWrittenByThisThread() {
  std::ifstream io("/proc/thread-self/io");
  std::string key;
  long long value = 0;
  while (io >> key >> value)
    if (key == "wchar:") return value;
  return -1;
}
