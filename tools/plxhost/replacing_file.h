// A file written under a temporary name beside its target and renamed onto
// the target only once it is complete, so a failed or interrupted write never
// leaves a partial file under the name the user asked for.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class ReplacingFile {
 public:
  ReplacingFile() = default;
  ~ReplacingFile() { discard(); }
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;

  // Creates the temporary file; fails when the target's folder cannot take
  // it or the target is a folder.
  bool create(const std::string& target, std::string& error);
  // The open temporary file, for writers that take a descriptor.
  int descriptor() const { return fd; }
  const std::string& target() const { return targetPath; }

  // Writes all of the bytes after those written so far, or fails.
  bool write(const void* bytes, size_t size, std::string& error);
  // Writes over bytes already written, from offset on (a header whose sizes
  // are known only at the end); later writes still go to the end.
  bool writeAt(uint64_t offset, const void* bytes, size_t size, std::string& error);
  // Closes the temporary file and renames it onto the target.
  bool commit(std::string& error);
  // Closes and removes the temporary file; the target is left as it was.
  void discard();

 private:
  // The system's side: write some of the bytes (answering how many, or -1),
  // close a descriptor, rename a file over another, remove one. reason says
  // why a rename failed.
  static int64_t writeSome(int descriptor, const char* bytes, size_t size);
  static bool closeFile(int descriptor);
  static bool renameOnto(const std::string& from, const std::string& to, std::string& reason);
  static void removeFile(const std::string& path);

  int fd = -1;
  std::string targetPath;
  std::string temporaryPath;
};

// The reason of the last failed system call, as a text.
std::string systemError();
