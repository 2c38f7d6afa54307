// Audio files through libsndfile.
#include "tools/plxhost/audio/audio_file.h"

#include "tools/plxhost/files/output_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sndfile.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {
#ifdef PLXHOST_SNDFILE_WITHOUT_MPEG
// Debian 11's libsndfile, the package's build, predates MPEG; the newer one
// it meets at run time reports MPEG under these values, part of its ABI.
enum : int {
  SF_FORMAT_MPEG = 0x230000,
  SF_FORMAT_MPEG_LAYER_I = 0x0080,
  SF_FORMAT_MPEG_LAYER_II = 0x0081,
  SF_FORMAT_MPEG_LAYER_III = 0x0082,
};
#endif

std::string encodingOf(int format) {
  switch (format & SF_FORMAT_SUBMASK) {
    case SF_FORMAT_PCM_S8:
    case SF_FORMAT_PCM_U8: return "8-bit PCM";
    case SF_FORMAT_PCM_16: return "16-bit PCM";
    case SF_FORMAT_PCM_24: return "24-bit PCM";
    case SF_FORMAT_PCM_32: return "32-bit PCM";
    case SF_FORMAT_FLOAT: return "32-bit float";
    case SF_FORMAT_DOUBLE: return "64-bit float";
    case SF_FORMAT_VORBIS: return "Vorbis";
    case SF_FORMAT_OPUS: return "Opus";
    case SF_FORMAT_MPEG_LAYER_I: return "MPEG layer I";
    case SF_FORMAT_MPEG_LAYER_II: return "MPEG layer II";
    case SF_FORMAT_MPEG_LAYER_III: return "MPEG layer III";
    case SF_FORMAT_ALAC_16:
    case SF_FORMAT_ALAC_20:
    case SF_FORMAT_ALAC_24:
    case SF_FORMAT_ALAC_32: return "Apple Lossless";
    case SF_FORMAT_ULAW: return "u-law";
    case SF_FORMAT_ALAW: return "A-law";
    case SF_FORMAT_IMA_ADPCM:
    case SF_FORMAT_MS_ADPCM: return "ADPCM";
  }
  return "another encoding";
}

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
  if ((info.format & SF_FORMAT_TYPEMASK) != SF_FORMAT_WAV || bytesPerFrame(info) <= 0)
    return info.frames;
  char log[4096] = "";
  sf_command(file, SFC_GET_LOG_INFO, log, sizeof log);
  const char* line = std::strstr(log, "\ndata : ");
  long long promisedBytes = 0, heldBytes = 0;
  if (!line || std::sscanf(line, "\ndata : %lld (should be %lld)", &promisedBytes, &heldBytes) != 2)
    return info.frames;
  const int64_t promised = promisedBytes / bytesPerFrame(info);
  return promised > info.frames ? promised : info.frames;
}

// Whether the header's frame count is the length: so for samples stored as
// they are, whose count libsndfile takes from the data's size within the
// file. A codec's count is the encoder's promise (a FLAC file cut short
// keeps it), and a stream's is unknown (SF_COUNT_MAX for an Ogg file cut
// short, or for anything through a pipe).
bool lengthIsStored(const SF_INFO& info) {
  const int container = info.format & SF_FORMAT_TYPEMASK;
  return bytesPerFrame(info) > 0 && container != SF_FORMAT_FLAC && container != SF_FORMAT_OGG &&
         container != SF_FORMAT_MPEG && info.frames > 0 && info.frames < SF_COUNT_MAX;
}

bool logSays(SNDFILE* file, const char* words) {
  char log[8192] = "";
  sf_command(file, SFC_GET_LOG_INFO, log, sizeof log);
  return std::strstr(log, words) != nullptr;
}

// What decoding the whole sound finds: the frames that decode, and whether
// it stopped before the stream's end (a decoder that lost its way, an Ogg
// stream without its last page).
struct Decoded {
  int64_t frames = 0;
  bool cutShort = false;
};

