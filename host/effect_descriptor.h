// The record through which the host drives an effect, and the host's callback.
// The layout is the host interface's, byte for byte, for 32-bit and for
// 64-bit pointers (the native build shares the 64-bit one): integers stay
// 32 bits, the entries, the reserved words and the object pointers take the
// pointer's size.
#pragma once

#include <cstddef>
#include <cstdint>

// Named ahead of its definition because the function types below take a pointer to it, and the
// record in turn has members of those types.
struct EffectDescriptor;

// Integers that carry a pointer on the 32-bit interface (the value argument
// and every answer) are pointer-sized, so the native build can carry them too.
typedef intptr_t (*HostCallback)(EffectDescriptor* effect, int32_t code, int32_t index,
                                 intptr_t value, void* ptr, float opt);
// The same shape as HostCallback but in the opposite direction: here the host calls and the effect
// answers.
typedef intptr_t (*DispatchFunction)(EffectDescriptor* effect, int32_t code, int32_t index,
                                     intptr_t value, void* ptr, float opt);
// Serves both processFn and processOverwriteFn, so the two entries can't be told apart by type and
// must not be swapped when assigned.
typedef void (*ProcessFunction)(EffectDescriptor* effect, float** inputs, float** outputs,
                                int32_t sampleFrames);
typedef void (*SetParameterFunction)(EffectDescriptor* effect, int32_t index, float value);
typedef float (*GetParameterFunction)(EffectDescriptor* effect, int32_t index);

// EffectBase holds this record by value and gives the host its address, so it must stay where it
// is for as long as the effect lives. Members may not be moved, resized or inserted, since the
// host finds them by offset.
struct EffectDescriptor {
  int32_t magic;
  // With 64-bit pointers the compiler leaves four bytes unused after magic, which puts this entry
  // at 8. With 32-bit pointers it follows directly at 4.
  DispatchFunction dispatchFn;
  ProcessFunction processFn;
  SetParameterFunction setParameterFn;
  GetParameterFunction getParameterFn;
  // The constructor copies this and the next count from its own arguments. EffectBase checks
  // program numbers against its own copy, so changing only the record doesn't widen the accepted
  // range.
  int32_t programCount;
  int32_t parameterCount;
  int32_t inputCount;
  int32_t outputCount;
  // Changed bit by bit through EffectBase::setFlag. On 64 bits it ends at 60, and four unused
  // bytes bring reserved1 to 64.
  int32_t flags;
  intptr_t reserved1;
  intptr_t reserved2;
  // Zero from the constructor's clearing until setInitialDelay is called, as are the two quality
  // numbers until their setters run.
  int32_t initialDelay;
  int32_t realtimeQuality;
  int32_t offlineQuality;
  float ioRatio;
  // The way back from the record to the C++ object, set to the EffectBase pointer.
  void* effectObject;
  intptr_t hostData;
  int32_t effectId;
  int32_t effectVersion;
  // Comes after the older-looking fields rather than beside processFn, and its place is as fixed
  // as theirs.
  ProcessFunction processOverwriteFn;
  // Fills the record to its agreed size and stays zero. A new member would have to take its bytes
  // from here to keep the total.
  char futureSpace[60];
};

