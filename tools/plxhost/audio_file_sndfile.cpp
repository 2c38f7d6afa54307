// Audio files through libsndfile.
#include "tools/plxhost/audio_file.h"

#include "tools/plxhost/replacing_file.h"

#include <sndfile.h>

namespace {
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

class SndfileReader : public AudioReader {
 public:
  SndfileReader(SNDFILE* file, const SF_INFO& info, const std::string& path)
      : file(file), path(path) {
    audio.sampleRate = info.samplerate;
    audio.channels = info.channels;
    audio.frames = info.frames;
    audio.encoding = encodingOf(info.format);
  }
  ~SndfileReader() override { sf_close(file); }
  const AudioFormat& format() const override { return audio; }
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

class SndfileWriter : public AudioWriter {
 public:
  ~SndfileWriter() override {
    if (file) sf_close(file);
  }
  bool open(const std::string& path, int sampleRate, int channels, SampleFormat format,
            std::string& error) {
    if (!target.create(path, error)) return false;
    SF_INFO info = {};
    info.samplerate = sampleRate;
    info.channels = channels;
    int subtype = format == SampleFormat::Pcm16   ? SF_FORMAT_PCM_16
                  : format == SampleFormat::Pcm24 ? SF_FORMAT_PCM_24
                                                  : SF_FORMAT_FLOAT;
    info.format = SF_FORMAT_WAV | subtype;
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
  ReplacingFile target;
};
}  // namespace

std::unique_ptr<AudioReader> openAudioReader(const std::string& path, std::string& error) {
  SF_INFO info = {};
  SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
  if (!file) {
    error = "cannot read '" + path + "': " + sf_strerror(nullptr);
    return nullptr;
  }
  return std::unique_ptr<AudioReader>(new SndfileReader(file, info, path));
}

std::unique_ptr<AudioWriter> createAudioWriter(const std::string& path, int sampleRate,
                                               int channels, SampleFormat format,
                                               std::string& error) {
  std::unique_ptr<SndfileWriter> writer(new SndfileWriter);
  if (!writer->open(path, sampleRate, channels, format, error)) return nullptr;
  return writer;
}
