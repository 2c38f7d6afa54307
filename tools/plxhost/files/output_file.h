// A file plxhost writes because the user named it, written so that no other
// file is ever destroyed and no partial file is left under the name:
// - a new file, or an existing regular file, is written into a temporary
//   file in its folder that the system removes however the program ends
//   (unnamed on Linux, deleted on close on Windows) and put under the name
//   only once complete; a replaced file keeps its read, write and execute
//   bits (not setuid or setgid, as cp) and, where the user may set them, its
//   owner and group; a symbolic link is followed, so that the file it names
//   is replaced and the link stays;
// - an existing regular file that replacing would part from another of its
//   names (a hard link), or whose folder takes no replacement while the
//   file itself may be written, is written in place once complete, as cp
//   writes it, but all or nothing: under a lock that keeps other writers
//   out, its old content kept first and the new length reserved, and the
//   old content put back when anything fails before the command ends;
// - anything else that exists under the name (a device, a FIFO), and
//   standard output ("-"), is written in place and never replaced;
// - whatever is written in place gathers first in a temporary file of the
//   temporary folder, where a header may still be rewritten, and is copied
//   in once complete, errors reported;
// - an existing file the user may not write, or a folder that takes no
//   file, is refused with the system's reason before anything is written.
// Where the system has no such temporary files, a named one is made and
// registered for removal on an interrupt or exit until it is put in place.
#pragma once

