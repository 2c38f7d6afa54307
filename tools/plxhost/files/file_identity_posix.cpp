/*
 * Identifies a file by device and inode through a status call that follows links and opens
 * nothing; when it fails, exists stays false.
 */
#include "tools/plxhost/files/file_identity.h"

#include <sys/stat.h>

FileIdentity identifyFile(const std::string& path) {
  FileIdentity identity;
  struct stat status, null;
  if ((path == "-" ? ::fstat(1, &status) : ::stat(path.c_str(), &status)) != 0) return identity;
  identity.exists = true;
  identity.volume = static_cast<uint64_t>(status.st_dev);
  identity.index = static_cast<uint64_t>(status.st_ino);
  identity.stream = !S_ISREG(status.st_mode) && !S_ISDIR(status.st_mode);
  // Compared by device number, so another node for the null device also matches.
  identity.discards = S_ISCHR(status.st_mode) && ::stat("/dev/null", &null) == 0 &&
                      S_ISCHR(null.st_mode) && status.st_rdev == null.st_rdev;
  return identity;
}
