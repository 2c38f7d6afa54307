/*
 * Fills in the descriptor a host holds and answers the requests that arrive through it. The
 * constructor stores the entry functions and a pointer back to the object, and dispatch() maps a
 * request code to a virtual operation. The defaults here do nothing, keep a value, or answer zero
 * or empty text, so a concrete effect overrides just what it supports. Calls towards the host pass
 * through callHost(), which falls silent once the callback is cleared. Teardown starts in
 * closeFromHost() and ends with the object deleting itself, at once or after a running gesture.
 */
#include "host/effect_base.h"

#include "host/editor_base.h"
#include "host/editor_rect.h"
#include "host/entry_functions.h"
#include "host/four_char_code.h"
#include "host/request_codes.h"
#include "platform/win32.h"

#include <cmath>
#include <cstring>

EffectBase::EffectBase(HostCallback callback, int32_t programs, int32_t parameters)
    : sampleRate(44100.0f),
      editor(nullptr),
      hostCallback(callback),
      programCount(programs),
      parameterCount(parameters),
      currentProgram(0),
      editorThread(GetCurrentThreadId()),
      blockSize(1024) {
  // Clears the whole record first, so fields not assigned below, such as the initial delay and the
  // two qualities, start at zero instead of holding leftover memory.
  std::memset(&descriptor, 0, sizeof descriptor);
  descriptor.magic = fourCharCode("PlxP");
  descriptor.dispatchFn = entryDispatch;
  descriptor.processFn = entryProcess;
  descriptor.setParameterFn = entrySetParameter;
  descriptor.getParameterFn = entryGetParameter;
  descriptor.programCount = programs;
  descriptor.parameterCount = parameters;
  descriptor.inputCount = 1;
  descriptor.outputCount = 2;
  descriptor.flags = 0;
  descriptor.ioRatio = 1.0f;
  // The descriptor is a member of this object, so the pointer the host holds and this one back
  // both go stale when the effect is deleted.
  descriptor.effectObject = this;
  descriptor.hostData = 0;
  descriptor.effectId = fourCharCode("NoEf");
  descriptor.effectVersion = 1;
  descriptor.processOverwriteFn = entryProcessOverwrite;
}

// Deletes whichever editor is attached at this moment; one detached earlier with
// attachEditor(nullptr) is not touched.
EffectBase::~EffectBase() { delete editor; }

void EffectBase::closeFromHost() {
  if (editor && editor->gestureRunning()) {
    // Cleared before the close is deferred, so whatever the rest of the gesture does, such as
    // setParameterAndNotify(), still changes the effect but no longer reaches the host.
    hostCallback = nullptr;
    editor->deferEffectClose();
    return;
  }
  closeAndDestroy();
}

// Sends the close request through the virtual dispatch() while the object is still whole, so
// overrides of close() in derived classes run; from the destructor they would not. The effect must
// have been created with new, and the caller may not touch it afterwards.
void EffectBase::closeAndDestroy() {
  dispatch(REQ_CLOSE, 0, 0, nullptr, 0.0f);
  delete this;
}

// Replaces the pointer without deleting the previous editor, and keeps the descriptor's editor
// flag in step with it.
void EffectBase::attachEditor(EditorBase* newEditor) {
  editor = newEditor;
  setFlag(FLAG_HAS_EDITOR, newEditor != nullptr);
}

// Relaxed order is enough here and in onEditorThread(): just the thread number is compared, and no
// other data is published through it.
void EffectBase::takeEditorThread() { editorThread.store(GetCurrentThreadId(), std::memory_order_relaxed); }

bool EffectBase::onEditorThread() const {
  return GetCurrentThreadId() == editorThread.load(std::memory_order_relaxed);
}

void EffectBase::setFlag(int32_t bit, bool state) {
  if (state)
    descriptor.flags |= bit;
  else
    descriptor.flags &= ~bit;
}

intptr_t EffectBase::callHost(int32_t code, int32_t index, intptr_t value, void* ptr, float opt) {
  if (!hostCallback) return 0;
  return hostCallback(&descriptor, code, index, value, ptr, opt);
}

void EffectBase::setParameter(int32_t, float) {}
float EffectBase::getParameter(int32_t) { return 0.0f; }

void EffectBase::setParameterAndNotify(int32_t index, float value) {
  // Set before the host is told, so a host that reads the parameter back from within the
  // notification finds the new value.
  setParameter(index, value);
  if (hostCallback) callHost(HOST_AUTOMATE, index, 0, nullptr, value);
}

