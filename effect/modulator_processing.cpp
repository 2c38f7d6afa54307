// The effect's sound. Each block reads the current program once, derives the
// phase increment and two gains, then runs loops whose only branches are the
// phase wraps; the shape is chosen by picking its table before them.
#include "effect/modulator_effect.h"

#include "effect/note_divisions.h"
#include "effect/shape_codes.h"
#include "effect/wave_tables.h"
#include "host/time_info.h"

#include <emmintrin.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

struct ModulatorEffect::BlockSetup {
  const float* table;
  float dryGain;
  float wetGain;
};

namespace {
constexpr float cycle = static_cast<float>(waveTableCycle);

// Keeps the increment a step forward of less than one cycle, which is what
// a single wrap per sample relies on. Ordinary settings never get here: only
// rates a host could not mean (negative speeds, tiny sample rates, tempi
// beyond reason) are moved by whole cycles, which reads the same points.
float reducedIncrement(double increment) {
  if (!std::isfinite(increment)) return 0.0f;
  if (increment >= 0.0 && increment < cycle) return static_cast<float>(increment);
  double r = std::fmod(increment, static_cast<double>(cycle));
  if (r < 0.0) r += cycle;
  float f = static_cast<float>(r);
  return f < cycle ? f : 0.0f;
}

// Brings a phase into 0..3600 before the loop reads it. Needed after an
// alignment to a song position before the start of the song.
float wrappedPhase(float phase) {
  if (!std::isfinite(phase)) return 0.0f;
  if (phase >= 0.0f && phase < 2.0f * cycle) return phase;
  double r = std::fmod(static_cast<double>(phase), static_cast<double>(cycle));
  if (r < 0.0) r += cycle;
  float f = static_cast<float>(r);
  return f < cycle ? f : 0.0f;
}
}  // namespace

ModulatorEffect::BlockSetup ModulatorEffect::beginBlock() {
  int32_t program = currentProgram.load(std::memory_order_relaxed);
  if (program < 0 || program >= programCount) program = 0;
  const float in = inputLevel[program].load(std::memory_order_relaxed);
  const float depthValue = depth[program].load(std::memory_order_relaxed);
  const float out = outputLevel[program].load(std::memory_order_relaxed);
  const float ms = monoStereo[program].load(std::memory_order_relaxed);
  const float mix = mixLevel[program].load(std::memory_order_relaxed);
  const float speedValue = speed[program].load(std::memory_order_relaxed);
  const float syncValue = sync[program].load(std::memory_order_relaxed);
  const float waveFormValue = waveForm[program].load(std::memory_order_relaxed);

  const double depthFactor =
      static_cast<double>(1.9f) * static_cast<double>(depthValue) + static_cast<double>(0.1f);
  const double dryShare = 1.0 - static_cast<double>(mix);
  const double rate = static_cast<double>(getSampleRate());

  bool synchronised = false;
  if (isSwitchOn(syncValue)) {
    TimeFacts time = readTimeInfo(queryTimeInfo(TIME_POSITION_VALID | TIME_TEMPO_VALID));
    if ((time.timeFlags & TIME_TEMPO_VALID) && (time.timeFlags & TIME_POSITION_VALID)) {
      const double beats = static_cast<double>(noteDivisions[noteIndexOf(speedValue)].beats);
      if ((time.timeFlags & TIME_TRANSPORT_CHANGED) || resyncPending ||
          lastSongPosition > time.quarterNotePosition) {
        double x = time.quarterNotePosition / beats;
        leftPhase = static_cast<float>((x - std::trunc(x)) * static_cast<double>(cycle));
        lastMonoStereo = -1.0f;
        resyncPending = false;
      }
      lastSongPosition = time.quarterNotePosition;
      phaseIncrement = reducedIncrement((time.tempo * 60.0) / (rate * beats));
      synchronised = true;
    }
  }
  if (!synchronised)
    phaseIncrement = reducedIncrement((static_cast<double>(cycle) / rate) * speedInHertz(speedValue));

  leftPhase = wrappedPhase(leftPhase);
  if (lastMonoStereo != ms) {
    lastMonoStereo = ms;
    rightPhase = isSwitchOn(ms) ? leftPhase + 900.0f : leftPhase;
  }
  rightPhase = wrappedPhase(rightPhase);

  BlockSetup setup;
  setup.table = waveTableFor(shapeCodeOf(waveFormValue)).values;
  setup.dryGain = static_cast<float>(dryShare * static_cast<double>(out) * static_cast<double>(in));
  setup.wetGain = static_cast<float>(static_cast<double>(mix) * static_cast<double>(out) *
                                     depthFactor * static_cast<double>(in));
  return setup;
}

