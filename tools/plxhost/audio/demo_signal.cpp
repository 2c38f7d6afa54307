#include "tools/plxhost/audio/demo_signal.h"

#include <cmath>

namespace {
constexpr double pi = 3.14159265358979323846;
constexpr double beatsPerBar = 4.0;

// C, A minor, F, G: MIDI note numbers of the chord tones, lowest first.
constexpr int chords[4][3] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
constexpr int arpeggio[8] = {0, 1, 2, 1, 0, 1, 2, 1};

double frequencyOf(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

// A tone with four harmonics falling off as 1/h; its peak stays below 2.1.
double tone(double frequency, double seconds) {
  double sum = 0.0;
  for (int h = 1; h <= 4; ++h) sum += std::sin(2.0 * pi * frequency * h * seconds) / h;
  return sum;
}

// The place of a whole count of units in a cycle of count, for any sign.
int cycleIndex(double units, int count) {
  double m = std::fmod(units, static_cast<double>(count));
  if (m < 0.0) m += count;
  int index = static_cast<int>(m);
  return index >= 0 && index < count ? index : 0;
}

// Rises over attack and falls over release at both ends of a span, so notes
// start and stop without clicks.
double edges(double position, double length, double attack, double release) {
  if (position < 0.0 || position >= length) return 0.0;
  double rise = position < attack ? position / attack : 1.0;
  double fall = length - position < release ? (length - position) / release : 1.0;
  return rise * fall;
}
}  // namespace

DemoSignal::DemoSignal(double rate, const Transport& song) : sampleRate(rate), transport(song) {}

void DemoSignal::render(int64_t firstFrame, int32_t frames, float* left, float* right) const {
  const double secondsPerBeat = 60.0 / transport.tempo;
  for (int32_t k = 0; k < frames; ++k) {
    const double seconds = static_cast<double>(firstFrame + k) / sampleRate;
    const double beat = transport.startBeats + seconds / secondsPerBeat;

    const double barStart = std::floor(beat / beatsPerBar) * beatsPerBar;
    const double inBar = (beat - barStart) * secondsPerBeat;  // seconds into the bar
    const double barLength = beatsPerBar * secondsPerBeat;
    const int* chord = chords[cycleIndex(barStart / beatsPerBar, 4)];

    const double padLevel = edges(inBar, barLength, 0.03, 0.05);
    double pad = 0.0;
    for (int i = 0; i < 3; ++i) pad += tone(frequencyOf(chord[i]), seconds);
    pad *= padLevel;
    const double bass = padLevel * tone(frequencyOf(chord[0] - 24), seconds);

    // Eighth notes, each with a quick attack and a decay, phase from its onset.
    const double eighth = std::floor(beat * 2.0);
    const double sinceOnset = (beat - eighth / 2.0) * secondsPerBeat;
    const int step = cycleIndex(eighth, 8);
    const double noteLength = secondsPerBeat / 2.0;
    const double arpLevel =
        edges(sinceOnset, noteLength, 0.004, 0.01) * std::exp(-4.0 * sinceOnset);
    const double arp = arpLevel * tone(frequencyOf(chord[arpeggio[step]] + 12), sinceOnset);

    // Peaks stay near 0.45, so the effect's gain of up to 2 does not clip.
    left[k] = static_cast<float>(0.040 * pad + 0.045 * bass + 0.035 * arp);
    right[k] = static_cast<float>(0.025 * pad + 0.045 * bass + 0.075 * arp);
  }
}
