/*
 * Reads and writes WAV files through two classes that share the byte helpers and the sample codec
 * at the top. The reader walks the chunks up to the data chunk, checks the format on the way, and
 * then decodes frames from that position on request. The writer puts down a header with zero
 * sizes, appends encoded samples, and in complete() builds the header again with the true sizes
 * and writes it at offset 0. That works only because the header has the same length both times.
 * The two functions at the end hand out an object only after its open() succeeded.
 */
#include "tools/plxhost/audio/wav_file.h"

#include "tools/plxhost/files/output_file.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

namespace {
// The sample layouts decode() and encode() know. The writer picks from Pcm16, Pcm24 and Float32;
// Pcm32 is met only when reading.
enum class Encoding { Pcm16, Pcm24, Pcm32, Float32 };

constexpr uint16_t formatPcm = 1;
constexpr uint16_t formatFloat = 3;
constexpr uint16_t formatExtensible = 0xFFFE;
// The last 14 bytes of the GUID an extensible header names its format by;
// the first two are the plain format code.
constexpr unsigned char guidTail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                        0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
// RIFF sizes are 32 bits; RF64 puts 0xFFFFFFFF there and the sizes in a
// ds64 chunk of its own.
constexpr uint32_t sizeInDs64 = 0xFFFFFFFFu;
// The ds64 chunk's body: RIFF size, data size, sample count, an empty table.
constexpr uint32_t ds64Size = 28;
// Chunks are skipped in steps the C library's long offsets can take.
constexpr long skipStep = 1L << 30;

// WAV numbers are little-endian. Building them from single bytes gives the same result on any host
// and needs no alignment: bytes 0x34 0x12 give 0x1234.
uint16_t get16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
uint32_t get32(const unsigned char* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
         static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}
// Keeps the low 16 bits of v and drops the rest, so a negative sample cast to unsigned comes out
// in two's complement: -2 is stored as 0xFE 0xFF.
void put16(unsigned char* p, uint32_t v) {
  p[0] = static_cast<unsigned char>(v);
  p[1] = static_cast<unsigned char>(v >> 8);
}
void put32(unsigned char* p, uint32_t v) {
  put16(p, v);
  put16(p + 2, v >> 16);
}
uint64_t get64(const unsigned char* p) {
  return static_cast<uint64_t>(get32(p)) | static_cast<uint64_t>(get32(p + 4)) << 32;
}
void put64(unsigned char* p, uint64_t v) {
  put32(p, static_cast<uint32_t>(v));
  put32(p + 4, static_cast<uint32_t>(v >> 32));
}

int bytesPerSample(Encoding e) {
  return e == Encoding::Pcm16 ? 2 : e == Encoding::Pcm24 ? 3 : 4;
}

// Reads one sample of bytesPerSample(e) bytes at p. Integers come out from -1.0 to 1.0, so a
// 16-bit 0x4000 gives 16384 / 32768 = 0.5; floats pass through bit for bit and may lie outside
// that range.
float decode(const unsigned char* p, Encoding e) {
  switch (e) {
    case Encoding::Pcm16: return static_cast<float>(static_cast<int16_t>(get16(p))) / 32768.0f;
    case Encoding::Pcm24: {
      // The three bytes into the top of a 32-bit word, whose sign they carry.
      uint32_t bits = static_cast<uint32_t>(p[0]) << 8 | static_cast<uint32_t>(p[1]) << 16 |
                      static_cast<uint32_t>(p[2]) << 24;
      // The divisor is 2^31 because the sample sits in the top 24 bits: bytes 0x00 0x00 0x40 make
      // 0x40000000, which is 0.5. Without that shift a negative sample would read as a large
      // positive one.
      return static_cast<float>(static_cast<double>(static_cast<int32_t>(bits)) / 2147483648.0);
    }
    case Encoding::Pcm32:
      return static_cast<float>(static_cast<double>(static_cast<int32_t>(get32(p))) /
                                2147483648.0);
    case Encoding::Float32: {
      uint32_t bits = get32(p);
      float value;
      std::memcpy(&value, &bits, sizeof value);
      return value;
    }
  }
  return 0.0f;
}

// Scaled by 2^(bits - 1), rounded to the nearest step and clipped; NaN is
// silence.
int32_t toInteger(float sample, int bits) {
  const double full = std::ldexp(1.0, bits - 1);
  const double scaled = static_cast<double>(sample) * full;
  if (std::isnan(scaled)) return 0;
  // The range is lopsided: at 16 bits 1.0 scales to 32768 and is held at 32767, while -1.0 gives
  // -32768, which fits. Both limits are tested before the conversion, so infinities and huge
  // values never reach lrint, which has no defined result for them.
  if (scaled >= full - 1.0) return static_cast<int32_t>(full - 1.0);
  if (scaled <= -full) return static_cast<int32_t>(-full);
  return static_cast<int32_t>(std::lrint(scaled));
}

// The inverse of decode(), writing bytesPerSample(e) bytes at p. Only the integer formats round
// and clip; Float32 keeps values above 1.0, infinities and NaN as they are.
void encode(float sample, Encoding e, unsigned char* p) {
  switch (e) {
    case Encoding::Pcm16: put16(p, static_cast<uint32_t>(toInteger(sample, 16))); break;
    case Encoding::Pcm24: {
      uint32_t v = static_cast<uint32_t>(toInteger(sample, 24));
      p[0] = static_cast<unsigned char>(v);
      p[1] = static_cast<unsigned char>(v >> 8);
      p[2] = static_cast<unsigned char>(v >> 16);
      break;
    }
    case Encoding::Pcm32: put32(p, static_cast<uint32_t>(toInteger(sample, 32))); break;
    case Encoding::Float32: {
      uint32_t bits;
      std::memcpy(&bits, &sample, sizeof bits);
      put32(p, bits);
      break;
    }
  }
}

// What a format chunk describes, in words for messages.
std::string describe(uint16_t code, int bits) {
  if (code == formatPcm) return std::to_string(bits) + "-bit PCM";
  if (code == formatFloat) return std::to_string(bits) + "-bit float";
  char text[64];
  std::snprintf(text, sizeof text, "audio of format code 0x%04X", code);
  return text;
}

// Owns the open file and closes it when destroyed, also after a failed open(). read() depends on
// the encoding, channel count and file position that a successful open() leaves behind.
class WavReader : public AudioReader {
 public:
  ~WavReader() override {
    if (file) std::fclose(file);
  }