#include "tools/plxhost/files/file_identity.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// What the system says of an output's name before anything is written.
struct OutputTarget {
  enum Kind { Missing, Regular, Folder, Other } kind = Missing;
  std::string file;          // Missing and Regular: the name, links followed
  bool writable = true;      // Regular: the user may open it for writing
  std::string refusal;       // why not, when not
  bool otherNames = false;   // Regular: it has other hard links
  bool replaceable = true;   // its folder lets the user put another file there
  unsigned mode = 0;         // Regular: its permission bits
  int64_t owner = -1, group = -1;  // Regular: who it belongs to, where the system says
};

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
  // Whether commit writes into something that exists rather than putting a
  // new file in place.
  bool writesInPlace() const { return inPlace; }
  // Whether that something is a regular file, whose old content commit
  // keeps and can put back.
  bool writesIntoFile() const { return destinationIsFile; }

  // Writes all of the bytes after those written so far, or fails.
  bool write(const void* bytes, size_t size, std::string& error);
  // Writes over bytes already written, from offset on (a header whose sizes
  // are known only at the end); later writes still go to the end.
  bool writeAt(uint64_t offset, const void* bytes, size_t size, std::string& error);
  // Puts the complete file in place: under the target's name, or copied
  // into the file, device or standard output it names (commitAll of this
  // one file).
  bool commit(std::string& error);
  // Closes and removes the temporary file; the target is left as it was.
  void discard();
  // The message for a failure to write what is being gathered, for writers
  // that write through descriptor(): which file failed, and why.
  std::string writeFailure(const std::string& reason) const;

 private:
  bool fail(const std::string& reason, std::string& error) const {
    error = "cannot write " + (targetPath == "-" ? "standard output" : "'" + targetPath + "'") +
            ": " + reason;
    return false;
  }
  friend bool commitAll(const std::vector<OutputFile*>& files, std::string& error);
  // The files a write in place reads and writes: what was gathered, the
  // destination, and the destination's old content kept.
  enum Stream { Gathered, Destination, Kept };
  enum class Room { Reserved, Short, NotOffered };
  enum class Lock { Taken, Held, Failed };

  // Writing in place (output_in_place.cpp): one writer at a time, waiting
  // for another; the old content kept and the new length reserved before
  // the first byte changes; the old content put back on a failure.
  bool lock(std::string& error);
  bool writeIntoFile(std::string& error);
  bool copyGathered(std::string& reason);
  bool copy(Stream from, Stream to, uint64_t length, std::string& reason);
  bool putBack(std::string& reason);
  // After a later output of the same command failed: the old content back,
  // or what was left and where the old content is, appended to error.
  void undo(std::string& error);
  // The commit's end: the kept content dropped, the destination closed.
  bool settle(std::string& error);

  // The system's side, one file for each system. readSome and writeSome
  // answer how many bytes they moved (0 at the end of a read), or -1 with
  // reason set.
  static bool inspect(const std::string& target, OutputTarget& found, std::string& reason);
  bool openStandardOutput(std::string& reason);
  // The existing file or device, opened for writing without changing it.
  bool openDestination(const std::string& file, std::string& reason);
  // A temporary file in the temporary folder for what is written in place.
  bool openGathering(std::string& reason);
  // A temporary file in the target's folder; folderRefused tells a folder
  // the user may not write from other failures.
  bool openBeside(const OutputTarget& target, bool& folderRefused, std::string& reason);
  int64_t readSome(Stream from, char* bytes, size_t size, std::string& reason);
  int64_t writeSome(Stream to, const char* bytes, size_t size, std::string& reason);
  bool seekTo(Stream which, uint64_t offset, bool toEnd, std::string& reason);
  bool lengthOf(Stream which, uint64_t& length, std::string& reason);
  bool cutDestination(uint64_t length, std::string& reason);
  // Room for length bytes in the destination, its size unchanged.
  Room reserveDestination(uint64_t length, std::string& reason);
  // The advisory lock of the destination; holder names who has it.
  Lock lockDestination(bool wait, std::string& holder, std::string& reason);
  FileIdentity destinationIdentity() const;
  // The system's own handle (a descriptor, a HANDLE) of the stream.
  intptr_t systemHandle(Stream which) const;
  // A temporary file in the temporary folder for the old content.
  bool openKept(std::string& reason);
  // The kept content under a name of its own, which stays; empty if none.
  std::string nameKept(std::string& reason);
  bool replaceTarget(std::string& reason);
  bool closeDestination(std::string& reason);
  void closeAll();
  void removeTemporary();

  int fd = -1;                // the temporary file
  intptr_t destination = -1;  // written in place: the file, device or standard output
  bool inPlace = false;
  bool destinationIsOwn = false;  // opened here, so closed here
  bool destinationIsFile = false; // a regular file, its old content kept
  intptr_t kept = -1;         // that old content, until the command ends
  std::string keptPath;       // its name, where it has one
  int keptSlot = -1;          // its registration for removal, while named
  uint64_t keptLength = 0;
  bool written = false;       // the new content is in the file, not yet settled
  std::string targetPath;     // as given
  std::string replacedPath;   // the file put in place, links followed
  std::string temporaryPath;  // a named temporary file, until put in place or removed
  std::string temporaryPrefix;  // the start of a name beside the target for it
  bool temporaryVanishes = false;  // named, but removed by the system when closed
  std::string gatheringFolder;  // where what is written in place gathers
  int removalSlot = -1;
};

// Once, at the start of main: a standard stream the program was started
// with closed is held open on nothing, so that no file opened later takes
// its number and standard output ("-") is refused as closed.
void holdClosedStandardStreams();

// Commits every file, or fails, leaving every file as it was: the files
// written into are locked first, in one order for every command, so that
// those a command leaves all come from it; then devices and streams are
// written, as they cannot be undone, then files in place, whose old content
// is put back should a later one fail, and last the replacing renames. The
// rest are discarded on a failure.
bool commitAll(const std::vector<OutputFile*>& files, std::string& error);

// The start of a temporary file's name beside file, to which a few random
// characters are added: NAME.partial- where that leaves a name within the
// folder's limit of nameLimit bytes, else a short name of its own.
std::string temporaryNamePrefix(const std::string& file, size_t nameLimit);
// Characters for the end of such a name, different at every call.
std::string temporaryNameSuffix();

// The reason of the last failed C library call, as a text.
std::string systemError();
