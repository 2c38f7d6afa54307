/*
 * Drives an effect from a worker thread: each round sets and reads the parameters, sometimes
 * switches program, and ends with a block if processing is on. The thread starts in the
 * constructor and calls the effect through a raw pointer, so the effect must live until stop has
 * joined it.
 */
#include "tests/support/automation_thread.h"

#include "effect/parameters.h"
#include "host/request_codes.h"

#include <cstdint>
#include <cstring>
#include <vector>

AutomationThread::AutomationThread(EffectDescriptor* effect, bool processing)
    : effect(effect), processing(processing), worker([this] { run(); }) {}

void AutomationThread::stop() {
  done.store(true, std::memory_order_release);
  if (worker.joinable()) worker.join();
}

void AutomationThread::run() {
  uint32_t state = 12345u;
  auto next = [&] {
    state = state * 1664525u + 1013904223u;
    // The low bits of such a generator repeat quickly: unshifted, next() % 8 would cycle every
    // eight draws.
    return state >> 8;
  };
  std::vector<float> in(256, 0.25f), left(256), right(256);
  float* inputs[2] = {in.data(), in.data()};
  float* outputs[2] = {left.data(), right.data()};
  char text[512];
  while (!done.load(std::memory_order_acquire)) {
    for (int32_t index = 0; index < modulatorParameterCount; ++index)
      effect->setParameterFn(effect, index, static_cast<float>(next() % 1001) / 1000.0f);
    if (next() % 8 == 0)
      effect->dispatchFn(effect, REQ_SET_PROGRAM, 0, static_cast<intptr_t>(next() % modulatorProgramCount),
                         nullptr, 0.0f);
    for (int32_t index = 0; index < modulatorParameterCount; ++index) {
      effect->getParameterFn(effect, index);
      effect->dispatchFn(effect, REQ_GET_PARAM_TEXT, index, 0, text, 0.0f);
    }
    effect->dispatchFn(effect, REQ_GET_PROGRAM_NAME, 0, 0, text, 0.0f);
    keepLongest(text);
    effect->dispatchFn(effect, REQ_GET_PROGRAM_NAME_AT, static_cast<int32_t>(next() % modulatorProgramCount), 0,
                       text, 0.0f);
    keepLongest(text);
    // Frame counts run from 1 to 256, the size of the buffers.
    if (processing) effect->processOverwriteFn(effect, inputs, outputs, 1 + static_cast<int32_t>(next() % 256));
    rounds.fetch_add(1, std::memory_order_release);
  }
}

void AutomationThread::keepLongest(const char* text) {
  const size_t length = std::strlen(text);
  // Only the worker writes longest, so a load and a separate store lose no update.
  if (length > longest.load(std::memory_order_relaxed)) longest.store(length, std::memory_order_relaxed);
}
