// Whether two names given on the command line name one file, whatever their
// spelling: an existing file by its identity (device and inode; on Windows
// the volume's serial number and the file's index), so that links, "./"
// and "../folder/" make no difference; names of files that do not exist yet
// by the full path they lead to. "-" names standard output, which is one
// file with /dev/stdout and with whatever it is open on. The null device is
// never the same file as anything: nothing written there can be destroyed.
#pragma once

#include <cstdint>
#include <string>

struct FileIdentity {
  bool exists = false;
  uint64_t volume = 0, index = 0;
  bool discards = false;  // the null device
  // A pipe, socket or device, whose length is known only at its end; told
  // without opening it, which for a FIFO waits for a writer.
  bool stream = false;
};

// Links followed; "-" is standard output.
FileIdentity identifyFile(const std::string& path);

bool sameFile(const std::string& a, const std::string& b);
