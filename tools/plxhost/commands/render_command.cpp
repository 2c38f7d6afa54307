// plxhost render: a WAV file, or the built-in demo signal, through the effect
// to a WAV file, with a plot of the gain the effect applied.
#include "tools/plxhost/audio/audio_file.h"
#include "tools/plxhost/audio/demo_signal.h"
#include "tools/plxhost/audio/output_levels.h"
#include "tools/plxhost/commands/command_line.h"
#include "tools/plxhost/commands/commands.h"
#include "tools/plxhost/commands/printable_text.h"
#include "tools/plxhost/files/file_identity.h"
#include "tools/plxhost/files/file_names.h"
#include "tools/plxhost/files/output_file.h"
#include "tools/plxhost/hosting/effect_settings.h"
#include "tools/plxhost/hosting/hosted_effect.h"
#include "tools/plxhost/plot/gain_plot.h"
#include "tools/plxhost/plot/gain_probe.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <unistd.h>

const Command renderCommand = {
    "render", "play a WAV file, or the demo signal, through the effect",
    "  --input PATH      a sound file at any rate (a WAV file on Windows; mono\n"
    "                    feeds both channels, of more channels 1 and 2 play);\n"
    "                    without it the demo signal plays\n"
    "  --output PATH     the sound file to write: .wav (.wave, or no extension),\n"
    "                    or natively .flac (with --input it must be given; else\n"
    "                    trembix2-demo.wav); - is standard output\n"
    "  --plot PATH       a PNG of the gain applied over time (without --input\n"
    "                    trembix2-demo-gain.png unless given); - is standard output\n"
    "  --program P       a program by number or name (default: the effect's own)\n"
    "  --set NAME=V      a parameter's normalised value, any finite number (the\n"
    "                    effect's range is 0 to 1), e.g. --set Depth=0.5\n"
    "  --text NAME=T     a parameter's value as the effect reads typed text\n"
    "  --tempo BPM       the song's tempo, above 0 and up to 10000 (default 120)\n"
    "  --start BEATS     the song position of the first frame, any finite number\n"
    "                    (default 0)\n"
    "  --block FRAMES    frames per processing call, 1 to 1048576 (default 512)\n"
    "  --rate HZ         sample rate of the demo signal, 1000 to 768000 (default\n"
    "                    44100)\n"
    "  --seconds S       length of the demo signal, above 0 and up to 3600\n"
    "                    (default 8, four bars at 120)\n"
    "  --format F        float, pcm16 or pcm24 (default float; pcm24 for FLAC)\n"
    "  --allow-nonfinite write infinite and not-a-number samples rather than fail\n"
    "  --accumulate      use the adding processing entry on cleared outputs\n"
    "  --quiet           no progress, no summary, only warnings and errors\n"
    "  --plugin PATH     the plug-in library (as for info)\n"
    "\n"
    "Numbers are plain decimal (120, -0.5, 1e-3; no hexadecimal), spaces around\n"
    "them allowed; frames, hertz and program numbers are whole.\n"
    "No output may name an input or the other output, by any path or link.\n"
    "Outputs are put in place together once all are complete. An existing file\n"
    "is replaced, keeping its permissions (not setuid or setgid) and owner;\n"
    "written in place when it has other links or its folder takes no\n"
    "replacement, one command at a time and put back as it was on a failure;\n"
    "a device or FIFO is written in place; a render that fails or is\n"
    "interrupted leaves nothing.\n",
    runRender};

