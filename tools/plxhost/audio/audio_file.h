// Reading and writing audio files as interleaved 32-bit float frames. The
// rest of plxhost knows nothing of the library or code behind them.
#pragma once

#include "tools/plxhost/files/output_file.h"

#include <cstdint>
#include <memory>
#include <string>

struct AudioFormat {
  int sampleRate = 0;
  int channels = 0;
  int64_t frames = 0;       // the frames the file holds
  int64_t promisedFrames = 0;  // the frames its header promises, where it says more
  bool cutShort = false;  // it ends before its stream does, where no header says how long
  std::string encoding;  // how the samples are stored: "16-bit PCM", "32-bit float", ...
};

class AudioReader {
 public:
  virtual ~AudioReader() = default;
  virtual const AudioFormat& format() const = 0;
  // Reads up to frames frames; answers how many it read, 0 at the end, or -1
  // on a read error (with error set).
  virtual int64_t read(float* interleaved, int64_t frames, std::string& error) = 0;
};

// Any file the reader understands: natively WAV of any sample format and
// whatever else libsndfile reads; on Windows the WAV files wav_file.h takes.
std::unique_ptr<AudioReader> openAudioReader(const std::string& path, std::string& error);

enum class SampleFormat { Float32, Pcm16, Pcm24 };

bool parseSampleFormat(const std::string& text, SampleFormat& format);

enum class Container { Wav, Flac };

// Whether this build writes FLAC (natively libsndfile does; plxhost.exe
// writes WAV only).
bool writesFlac();

// The container an output's name asks for: ".wav" or ".wave", ".flac", or no
// extension at all (a device, standard output) for WAV; any other extension
// is refused, and so is a combination the container cannot hold (FLAC has
// no float samples). Without formatGiven FLAC takes 24-bit PCM.
bool chooseContainer(const std::string& path, bool formatGiven, SampleFormat& format,
                     Container& container, std::string& error);

// A sound file that appears under its name only when it is committed (see
// output_file.h); a writer destroyed before that leaves no file behind.
// Integer formats clip. A WAV file longer than its 32-bit sizes can count
// is written as RF64, the same file with 64-bit sizes; a shorter one stays
// an ordinary WAV file.
class AudioWriter {
 public:
  virtual ~AudioWriter() = default;
  virtual bool write(const float* interleaved, int64_t frames, std::string& error) = 0;
  // Completes the file without putting it in place, so that a command can
  // commit all of its outputs together (commitAll).
  virtual bool complete(std::string& error) = 0;
  virtual OutputFile& output() = 0;
  // The most frames the file can hold, known before anything is written.
  virtual int64_t frameLimit() const = 0;
  bool finish(std::string& error) { return complete(error) && output().commit(error); }
};

std::unique_ptr<AudioWriter> createAudioWriter(const std::string& path, int sampleRate,
                                               int channels, SampleFormat format,
                                               Container container, std::string& error);
