/*
 * Keeps the parameter values and programs, answers the host's questions about them and builds the
 * state the sample loop starts from. Values sit in relaxed atomics, one per parameter and program,
 * so threads share them without a lock. A change goes through setParameter into the current
 * program, then to the editor: directly on the editor's thread, otherwise as a mark the editor
 * collects later. Changing the program sends the values down the same path.
 */
#include "effect/modulator_effect.h"

#include "effect/note_divisions.h"
#include "effect/parameter_texts.h"
#include "host/editor_base.h"
#include "host/entry_point.h"
#include "host/four_char_code.h"

#include <cstdio>
#include <cstring>
#include <new>

namespace {

void writeText(char* text, const char* value) {
  if (text) std::strcpy(text, value);
}

}  // namespace

// Null when memory for the object runs out, instead of an exception thrown into the caller.
EffectBase* createEffectInstance(HostCallback callback) {
  return new (std::nothrow) ModulatorEffect(callback);
}

ModulatorEffect::ModulatorEffect(HostCallback callback)
    : EffectBaseEx(callback, modulatorProgramCount, modulatorParameterCount), editorMarks{} {
  for (int32_t program = 0; program < modulatorProgramCount; ++program) {
    for (const ParameterInfo& parameter : parameterTable)
      valuesOf(parameter.index)[program].store(parameter.factoryValues[program], std::memory_order_relaxed);
    programNames[program].store(factoryProgramNames[program]);
  }

  // The gains and table of values all 0 (no gain, the first shape) until
  // the first block takes its own.
  const float noValues[modulatorParameterCount] = {};
  takeGainsAndTable(noValues);
  // Points into the oscillator, so later increments reach the sample loop without setting this
  // again.
  block.lanes = &oscillator.laneOffsets();
  // Has to follow takeGainsAndTable: resume ends in keepRightTable, which gives the right channel
  // the table chosen there.
  ModulatorEffect::resume();

  // runBlock needs both inputs and both outputs, and returns without writing sound if one is null.
  setInputCount(2);
  setOutputCount(2);
  setEffectId(fourCharCode("Tre2"));
  setMonoCapable(true);
  setOverwriteCapable(true);

  // The editor's base attaches it to this effect, which owns it from now on.
  createModulatorEditor(this);
}

ModulatorEffect::~ModulatorEffect() {
  // Closed while this effect is whole: what the editor still commits (a
  // field being typed into) reaches these parameters, not the base's.
  if (editor) editor->close();
}

// The parameter's row of values, to be indexed by program, or null for an index that is no
// parameter.
std::atomic<float>* ModulatorEffect::valuesOf(int32_t index) {
  return parameterInfo(index) ? programValues[storagePlaces[index]] : nullptr;
}

float ModulatorEffect::currentValue(int32_t index) {
  std::atomic<float>* values = valuesOf(index);
  if (!values) return 0.0f;
  return values[currentProgram.load(std::memory_order_relaxed)].load(std::memory_order_relaxed);
}

void ModulatorEffect::storeCurrent(int32_t index, float value) {
  if (std::atomic<float>* values = valuesOf(index))
    values[currentProgram.load(std::memory_order_relaxed)].store(value, std::memory_order_relaxed);
}

// The value is stored before the mark is released, and takeEditorMark acquires the mark, so an
// editor that finds it set reads this value or a newer one.
void ModulatorEffect::setParameter(int32_t index, float value) {
  storeCurrent(index, value);
  if (!editor) return;
  if (onEditorThread())
    editor->parameterChanged(index, value);
  else if (parameterInfo(index))  // an index that stored nothing has nothing to show
    editorMarks[index].store(true, std::memory_order_release);
}

// The plain load spares an atomic exchange when nothing changed. The mark is cleared before the
// editor reads the value, so a change arriving in between sets it again and is not lost.
bool ModulatorEffect::takeEditorMark(int32_t index) {
  if (!parameterInfo(index) || !editorMarks[index].load(std::memory_order_relaxed)) return false;
  return editorMarks[index].exchange(false, std::memory_order_acquire);
}

void ModulatorEffect::clearEditorMarks() {
  for (std::atomic<bool>& mark : editorMarks) mark.store(false, std::memory_order_relaxed);
}

float ModulatorEffect::getParameter(int32_t index) { return currentValue(index); }

void ModulatorEffect::setProgram(int32_t program) {
  if (program < 0 || program >= programCount) return;
  // Comes before the loop, because currentValue and setParameter both look up the current program.
  currentProgram.store(program, std::memory_order_relaxed);
  // The stores change nothing; through them the editor hears of every value.
  for (int32_t index : programChangeOrder) setParameter(index, currentValue(index));
}

void ModulatorEffect::setProgramName(char* name) {
  programNames[currentProgram.load(std::memory_order_relaxed)].store(name);
}

void ModulatorEffect::getProgramName(char* text) {
  if (text) programNames[currentProgram.load(std::memory_order_relaxed)].load(text);
}

// The answer says whether the program exists, even with no buffer to fill. A program still called
// "Init" gets its number counted from one: index 2 reads "Init 3".
bool ModulatorEffect::getProgramNameByIndex(int32_t, int32_t index, char* text) {
  if (index < 0 || index >= programCount) return false;
  if (!text) return true;
  // One reading of the name, which another thread may be renaming.
  char name[ProgramName::limit + 1];
  programNames[index].load(name);
  if (std::strcmp(name, "Init") == 0)
    std::sprintf(text, "%s %d", name, static_cast<int>(index + 1));
  else
    std::strcpy(text, name);
  return true;
}

void ModulatorEffect::getParameterName(int32_t index, char* text) {
  writeText(text, parameterNameOf(index));
}

void ModulatorEffect::getParameterUnit(int32_t index, char* text) {
  writeText(text, parameterUnitOf(index, isSwitchOn(currentValue(PARAM_SYNC))));
}

void ModulatorEffect::getParameterText(int32_t index, char* text) {
  if (!text) return;
  formatParameterText(index, currentValue(index), isSwitchOn(currentValue(PARAM_SYNC)), text);
}

// True means the index is a parameter, not that its value changed: a shape, which
// typedParameterValue refuses, keeps its value.
bool ModulatorEffect::setParameterFromText(int32_t index, char* text) {
  if (index < 0 || index >= parameterCount) return false;
  if (!text) return true;
  float value = 0.0f;
  if (typedParameterValue(index, text, &value)) storeCurrent(index, value);
  return true;
}

bool ModulatorEffect::getVendorText(char* text) {
  writeText(text, "Norvalent");
  return true;
}

intptr_t ModulatorEffect::handleVendorRequest(int32_t index, intptr_t value, void*, float opt) {
  if (editor && index == fourCharCode("nvHo") && value == fourCharCode("Whee"))
    return editor->onWheel(opt) ? 1 : 0;
  return 0;
}

void ModulatorEffect::suspend() {}

// The reset puts both phases at 0, so the lead must be 0 too before keepRightTable picks the
// table. It also makes keepsFreeRunAt answer false, so the next block sets up its increment even
// with unchanged values.
void ModulatorEffect::resume() {
  oscillator.reset();
  block.rightLead = 0;
  keepRightTable();
}
