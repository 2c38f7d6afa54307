/*
 * Fills the temporary file and puts it in the target's place: write repeats until every byte is
 * taken, commit closes before it renames, and a failed close or rename ends in discard, which
 * removes the temporary file.
 */
#include "tools/plxhost/replacing_file.h"

bool ReplacingFile::write(const void* bytes, size_t size, std::string& error) {
  const char* next = static_cast<const char*>(bytes);
  while (size > 0) {
    const int64_t written = writeSome(fd, next, size);
    if (written <= 0) {
      error = "cannot write '" + targetPath + "': " + systemError();
      return false;
    }
    next += written;
    size -= static_cast<size_t>(written);
  }
  return true;
}

bool ReplacingFile::commit(std::string& error) {
  if (fd < 0) {
    error = "cannot write '" + targetPath + "': the file was not created";
    return false;
  }
  const bool closed = closeFile(fd);
  // Cleared even when closing failed, so that discard does not close the descriptor again.
  fd = -1;
  if (!closed) {
    error = "cannot write '" + targetPath + "': " + systemError();
    discard();
    return false;
  }
  std::string reason;
  if (!renameOnto(temporaryPath, targetPath, reason)) {
    error = "cannot write '" + targetPath + "': " + reason;
    discard();
    return false;
  }
  // The empty path tells the destructor's discard that nothing is left to remove.
  temporaryPath.clear();
  return true;
}

void ReplacingFile::discard() {
  if (fd >= 0) closeFile(fd);
  fd = -1;
  if (!temporaryPath.empty()) removeFile(temporaryPath);
  temporaryPath.clear();
}