  // Goes through the chunks in file order and stops at the data chunk, leaving the file at its
  // first sample. The format chunk must come before the data, since the frame size is needed to
  // count frames; chunks after the data are not looked at.
  bool open(const std::string& name, std::string& error) {
    path = name;
    std::error_code failed;
    if (std::filesystem::is_directory(fileSystemPath(), failed))
      return fail("it is a folder, not a sound file", error);
    // Any name, on Windows through the wide-character call.
#ifdef _WIN32
    file = _wfopen(fileSystemPath().c_str(), L"rb");
#else
    file = std::fopen(path.c_str(), "rb");
#endif
    if (!file) return fail(std::strerror(errno), error);
    unsigned char riff[12];
    // Tested on its own so that an empty file is not reported as one too short to be a WAV file.
    if (std::filesystem::file_size(fileSystemPath(), failed) == 0 && !failed)
      return fail("it is empty", error);
    if (!readBytes(riff, sizeof riff, error, "it is too short to be a WAV file")) return false;
    if (std::memcmp(riff, "RIFX", 4) == 0)
      return fail("it is a RIFX file, which this reader does not take; only RIFF and RF64 WAV "
                  "files",
                  error);
    const bool rf64 = std::memcmp(riff, "RF64", 4) == 0;
    if ((!rf64 && std::memcmp(riff, "RIFF", 4) != 0) || std::memcmp(riff + 8, "WAVE", 4) != 0)
      return fail("it is not a WAV file", error);

    bool haveFormat = false;
    uint64_t longDataSize = 0;
    bool haveDs64 = false;
    for (;;) {
      unsigned char header[8];
      if (!readBytes(header, sizeof header, error, "it has no data chunk")) return false;
      // A chunk of odd size is followed by a pad byte that its size leaves out, so every skip adds
      // size & 1. The sum is made in 64 bits, because 0xFFFFFFFF + 1 would wrap to 0 in 32.
      const uint32_t size = get32(header + 4);
      if (rf64 && !haveDs64) {
        // An RF64 file's sizes come first, in the chunk that must lead.
        if (std::memcmp(header, "ds64", 4) != 0 || size < 24)
          return fail("it is an RF64 file without its ds64 chunk first", error);
        unsigned char sizes[24];
        if (!readBytes(sizes, sizeof sizes, error)) return false;
        if (!skip(static_cast<uint64_t>(size - 24) + (size & 1u), error)) return false;
        // The data size is the second 64-bit field, after the RIFF size. It is kept until the data
        // chunk turns up.
        longDataSize = get64(sizes + 8);
        haveDs64 = true;
      } else if (std::memcmp(header, "fmt ", 4) == 0) {
        if (haveFormat) return fail("it has two format chunks", error);
        if (!readFormat(size, error)) return false;
        haveFormat = true;
      } else if (std::memcmp(header, "data", 4) == 0) {
        if (!haveFormat)
          return fail("it has its data before its format chunk", error);
        // The ds64 size counts only where the chunk's own field holds the marker 0xFFFFFFFF. An
        // RF64 file with an ordinary size there is taken at its word.
        return startData(rf64 && size == sizeInDs64 ? longDataSize : size, error);
      } else if (!skip(static_cast<uint64_t>(size) + (size & 1u), error)) {
        return false;
      }
    }
  }

