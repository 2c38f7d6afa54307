/*
 * Identifies a file by device and inode, following symbolic links; when stat fails, exists is not
 * set.
 */
#include "tools/plxhost/file_identity.h"

#include <sys/stat.h>

FileIdentity identifyFile(const std::string& path) {
  FileIdentity identity;
  struct stat status;
  if (::stat(path.c_str(), &status) != 0) return identity;
  identity.exists = true;
  identity.volume = static_cast<uint64_t>(status.st_dev);
  identity.index = static_cast<uint64_t>(status.st_ino);
  return identity;
}