namespace {
// The loop runs in chunks: first the two phase chains with their table
// reads, which depend on the previous frame and set the pace, then the
// gains applied to the chunk two frames at a time in SSE2, whose double
// precision operations are the same ones, in the same order, as one frame
// at a time. Kept apart, the arithmetic no longer competes with the phase
// chains for the same cycles.
constexpr int32_t chunkFrames = 64;

// Two adjacent floats of a host buffer, which need not be aligned to
// eight bytes, in the low half of a register and back.
inline __m128 loadTwo(const float* p) {
  return _mm_castsi128_ps(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)));
}
inline void storeTwo(float* p, __m128 v) {
  _mm_storel_epi64(reinterpret_cast<__m128i*>(p), _mm_castps_si128(v));
}

// Two frames of one channel: (input + offset) * (dry + wet * gain), with
// the offset's sign flipped from the first frame to the second.
inline __m128 twoResults(const float* input, const float* gains, __m128 offsets, __m128d dry,
                         __m128d wet) {
  const __m128 in = _mm_add_ps(loadTwo(input), offsets);
  const __m128d gain = _mm_add_pd(dry, _mm_mul_pd(wet, _mm_cvtps_pd(loadTwo(gains))));
  return _mm_cvtpd_ps(_mm_mul_pd(_mm_cvtps_pd(in), gain));
}

template <bool accumulate>
inline void putTwo(float* output, __m128 results) {
  if (accumulate) results = _mm_add_ps(loadTwo(output), results);
  storeTwo(output, results);
}

// The last frame of an odd block, alone.
template <bool accumulate>
inline void putOne(float* output, float input, float gain, double dry, double wet) {
  const float result =
      static_cast<float>(static_cast<double>(input) * (dry + wet * static_cast<double>(gain)));
  if (accumulate)
    *output += result;
  else
    *output = result;
}
}  // namespace

template <bool accumulate>
void ModulatorEffect::runBlock(float** inputs, float** outputs, int32_t sampleFrames) {
  const BlockSetup setup = beginBlock();
  if (sampleFrames <= 0 || !inputs || !outputs || !inputs[0] || !inputs[1] || !outputs[0] ||
      !outputs[1])
    return;

  const float* inLeft = inputs[0];
  const float* inRight = inputs[1];
  float* outLeft = outputs[0];
  float* outRight = outputs[1];
  const float* table = setup.table;
  const __m128d dry = _mm_set1_pd(static_cast<double>(setup.dryGain));
  const __m128d wet = _mm_set1_pd(static_cast<double>(setup.wetGain));
  const float increment = phaseIncrement;
  float offset = antiDenormalOffset;
  float lp = leftPhase;
  float rp = rightPhase;
  alignas(16) float leftGains[chunkFrames];
  alignas(16) float rightGains[chunkFrames];

  for (int32_t start = 0; start < sampleFrames; start += chunkFrames) {
    const int32_t frames = std::min(chunkFrames, sampleFrames - start);
#pragma GCC unroll 4
    for (int32_t j = 0; j < frames; ++j) {
      if (lp >= cycle) lp -= cycle;
      if (rp >= cycle) rp -= cycle;
      leftGains[j] = table[static_cast<std::ptrdiff_t>(lp)];
      rightGains[j] = table[static_cast<std::ptrdiff_t>(rp)];
      lp += increment;
      rp += increment;
    }

    const __m128 offsets = _mm_setr_ps(offset, -offset, 0.0f, 0.0f);
    const int32_t pairs = frames & ~1;
    for (int32_t j = 0; j < pairs; j += 2) {
      const int32_t k = start + j;
      // Both channels are read before either is written, as a frame at a
      // time would.
      const __m128 left = twoResults(inLeft + k, leftGains + j, offsets, dry, wet);
      const __m128 right = twoResults(inRight + k, rightGains + j, offsets, dry, wet);
      putTwo<accumulate>(outLeft + k, left);
      putTwo<accumulate>(outRight + k, right);
    }
    if (pairs < frames) {
      const int32_t k = start + pairs;
      const double d = static_cast<double>(setup.dryGain), w = static_cast<double>(setup.wetGain);
      const float l = inLeft[k] + offset, r = inRight[k] + offset;
      putOne<accumulate>(outLeft + k, l, leftGains[pairs], d, w);
      putOne<accumulate>(outRight + k, r, rightGains[pairs], d, w);
      offset = -offset;
    }
    leftGain = leftGains[frames - 1];
    rightGain = rightGains[frames - 1];
  }

  antiDenormalOffset = offset;
  leftPhase = lp;
  rightPhase = rp;
}

void ModulatorEffect::process(float** inputs, float** outputs, int32_t sampleFrames) {
  runBlock<true>(inputs, outputs, sampleFrames);
}

void ModulatorEffect::processOverwrite(float** inputs, float** outputs, int32_t sampleFrames) {
  runBlock<false>(inputs, outputs, sampleFrames);
}