  const AudioFormat& format() const override { return audio; }

  // Returns the frames decoded, 0 at the end of the sound or for a request of none, and -1 with a
  // message on a read error. The request is cut to framesLeft first, so chunks after the data are
  // never decoded as sound. The caller's buffer needs room for frames times channels floats.
  int64_t read(float* interleaved, int64_t frames, std::string& error) override {
    if (frames <= 0 || framesLeft <= 0) return 0;
    if (frames > framesLeft) frames = framesLeft;
    const size_t frameBytes = static_cast<size_t>(bytesPerSample(encoding)) *
                              static_cast<size_t>(audio.channels);
    bytes.resize(static_cast<size_t>(frames) * frameBytes);
    const size_t got = std::fread(bytes.data(), 1, bytes.size(), file);
    if (got < bytes.size() && std::ferror(file)) {
      error = "cannot read '" + path + "': " + std::strerror(errno);
      return -1;
    }
    // Bytes of an incomplete last frame are dropped: 10 bytes of 16-bit stereo, at 4 bytes a
    // frame, make 2 frames.
    const int64_t whole = static_cast<int64_t>(got / frameBytes);
    const size_t samples = static_cast<size_t>(whole) * static_cast<size_t>(audio.channels);
    const size_t step = static_cast<size_t>(bytesPerSample(encoding));
    for (size_t i = 0; i < samples; ++i) interleaved[i] = decode(&bytes[i * step], encoding);
    // A short read without an error means the file ended early, so later calls return 0 and do not
    // try again.
    framesLeft = got < bytes.size() ? 0 : framesLeft - whole;
    return whole;
  }

 private:
  // Names are UTF-8 on every system.
  std::filesystem::path fileSystemPath() const { return std::filesystem::u8path(path); }

  // Every message names the file the way the native reader's do.
  bool fail(const std::string& reason, std::string& error) const {
    error = "cannot read '" + path + "': " + reason;
    return false;
  }

