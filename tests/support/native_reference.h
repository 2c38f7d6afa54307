// The Windows builds' tests compare their output with references the native
// tests write (TREMBIX_NATIVE_REFERENCE_DIR in the build's cache). A Windows
// build tested on its own may have none yet: the comparison then says what
// to run and skips. The full test command writes them first and sets
// TREMBIX_REFERENCES_REQUIRED, so there a missing reference fails.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

inline bool referencesRequired() {
  const char* value = std::getenv("TREMBIX_REFERENCES_REQUIRED");
  return value && *value && std::string(value) != "0";
}

inline bool referenceExists(const std::string& path) {
  return !path.empty() && std::ifstream(path, std::ios::binary).good();
}

inline std::string missingReferenceText(const std::string& what) {
  return "no " + what +
         ": the native tests write it; run `cmake --preset native && cmake --build --preset native"
         " && ctest --preset native` first, or configure this build with"
         " -DTREMBIX_NATIVE_REFERENCE_DIR=<a native build tree whose tests have run>";
}

// Ends the test: a failure where references are required, else a skip.
#define TREMBIX_SKIP_WITHOUT_REFERENCE(what)                          \
  do {                                                                \
    if (referencesRequired()) FAIL() << missingReferenceText(what);   \
    GTEST_SKIP() << missingReferenceText(what);                       \
  } while (0)
