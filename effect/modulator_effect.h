// The plug-in's effect: an amplitude modulator with eight parameters and
// eight programs, free-running or locked to the host's tempo.
#pragma once

#include "host/effect_base_ex.h"
#include "effect/modulation_kernel.h"
#include "effect/oscillator_state.h"
#include "effect/parameters.h"
#include "effect/precomputed_gains.h"
#include "effect/program_name.h"
#include "effect/wave_tables.h"

#include <atomic>
#include <utility>

class ModulatorEffect;

// Creates the effect's editor, which attaches itself to the effect. The
// editor's side defines it, so the effect needs nothing of the editor.
EditorBase* createModulatorEditor(ModulatorEffect* effect);

class ModulatorEffect : public EffectBaseEx {
 public:
  explicit ModulatorEffect(HostCallback callback);
  ~ModulatorEffect() override;

  void setParameter(int32_t index, float value) override;
  float getParameter(int32_t index) override;
  void process(float** inputs, float** outputs, int32_t sampleFrames) override;
  void processOverwrite(float** inputs, float** outputs, int32_t sampleFrames) override;
  void setProgram(int32_t program) override;
  void setProgramName(char* name) override;
  void getProgramName(char* text) override;
  void getParameterUnit(int32_t index, char* text) override;
  void getParameterText(int32_t index, char* text) override;
  void getParameterName(int32_t index, char* text) override;
  void suspend() override;
  void resume() override;

  bool setParameterFromText(int32_t index, char* text) override;
  bool getProgramNameByIndex(int32_t category, int32_t index, char* text) override;
  bool getVendorText(char* text) override;
  intptr_t handleVendorRequest(int32_t index, intptr_t value, void* ptr, float opt) override;

  // The longest program name kept, in characters.
  static constexpr int programNameLimit = ProgramName::limit;

  // Whether a parameter was set on a thread other than the editor's since
  // the editor last asked; the asking clears the mark. What the editor is
  // to show is the parameter's value as it is when it asks.
  bool takeEditorMark(int32_t index);
  // The editor, opening, reads every value anew.
  void clearEditorMarks();

 private:
  std::atomic<float>* valuesOf(int32_t index);
  // The values of a program, by parameter index, each read from its place
  // in the storage order, known when this is compiled.
  void readProgram(int32_t program, float* values) const {
    readProgram(program, values, std::make_integer_sequence<int32_t, modulatorParameterCount>());
  }
  template <int32_t... index>
  void readProgram(int32_t program, float* values, std::integer_sequence<int32_t, index...>) const {
    ((values[index] = programValues[storagePlaces[index]][program].load(std::memory_order_relaxed)), ...);
  }
  float currentValue(int32_t index);
  void storeCurrent(int32_t index, float value);
  void beginBlock();
  // Out of line: GCC 12's vectoriser, given two roundings from double to
  // float and back side by side, drops both, so the gains are kept as
  // floats here and widened only where the block is handed over.
  [[gnu::noinline]] void setUpBlock(const float* values, bool valuesKept);
  // Makes the gains and picks the shape's table from the values, and keeps
  // the values they were made of. Answers whether the table is another
  // shape's than the last block's.
  bool takeGainsAndTable(const float* values);
  void keepRightTable();
  template <bool accumulate>
  void runBlock(float** inputs, float** outputs, int32_t sampleFrames);

  // Program values, one array per parameter indexed by program number, in
  // the places the parameter table gives. They are shared with the audio
  // thread, which reads them once per block.
  std::atomic<float> programValues[modulatorParameterCount][modulatorProgramCount];

  // Written only by processing and by resume.
  OscillatorState oscillator;
  // What the sample loop is handed. Between blocks it keeps what the last
  // block's values gave: the shape's table, the right phase's lead and its
  // table; and beside it the two gains, in the 32 bits they are made to.
  ModulationBlock block{};
  float dryGain = 0.0f;
  float wetGain = 0.0f;
  // The values the gains and the table were made of, by parameter index: a
  // block with the same values (bit for bit, so that a negative zero or a
  // value that is not a number gives what it always gave) keeps them.
  float gainAndTableValues[modulatorParameterCount] = {};
  // The last frame's table reads of the left and right channel.
  float leftGain = 0.0f;
  float rightGain = 0.0f;
  // Added to the first frame's inputs; its sign flips after every frame.
  float antiDenormalOffset = 1.0e-7f;
  const float* rightTableSource = nullptr;  // what rightTable, below, was made of
  int32_t rightTableLead = 0;

  ProgramName programNames[modulatorProgramCount];

  // By parameter index: set by a change on a thread other than the
  // editor's, which must leave the editor alone, and taken by the editor's
  // idle on its own thread. A value set before the mark is seen with it.
  std::atomic<bool> editorMarks[modulatorParameterCount];
  static_assert(std::atomic<bool>::is_always_lock_free && std::atomic<float>::is_always_lock_free,
                "the audio thread must not wait for a lock");

  // The sample loop's tables, made from the state above, last in the
  // object so that the state a block reads stays on a few cache lines. The
  // right channel's table: the shape's rotated by the right phase's lead,
  // made again only when the shape or the lead changes.
  WaveTable rightTable{};
  PrecomputedGains precomputedGains;  // of both tables, for blocks whose gains stay
};