  // Reads exactly size bytes or fails. Only a full read moves offset on, which startData() needs
  // to find where the data begins; whenShort lets the caller say what a file ending here lacks.
  bool readBytes(unsigned char* into, size_t size, std::string& error,
                 const char* whenShort = "it ends inside its header") {
    if (std::fread(into, 1, size, file) == size) {
      offset += size;
      return true;
    }
    if (std::ferror(file)) return fail(std::strerror(errno), error);
    return fail(whenShort, error);
  }

  // Seeking past the end of a file is not an error in itself, so a chunk size that is too large
  // shows up only at the next read, or in startData() as no bytes available.
  bool skip(uint64_t size, std::string& error) {
    while (size > 0) {
      const long step = size > static_cast<uint64_t>(skipStep) ? skipStep : static_cast<long>(size);
      if (std::fseek(file, step, SEEK_CUR) != 0)
        return fail(std::strerror(errno), error);
      offset += static_cast<uint64_t>(step);
      size -= static_cast<uint64_t>(step);
    }
    return true;
  }

  bool readFormat(uint32_t size, std::string& error) {
    if (size < 16) return fail("its format chunk is too short to read", error);
    unsigned char chunk[40] = {};
    // Reads at most the 40 bytes of an extensible header and skips the rest. A shorter chunk
    // leaves zeros behind it, and the fields up to byte 16 are present because of the check above.
    const uint32_t kept = size < sizeof chunk ? size : static_cast<uint32_t>(sizeof chunk);
    if (!readBytes(chunk, kept, error)) return false;
    if (!skip(static_cast<uint64_t>(size - kept) + (size & 1u), error)) return false;

    uint16_t code = get16(chunk);
    const int channels = get16(chunk + 2);
    const uint32_t rate = get32(chunk + 4);
    const int blockAlign = get16(chunk + 12);
    const int bits = get16(chunk + 14);
    // An extensible header keeps the real format code in the first two bytes of its GUID, at
    // offset 24. It replaces the outer code, so the checks below treat both kinds of header alike.
    if (code == formatExtensible) {
      if (size < 40 || std::memcmp(chunk + 26, guidTail, sizeof guidTail) != 0)
        return fail("its extensible format header names no known format", error);
      code = get16(chunk + 24);
    }
    if (code == formatPcm && bits == 16) encoding = Encoding::Pcm16;
    else if (code == formatPcm && bits == 24) encoding = Encoding::Pcm24;
    else if (code == formatPcm && bits == 32) encoding = Encoding::Pcm32;
    else if (code == formatFloat && bits == 32) encoding = Encoding::Float32;
    else
      return fail("it holds " + describe(code, bits) +
                      "; this reader takes 16-, 24- and 32-bit PCM and 32-bit float",
                  error);
    if (channels < 1) return fail("it has no channels", error);
    if (rate < 1 || rate > 0x7FFFFFFFu)
      return fail("it has a sample rate of " + std::to_string(rate) + " Hz", error);
    // read() steps through tightly packed samples. Stereo 24-bit must therefore give 2 * 3 = 6
    // bytes a frame; a file padding each sample to 4 bytes would give 8 and is refused rather than
    // decoded out of step.
    if (blockAlign != channels * bytesPerSample(encoding))
      return fail("it gives " + std::to_string(blockAlign) + " bytes a frame for " +
                      std::to_string(channels) + " channels of " + describe(code, bits),
                  error);
    audio.channels = channels;
    audio.sampleRate = static_cast<int>(rate);
    audio.encoding = describe(code, bits);
    return true;
  }

