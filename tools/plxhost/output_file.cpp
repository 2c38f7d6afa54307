/*
 * Holds the steps common to all systems: write repeats writeSome until the bytes are gone, and
 * commit puts the file in place or discards it.
 */
#include "tools/plxhost/output_file.h"

bool OutputFile::write(const void* bytes, size_t size, std::string& error) {
  const char* next = static_cast<const char*>(bytes);
  while (size > 0) {
    std::string reason;
    const int64_t written = writeSome(next, size, reason);
    // Zero fails too, or the loop might never end.
    if (written <= 0) return fail(reason, error);
    next += written;
    size -= static_cast<size_t>(written);
  }
  return true;
}

bool OutputFile::commit(std::string& error) {
  if (fd < 0) return fail("the file was not created", error);
  std::string reason;
  const bool done = inPlace ? copyIntoDestination(reason) : replaceTarget(reason);
  if (!done) {
    discard();
    return fail(reason, error);
  }
  closeAll();
  return true;
}
