// The requests the effect makes of the host. Each answers its default when
// the host gave no callback.
#include "host/effect_base_ex.h"
#include "host/request_codes.h"

// --- EffectBase ---------------------------------------------------------------
int32_t EffectBase::getHostVersion() {
  // Callers never see 0: a missing callback and a host that answers 0 both give version 1.
  if (!hostCallback) return 1;
  intptr_t version = callHost(HOST_VERSION, 0, 0, nullptr, 0.0f);
  return version ? static_cast<int32_t>(version) : 1;
}
int32_t EffectBase::getHostCurrentId() {
  return static_cast<int32_t>(callHost(HOST_CURRENT_ID, 0, 0, nullptr, 0.0f));
}
// GuiEditorBase::idleWhileTracking sets inIdle around this call, so if the host answers by calling
// the editor's idle(), that inner call returns at once.
void EffectBase::hostIdle() { callHost(HOST_IDLE, 0, 0, nullptr, 0.0f); }
// The host's answer is inverted: 0 means connected. A host that answers 0 to requests it does not
// handle therefore leaves the pin counted as connected, the same result as having no callback.
bool EffectBase::queryInputConnected(int32_t index) {
  if (!hostCallback) return true;
  return callHost(HOST_PIN_CONNECTED, index, 0, nullptr, 0.0f) == 0;
}
bool EffectBase::queryOutputConnected(int32_t index) {
  if (!hostCallback) return true;
  // The value argument tells the two directions apart: 0 asks about an input pin, 1 about an
  // output pin. The index counts within that direction.
  return callHost(HOST_PIN_CONNECTED, index, 1, nullptr, 0.0f) == 0;
}

// --- EffectBaseEx -------------------------------------------------------------
namespace {
// Fills the float argument of the requests below that have no use for it.
constexpr float none = 0.0f;
}

