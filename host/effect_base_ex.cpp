/*
 * Extends the base's request handling with a second, larger group of codes and a default answer
 * for each. dispatch unpacks the general arguments into what a method expects, calls it, and turns
 * a bool into 1 or 0. Codes it doesn't know go on to EffectBase::dispatch. The defaults mostly
 * decline, so a derived effect overrides just the operations it supports and leaves dispatch
 * alone.
 */
#include "host/effect_base_ex.h"

#include "host/editor_base.h"
#include "host/request_codes.h"

EffectBaseEx::EffectBaseEx(HostCallback callback, int32_t programs, int32_t parameters)
    : EffectBase(callback, programs, parameters) {}

EffectBaseEx::~EffectBaseEx() {}

namespace {
intptr_t answer(bool result) { return result ? 1 : 0; }

// The host packs the modifiers into opt; a float with no int32 value gives none.
uint8_t modifiersOf(float opt) {
  // Written as a negated range test so that a NaN, which fails every comparison, is turned away as
  // well. The cast below is undefined outside the int32 range.
  if (!(opt > -2147483648.0f && opt < 2147483648.0f)) return 0;
  // Only the low byte counts: 5.0 gives 5, and 257.0, which is 0x101, gives 1.
  return static_cast<uint8_t>(static_cast<int32_t>(opt) & 0xFF);
}

// Gathers a key request's scattered arguments: the character comes from index, the key code from
// the low byte of value (0x141 gives 0x41) and the modifiers from opt.
KeyEvent keyEventOf(int32_t index, intptr_t value, float opt) {
  KeyEvent key;
  key.character = index;
  key.virtualKey = static_cast<uint8_t>(value & 0xFF);
  key.modifiers = modifiersOf(opt);
  return key;
}
}  // namespace