namespace {
// Both default names also stand in the help text above, which has to change with them.
const char* const demoOutput = "trembix2-demo.wav";
const char* const demoPlot = "trembix2-demo-gain.png";

// 1048576, the number written out in the help text and in the --block message. It also keeps the
// value within int32_t, to which readPlaying casts it.
constexpr int64_t blockLimit = 1 << 20;
// The input is read in pieces of at most this many bytes of samples, so a
// file of many channels takes no more memory than a stereo one.
constexpr size_t inputPieceBytes = 1 << 20;
// These limits are repeated as plain numbers in the help text and in the messages of readPlaying
// and readSource, so a change here needs the same change there.
constexpr double tempoLimit = 10000.0;
constexpr int64_t rateLow = 1000, rateHigh = 768000;
constexpr double secondsLimit = 3600.0;
// Renders longer than this many seconds of audio report their progress.
constexpr double progressThreshold = 20.0;

// What the options ask for, with the defaults that stand when one is absent. readRequest fills it
// and the rest of the render only reads it. An empty input means the demo signal, and an empty
// plot means no plot and no second effect.
struct RenderRequest {
  std::string plugin, input, output, plot;
  EffectSettings settings;
  Transport transport;
  int32_t blockSize = 512;
  double sampleRate = 44100.0;
  double seconds = 8.0;
  SampleFormat format = SampleFormat::Float32;
  Container container = Container::Wav;
  bool accumulate = false, quiet = false, allowNonFinite = false, help = false;
};

// One path with the option that named it, so that a message can quote both; written tells the
// outputs from the files that are only read.
struct NamedFile {
  const char* option;
  std::string path;
  bool written;
};

// An output that is one file with an input (the plug-in among them) or with
// the other output, named as the user named them.
bool namesOneFile(const std::vector<NamedFile>& files, std::string& error) {
  for (const NamedFile& output : files) {
    // The outer loop takes outputs alone, so two inputs are never compared with each other, and an
    // option without a path is passed over.
    if (!output.written || output.path.empty()) continue;
    for (const NamedFile& other : files) {
      // Two outputs meet once: one later in the list is skipped here and finds the earlier one on
      // its own turn. With the same path for --output and --plot, the pass for output skips plot
      // and the pass for plot reports the clash. The pointers compare in list order because a
      // vector's elements lie in one array.
      if (&other == &output || other.path.empty() || (other.written && &other > &output))
        continue;
      if (!sameFile(output.path, other.path)) continue;
      error = std::string("--") + output.option + " '" + output.path + "' and --" +
              other.option + " '" + other.path + "' name the same file; " +
              (other.written ? "one output would replace the other"
                             : "writing it would destroy the " +
                                   std::string(other.option == std::string("plugin")
                                                   ? "plug-in"
                                                   : "input"));
      return true;
    }
  }
  return false;
}

// The song and the processing: tempo, start, block size, sample format.
bool readPlaying(const ParsedOptions& options, RenderRequest& request, std::string& error) {
  double number;
  int64_t whole;
  if (options.has("tempo")) {
    // !(number > 0.0) is also true for a value that is not a number, which a test for number <=
    // 0.0 would let through.
    if (!parseNumber(options.value("tempo"), number) || !(number > 0.0) || number > tempoLimit) {
      error = "--tempo takes beats per minute above 0 and up to 10000, not '" +
              options.value("tempo") + "'";
      return false;
    }
    request.transport.tempo = number;
  }
  if (options.has("start")) {
    if (!parseNumber(options.value("start"), number)) {
      error = "--start takes a song position in beats, not '" + options.value("start") + "'";
      return false;
    }
    request.transport.startBeats = number;
  }
  if (options.has("block")) {
    if (!parseInteger(options.value("block"), whole) || whole < 1 || whole > blockLimit) {
      error = "--block takes 1 to 1048576 frames, not '" + options.value("block") + "'";
      return false;
    }
    request.blockSize = static_cast<int32_t>(whole);
  }
  if (options.has("format") && !parseSampleFormat(options.value("format"), request.format)) {
    error = "--format takes float, pcm16 or pcm24, not '" + options.value("format") + "'";
    return false;
  }
  return true;
}

// The source: an input file, or the demo signal that rate and seconds shape.
bool readSource(const ParsedOptions& options, bool fromFile, RenderRequest& request,
                std::string& error) {
  double number;
  int64_t whole;
  if (request.input == "-") {
    error = "--input cannot read standard input (a sound file's header may need the end of "
            "the file); give the file's name";
    return false;
  }
  // Refused rather than ignored: openSource takes rate and length from the file, so these options
  // would have no effect there.
  for (const char* generatedOnly : {"rate", "seconds"})
    if (fromFile && options.has(generatedOnly)) {
      error = std::string("--") + generatedOnly +
              " shapes the demo signal; an input file keeps its own";
      return false;
    }
  if (options.has("rate")) {
    if (!parseInteger(options.value("rate"), whole) || whole < rateLow || whole > rateHigh) {
      error = "--rate takes 1000 to 768000 Hz, not '" + options.value("rate") + "'";
      return false;
    }
    request.sampleRate = static_cast<double>(whole);
  }
  if (options.has("seconds")) {
    if (!parseNumber(options.value("seconds"), number) || !(number > 0.0) ||
        number > secondsLimit) {
      error = "--seconds takes a length above 0 and up to 3600, not '" +
              options.value("seconds") + "'";
      return false;
    }
    request.seconds = number;
  }
  return true;
}

// The outputs, named or the demo's own, none of them one file with another.
bool readOutputs(const ParsedOptions& options, bool fromFile, RenderRequest& request,
                 std::string& error) {
  if (fromFile && request.output.empty()) {
    error = "--output is needed with --input";
    return false;
  }
  // The demo's names are filled in before namesOneFile runs, so they are compared with the other
  // paths just as given ones are. With an input file the plot stays empty unless asked for.
  if (!fromFile) {
    if (request.output.empty()) request.output = demoOutput;
    if (request.plot.empty()) request.plot = demoPlot;
  }
  if (namesOneFile({{"input", request.input, false},
                    {"plugin", request.plugin, false},
                    {"output", request.output, true},
                    {"plot", request.plot, true}},
                   error))
    return false;
  // request.format alone cannot show whether Float32 was asked for or is only the default, so the
  // presence of --format is passed beside it.
  if (!chooseContainer(request.output, options.has("format"), request.format, request.container,
                       error))
    return false;
  // Only a different extension is an error; a plot name without one is accepted.
  const std::string plotExtension = extensionOf(request.plot);
  if (!plotExtension.empty() && plotExtension != ".png") {
    error = "--plot '" + request.plot + "' names another kind of file; the plot is a PNG (.png)";
    return false;
  }
  return true;
}

bool readRequest(const std::vector<std::string>& arguments, RenderRequest& request,
                 std::string& error) {
  ParsedOptions options;
  // The first flag is true for the options whose value is read below and false for the plain
  // switches. The second is true for set and text alone, the two that are gathered into a list.
  const std::vector<OptionRule> rules = {
      {"plugin", true, false},  {"input", true, false},   {"output", true, false},
      {"plot", true, false},    {"program", true, false}, {"set", true, true},
      {"text", true, true},     {"tempo", true, false},   {"start", true, false},
      {"block", true, false},   {"rate", true, false},    {"seconds", true, false},
      {"format", true, false},  {"accumulate", false, false}, {"quiet", false, false},
      {"allow-nonfinite", false, false}};
  if (!parseOptions(arguments, rules, options, error)) return false;
  // Help is answered before the values are checked, so a wrong --tempo beside it does no harm.
  // runRender has to test request.help before using the rest of the request, which is still at its
  // defaults.
  if (options.helpAsked()) {
    request.help = true;
    return true;
  }

  request.plugin = options.value("plugin");
  request.input = options.value("input");
  request.output = options.value("output");
  request.plot = options.value("plot");
  request.settings.program = options.value("program");
  // --set and --text go into one list in the order typed, the flag marking those the effect reads
  // as text; two separate lists would lose the order between them.
  for (const auto& option : options.inOrder())
    if (option.first == "set" || option.first == "text")
      request.settings.assignments.push_back({option.second, option.first == "text"});
  request.accumulate = options.has("accumulate");
  request.quiet = options.has("quiet");
  request.allowNonFinite = options.has("allow-nonfinite");

  const bool fromFile = options.has("input");
  // Each step runs only if the one before it succeeded, so error holds the first problem found.
  // readOutputs has to follow readPlaying because it needs the sample format stored there.
  return readPlaying(options, request, error) && readSource(options, fromFile, request, error) &&
         readOutputs(options, fromFile, request, error);
}

// Percentages on standard error: one line redrawn on a terminal, else a line
// per tenth.
class Progress {
 public:
  Progress(int64_t total, bool shown) : total(total), shown(shown), terminal(isatty(2) == 1) {}
  void update(int64_t done) {
    // Also guards the division below against a total of zero.
    if (!shown || total <= 0) return;
    int percent = static_cast<int>(done * 100 / total);
    // A terminal gets each new percentage, other streams whole tens: 37 becomes 37 / 10 * 10 = 30.
    // A step is printed only when it differs from reported, which starts at -1 so that 0% counts
    // as new.
    int step = terminal ? percent : percent / 10 * 10;
    if (step == reported) return;
    reported = step;
    std::fprintf(stderr, terminal ? "\rplxhost render: %3d%%" : "plxhost render: %d%%\n", step);
    std::fflush(stderr);
  }
  // Ends the redrawn line, also when the render stopped short.
  void finish() {
    if (terminal && reported >= 0) std::fputc('\n', stderr);
    // Back to -1 so that the destructor, running after an explicit finish, adds no second line
    // end.
    reported = -1;
  }
  ~Progress() { finish(); }

