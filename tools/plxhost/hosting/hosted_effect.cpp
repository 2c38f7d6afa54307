#include "tools/plxhost/hosting/hosted_effect.h"

#include "host/four_char_code.h"

#include <algorithm>
#include <cstring>

namespace {
// The effects alive in this process; the callback finds the one asking by
// its descriptor. plxhost drives them all from one thread. Never destroyed:
// an effect may end, or call back, from an exit handler that runs after
// this file's statics would have gone.
std::vector<HostedEffect*>& liveEffects() {
  static std::vector<HostedEffect*>& effects = *new std::vector<HostedEffect*>;
  return effects;
}
}  // namespace

std::unique_ptr<HostedEffect> HostedEffect::create(PluginEntry entry, std::string& error) {
  EffectDescriptor* effect = entry(&HostedEffect::callback);
  if (!effect) {
    error = "the plug-in's main created no effect";
    return nullptr;
  }
  if (effect->magic != fourCharCode("PlxP")) {
    // Not a record of this interface: nothing in it can be trusted, not even
    // its dispatch entry, so it is left alone.
    error = "the plug-in's main answered a record without the magic number";
    return nullptr;
  }
  // processOverwriteFn is not asked for here, because process falls back to the adding call
  // without it.
  if (!effect->dispatchFn || !effect->processFn || !effect->setParameterFn ||
      !effect->getParameterFn) {
    error = "the plug-in's record lacks an entry function";
    return nullptr;
  }
  // Owned from here on, so that a refusal below still runs the destructor and its close().
  std::unique_ptr<HostedEffect> hosted(new HostedEffect(effect));
  // process keeps its channel pointers in arrays of channelLimit entries, so a larger count would
  // write past their end.
  if (effect->inputCount < 0 || effect->inputCount > channelLimit || effect->outputCount < 1 ||
      effect->outputCount > channelLimit) {
    error = "the effect has " + std::to_string(effect->inputCount) + " inputs and " +
            std::to_string(effect->outputCount) + " outputs; plxhost plays 0 to " +
            std::to_string(channelLimit) + " inputs into 1 to " + std::to_string(channelLimit) +
            " outputs";
    return nullptr;
  }
  for (const auto& count : {std::make_pair("parameters", effect->parameterCount),
                             std::make_pair("programs", effect->programCount)})
    if (count.second < 0 || count.second > countLimit) {
      error = std::string("the effect claims ") + std::to_string(count.second) + " " +
              count.first + "; plxhost takes 0 to " + std::to_string(countLimit);
      return nullptr;
    }
  // By now the constructor has entered the object in liveEffects, so requests the effect makes
  // while it opens are answered.
  hosted->open();
  return hosted;
}

HostedEffect::HostedEffect(EffectDescriptor* effect) : EffectInstance(effect) {
  liveEffects().push_back(this);
}

// Leaves liveEffects last, so that requests made while the effect is switched off and closed still
// find this object.
HostedEffect::~HostedEffect() {
  if (active) setActive(false);
  close();
  std::vector<HostedEffect*>& effects = liveEffects();
  effects.erase(std::remove(effects.begin(), effects.end(), this), effects.end());
}

void HostedEffect::start(float rate, int32_t frames, const Transport& song) {
  sampleRate = rate;
  blockSize = frames;
  transport = song;
  framesDone = 0;
  const EffectDescriptor& d = *descriptor();
  // Callers supply two channels each way; the rest get buffers here. Six outputs, for example,
  // need four spares.
  size_t spareIn = d.inputCount > 2 ? static_cast<size_t>(d.inputCount - 2) : 0;
  size_t spareOut = d.outputCount > 2 ? static_cast<size_t>(d.outputCount - 2) : 0;
  spareInputs.assign(spareIn, std::vector<float>(static_cast<size_t>(frames), 0.0f));
  spareOutputs.assign(spareOut, std::vector<float>(static_cast<size_t>(frames), 0.0f));
  // An effect that is already running is switched off first, so that it gets its new rate and
  // block size while inactive.
  if (active) setActive(false);
  setSampleRate(rate);
  setBlockSize(frames);
  setActive(true);
  active = true;
}