  // Sets how many frames can be read and how many the header claims. For 16-bit stereo with a size
  // of 4000 but only 2002 bytes left in the file, frames is 2002 / 4 = 500 and promisedFrames is
  // 1000. The division is sound because readFormat() has refused zero channels.
  bool startData(uint64_t size, std::string& error) {
    std::error_code failed;
    const uint64_t fileSize = std::filesystem::file_size(fileSystemPath(), failed);
    if (failed) return fail(failed.message(), error);
    // A file cut short (or a writer that never came back to fill in the
    // size) holds less than its header says.
    const uint64_t available = fileSize > offset ? fileSize - offset : 0;
    const uint64_t dataBytes = size < available ? size : available;
    const uint64_t frameBytes = static_cast<uint64_t>(bytesPerSample(encoding)) *
                                static_cast<uint64_t>(audio.channels);
    audio.frames = static_cast<int64_t>(dataBytes / frameBytes);
    const uint64_t promised = size / frameBytes;
    audio.promisedFrames =
        promised > static_cast<uint64_t>(INT64_MAX) ? INT64_MAX : static_cast<int64_t>(promised);
    if (audio.promisedFrames < audio.frames) audio.promisedFrames = audio.frames;
    framesLeft = audio.frames;
    return true;
  }

  std::FILE* file = nullptr;
  std::string path;
  uint64_t offset = 0;  // bytes of the file read or skipped so far
  Encoding encoding = Encoding::Pcm16;
  AudioFormat audio;
  int64_t framesLeft = 0;
  std::vector<unsigned char> bytes;
};

// Calls must run open(), then any number of write(), then complete(). Until complete() the header
// in the file still says there is no data.
class WavWriter : public AudioWriter {
 public:
  explicit WavWriter(uint64_t plainLimit) : plainLimit(plainLimit) {}

  bool open(const std::string& path, int sampleRate, int channelCount, SampleFormat format,
            std::string& error) {
    if (channelCount < 1 || channelCount > 2 || sampleRate < 1) {
      error = "cannot write '" + path + "': " + std::to_string(channelCount) + " channels at " +
              std::to_string(sampleRate) + " Hz";
      return false;
    }
    channels = channelCount;
    encoding = format == SampleFormat::Pcm16   ? Encoding::Pcm16
               : format == SampleFormat::Pcm24 ? Encoding::Pcm24
                                               : Encoding::Float32;
    rate = static_cast<uint32_t>(sampleRate);
    if (!target.create(path, error)) return false;
    std::vector<unsigned char> header = makeHeader(0);
    headerSize = header.size();
    return target.write(header.data(), header.size(), error);
  }

  bool write(const float* interleaved, int64_t frames, std::string& error) override {
    if (frames <= 0) return true;
    // Compares against the room left instead of adding frames to the count so far, as that sum
    // could overflow.
    if (frames > frameLimit() - static_cast<int64_t>(dataBytes / frameBytes())) {
      error = "cannot write '" + target.target() + "': the sound is longer than a WAV file holds";
      return false;
    }
    const size_t samples = static_cast<size_t>(frames) * static_cast<size_t>(channels);
    const size_t step = static_cast<size_t>(bytesPerSample(encoding));
    bytes.resize(samples * step);
    for (size_t i = 0; i < samples; ++i) encode(interleaved[i], encoding, &bytes[i * step]);
    if (!target.write(bytes.data(), bytes.size(), error)) return false;
    dataBytes += bytes.size();
    return true;
  }

  // Must come after the last write(), since the header is built from the dataBytes gathered by
  // then.
  bool complete(std::string& error) override {
    // Only a mono 24-bit file with an odd number of frames gets here. The pad byte stays out of
    // dataBytes, so the data chunk gives its true size, while makeHeader() adds it to the RIFF
    // size.
    if (dataBytes & 1u) {
      const unsigned char pad = 0;
      if (!target.write(&pad, 1, error)) return false;
    }
    std::vector<unsigned char> header = makeHeader(dataBytes);
    return target.writeAt(0, header.data(), header.size(), error);
  }

  OutputFile& output() override { return target; }

  int64_t frameLimit() const override {
    // RF64's sizes are 64 bits; the frame count is kept in a signed one.
    return INT64_MAX / static_cast<int64_t>(frameBytes());
  }

 private:
  uint64_t frameBytes() const {
    return static_cast<uint64_t>(bytesPerSample(encoding)) * static_cast<uint64_t>(channels);
  }

