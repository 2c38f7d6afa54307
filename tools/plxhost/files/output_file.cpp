// How an output is written; the system's side is in output_file_*.cpp.
#include "tools/plxhost/files/output_file.h"

#include "tools/plxhost/files/file_names.h"

#include <chrono>
#include <random>

namespace {
// Settles in create how a target will be reached, then gathers its bytes until commit. Bytes
// collect in a temporary file beside the target when it can be replaced, or else in the temporary
// folder with the destination already open. After a successful create, write and writeAt work
// alike on both routes, since they touch only the gathered stream.
const char partialMark[] = ".partial-";
constexpr size_t suffixLength = 6;
}  // namespace

std::string temporaryNamePrefix(const std::string& file, size_t nameLimit) {
  const std::string name = fileName(file);
  // sizeof counts the closing NUL, hence the - 1: the mark and suffix take 9 + 6 bytes, so with a
  // limit of 255 a name of up to 240 bytes is kept whole.
  if (name.size() + sizeof partialMark - 1 + suffixLength <= nameLimit) return file + partialMark;
  return file.substr(0, file.size() - name.size()) + ".plxhost" + partialMark;
}

std::string temporaryNameSuffix() {
  static std::mt19937 random(std::random_device{}() ^
                             static_cast<unsigned>(
                                 std::chrono::steady_clock::now().time_since_epoch().count()));
  static const char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::string suffix;
  for (size_t i = 0; i < suffixLength; ++i) suffix += letters[random() % (sizeof letters - 1)];
  return suffix;
}

bool OutputFile::create(const std::string& target, std::string& error) {
  // Drops whatever an earlier create left open, so one object can be used again.
  discard();
  targetPath = target;
  std::string reason;
  if (target == "-") {
    inPlace = true;
    if (!openStandardOutput(reason) || !openGathering(reason)) {
      discard();
      return fail(reason, error);
    }
    return true;
  }
  OutputTarget found;
  if (!inspect(target, found, reason)) return fail(reason, error);
  if (found.kind == OutputTarget::Folder) return fail("it is a folder", error);
  if (found.kind == OutputTarget::Regular && !found.writable) return fail(found.refusal, error);
  // Replacing would leave the other names with the old content, or the
  // folder does not allow it: the file is written into as it is.
  const bool intoFile = found.kind == OutputTarget::Regular && (found.otherNames || !found.replaceable);
  if (found.kind == OutputTarget::Other || intoFile) {
    inPlace = true;
    // Set before openDestination, which on POSIX reads it to open the file for reading as well.
    destinationIsFile = intoFile;
    if (!openDestination(intoFile ? found.file : target, reason) || !openGathering(reason)) {
      discard();
      return fail(reason, error);
    }
    return true;
  }
  replacedPath = found.file;
  bool folderRefused = false;
  if (openBeside(found, folderRefused, reason)) return true;
  discard();
  // Only an existing file can be written into instead; a missing one in a refused folder is an
  // error.
  if (!(folderRefused && found.kind == OutputTarget::Regular)) return fail(reason, error);
  // A folder the user may not write, holding a file the user may: as cp.
  targetPath = target;
  inPlace = destinationIsFile = true;
  if (!openDestination(found.file, reason) || !openGathering(reason)) {
    discard();
    return fail(reason, error);
  }
  return true;
}

bool OutputFile::write(const void* bytes, size_t size, std::string& error) {
  const char* next = static_cast<const char*>(bytes);
  while (size > 0) {
    std::string reason;
    const int64_t written = writeSome(Gathered, next, size, reason);
    // Zero counts as a failure too, or the loop would never end. A short write goes on: 4 of 10
    // bytes taken leaves 6 to write.
    if (written <= 0) {
      error = writeFailure(reason);
      return false;
    }
    next += written;
    size -= static_cast<size_t>(written);
  }
  return true;
}

bool OutputFile::writeAt(uint64_t offset, const void* bytes, size_t size, std::string& error) {
  std::string reason;
  if (!seekTo(Gathered, offset, false, reason)) return fail(reason, error);
  const bool written = write(bytes, size, error);
  // Runs even after a failed write, so later writes append again; the write's own error is the one
  // kept.
  if (!seekTo(Gathered, 0, true, reason) && written) return fail(reason, error);
  return written;
}

bool OutputFile::commit(std::string& error) { return commitAll({this}, error); }

std::string OutputFile::writeFailure(const std::string& reason) const {
  std::string error;
  // The temporary file is what failed, not the target.
  if (inPlace && !gatheringFolder.empty())
    fail("it gathers first in the temporary folder " + gatheringFolder +
             ", which cannot take it: " + reason,
         error);
  else
    fail(reason, error);
  return error;
}

// Leaves targetPath set, as create calls fail after this and the message names the target.
void OutputFile::discard() {
  closeAll();
  removeTemporary();
  inPlace = destinationIsFile = written = false;
  replacedPath.clear();
  gatheringFolder.clear();
  temporaryPrefix.clear();
}