void HostedEffect::process(const float* inLeft, const float* inRight, float* outLeft,
                           float* outRight, int32_t frames, bool accumulate) {
  // A longer block would run past the spare buffers, which hold blockSize frames. A refused block
  // leaves the outputs and framesDone untouched.
  if (frames <= 0 || frames > blockSize) return;

  // The position of this block's first frame, from the frames played so far,
  // so that it never drifts from the audio however many blocks there are.
  time = TimeInfo{};
  // At tempo 120 and rate 44100, 22050 frames done give 22050 * 120 / (60 * 44100) = 1 quarter
  // note after startBeats.
  time.quarterNotePosition = transport.startBeats + static_cast<double>(framesDone) *
                                                        transport.tempo / (60.0 * sampleRate);
  time.tempo = transport.tempo;
  time.timeFlags = TIME_POSITION_VALID | TIME_TEMPO_VALID;
  if (framesDone == 0) time.timeFlags |= TIME_TRANSPORT_CHANGED;

  // The interface passes non-const channel pointers; the inputs are only read.
  float* inputs[channelLimit];
  float* outputs[channelLimit];
  // The first two slots are filled even when the effect has fewer channels, so channelLimit must
  // be at least 2.
  inputs[0] = const_cast<float*>(inLeft);
  inputs[1] = const_cast<float*>(inRight);
  for (size_t i = 0; i < spareInputs.size(); ++i) inputs[i + 2] = spareInputs[i].data();
  outputs[0] = outLeft;
  outputs[1] = outRight;
  for (size_t i = 0; i < spareOutputs.size(); ++i) outputs[i + 2] = spareOutputs[i].data();

  const EffectDescriptor& d = *descriptor();
  const bool overwrite = !accumulate && (d.flags & FLAG_OVERWRITE) && d.processOverwriteFn;
  if (overwrite) {
    processOverwrite(inputs, outputs, frames);
  } else {
    const size_t bytes = static_cast<size_t>(frames) * sizeof(float);
    // The call below adds to what the outputs hold, so they start from silence. With one output,
    // outRight is left alone here because the copy further down fills it.
    std::memset(outLeft, 0, bytes);
    if (d.outputCount > 1) std::memset(outRight, 0, bytes);
    for (std::vector<float>& spare : spareOutputs) std::memset(spare.data(), 0, bytes);
    EffectInstance::process(inputs, outputs, frames);
  }
  // A one-output effect is heard on both sides.
  if (d.outputCount == 1)
    std::memcpy(outRight, outLeft, static_cast<size_t>(frames) * sizeof(float));
  // Counted only after the effect has run, so the time it asks for during a block is that of the
  // block's first frame.
  framesDone += frames;
}

uint32_t HostedEffect::requestsSoFar(int32_t code) const {
  return code >= 0 && code < requestTallyLimit ? tally[code].load() : 0;
}

// The request is tallied and shown to the watcher before it is answered, including codes that get
// 0. An idle request runs idleAction before the effect gets its reply.
intptr_t HostedEffect::answer(const HostRequest& request) {
  if (request.code >= 0 && request.code < requestTallyLimit) ++tally[request.code];
  if (requestWatcher) requestWatcher(request);
  if (request.code == HOST_IDLE && idleAction) idleAction();
  switch (request.code) {
    // The effect gets the address of the member itself, so a later process call changes what it
    // points to, and it must not be used after this object is gone.
    case HOST_GET_TIME_INFO: return reinterpret_cast<intptr_t>(&time);
    // This host follows edit gestures (it prints them).
    case HOST_BEGIN_EDIT:
    case HOST_END_EDIT: return 1;
    default: return 0;
  }
}

intptr_t HostedEffect::callback(EffectDescriptor* effect, int32_t code, int32_t index,
                                intptr_t value, void*, float opt) {
  // Answered before the lookup, because a plug-in may ask from inside its entry, when no object
  // for it is in liveEffects. Other requests made that early get 0.
  if (code == HOST_VERSION) return hostVersion;
  for (HostedEffect* hosted : liveEffects())
    if (hosted->descriptor() == effect) return hosted->answer(HostRequest{code, index, value, opt});
  return 0;
}