#if INTPTR_MAX == INT32_MAX
// With 4-byte pointers each member before futureSpace is four bytes wide, so the 21 of them follow
// without gaps and end at 84.
static_assert(offsetof(EffectDescriptor, magic) == 0, "descriptor layout");
static_assert(offsetof(EffectDescriptor, dispatchFn) == 4, "descriptor layout");
static_assert(offsetof(EffectDescriptor, processFn) == 8, "descriptor layout");
static_assert(offsetof(EffectDescriptor, setParameterFn) == 12, "descriptor layout");
static_assert(offsetof(EffectDescriptor, getParameterFn) == 16, "descriptor layout");
static_assert(offsetof(EffectDescriptor, programCount) == 20, "descriptor layout");
static_assert(offsetof(EffectDescriptor, parameterCount) == 24, "descriptor layout");
static_assert(offsetof(EffectDescriptor, inputCount) == 28, "descriptor layout");
static_assert(offsetof(EffectDescriptor, outputCount) == 32, "descriptor layout");
static_assert(offsetof(EffectDescriptor, flags) == 36, "descriptor layout");
static_assert(offsetof(EffectDescriptor, reserved1) == 40, "descriptor layout");
static_assert(offsetof(EffectDescriptor, reserved2) == 44, "descriptor layout");
static_assert(offsetof(EffectDescriptor, initialDelay) == 48, "descriptor layout");
static_assert(offsetof(EffectDescriptor, realtimeQuality) == 52, "descriptor layout");
static_assert(offsetof(EffectDescriptor, offlineQuality) == 56, "descriptor layout");
static_assert(offsetof(EffectDescriptor, ioRatio) == 60, "descriptor layout");
static_assert(offsetof(EffectDescriptor, effectObject) == 64, "descriptor layout");
static_assert(offsetof(EffectDescriptor, hostData) == 68, "descriptor layout");
static_assert(offsetof(EffectDescriptor, effectId) == 72, "descriptor layout");
static_assert(offsetof(EffectDescriptor, effectVersion) == 76, "descriptor layout");
static_assert(offsetof(EffectDescriptor, processOverwriteFn) == 80, "descriptor layout");
static_assert(offsetof(EffectDescriptor, futureSpace) == 84, "descriptor layout");
// 84 bytes of members and 60 of futureSpace.
static_assert(sizeof(EffectDescriptor) == 144, "descriptor layout");
#elif INTPTR_MAX == INT64_MAX
// Here pointers need offsets divisible by 8, which opens gaps after magic and after flags. The
// asserts stop the build if a packing option or an edit shifts a member.
static_assert(offsetof(EffectDescriptor, magic) == 0, "descriptor layout");
static_assert(offsetof(EffectDescriptor, dispatchFn) == 8, "descriptor layout");
static_assert(offsetof(EffectDescriptor, processFn) == 16, "descriptor layout");
static_assert(offsetof(EffectDescriptor, setParameterFn) == 24, "descriptor layout");
static_assert(offsetof(EffectDescriptor, getParameterFn) == 32, "descriptor layout");
static_assert(offsetof(EffectDescriptor, programCount) == 40, "descriptor layout");
static_assert(offsetof(EffectDescriptor, parameterCount) == 44, "descriptor layout");
static_assert(offsetof(EffectDescriptor, inputCount) == 48, "descriptor layout");
static_assert(offsetof(EffectDescriptor, outputCount) == 52, "descriptor layout");
static_assert(offsetof(EffectDescriptor, flags) == 56, "descriptor layout");
static_assert(offsetof(EffectDescriptor, reserved1) == 64, "descriptor layout");
static_assert(offsetof(EffectDescriptor, reserved2) == 72, "descriptor layout");
static_assert(offsetof(EffectDescriptor, initialDelay) == 80, "descriptor layout");
static_assert(offsetof(EffectDescriptor, realtimeQuality) == 84, "descriptor layout");
static_assert(offsetof(EffectDescriptor, offlineQuality) == 88, "descriptor layout");
static_assert(offsetof(EffectDescriptor, ioRatio) == 92, "descriptor layout");
static_assert(offsetof(EffectDescriptor, effectObject) == 96, "descriptor layout");
static_assert(offsetof(EffectDescriptor, hostData) == 104, "descriptor layout");
static_assert(offsetof(EffectDescriptor, effectId) == 112, "descriptor layout");
static_assert(offsetof(EffectDescriptor, effectVersion) == 116, "descriptor layout");
static_assert(offsetof(EffectDescriptor, processOverwriteFn) == 120, "descriptor layout");
static_assert(offsetof(EffectDescriptor, futureSpace) == 128, "descriptor layout");
// futureSpace ends at 188, and the size is rounded up to 192, a multiple of the pointer's
// alignment.
static_assert(sizeof(EffectDescriptor) == 192, "descriptor layout");
#else
#error "the descriptor's layout is known for 32-bit and 64-bit pointers only"
#endif

// Bits of EffectDescriptor::flags.
enum : int32_t {
  // Follows the editor pointer: attachEditor sets it for an editor and clears it for null.
  FLAG_HAS_EDITOR = 0x001,
  FLAG_HAS_CLIP = 0x002,
  FLAG_HAS_METER = 0x004,
  FLAG_MONO_CAPABLE = 0x008,
  // An effect that sets this should override processOverwrite, whose default leaves the outputs as
  // they were.
  FLAG_OVERWRITE = 0x010,
  FLAG_STATE_BLOCKS = 0x020,
  // Also read back by EffectBaseEx::getPluginKind. The values 0x040 and 0x080 have no name here,
  // so the numbering is not continuous.
  FLAG_INSTRUMENT = 0x100,
  FLAG_SILENT_WHEN_STOPPED = 0x200,
  FLAG_EXTERNAL_ASYNC = 0x400,
  FLAG_EXTERNAL_BUFFER = 0x800,
};