  // The RIFF header, room for RF64's sizes (a JUNK chunk that becomes ds64
  // where they do not fit in 32 bits), the format chunk (with a fact chunk
  // for float, as non-PCM formats have) and the head of the data chunk.
  std::vector<unsigned char> makeHeader(uint64_t data) const {
    const bool isFloat = encoding == Encoding::Float32;
    const uint32_t formatSize = isFloat ? 18 : 16;
    const uint32_t bits = static_cast<uint32_t>(bytesPerSample(encoding)) * 8;
    const uint32_t blockAlign = static_cast<uint32_t>(channels) * bits / 8;
    // The length depends on the encoding alone, not on data or on RF64: 80 bytes for PCM, 94 for
    // float. This keeps the final header from running into the samples.
    std::vector<unsigned char> h(12 + 8 + ds64Size + 8 + formatSize + (isFloat ? 12 : 0) + 8, 0);
    // Counts everything after the first 8 bytes, including the pad: one mono 24-bit frame gives 80
    // - 8 + 3 + 1 = 76.
    const uint64_t riffSize = h.size() - 8 + data + (data & 1u);
    const uint64_t frames = data / blockAlign;
    // With the usual limit of 0xFFFFFFFF, anything not sent to RF64 fits the 32-bit fields below,
    // as the data is always smaller than the RIFF size.
    const bool rf64 = riffSize > plainLimit;
    unsigned char* p = h.data();
    std::memcpy(p, rf64 ? "RF64" : "RIFF", 4);
    put32(p + 4, rf64 ? sizeInDs64 : static_cast<uint32_t>(riffSize));
    std::memcpy(p + 8, "WAVE", 4);
    p += 12;
    std::memcpy(p, rf64 ? "ds64" : "JUNK", 4);
    put32(p + 4, ds64Size);
    if (rf64) {
      put64(p + 8, riffSize);
      put64(p + 16, data);
      put64(p + 24, frames);
    }
    p += 8 + ds64Size;
    std::memcpy(p, "fmt ", 4);
    put32(p + 4, formatSize);
    put16(p + 8, isFloat ? formatFloat : formatPcm);
    put16(p + 10, static_cast<uint32_t>(channels));
    put32(p + 12, rate);
    put32(p + 16, rate * blockAlign);
    put16(p + 20, blockAlign);
    put16(p + 22, bits);
    p += 8 + formatSize;  // an 18-byte chunk ends with a zero extension size
    if (isFloat) {
      std::memcpy(p, "fact", 4);
      put32(p + 4, 4);
      put32(p + 8, rf64 || frames > sizeInDs64 ? sizeInDs64 : static_cast<uint32_t>(frames));
      p += 12;
    }
    std::memcpy(p, "data", 4);
    put32(p + 4, rf64 ? sizeInDs64 : static_cast<uint32_t>(data));
    return h;
  }

  const uint64_t plainLimit;
  OutputFile target;
  Encoding encoding = Encoding::Float32;
  int channels = 0;
  uint32_t rate = 0;
  uint64_t headerSize = 0, dataBytes = 0;
  std::vector<unsigned char> bytes;
};
}  // namespace

// Returns null with error set when the file cannot be opened or is refused; the reader is then
// destroyed, which closes the file.
std::unique_ptr<AudioReader> openWavReader(const std::string& path, std::string& error) {
  std::unique_ptr<WavReader> reader(new WavReader);
  if (!reader->open(path, error)) return nullptr;
  return reader;
}

// Returns null with error set on failure. On success the header is already written, and the caller
// still has to call complete() to give it its sizes.
std::unique_ptr<AudioWriter> createWavWriter(const std::string& path, int sampleRate,
                                             int channels, SampleFormat format,
                                             std::string& error, uint64_t plainLimit) {
  std::unique_ptr<WavWriter> writer(new WavWriter(plainLimit));
  if (!writer->open(path, sampleRate, channels, format, error)) return nullptr;
  return writer;
}
