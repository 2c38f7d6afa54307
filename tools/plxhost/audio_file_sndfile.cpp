// Audio files through libsndfile.
#include "tools/plxhost/audio_file.h"

#include "tools/plxhost/output_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sndfile.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Looks at the subtype bits alone, so a WAV and a FLAC file of the same sample width get the same
// text. Compressed kinds such as Vorbis fall through to the general answer.
std::string encodingOf(int format) {
  switch (format & SF_FORMAT_SUBMASK) {
    case SF_FORMAT_PCM_S8:
    case SF_FORMAT_PCM_U8: return "8-bit PCM";
    case SF_FORMAT_PCM_16: return "16-bit PCM";
    case SF_FORMAT_PCM_24: return "24-bit PCM";
    case SF_FORMAT_PCM_32: return "32-bit PCM";
    case SF_FORMAT_FLOAT: return "32-bit float";
    case SF_FORMAT_DOUBLE: return "64-bit float";
  }
  return "another encoding";
}

// The size of one sample times the channels: 24-bit stereo gives 3 * 2 = 6. Encodings without a
// fixed sample size give 0, so a caller must test the result before dividing by it.
int bytesPerFrame(const SF_INFO& info) {
  switch (info.format & SF_FORMAT_SUBMASK) {
    case SF_FORMAT_PCM_S8:
    case SF_FORMAT_PCM_U8: return info.channels;
    case SF_FORMAT_PCM_16: return 2 * info.channels;
    case SF_FORMAT_PCM_24: return 3 * info.channels;
    case SF_FORMAT_PCM_32:
    case SF_FORMAT_FLOAT: return 4 * info.channels;
    case SF_FORMAT_DOUBLE: return 8 * info.channels;
  }
  return 0;
}

// The frames a WAV header promises where the file holds fewer: libsndfile
// reads what is there and says so only in its log ("data : 88200 (should
// be 44088)").
int64_t promisedFrames(SNDFILE* file, const SF_INFO& info) {
  // Byte counts can be turned into frames only for a known sample size; this test also keeps the
  // division below from dividing by zero.
  if ((info.format & SF_FORMAT_TYPEMASK) != SF_FORMAT_WAV || bytesPerFrame(info) <= 0)
    return info.frames;
  char log[4096] = "";
  sf_command(file, SFC_GET_LOG_INFO, log, sizeof log);
  // The newline in front ties the match to the start of a log line, so "data : " inside another
  // line is not taken for the chunk's own entry.
  const char* line = std::strstr(log, "\ndata : ");
  long long promisedBytes = 0, heldBytes = 0;
  // Both numbers must be there. A line without the "should be" part fills one of them and means
  // that no shortfall was logged.
  if (!line || std::sscanf(line, "\ndata : %lld (should be %lld)", &promisedBytes, &heldBytes) != 2)
    return info.frames;
  // For 16-bit mono, 88200 promised bytes are 88200 / 2 = 44100 frames, while the 44088 bytes held
  // are 22044. The larger of promise and holding is returned, so the result is at least
  // info.frames.
  const int64_t promised = promisedBytes / bytesPerFrame(info);
  return promised > info.frames ? promised : info.frames;
}

// libsndfile's texts are written for programmers; these say what the file
// is and why it cannot be read.
std::string unreadableBecause(const std::string& path, SNDFILE* file) {
  // The file system is asked first, because its reasons (no such file, a folder, no permission)
  // are plainer than what libsndfile says about the same failure.
  struct stat status;
  if (::stat(path.c_str(), &status) != 0) return std::strerror(errno);
  if (S_ISDIR(status.st_mode)) return "it is a folder, not a sound file";
  const int readable = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (readable < 0) return std::strerror(errno);
  ::close(readable);
  // Limited to regular files, since a pipe or device can also report size 0 while it has data to
  // give.
  if (S_ISREG(status.st_mode) && status.st_size == 0) return "it is empty";
  // With a null handle, libsndfile answers for its last failed open. No other libsndfile open may
  // therefore come between that failure and this call.
  const int code = sf_error(file);
  const std::string said = sf_strerror(file);
  if (code == SF_ERR_UNRECOGNISED_FORMAT || said.find("not recognised") != std::string::npos)
    return "it is not a sound file of a kind libsndfile reads (WAV, AIFF, FLAC, Ogg and others)";
  // "ample rate" without its first letter matches both "Sample rate" and "sample rate".
  if (said.find("SF_INFO") != std::string::npos || said.find("ample rate") != std::string::npos)
    return "its header gives no usable sample rate or channel count";
  if (code == SF_ERR_MALFORMED_FILE) return "it is damaged: " + said;
  return said;
}