Decoded decodeAll(SNDFILE* file, const SF_INFO& info) {
  // A bounded buffer whatever the channel count.
  std::vector<float> buffer(1 << 16);
  const sf_count_t step =
      std::max<sf_count_t>(1, static_cast<sf_count_t>(buffer.size()) / info.channels);
  buffer.resize(static_cast<size_t>(step) * static_cast<size_t>(info.channels));
  Decoded decoded;
  for (;;) {
    const sf_count_t got = sf_readf_float(file, buffer.data(), step);
    decoded.frames += got;
    if (got < step) break;
  }
  decoded.cutShort =
      sf_error(file) != SF_ERR_NO_ERROR || logSays(file, "ended unexpectedly");
  return decoded;
}

// libsndfile's texts are written for programmers; these say what the file
// is and why it cannot be read.
std::string unreadableBecause(const std::string& path, SNDFILE* file) {
  struct stat status;
  if (::stat(path.c_str(), &status) != 0) return std::strerror(errno);
  if (S_ISDIR(status.st_mode)) return "it is a folder, not a sound file";
  // Without waiting for a writer, should it be a FIFO.
  const int readable = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (readable < 0) return std::strerror(errno);
  ::close(readable);
  if (S_ISREG(status.st_mode) && status.st_size == 0) return "it is empty";
  const int code = sf_error(file);
  const std::string said = sf_strerror(file);
  if (code == SF_ERR_UNRECOGNISED_FORMAT || said.find("not recognised") != std::string::npos)
    return "it is not a sound file of a kind libsndfile reads (WAV, AIFF, FLAC, Ogg and others)";
  if (said.find("SF_INFO") != std::string::npos || said.find("ample rate") != std::string::npos)
    return "its header gives no usable sample rate or channel count";
  if (!S_ISREG(status.st_mode))
    return "it is a stream (a pipe or a device), from which libsndfile cannot read this kind of "
           "sound; save it to a file first";
  if (code == SF_ERR_MALFORMED_FILE) return "it is damaged: " + said;
  return said;
}

// The system's reason, where libsndfile passes one on ("System error :
// No space left on device."), as plxhost says it.
std::string systemReason(const std::string& said) {
  const std::string lead = "System error : ";
  std::string reason = said.compare(0, lead.size(), lead) == 0 ? said.substr(lead.size()) : said;
  if (!reason.empty() && reason.back() == '.') reason.pop_back();
  return reason;
}

class SndfileReader : public AudioReader {
 public:
  ~SndfileReader() override {
    if (file) sf_close(file);
  }

  bool open(const std::string& name, std::string& error) {
    path = name;
    SF_INFO info = {};
    file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file) return fail(unreadableBecause(path, nullptr), error);
    if (info.channels < 1 || info.samplerate < 1)
      return fail("its header gives no usable sample rate or channel count", error);
    audio.sampleRate = info.samplerate;
    audio.channels = info.channels;
    audio.encoding = encodingOf(info.format);
    if (lengthIsStored(info)) {
      audio.frames = info.frames;
      audio.promisedFrames = promisedFrames(file, info);
      framesLeft = info.frames;
      return true;
    }
    // The length is known only once the whole sound has been decoded, and
    // the render needs it first (its progress, the plot's time axis): the
    // sound is decoded once to count it, then read again from its start.
    struct stat status;
    if (!info.seekable || ::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
      return fail("it is a stream (a pipe or a device), whose length is known only at its end; "
                  "save it to a file first",
                  error);
    const Decoded decoded = decodeAll(file, info);
    sf_close(file);
    SF_INFO again = {};
    file = sf_open(path.c_str(), SFM_READ, &again);
    if (!file) return fail(unreadableBecause(path, nullptr), error);
    if (again.samplerate != info.samplerate || again.channels != info.channels)
      return fail("it changed while it was read", error);
    audio.frames = decoded.frames;
    audio.cutShort = decoded.cutShort;
    const bool promises = info.frames > 0 && info.frames < SF_COUNT_MAX;
    audio.promisedFrames = promises && info.frames > decoded.frames ? info.frames : decoded.frames;
    framesLeft = decoded.frames;
    return true;
  }

