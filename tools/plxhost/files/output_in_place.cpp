// Writing into what exists: the copy of what was gathered, and for a
// regular file the lock, the old content kept and put back, and the commit
// of a command's outputs together. The system's side is in output_file_*.cpp.
#include "tools/plxhost/files/output_file.h"

#include "tools/plxhost/files/interrupt_cleanup.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {
constexpr size_t copyPiece = 1 << 16;
}  // namespace

bool OutputFile::copy(Stream from, Stream to, uint64_t length, std::string& reason) {
  std::vector<char> buffer(copyPiece);
  for (uint64_t left = length; left > 0;) {
    const int64_t got =
        readSome(from, buffer.data(), static_cast<size_t>(std::min<uint64_t>(left, copyPiece)),
                 reason);
    if (got < 0) return false;
    if (got == 0) {
      reason = "it ended before its " + std::to_string(length) + " bytes were read";
      return false;
    }
    left -= static_cast<uint64_t>(got);
    for (int64_t done = 0; done < got;) {
      const int64_t written =
          writeSome(to, buffer.data() + done, static_cast<size_t>(got - done), reason);
      if (written <= 0) return false;
      done += written;
    }
  }
  return true;
}

bool OutputFile::copyGathered(std::string& reason) {
  uint64_t length = 0;
  if (!lengthOf(Gathered, length, reason) || !seekTo(Gathered, 0, false, reason)) {
    reason = "cannot read back what was written: " + reason;
    return false;
  }
  return copy(Gathered, Destination, length, reason) && closeDestination(reason);
}

bool OutputFile::lock(std::string& error) {
  std::string holder, reason;
  Lock taken = lockDestination(false, holder, reason);
  if (taken == Lock::Held) {
    // Said, as the wait may be long and the other writer is the user's.
    std::fprintf(stderr, "plxhost: '%s' is being written by %s; waiting for it to finish\n",
                 targetPath.c_str(), holder.c_str());
    taken = lockDestination(true, holder, reason);
  }
  if (taken == Lock::Taken) return true;
  return fail("it cannot be locked against other writers: " + reason + "; it is as it was",
              error);
}

bool OutputFile::writeIntoFile(std::string& error) {
  std::string reason;
  uint64_t length = 0;
  if (!lengthOf(Gathered, length, reason) || !lengthOf(Destination, keptLength, reason))
    return fail(reason + "; it is as it was", error);
  if (!openKept(reason) || !seekTo(Destination, 0, false, reason) ||
      !copy(Destination, Kept, keptLength, reason))
    return fail("its old content cannot be kept in the temporary folder " + gatheringFolder +
                    ", to be put back should the write fail: " + reason + "; it is as it was",
                error);
  // Room for all of it first, where the system can promise it, so that a
  // full disk fails before anything changed.
  if (reserveDestination(length, reason) == Room::Short)
    return fail(reason + " for its " + std::to_string(length) + " bytes; it is as it was",
                error);
  written = true;
  // Over the old bytes rather than after emptying the file: the blocks the
  // old content took stay, so that it can always be put back.
  if (seekTo(Gathered, 0, false, reason) && seekTo(Destination, 0, false, reason) &&
      copy(Gathered, Destination, length, reason) && cutDestination(length, reason))
    return true;
  std::string again;
  if (putBack(again)) {
    written = false;
    return fail(reason + "; its old content was put back", error);
  }
  written = false;
  std::string why;
  const std::string name = nameKept(why);
  return fail(reason + "; putting its old content back failed too (" + again +
                  "), so it is left holding part of the new take; " +
                  (name.empty() ? "its old content could not be kept under a name: " + why
                                : "its old content is in " + name),
              error);
}

bool OutputFile::putBack(std::string& reason) {
  return seekTo(Kept, 0, false, reason) && seekTo(Destination, 0, false, reason) &&
         copy(Kept, Destination, keptLength, reason) && cutDestination(keptLength, reason);
}

void OutputFile::undo(std::string& error) {
  if (!written) return;
  std::string reason;
  if (putBack(reason)) {
    written = false;
    return;
  }
  std::string why;
  const std::string name = nameKept(why);
  error += "; and '" + targetPath + "', written before it, could not be put back (" + reason +
           "): it is left holding part of the new take; " +
           (name.empty() ? "its old content could not be kept under a name: " + why
                         : "its old content is in " + name);
}

bool commitAll(const std::vector<OutputFile*>& files, std::string& error) {
  std::vector<OutputFile*> given;
  for (OutputFile* file : files)
    if (file) given.push_back(file);
  bool failed = false;
  for (OutputFile* file : given)
    if (!failed && file->fd < 0) failed = !file->fail("the file was not created", error);

  // Locked in the order of their identities, so that two commands writing
  // into the same files never each wait for the other.
  std::vector<std::pair<FileIdentity, OutputFile*>> intoFiles;
  for (OutputFile* file : given)
    if (file->destinationIsFile) intoFiles.push_back({file->destinationIdentity(), file});
  std::sort(intoFiles.begin(), intoFiles.end(), [](const auto& a, const auto& b) {
    return a.first.volume != b.first.volume ? a.first.volume < b.first.volume
                                            : a.first.index < b.first.index;
  });
  for (const auto& entry : intoFiles)
    if (!failed) failed = !entry.second->lock(error);

  // What cannot be undone first: devices and streams; then files in place,
  // which can be; the renames last.
  auto rank = [](const OutputFile* file) {
    return file->destinationIsFile ? 1 : file->inPlace ? 0 : 2;
  };
  std::stable_sort(given.begin(), given.end(),
                   [&](const OutputFile* a, const OutputFile* b) { return rank(a) < rank(b); });
  // Interrupts wait from the first file changed to the last, so that an
  // interrupted commit leaves them all as they were or all new.
  std::unique_ptr<HeldInterrupts> held;
  for (OutputFile* file : given) {
    if (failed) break;
    std::string reason;
    if (file->destinationIsFile) {
      if (!held) held.reset(new HeldInterrupts);
      failed = !file->writeIntoFile(error);
    } else {
      if (rank(file) == 2 && !held) held.reset(new HeldInterrupts);
      if (!(file->inPlace ? file->copyGathered(reason) : file->replaceTarget(reason)))
        failed = !file->fail(reason, error);
    }
  }
  if (failed)
    for (OutputFile* file : given) file->undo(error);
  for (OutputFile* file : given) file->discard();
  return !failed;
}
