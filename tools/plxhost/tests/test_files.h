// Helpers of the plxhost tests: a scratch folder, WAV files (natively
// through libsndfile, on Windows through plxhost's own reader and writer),
// PNG files through stb, and running the built plxhost.
#pragma once

#include "tools/image/raster.h"
#include "tools/plxhost/audio/audio_file.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

// A fresh folder, removed with everything in it at the end of the test.
class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  // Names are UTF-8, as plxhost takes them on every system.
  std::string path(const std::string& name) const {
    return (folder / std::filesystem::u8path(name)).u8string();
  }
  const std::filesystem::path& root() const { return folder; }
  // Every file's name and bytes.
  std::map<std::string, std::string> contents() const;

 private:
  std::filesystem::path folder;
};

struct Sound {
  int sampleRate = 0;
  int channels = 0;
  std::string encoding;            // "32-bit float", "16-bit PCM", ... as read
  std::vector<float> samples;      // interleaved
  int64_t frames() const { return channels ? static_cast<int64_t>(samples.size()) / channels : 0; }
  float at(int64_t frame, int channel) const {
    return samples[static_cast<size_t>(frame * channels + channel)];
  }
};

void writeSound(const std::string& path, const Sound& sound, SampleFormat format);
// Fails the test when the file cannot be read.
Sound readSound(const std::string& path);

void writeText(const std::string& path, const std::string& text);
// The file's bytes; empty when it cannot be read.
std::string readFile(const std::string& path);

// How many pixels have this colour.
int pixelsOf(const Raster& picture, Rgb colour);
// Whether the pictures differ in size or in any pixel of the area.
bool differsIn(const Raster& picture, const Raster& other, Box area);
// A PNG file read back; fails the test when the file is not a picture.
Raster readPicture(const std::string& path);

struct RunResult {
  int status = -1;  // exit status, or -1 when it did not exit normally
  std::string out, err;
  std::string rawOut;  // standard output byte for byte, for a file written there
  int64_t peakMemory = -1;  // the most memory it held at once, in bytes, where known
};

// Runs the built plxhost (named by $PLXHOST) in the folder, with the plug-in
// variable removed, so that the program finds the library by itself.
RunResult runPlxhost(const std::vector<std::string>& arguments, const std::string& folder);
// The same with standard output on an existing file or device (a full one,
// say) rather than captured; natively an empty name runs it with standard
// output closed.
RunResult runPlxhostWritingTo(const std::string& standardOutput,
                              const std::vector<std::string>& arguments,
                              const std::string& folder);

// Starts plxhost as runPlxhost does, waits until its standard error holds
// appearing, calls then with its process id and waits for its end; status
// is -1 when the text never showed up.
RunResult runPlxhostUntil(const std::vector<std::string>& arguments, const std::string& folder,
                          const std::string& appearing, const std::function<void(int)>& then);

#ifndef _WIN32
// Starts plxhost the same way, waits until its standard error holds
// appearing (its progress, once the outputs are open and the render runs),
// then sends it the signal and waits for it to end. status is -1 when the
// text never showed up, or the signal ended it. (Under Wine the signal
// reaches plxhost.exe as Ctrl+C: interrupt_under_wine.sh.)
RunResult interruptPlxhost(const std::vector<std::string>& arguments, const std::string& folder,
                           const std::string& appearing, int signal);

// How else a run may be started: as another user (through runuser), with
// another temporary folder (TMPDIR), with standard output closed, a pipe,
// or a file or device of the caller's.
struct RunOptions {
  std::string user;
  std::string temporaryFolder;
  bool outputClosed = false;
  bool outputPiped = false;
  size_t pipeReadLimit = 0;  // piped: the reader leaves after this many bytes (0: reads all)
  std::string outputFile;  // empty: a file the run's output is captured in
  std::vector<std::pair<std::string, std::string>> environment;  // variables set for the run
};
// Options that preload file_fault_shim.cpp's library with these settings.
RunOptions withFileFaults(const std::vector<std::pair<std::string, std::string>>& settings);
// The same, started with these options.
RunResult runPlxhostUntil(const RunOptions& options, const std::vector<std::string>& arguments,
                          const std::string& folder, const std::string& appearing,
                          const std::function<void(int)>& then);
RunResult runPlxhostWith(const RunOptions& options, const std::vector<std::string>& arguments,
                         const std::string& folder);
RunResult runPlxhostAs(const std::string& user, const std::vector<std::string>& arguments,
                       const std::string& folder);
#endif

// Whether a name in the folder holds the text.
bool folderHolds(const std::string& folder, const std::string& text);