 private:
  int64_t total;
  bool shown, terminal;
  int reported = -1;
};

// The program's number and name are asked of the effect at the time of the call, so the settings
// must have been applied by then.
std::string describeSettings(HostedEffect& effect, const std::vector<ShownSetting>& shown) {
  std::string text = "program " + std::to_string(effect.program()) + " \"" +
                     printableText(effect.text(REQ_GET_PROGRAM_NAME)) + "\"";
  for (const ShownSetting& setting : shown) text += ", " + setting.shown;
  return text;
}

// What plays: the input file, or the demo signal when there is none.
struct Source {
  // Null for the demo signal; once the source is open, the render and its reports choose between
  // file and demo by this pointer.
  std::unique_ptr<AudioReader> reader;
  int64_t totalFrames = 0;
  double sampleRate = 0.0;
  // Has a value for the demo too, since renderBlocks divides by it whatever the source.
  int channels = 2;
};

// The source first: its rate and length shape everything else.
bool openSource(const RenderRequest& request, Source& source, std::string& error) {
  source.sampleRate = request.sampleRate;
  if (request.input.empty()) {
    source.totalFrames = std::max<int64_t>(1, std::llround(request.seconds * request.sampleRate));
    return true;
  }
  // Before any open, which for a FIFO without a writer would wait for ever.
  if (identifyFile(request.input).stream)
    return error = "cannot read '" + request.input +
                   "': it is a stream (a pipe or a device), whose length is known only at its "
                   "end; save it to a file first",
           false;
  source.reader = openAudioReader(request.input, error);
  if (!source.reader) return false;
  const AudioFormat& format = source.reader->format();
  if (format.frames <= 0) return error = "'" + request.input + "' holds no audio", false;
  if (format.channels < 1 || format.sampleRate <= 0)
    return error = "'" + request.input + "' has no usable channels or rate", false;
  if (format.channels > 2)
    std::fprintf(stderr, "plxhost render: '%s' has %d channels; channels 1 and 2 play\n",
                 request.input.c_str(), format.channels);
  source.totalFrames = format.frames;
  source.sampleRate = format.sampleRate;
  source.channels = format.channels;
  return true;
}

// The audio output, refused at once when the render would not fit in it.
std::unique_ptr<AudioWriter> openAudioOutput(const RenderRequest& request, const Source& source,
                                             std::string& error) {
  std::unique_ptr<AudioWriter> writer =
      createAudioWriter(request.output, static_cast<int>(source.sampleRate), 2, request.format,
                        request.container, error);
  // Compared before any frame is rendered, so a render too long for its file fails at the start.
  // Resetting the writer makes the answer null, which the caller takes as failure.
  if (writer && source.totalFrames > writer->frameLimit()) {
    error = "cannot write '" + request.output + "': its " + std::to_string(source.totalFrames) +
            " frames are more than the file holds (" + std::to_string(writer->frameLimit()) + ")";
    writer.reset();
  }
  return writer;
}

// The input's next frames, channels 1 and 2 (a mono input feeds both), read
// in pieces of at most inputPieceBytes. Answers the frames filled, fewer
// than count only at the end of the file, or -1 when reading failed.
int32_t readBlock(Source& source, std::vector<float>& piece, int32_t count, float* left,
                  float* right, std::string& error) {
  const size_t channels = static_cast<size_t>(source.channels);
  // piece must hold at least one whole frame, or wanted would be 0 and the loop could fill
  // nothing; renderBlocks sizes it accordingly.
  const int64_t pieceFrames = static_cast<int64_t>(piece.size() / channels);
  int32_t filled = 0;
  while (filled < count) {
    const int64_t wanted = std::min<int64_t>(pieceFrames, count - filled);
    const int64_t got = source.reader->read(piece.data(), wanted, error);
    if (got < 0) return -1;
    // Zero is the end of the file and keeps what was filled so far. A read that gives fewer frames
    // than wanted, but some, just goes round again.
    if (got == 0) break;
    for (int64_t k = 0; k < got; ++k) {
      const float* frame = &piece[static_cast<size_t>(k) * channels];
      const size_t at = static_cast<size_t>(filled + k);
      left[at] = frame[0];
      right[at] = channels > 1 ? frame[1] : frame[0];
    }
    filled += static_cast<int32_t>(got);
  }
  return filled;
}

// The settings said unless quiet, then the effect heard and the probe's
// effect, when there is one, started at the source's rate.
std::unique_ptr<GainProbe> startEffects(std::FILE* report, const RenderRequest& request,
                                        const Source& source,
                                        const std::vector<ShownSetting>& shown,
                                        HostedEffect& effect, HostedEffect* probeEffect) {
  if (!request.quiet)
    for (const ShownSetting& setting : shown)
      std::fprintf(report, "%s (%s)\n", setting.shown.c_str(), setting.asked.c_str());
  const float rate = static_cast<float>(source.sampleRate);
  // Both effects start with the same rate, block size and transport, so the gain is measured at
  // the same song positions as the sound.
  effect.start(rate, request.blockSize, request.transport);
  std::unique_ptr<GainProbe> probe;
  if (probeEffect) {
    // The probe works on an effect that the caller owns. runRender declares that effect before the
    // probe, so it is destroyed after it.
    probe.reset(new GainProbe(*probeEffect));
    probe->start(rate, request.blockSize, request.transport);
  }
  return probe;
}

// Every block of the source through the effect into the writer, with the
// probe's gain traced when there is a probe. done counts the frames
// rendered, also when a block failed.
bool renderBlocks(const RenderRequest& request, Source& source, HostedEffect& effect,
                  GainProbe* probe, AudioWriter& writer, GainTrace& trace, OutputLevels& levels,
                  Progress& progress, int64_t& done, std::string& error) {
  const int32_t block = request.blockSize;
  const size_t frames = static_cast<size_t>(block);
  const size_t channels = static_cast<size_t>(source.channels);
  // One block, or fewer frames when the channels would make it exceed inputPieceBytes. With
  // four-byte floats the limit is 262144 samples: a stereo block of 512 frames fits whole, while
  // 1000 channels allow 262 frames, so readBlock needs two reads for 512. The lower bound of 1
  // keeps a whole frame even when a single one is over the limit.
  const size_t pieceFrames =
      std::max<size_t>(1, std::min(frames, inputPieceBytes / sizeof(float) / channels));
  std::vector<float> piece(source.reader ? pieceFrames * channels : 0);
  std::vector<float> inLeft(frames), inRight(frames), outLeft(frames), outRight(frames);
  std::vector<float> gainLeft(frames), gainRight(frames), interleaved(frames * 2);
  DemoSignal demo(source.sampleRate, request.transport);

  done = 0;
  while (done < source.totalFrames) {
    // The last block may be short: 352800 frames in blocks of 512 make 689 full blocks and one of
    // 32.
    int32_t count = static_cast<int32_t>(std::min<int64_t>(block, source.totalFrames - done));
    if (source.reader) {
      // count shrinks to what the file really gave, so the steps below go by count and not by
      // block. Zero means the file ended before totalFrames, which is no error here;
      // warnOfShortInput deals with it later.
      count = readBlock(source, piece, count, inLeft.data(), inRight.data(), error);
      if (count < 0) return false;
      if (count == 0) break;
    } else {
      demo.render(done, count, inLeft.data(), inRight.data());
    }

    effect.process(inLeft.data(), inRight.data(), outLeft.data(), outRight.data(), count,
                   request.accumulate);
    // The writer takes left and right by turns: frame k goes to places 2k and 2k + 1, so frame 3
    // fills places 6 and 7.
    for (int32_t k = 0; k < count; ++k) {
      interleaved[2 * static_cast<size_t>(k)] = outLeft[static_cast<size_t>(k)];
      interleaved[2 * static_cast<size_t>(k) + 1] = outRight[static_cast<size_t>(k)];
    }
    levels.add(interleaved.data(), 2 * static_cast<int64_t>(count), 2, done);
    if (!writer.write(interleaved.data(), count, error)) return false;
    // The probe measures the same count for every block written, which keeps its effect in step
    // with the one heard. done is still the block's first frame here and places the gain in the
    // trace, so it must not be advanced earlier.
    if (probe) {
      probe->measure(count, gainLeft.data(), gainRight.data(), request.accumulate);
      trace.add(done, count, gainLeft.data(), gainRight.data());
    }
    // Advanced only after the writer took the block, so a block whose write failed is not counted.
    done += count;
    progress.update(done);
  }
  return true;
}

void warnOfShortInput(const RenderRequest& request, const Source& source, int64_t done) {
  if (!source.reader) return;
  const AudioFormat& format = source.reader->format();
  // done is what the file really held, so this has to run after the render. A header that promises
  // 1000 frames when 900 were rendered gives the first message; a stream marked cutShort gets the
  // second only if the promise does not exceed done.
  if (format.promisedFrames > done)
    std::fprintf(stderr,
                 "plxhost render: warning: '%s' is cut short: its header promises %lld frames "
                 "and it holds %lld; the %lld were rendered\n",
                 request.input.c_str(), static_cast<long long>(format.promisedFrames),
                 static_cast<long long>(done), static_cast<long long>(done));
  else if (format.cutShort)
    std::fprintf(stderr,
                 "plxhost render: warning: '%s' is cut short: its stream ends before its last "
                 "frame; the %lld frames it holds were rendered\n",
                 request.input.c_str(), static_cast<long long>(done));
}

std::string nonFiniteProblem(const OutputLevels& levels, const std::vector<ShownSetting>& shown) {
  std::string settings;
  for (const ShownSetting& setting : shown)
    settings += (settings.empty() ? "" : ", ") + setting.shown;
  return "the effect produced " + std::to_string(levels.nonFinite()) +
         " samples that are infinite or not a number, the first at frame " +
         std::to_string(levels.firstNonFiniteFrame()) + "; nothing was written" +
         (settings.empty() ? "" : " (the settings: " + settings + ")") +
         ". --allow-nonfinite writes them anyway";
}

bool writePlot(const RenderRequest& request, const Source& source, HostedEffect& effect,
               const std::vector<ShownSetting>& shown, const GainTrace& trace,
               OutputFile& plotFile, std::string& error) {
  GainPlotText text;
  text.title = "Gain applied by " + describeSettings(effect, shown);
  char details[256];
  // The string from fileName is a temporary that lives until this call ends, so its c_str() is
  // valid here. A very long file name is cut at 255 characters, and the values after it are lost
  // with it.
  std::snprintf(details, sizeof details, "%s, %g BPM from beat %g, %g Hz, blocks of %d frames",
                source.reader ? fileName(request.input).c_str() : "demo signal",
                request.transport.tempo, request.transport.startBeats, source.sampleRate,
                static_cast<int>(request.blockSize));
  text.subtitle = details;
  // A warning is printed and the plot kept; only a false answer from writeGainPlot stops the
  // outputs.
  std::string warning;
  if (!writeGainPlot(trace, source.sampleRate, request.transport, text, plotFile, error, warning))
    return false;
  if (!warning.empty()) std::fprintf(stderr, "plxhost render: %s\n", warning.c_str());
  return true;
}

// The plot, when there is one, then every output put in place together,
// and only once all are complete.
bool finishOutputs(const RenderRequest& request, const Source& source, HostedEffect& effect,
                   const std::vector<ShownSetting>& shown, const GainTrace& trace,
                   AudioWriter& writer, OutputFile* plotFile, std::string& error) {
  // The plot is drawn before the audio is completed, and commitAll runs only when both succeeded,
  // so a failed plot holds back the sound file too. Without a plot the second entry in the list
  // for commitAll is null.
  if (plotFile && !writePlot(request, source, effect, shown, trace, *plotFile, error))
    return false;
  std::fflush(stdout);
  return writer.complete(error) && commitAll({&writer.output(), plotFile}, error);
}

void reportWritten(std::FILE* report, const RenderRequest& request, const Source& source,
                   int64_t done, bool plotted) {
  if (source.reader) {
    const AudioFormat& read = source.reader->format();
    // Describes the file as it was read, so six channels show as "6 channels" although two were
    // played. The line for the output says stereo because openAudioOutput asks for two channels
    // whatever the source has.
    const std::string layout = read.channels == 1   ? "mono"
                               : read.channels == 2 ? "stereo"
                                                    : std::to_string(read.channels) + " channels";
    std::fprintf(report, "read %s (%lld frames, %g Hz, %s, %s)\n", request.input.c_str(),
                 static_cast<long long>(read.frames), source.sampleRate, layout.c_str(),
                 read.encoding.c_str());
  }
  std::fprintf(report, "wrote %s (%lld frames, %g Hz, stereo)\n", request.output.c_str(),
               static_cast<long long>(done), source.sampleRate);
  if (plotted) std::fprintf(report, "wrote %s\n", request.plot.c_str());
}

}  // namespace