  const AudioFormat& format() const override { return audio; }

  // Never past the frames counted, where decoding stopped the first time.
  int64_t read(float* interleaved, int64_t frames, std::string& error) override {
    if (frames > framesLeft) frames = framesLeft;
    if (frames <= 0) return 0;
    const sf_count_t got = sf_readf_float(file, interleaved, frames);
    if (got < frames && sf_error(file) != SF_ERR_NO_ERROR) {
      fail(sf_strerror(file), error);
      return -1;
    }
    framesLeft = got < frames ? 0 : framesLeft - got;
    return got;
  }

 private:
  bool fail(const std::string& reason, std::string& error) const {
    error = "cannot read '" + path + "': " + reason;
    return false;
  }

  SNDFILE* file = nullptr;
  std::string path;
  AudioFormat audio;
  int64_t framesLeft = 0;
};

class SndfileWriter : public AudioWriter {
 public:
  ~SndfileWriter() override {
    if (file) sf_close(file);
  }
  bool open(const std::string& path, int sampleRate, int channels, SampleFormat format,
            Container container, std::string& error) {
    if (!target.create(path, error)) return false;
    SF_INFO info = {};
    info.samplerate = sampleRate;
    info.channels = channels;
    int subtype = format == SampleFormat::Pcm16   ? SF_FORMAT_PCM_16
                  : format == SampleFormat::Pcm24 ? SF_FORMAT_PCM_24
                                                  : SF_FORMAT_FLOAT;
    // RF64 that becomes plain WAV when the sizes fit, as most files do.
    info.format = (container == Container::Flac ? SF_FORMAT_FLAC : SF_FORMAT_RF64) | subtype;
    flac = container == Container::Flac;
    frameBytes = static_cast<int64_t>(channels) * (format == SampleFormat::Pcm16   ? 2
                                                   : format == SampleFormat::Pcm24 ? 3
                                                                                   : 4);
    file = sf_open_fd(target.descriptor(), SFM_WRITE, &info, SF_FALSE);
    if (!file) {
      error = "cannot write '" + path + "': " + sf_strerror(nullptr);
      target.discard();
      return false;
    }
    if (!flac) sf_command(file, SFC_RF64_AUTO_DOWNGRADE, nullptr, SF_TRUE);
    // Without clipping, integer formats would wrap loud samples around.
    sf_command(file, SFC_SET_CLIPPING, nullptr, SF_TRUE);
    return true;
  }
  bool write(const float* interleaved, int64_t frames, std::string& error) override {
    if (sf_writef_float(file, interleaved, frames) != frames) {
      error = target.writeFailure(systemReason(sf_strerror(file)));
      return false;
    }
    return true;
  }
  bool complete(std::string& error) override {
    int closed = sf_close(file);
    file = nullptr;
    if (closed != 0) {
      error = target.writeFailure(systemReason(sf_error_number(closed)));
      target.discard();
      return false;
    }
    return true;
  }
  OutputFile& output() override { return target; }
  int64_t frameLimit() const override {
    // FLAC counts samples in 36 bits; RF64 counts bytes in 64.
    return flac ? (int64_t{1} << 36) - 1 : INT64_MAX / frameBytes;
  }

 private:
  SNDFILE* file = nullptr;
  OutputFile target;
  bool flac = false;
  int64_t frameBytes = 1;
};
}  // namespace

bool writesFlac() { return true; }

std::unique_ptr<AudioReader> openAudioReader(const std::string& path, std::string& error) {
  std::unique_ptr<SndfileReader> reader(new SndfileReader);
  if (!reader->open(path, error)) return nullptr;
  return reader;
}

std::unique_ptr<AudioWriter> createAudioWriter(const std::string& path, int sampleRate,
                                               int channels, SampleFormat format,
                                               Container container, std::string& error) {
  std::unique_ptr<SndfileWriter> writer(new SndfileWriter);
  if (!writer->open(path, sampleRate, channels, format, container, error)) return nullptr;
  return writer;
}