// The filter travels as the value argument, while index stays 0.
int32_t EffectBaseEx::requestEvents(int32_t filter) {
  return static_cast<int32_t>(callHost(HOST_WANT_EVENTS, 0, filter, nullptr, none));
}
// The integer answer is taken as an address, so 0 becomes a null pointer. readTimeInfo accepts
// that null and gives zeroed facts, so its callers need no test of their own.
TimeInfo* EffectBaseEx::queryTimeInfo(int32_t mask) {
  return reinterpret_cast<TimeInfo*>(callHost(HOST_GET_TIME_INFO, 0, mask, nullptr, none));
}
int32_t EffectBaseEx::queryTempoAt(int32_t samplePosition) {
  return static_cast<int32_t>(callHost(HOST_TEMPO_AT, 0, samplePosition, nullptr, none));
}
int32_t EffectBaseEx::queryAutomatableCount() {
  return static_cast<int32_t>(callHost(HOST_AUTOMATABLE_COUNT, 0, 0, nullptr, none));
}
int32_t EffectBaseEx::queryParameterQuantization() {
  return static_cast<int32_t>(callHost(HOST_PARAM_QUANTIZATION, 0, 0, nullptr, none));
}
bool EffectBaseEx::notifyIoChanged() { return callHost(HOST_IO_CHANGED, 0, 0, nullptr, none) != 0; }
bool EffectBaseEx::requestIdleCalls() { return callHost(HOST_NEED_IDLE, 0, 0, nullptr, none) != 0; }
// Width goes in the index argument and height in the value: a 400 by 300 window sends index 400,
// value 300. Swapping them would turn the window on its side.
bool EffectBaseEx::requestWindowSize(int32_t width, int32_t height) {
  return callHost(HOST_SIZE_WINDOW, width, height, nullptr, none) != 0;
}
// The host's direct answer is dropped. What comes back is the sampleRate field, so a new rate is
// seen only if the field was set by the time callHost returns; otherwise the old rate is answered.
float EffectBaseEx::refreshSampleRate() {
  callHost(HOST_UPDATE_SAMPLE_RATE, 0, 0, nullptr, none);
  return sampleRate;
}
// Works as refreshSampleRate does: the answer is the blockSize field as it stands after the
// request, not the result of the call.
int32_t EffectBaseEx::refreshBlockSize() {
  callHost(HOST_UPDATE_BLOCK_SIZE, 0, 0, nullptr, none);
  return blockSize;
}
int32_t EffectBaseEx::queryInputLatency() {
  return static_cast<int32_t>(callHost(HOST_INPUT_LATENCY, 0, 0, nullptr, none));
}
int32_t EffectBaseEx::queryOutputLatency() {
  return static_cast<int32_t>(callHost(HOST_OUTPUT_LATENCY, 0, 0, nullptr, none));
}
// The argument is ignored and index 0 is sent whatever the caller passes; queryNextEffect does the
// same.
intptr_t EffectBaseEx::queryPreviousEffect(int32_t) {
  return callHost(HOST_PREVIOUS_EFFECT, 0, 0, nullptr, none);
}
intptr_t EffectBaseEx::queryNextEffect(int32_t) {
  return callHost(HOST_NEXT_EFFECT, 0, 0, nullptr, none);
}
int32_t EffectBaseEx::queryReplaceOrAccumulate() {
  return static_cast<int32_t>(callHost(HOST_REPLACE_OR_ACCUMULATE, 0, 0, nullptr, none));
}
int32_t EffectBaseEx::queryProcessLevel() {
  return static_cast<int32_t>(callHost(HOST_PROCESS_LEVEL, 0, 0, nullptr, none));
}
int32_t EffectBaseEx::queryAutomationState() {
  return static_cast<int32_t>(callHost(HOST_AUTOMATION_STATE, 0, 0, nullptr, none));
}
// The arguments change order on the way: c becomes the index and b the value. offlineStart(p, 2,
// 3) sends index 3, value 2 and pointer p.
bool EffectBaseEx::offlineStart(void* a, int32_t b, int32_t c) {
  return callHost(HOST_OFFLINE_START, c, b, a, none) != 0;
}
// The flag is sent as index 1 or 0, with b as the value, as in offlineStart.
bool EffectBaseEx::offlineRead(void* a, int32_t b, bool c) {
  return callHost(HOST_OFFLINE_READ, c ? 1 : 0, b, a, none) != 0;
}
bool EffectBaseEx::offlineWrite(void* a, int32_t b) {
  return callHost(HOST_OFFLINE_WRITE, 0, b, a, none) != 0;
}
bool EffectBaseEx::offlineCurrentPass() {
  return callHost(HOST_OFFLINE_PASS, 0, 0, nullptr, none) != 0;
}
bool EffectBaseEx::offlineCurrentMetaPass() {
  return callHost(HOST_OFFLINE_META_PASS, 0, 0, nullptr, none) != 0;
}
// The rate is passed in the float argument, so it reaches the host without rounding to an integer.
int32_t EffectBaseEx::setOutputSampleRate(float rate) {
  return static_cast<int32_t>(callHost(HOST_SET_OUTPUT_RATE, 0, 0, nullptr, rate));
}
bool EffectBaseEx::queryHostSpeakers(int32_t a, void* b) {
  return callHost(HOST_GET_SPEAKERS, 0, a, b, none) != 0;
}
// No length goes with the pointer, so the caller must bring a buffer large enough for the text the
// host writes.
bool EffectBaseEx::getHostVendorText(char* text) {
  return callHost(HOST_VENDOR_TEXT, 0, 0, text, none) != 0;
}
bool EffectBaseEx::getHostProductText(char* text) {
  return callHost(HOST_PRODUCT_TEXT, 0, 0, text, none) != 0;
}
int32_t EffectBaseEx::queryHostVendorVersion() {
  return static_cast<int32_t>(callHost(HOST_VENDOR_VERSION, 0, 0, nullptr, none));
}
// Passes all four arguments on unchanged and keeps the full width of the answer, so a pointer
// survives the trip where an int32_t would cut it on a 64-bit build.
intptr_t EffectBaseEx::hostVendorRequest(int32_t index, intptr_t value, void* ptr, float opt) {
  return callHost(HOST_VENDOR_SPECIFIC, index, value, ptr, opt);
}
bool EffectBaseEx::queryHostCapability(char* capability) {
  return callHost(HOST_QUERY_CAPABILITY, 0, 0, capability, none) != 0;
}
int32_t EffectBaseEx::queryHostLanguage() {
  return static_cast<int32_t>(callHost(HOST_LANGUAGE, 0, 0, nullptr, none));
}
intptr_t EffectBaseEx::openHostWindow(void* window) {
  return callHost(HOST_OPEN_WINDOW, 0, 0, window, none);
}
bool EffectBaseEx::closeHostWindow(void* window) {
  return callHost(HOST_CLOSE_WINDOW, 0, 0, window, none) != 0;
}
intptr_t EffectBaseEx::getHostDirectory() { return callHost(HOST_DIRECTORY, 0, 0, nullptr, none); }
bool EffectBaseEx::updateHostDisplay() {
  return callHost(HOST_UPDATE_DISPLAY, 0, 0, nullptr, none) != 0;
}
// Nothing here tracks open gestures: the caller must follow each beginEdit with an endEdit for the
// same index. GuiEditorBase forwards its controls' drags to this pair.
bool EffectBaseEx::beginEdit(int32_t index) {
  return callHost(HOST_BEGIN_EDIT, index, 0, nullptr, none) != 0;
}
bool EffectBaseEx::endEdit(int32_t index) {
  return callHost(HOST_END_EDIT, index, 0, nullptr, none) != 0;
}
// A null selector is refused before the host is asked, so false can mean either that or a host
// that answered 0.
bool EffectBaseEx::openFileSelector(void* selector) {
  if (!selector) return false;
  return callHost(HOST_OPEN_FILE_SELECTOR, 0, 0, selector, none) != 0;
}