// Owns the open handle from construction on and closes it in the destructor, so the code that
// opened it must not close it as well.
class SndfileReader : public AudioReader {
 public:
  SndfileReader(SNDFILE* file, const SF_INFO& info, const std::string& path)
      : file(file), path(path) {
    audio.sampleRate = info.samplerate;
    audio.channels = info.channels;
    audio.frames = info.frames;
    audio.promisedFrames = promisedFrames(file, info);
    audio.encoding = encodingOf(info.format);
  }
  ~SndfileReader() override { sf_close(file); }
  const AudioFormat& format() const override { return audio; }
  // Counts are in frames, so the buffer needs room for frames times channels floats. Fewer frames
  // than asked without an error is the end of the file; with an error the result is -1, and the
  // frames read before it are not reported.
  int64_t read(float* interleaved, int64_t frames, std::string& error) override {
    sf_count_t got = sf_readf_float(file, interleaved, frames);
    if (got < frames && sf_error(file) != SF_ERR_NO_ERROR) {
      error = "cannot read '" + path + "': " + sf_strerror(file);
      return -1;
    }
    return got;
  }

 private:
  SNDFILE* file;
  std::string path;
  AudioFormat audio;
};

// Calls go open, then write as often as needed, then finish. The samples go through the descriptor
// of the output file, which is committed only after libsndfile has closed without an error.
class SndfileWriter : public AudioWriter {
 public:
  // The handle is null after finish or a failed open, so it is closed once. A writer destroyed
  // without finish closes its handle but does not commit.
  ~SndfileWriter() override {
    if (file) sf_close(file);
  }
  bool open(const std::string& path, int sampleRate, int channels, SampleFormat format,
            Container container, std::string& error) {
    if (!target.create(path, error)) return false;
    SF_INFO info = {};
    info.samplerate = sampleRate;
    info.channels = channels;
    // Whatever is neither Pcm16 nor Pcm24 becomes float. FLAC holds no float samples, so that pair
    // is refused by the open below.
    int subtype = format == SampleFormat::Pcm16   ? SF_FORMAT_PCM_16
                  : format == SampleFormat::Pcm24 ? SF_FORMAT_PCM_24
                                                  : SF_FORMAT_FLOAT;
    info.format = (container == Container::Flac ? SF_FORMAT_FLAC : SF_FORMAT_WAV) | subtype;
    // SF_FALSE leaves the descriptor with target: sf_close does not close it, and target can still
    // use it to commit.
    file = sf_open_fd(target.descriptor(), SFM_WRITE, &info, SF_FALSE);
    if (!file) {
      error = "cannot write '" + path + "': " + sf_strerror(nullptr);
      target.discard();
      return false;
    }
    // Without clipping, integer formats would wrap loud samples around.
    sf_command(file, SFC_SET_CLIPPING, nullptr, SF_TRUE);
    return true;
  }
  bool write(const float* interleaved, int64_t frames, std::string& error) override {
    if (sf_writef_float(file, interleaved, frames) != frames) {
      error = "cannot write '" + target.target() + "': " + sf_strerror(file);
      return false;
    }
    return true;
  }
  bool finish(std::string& error) override {
    // Closing completes the header and can fail too. The handle is gone either way, so it is
    // cleared at once and the message is made from the returned code.
    int closed = sf_close(file);
    file = nullptr;
    if (closed != 0) {
      error = "cannot write '" + target.target() + "': " + sf_error_number(closed);
      target.discard();
      return false;
    }
    return target.commit(error);
  }

 private:
  SNDFILE* file = nullptr;
  OutputFile target;
};
}  // namespace

bool writesFlac() { return true; }

std::unique_ptr<AudioReader> openAudioReader(const std::string& path, std::string& error) {
  // For reading, libsndfile wants the format field zero, and it fills in the rest from the file's
  // header.
  SF_INFO info = {};
  SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
  if (!file) {
    error = "cannot read '" + path + "': " + unreadableBecause(path, nullptr);
    return nullptr;
  }
  return std::unique_ptr<AudioReader>(new SndfileReader(file, info, path));
}

std::unique_ptr<AudioWriter> createAudioWriter(const std::string& path, int sampleRate,
                                               int channels, SampleFormat format,
                                               Container container, std::string& error) {
  // A writer leaves this function only once it is open, which is why write and finish use the
  // handle without testing it.
  std::unique_ptr<SndfileWriter> writer(new SndfileWriter);
  if (!writer->open(path, sampleRate, channels, format, container, error)) return nullptr;
  return writer;
}