intptr_t EffectBaseEx::dispatch(int32_t code, int32_t index, intptr_t value, void* ptr,
                                float opt) {
  // The same pointer under a second type, for the requests whose ptr is a text. It may be null if
  // the host passes null, and no case checks it.
  char* text = static_cast<char*>(ptr);
  switch (static_cast<uint32_t>(code)) {
    case REQ_PROCESS_EVENTS: return receiveEvents(ptr);
    case REQ_CAN_AUTOMATE: return answer(canAutomateParameter(index));
    case REQ_TEXT_TO_PARAM: return answer(setParameterFromText(index, text));
    case REQ_GET_CATEGORY_COUNT: return getProgramCategoryCount();
    case REQ_GET_PROGRAM_NAME_AT:
      // The arguments change places here: the category arrives in value and the program's index
      // within it in index.
      return answer(getProgramNameByIndex(static_cast<int32_t>(value), index, text));
    case REQ_COPY_PROGRAM: return answer(copyProgram(index));
    // The method returns nothing, so the host is told 1 whatever an override does with the news.
    case REQ_INPUT_CONNECTED: onInputConnection(index, value != 0); return 1;
    case REQ_OUTPUT_CONNECTED: onOutputConnection(index, value != 0); return 1;
    case REQ_GET_INPUT_INFO: return answer(getInputInfo(index, ptr));
    case REQ_GET_OUTPUT_INFO: return answer(getOutputInfo(index, ptr));
    case REQ_GET_KIND: return getPluginKind();
    case REQ_GET_EXTERNAL_POSITION: return getExternalPosition();
    case REQ_GET_EXTERNAL_BUFFER: return getExternalBuffer();
    case REQ_OFFLINE_NOTIFY:
      // index is the start flag here and value the count that goes with ptr.
      return answer(offlineNotify(ptr, static_cast<int32_t>(value), index != 0));
    case REQ_OFFLINE_PREPARE: return answer(offlinePrepare(ptr, static_cast<int32_t>(value)));
    case REQ_OFFLINE_RUN: return answer(offlineRun(ptr, static_cast<int32_t>(value)));
    case REQ_PROCESS_VARIABLE: return answer(processVariableBlock(ptr));
    // value is passed on at full width, because it can carry a pointer and a cast to int32 would
    // cut it in half on 64 bits.
    case REQ_SET_SPEAKERS: return answer(setSpeakerLayout(value, ptr));
    case REQ_SET_BLOCK_AND_RATE: setBlockAndRate(static_cast<int32_t>(value), opt); return 1;
    case REQ_SET_BYPASS: return answer(setBypass(value != 0));
    case REQ_GET_EFFECT_NAME: return answer(getEffectName(text));
    case REQ_GET_ERROR_TEXT: return answer(getErrorText(text));
    case REQ_GET_VENDOR: return answer(getVendorText(text));
    case REQ_GET_PRODUCT: return answer(getProductText(text));
    case REQ_GET_VENDOR_VERSION: return getVendorVersion();
    // All four arguments pass through unchanged and the answer isn't reduced to 0 or 1, so their
    // meaning is left to the override.
    case REQ_VENDOR_SPECIFIC: return handleVendorRequest(index, value, ptr, opt);
    case REQ_QUERY_CAPABILITY: return queryCapability(text);
    case REQ_GET_TAIL: return getTailSize();
    case REQ_EFFECT_IDLE: return effectIdle();
    case REQ_GET_ICON: return getIcon();
    case REQ_SET_VIEW_POSITION: return answer(setViewPosition(index, static_cast<int32_t>(value)));
    case REQ_GET_PARAM_INFO: return answer(getParameterInfo(index, ptr));
    // The answer is turned round: needsKeyboard returning true gives 0, and the default false
    // gives 1.
    case REQ_KEYBOARD_QUERY: return needsKeyboard() ? 0 : 1;
    case REQ_GET_INTERFACE_VERSION: return getInterfaceVersion();
    case REQ_EDITOR_KEY_DOWN: {
      if (!editor) return 0;
      // The event lives on the stack for this one call, so an editor may change it but must not
      // keep its address. Without an editor the answer is 0, whereas EditorBase's own handler
      // answers -1.
      KeyEvent key = keyEventOf(index, value, opt);
      return editor->onKeyDown(key);
    }
    case REQ_EDITOR_KEY_UP: {
      if (!editor) return 0;
      KeyEvent key = keyEventOf(index, value, opt);
      return editor->onKeyUp(key);
    }
    case REQ_EDITOR_KNOB_STYLE:
      return editor ? editor->setKnobStyle(static_cast<int32_t>(value)) : 0;
    // These three return the method's number as it is, not a 1 or 0, so a -1 from
    // getCurrentMidiProgram reaches the host as -1.
    case REQ_GET_MIDI_PROGRAM_NAME: return getMidiProgramName(index, ptr);
    case REQ_GET_CURRENT_MIDI_PROGRAM: return getCurrentMidiProgram(index, ptr);
    case REQ_GET_MIDI_PROGRAM_CATEGORY: return getMidiProgramCategory(index, ptr);
    case REQ_MIDI_PROGRAMS_CHANGED: return answer(midiProgramsChanged(index));
    case REQ_GET_MIDI_KEY_NAME: return answer(getMidiKeyName(index, ptr));
    case REQ_BEGIN_PROGRAM_CHANGE: return answer(beginProgramChange());
    case REQ_END_PROGRAM_CHANGE: return answer(endProgramChange());
    // Opening, closing, programs and the basic editor requests are handled there, and a code
    // unknown to both classes ends as 0.
    default: return EffectBase::dispatch(code, index, value, ptr, opt);
  }
}

