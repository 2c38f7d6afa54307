// One effect as plxhost drives it: created through the library's entry,
// answered through the host callback, closed with REQ_CLOSE when destroyed.
#pragma once

#include "host/effect_descriptor.h"
#include "host/request_codes.h"
#include "host/time_info.h"
#include "tools/instance/effect_instance.h"
#include "tools/plxhost/loader/plugin_library.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// A request the effect made of the host, as the host received it.
struct HostRequest {
  int32_t code;
  int32_t index;
  intptr_t value;
  float opt;
};

// The song the host plays: tempo and the position of the first frame.
struct Transport {
  double tempo = 120.0;  // beats per minute
  double startBeats = 0.0;
};

class HostedEffect : public EffectInstance {
 public:
  // The number the host answers to HOST_VERSION.
  static constexpr intptr_t hostVersion = 2400;
  // The widest channel layout plxhost offers a plug-in.
  static constexpr int32_t channelLimit = 16;
  // The most parameters and programs plxhost takes an effect's word for;
  // more is a broken descriptor, not an effect.
  static constexpr int32_t countLimit = 4096;

  static std::unique_ptr<HostedEffect> create(PluginEntry entry, std::string& error);
  ~HostedEffect();
  HostedEffect(const HostedEffect&) = delete;
  HostedEffect& operator=(const HostedEffect&) = delete;

  // Sends the sample rate and block size, then switches the effect on. The
  // song starts over at the transport's start position.
  void start(float sampleRate, int32_t blockSize, const Transport& transport);
  // One block of at most the block size; the position the host reports
  // follows the frames processed since start. With accumulate the adding
  // entry runs on cleared outputs instead of the overwriting one.
  void process(const float* inLeft, const float* inRight, float* outLeft, float* outRight,
               int32_t frames, bool accumulate);

  // Called with every request the effect makes of this host, before it is
  // answered.
  void watchRequests(std::function<void(const HostRequest&)> watcher) {
    requestWatcher = std::move(watcher);
  }

  // Called when the effect calls the host's idle (HOST_IDLE), on the thread
  // that makes the call: the one a control's drag loop runs on.
  void whenIdle(std::function<void()> action) { idleAction = std::move(action); }

  // How many requests of a code the effect has made so far (codes 0 to
  // requestTallyLimit - 1), readable from any thread: a thread that plays
  // the user tells from them when a control's loop runs.
  static constexpr int32_t requestTallyLimit = 64;
  uint32_t requestsSoFar(int32_t code) const;

  // What the host answers to the effect's requests.
  static intptr_t callback(EffectDescriptor* effect, int32_t code, int32_t index, intptr_t value,
                           void* ptr, float opt);

 private:
  explicit HostedEffect(EffectDescriptor* effect);
  intptr_t answer(const HostRequest& request);

  TimeInfo time{};
  Transport transport;
  double sampleRate = 44100.0;
  int32_t blockSize = 0;
  int64_t framesDone = 0;
  bool active = false;
  std::function<void(const HostRequest&)> requestWatcher;
  std::function<void()> idleAction;
  std::atomic<uint32_t> tally[requestTallyLimit] = {};
  // Silent inputs and discarded outputs beyond the two channels plxhost plays.
  std::vector<std::vector<float>> spareInputs, spareOutputs;
};
