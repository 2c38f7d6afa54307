// A file plxhost writes because the user named it, written so that no other
// file is ever destroyed and no partial file is left under the name:
// - a new file, or an existing regular file, is written under a temporary
//   name beside it and renamed onto it only once complete; a replaced file
//   keeps its permission bits, and a symbolic link is followed, so that the
//   file it names is replaced and the link stays;
// - anything else that exists under the name (a device, a FIFO), and
//   standard output ("-"), is written in place and never replaced: the
//   bytes gather in an unnamed temporary file, where a header may still be
//   rewritten, and are copied in once complete, errors reported;
// - an existing file the user may not write is refused with the system's
//   reason, before anything is written.
// A temporary file beside the target is registered for removal on an
// interrupt until it is renamed or removed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class OutputFile {
 public:
  OutputFile() = default;
  ~OutputFile() { discard(); }
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // Fails when the target is a folder, may not be written, or its folder
  // takes no new file.
  bool create(const std::string& target, std::string& error);
  // The open temporary file, for writers that take a descriptor.
  int descriptor() const { return fd; }
  // The name as the user gave it, for messages.
  const std::string& target() const { return targetPath; }

  // Writes all of the bytes after those written so far, or fails.
  bool write(const void* bytes, size_t size, std::string& error);
  // Writes over bytes already written, from offset on (a header whose sizes
  // are known only at the end); later writes still go to the end.
  bool writeAt(uint64_t offset, const void* bytes, size_t size, std::string& error);
  // Puts the complete file in place: renames it onto the target, or copies
  // it into the device or standard output.
  bool commit(std::string& error);
  // Closes and removes the temporary file; the target is left as it was.
  void discard();

 private:
  bool fail(const std::string& reason, std::string& error) const {
    error = "cannot write '" + targetPath + "': " + reason;
    return false;
  }
  // The system's side. writeSome answers how many bytes it wrote, or -1
  // with reason set.
  int64_t writeSome(const char* bytes, size_t size, std::string& reason);
  bool openBeside(const std::string& file, std::string& error);
  bool openUnnamed(std::string& error);
  bool replaceTarget(std::string& reason);
  bool copyIntoDestination(std::string& reason);
  void closeAll();

  int fd = -1;               // the temporary file
  intptr_t destination = -1;  // written in place: the device or standard output
  bool inPlace = false;
  bool destinationIsOwn = false;  // opened here, so closed here
  std::string targetPath;     // as given
  std::string replacedPath;   // the file renamed onto, links followed
  std::string temporaryPath;  // beside it, until renamed or removed
  int removalSlot = -1;
  unsigned keptMode = 0;      // permission bits for the result
};

// The reason of the last failed C library call, as a text.
std::string systemError();