EditorBase* EffectBaseEx::getEditor() { return editor; }
int32_t EffectBaseEx::receiveEvents(void*) { return 0; }
// One of the few defaults that agree: every index is reported as automatable, even one out of
// range, unless an override checks it.
bool EffectBaseEx::canAutomateParameter(int32_t) { return true; }
bool EffectBaseEx::setParameterFromText(int32_t, char*) { return false; }
float EffectBaseEx::getParameterForChannel(int32_t, int32_t) { return 0.0f; }
int32_t EffectBaseEx::getProgramCategoryCount() { return 1; }
bool EffectBaseEx::getProgramNameByIndex(int32_t, int32_t, char*) { return false; }
bool EffectBaseEx::copyProgram(int32_t) { return false; }
void EffectBaseEx::onInputConnection(int32_t, bool) {}
void EffectBaseEx::onOutputConnection(int32_t, bool) {}
bool EffectBaseEx::getInputInfo(int32_t, void*) { return false; }
bool EffectBaseEx::getOutputInfo(int32_t, void*) { return false; }
// Follows the flag that setInstrument writes, so the kind and the descriptor can't disagree: 2
// with the flag set, 0 without.
int32_t EffectBaseEx::getPluginKind() { return (descriptor.flags & FLAG_INSTRUMENT) ? 2 : 0; }
void EffectBaseEx::setExternalAsync(bool state) { setFlag(FLAG_EXTERNAL_ASYNC, state); }
void EffectBaseEx::setExternalBuffer(bool state) { setFlag(FLAG_EXTERNAL_BUFFER, state); }
int32_t EffectBaseEx::getExternalPosition() { return 0; }
int32_t EffectBaseEx::getExternalBuffer() { return 0; }
bool EffectBaseEx::offlineNotify(void*, int32_t, bool) { return false; }
bool EffectBaseEx::offlinePrepare(void*, int32_t) { return false; }
bool EffectBaseEx::offlineRun(void*, int32_t) { return false; }
int32_t EffectBaseEx::reservedHookA() { return 0; }
int32_t EffectBaseEx::reservedHookB() { return 0; }
void EffectBaseEx::setInstrument(bool state) { setFlag(FLAG_INSTRUMENT, state); }
void EffectBaseEx::setSilentWhenStopped(bool state) { setFlag(FLAG_SILENT_WHEN_STOPPED, state); }
bool EffectBaseEx::processVariableBlock(void*) { return false; }
bool EffectBaseEx::setSpeakerLayout(intptr_t, void*) { return false; }
// Writes both fields directly and does not go through setBlockSize or setSampleRate. An effect
// that overrides those two to rebuild its own data must override this one too.
void EffectBaseEx::setBlockAndRate(int32_t frames, float rate) {
  blockSize = frames;
  sampleRate = rate;
}
bool EffectBaseEx::setBypass(bool) { return false; }
// The text defaults from here to getProductText return false and leave the buffer untouched,
// unlike EffectBase's text getters, which write an empty string.
bool EffectBaseEx::getEffectName(char*) { return false; }
bool EffectBaseEx::getErrorText(char*) { return false; }
bool EffectBaseEx::getVendorText(char*) { return false; }
bool EffectBaseEx::getProductText(char*) { return false; }
int32_t EffectBaseEx::getVendorVersion() { return 0; }
intptr_t EffectBaseEx::handleVendorRequest(int32_t, intptr_t, void*, float) { return 0; }
int32_t EffectBaseEx::queryCapability(char*) { return 0; }
int32_t EffectBaseEx::getIcon() { return 0; }
bool EffectBaseEx::setViewPosition(int32_t, int32_t) { return false; }
int32_t EffectBaseEx::getTailSize() { return 0; }
int32_t EffectBaseEx::effectIdle() { return 0; }
bool EffectBaseEx::getParameterInfo(int32_t, void*) { return false; }
bool EffectBaseEx::needsKeyboard() { return false; }
int32_t EffectBaseEx::getInterfaceVersion() { return 2200; }
int32_t EffectBaseEx::getMidiProgramName(int32_t, void*) { return 0; }
// -1 rather than 0, since 0 could be taken for a program number.
int32_t EffectBaseEx::getCurrentMidiProgram(int32_t, void*) { return -1; }
int32_t EffectBaseEx::getMidiProgramCategory(int32_t, void*) { return 0; }
bool EffectBaseEx::midiProgramsChanged(int32_t) { return false; }
bool EffectBaseEx::getMidiKeyName(int32_t, void*) { return false; }
bool EffectBaseEx::beginProgramChange() { return false; }
bool EffectBaseEx::endProgramChange() { return false; }