int runRender(const std::vector<std::string>& arguments) {
  const Command& me = renderCommand;
  RenderRequest request;
  std::string error;
  if (!readRequest(arguments, request, error)) return usageFailure(me, error);
  if (request.help) return showUsage(me);
  // Standard output may carry a file, by any name: then the report goes
  // with the errors.
  std::FILE* report =
      sameFile(request.output, "-") || (!request.plot.empty() && sameFile(request.plot, "-"))
          ? stderr
          : stdout;

  Source source;
  // Opened before the plug-in is loaded, so an unusable input fails without running any of the
  // plug-in's code.
  if (!openSource(request, source, error)) return failure(me, error);

  // Declared before both effects and so destroyed after them; they are created from its entry and
  // must not outlive it.
  std::unique_ptr<PluginLibrary> library = loadPlugin(request.plugin, error);
  if (!library) return failure(me, error);
  std::unique_ptr<HostedEffect> effect = HostedEffect::create(library->entry(), error);
  if (!effect) return failure(me, error);
  // A setting that the effect rejects is answered as a usage error. The same settings failing on
  // the second effect below are not, since the first one has just accepted them.
  if (!applySettings(*effect, request.settings, error)) return usageFailure(me, error);
  const std::vector<ShownSetting> shown = showSettings(*effect, request.settings);
  // A separate instance keeps the measuring out of the state of the effect that is heard.
  std::unique_ptr<HostedEffect> probeEffect;
  if (!request.plot.empty()) {
    probeEffect = HostedEffect::create(library->entry(), error);
    if (!probeEffect) return failure(me, error);
    if (!applySettings(*probeEffect, request.settings, error)) return failure(me, error);
  }

  // Both outputs are opened before any work, so an unwritable one fails at once.
  std::unique_ptr<AudioWriter> writer = openAudioOutput(request, source, error);
  if (!writer) return failure(me, error);
  // Stays uncreated without a plot, and finishOutputs then gets null in its place.
  OutputFile plotFile;
  if (!request.plot.empty() && !plotFile.create(request.plot, error)) return failure(me, error);

  std::unique_ptr<GainProbe> probe =
      startEffects(report, request, source, shown, *effect, probeEffect.get());
  GainTrace trace(gainPlotColumns, source.totalFrames);
  // Compared in frames: at 44100 Hz the threshold is 20 * 44100 = 882000, so the default demo of
  // 352800 shows no progress.
  const bool longRender =
      static_cast<double>(source.totalFrames) > progressThreshold * source.sampleRate;
  Progress progress(source.totalFrames, !request.quiet && longRender);
  OutputLevels levels;
  int64_t done = 0;
  if (!renderBlocks(request, source, *effect, probe.get(), *writer, trace, levels, progress, done,
                    error))
    return failure(me, error);
  // Ends the redrawn line before the warnings and the summary below go to standard error.
  progress.finish();
  // Reached only when a reader reported frames but gave none. The demo has at least one frame, so
  // the message can name the input.
  if (done == 0) return failure(me, "'" + request.input + "' holds no audio");
  warnOfShortInput(request, source, done);
  // Checked after the last block, when the count is complete, and before finishOutputs, so nothing
  // is committed when the samples are refused.
  if (levels.nonFinite() > 0 && !request.allowNonFinite)
    return failure(me, nonFiniteProblem(levels, shown));

  if (!finishOutputs(request, source, *effect, shown, trace, *writer, probe ? &plotFile : nullptr,
                     error))
    return failure(me, error);

  if (!request.quiet) reportWritten(report, request, source, done, probe != nullptr);
  // The level summary goes to standard error, apart from any sound on standard output. --quiet
  // hides it only when levels has nothing notable to tell.
  if (!request.quiet || levels.notable())
    std::fprintf(stderr, "plxhost render: %s: %s\n", request.output.c_str(),
                 levels.summary(request.format).c_str());
  return exitSuccess;
}
