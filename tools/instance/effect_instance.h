// One effect as a host holds it: the descriptor its entry point made, the
// requests it is sent by name, its parameters and its processing entries,
// and REQ_CLOSE when it is closed or destroyed. plxhost, the benchmarks and
// the tests hold their effects through it. Requests sent as they come
// (hostile ones, whole tables of codes) go through dispatch.
#pragma once

#include "host/editor_rect.h"
#include "host/effect_descriptor.h"
#include "host/request_codes.h"

#include <cstddef>
#include <cstdint>
#include <string>

// The editor's size from the answer to REQ_EDITOR_GET_RECT and the record
// it gave: false, with the reason, for no answer or a size no window on a
// screen can have.
bool editorSizeOf(intptr_t answer, const EditorRect* rect, int& width, int& height,
                  std::string& error);

class EffectInstance {
 public:
  // Text buffers far larger than any text of the interface, so a plug-in that
  // writes a little too much still writes into memory of ours.
  static constexpr size_t textBufferSize = 512;

  EffectInstance() = default;
  explicit EffectInstance(EffectDescriptor* descriptor) : effect(descriptor) {}
  ~EffectInstance() { close(); }
  EffectInstance(const EffectInstance&) = delete;
  EffectInstance& operator=(const EffectInstance&) = delete;

  // Takes over a descriptor, closing the one held before.
  void adopt(EffectDescriptor* descriptor);
  EffectDescriptor* descriptor() const { return effect; }

  intptr_t dispatch(int32_t code, int32_t index = 0, intptr_t value = 0, void* ptr = nullptr,
                    float opt = 0.0f) {
    return effect->dispatchFn(effect, code, index, value, ptr, opt);
  }
  // REQ_CLOSE, once: answers it, or 0 when no effect is held.
  intptr_t close();

  intptr_t open() { return dispatch(REQ_OPEN); }
  void setSampleRate(float rate) { dispatch(REQ_SET_SAMPLE_RATE, 0, 0, nullptr, rate); }
  void setBlockSize(int32_t frames) { dispatch(REQ_SET_BLOCK_SIZE, 0, frames); }
  void setActive(bool on) { dispatch(REQ_SET_ACTIVE, 0, on ? 1 : 0); }
  void setProgram(intptr_t program) { dispatch(REQ_SET_PROGRAM, 0, program); }
  intptr_t program() { return dispatch(REQ_GET_PROGRAM); }
  // A text the effect writes into a buffer of ours; empty when it answers
  // nothing.
  std::string text(int32_t code, int32_t index = 0, intptr_t value = 0);
  std::string parameterName(int32_t index) { return text(REQ_GET_PARAM_NAME, index); }
  std::string programNameAt(int32_t index) { return text(REQ_GET_PROGRAM_NAME_AT, index); }

  intptr_t editorRect(EditorRect** rect) { return dispatch(REQ_EDITOR_GET_RECT, 0, 0, rect); }
  intptr_t editorOpen(void* parent) { return dispatch(REQ_EDITOR_OPEN, 0, 0, parent); }
  void editorClose() { dispatch(REQ_EDITOR_CLOSE); }
  void editorIdle() { dispatch(REQ_EDITOR_IDLE); }

  float getParameter(int32_t index) { return effect->getParameterFn(effect, index); }
  void setParameter(int32_t index, float value) { effect->setParameterFn(effect, index, value); }
  // The adding entry, and the overwriting one.
  void process(float** inputs, float** outputs, int32_t frames) {
    effect->processFn(effect, inputs, outputs, frames);
  }
  void processOverwrite(float** inputs, float** outputs, int32_t frames) {
    effect->processOverwriteFn(effect, inputs, outputs, frames);
  }

 private:
  EffectDescriptor* effect = nullptr;
};