// Leaves the outputs unwritten, so an effect that declares setOverwriteCapable(true) has to
// override this.
void EffectBase::processOverwrite(float**, float**, int32_t) {}
void EffectBase::open() {}
void EffectBase::close() {}
int32_t EffectBase::getProgram() { return currentProgram.load(std::memory_order_relaxed); }
void EffectBase::setProgram(int32_t program) {
  currentProgram.store(program, std::memory_order_relaxed);
}
void EffectBase::setProgramName(char* name) {
  if (name) *name = 0;
}
void EffectBase::getProgramName(char* text) {
  if (text) *text = 0;
}
void EffectBase::getParameterUnit(int32_t, char* text) {
  if (text) *text = 0;
}
void EffectBase::getParameterText(int32_t, char* text) {
  if (text) *text = 0;
}
void EffectBase::getParameterName(int32_t, char* text) {
  if (text) *text = 0;
}
float EffectBase::getMeterLevel() { return 0.0f; }
int32_t EffectBase::getStateBlock(void**, bool) { return 0; }
int32_t EffectBase::setStateBlock(void*, int32_t, bool) { return 0; }
void EffectBase::setSampleRate(float rate) { sampleRate = rate; }
void EffectBase::setBlockSize(int32_t frames) { blockSize = frames; }
void EffectBase::suspend() {}
void EffectBase::resume() {}
void EffectBase::setEffectId(int32_t id) { descriptor.effectId = id; }
void EffectBase::setInputCount(int32_t count) { descriptor.inputCount = count; }
void EffectBase::setOutputCount(int32_t count) { descriptor.outputCount = count; }
void EffectBase::setHasMeter(bool state) { setFlag(FLAG_HAS_METER, state); }
void EffectBase::setHasClip(bool state) { setFlag(FLAG_HAS_CLIP, state); }
void EffectBase::setMonoCapable(bool state) { setFlag(FLAG_MONO_CAPABLE, state); }
void EffectBase::setOverwriteCapable(bool state) { setFlag(FLAG_OVERWRITE, state); }
void EffectBase::setUsesStateBlocks(bool state) { setFlag(FLAG_STATE_BLOCKS, state); }
void EffectBase::setRealtimeQuality(int32_t quality) { descriptor.realtimeQuality = quality; }
void EffectBase::setOfflineQuality(int32_t quality) { descriptor.offlineQuality = quality; }
void EffectBase::setInitialDelay(int32_t samples) { descriptor.initialDelay = samples; }
float EffectBase::getSampleRate() { return sampleRate; }
int32_t EffectBase::getBlockSize() { return blockSize; }

namespace {
// The meter level scaled to the host's 0..32767, truncated; a level that has
// no integer (not a number, or beyond the int32 range) is answered as 0 or
// the nearest limit.
intptr_t meterAnswer(float level) {
  // A level of 0.5 gives 16383.5 and is answered as 16383. Levels above 1 are not cut off at
  // 32767: 2.0 answers 65534.
  double scaled = static_cast<double>(level) * 32767.0;
  if (!(scaled == scaled)) return 0;
  // Both limits are tested before the cast, because converting a floating-point value that int32_t
  // cannot hold is undefined behaviour.
  if (scaled >= 2147483647.0) return INT32_MAX;
  if (scaled <= -2147483648.0) return INT32_MIN;
  return static_cast<int32_t>(scaled);
}
}  // namespace

intptr_t EffectBase::dispatch(int32_t code, int32_t index, intptr_t value, void* ptr, float opt) {
  switch (static_cast<uint32_t>(code)) {
    case REQ_OPEN: open(); return 0;
    case REQ_CLOSE: close(); return 0;
    case REQ_SET_PROGRAM:
      // Compared at full pointer width before narrowing, so a large 64-bit value cannot wrap into
      // a valid number. With 4 programs, 0 to 3 pass; others are ignored and the answer is still
      // 0.
      if (value >= 0 && value < programCount) setProgram(static_cast<int32_t>(value));
      return 0;
    case REQ_GET_PROGRAM: return getProgram();
    case REQ_SET_PROGRAM_NAME: setProgramName(static_cast<char*>(ptr)); return 0;
    case REQ_GET_PROGRAM_NAME: getProgramName(static_cast<char*>(ptr)); return 0;
    case REQ_GET_PARAM_UNIT: getParameterUnit(index, static_cast<char*>(ptr)); return 0;
    case REQ_GET_PARAM_TEXT: getParameterText(index, static_cast<char*>(ptr)); return 0;
    case REQ_GET_PARAM_NAME: getParameterName(index, static_cast<char*>(ptr)); return 0;
    case REQ_GET_METER: return meterAnswer(getMeterLevel());
    case REQ_SET_SAMPLE_RATE: setSampleRate(opt); return 0;
    case REQ_SET_BLOCK_SIZE: setBlockSize(static_cast<int32_t>(value)); return 0;
    case REQ_SET_ACTIVE:
      if (value == 0)
        suspend();
      else
        resume();
      return 0;
    case REQ_EDITOR_GET_RECT:
      return editor ? editor->getEditorRect(static_cast<EditorRect**>(ptr)) : 0;
    // Not while the editor runs a user's gesture, which would lose the
    // window it works in.
    case REQ_EDITOR_OPEN: return editor && !editor->gestureRunning() ? editor->open(ptr) : 0;
    case REQ_EDITOR_CLOSE:
      // The editor object stays attached after this, so a later open request finds it again.
      if (editor) editor->requestClose();
      return 0;
    case REQ_EDITOR_IDLE:
      if (editor) editor->idle();
      return 0;
    case REQ_IDENTIFY: return fourCharCode("NvEf");
    // A nonzero index asks for the single program's state. The block's size is the answer here,
    // and comes in through value when a block is set.
    case REQ_GET_STATE_BLOCK: return getStateBlock(static_cast<void**>(ptr), index != 0);
    case REQ_SET_STATE_BLOCK:
      return setStateBlock(ptr, static_cast<int32_t>(value), index != 0);
    default: return 0;
  }
}
