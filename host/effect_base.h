// The base of every effect: owns the descriptor the host holds, answers the
// host's requests 0 to 24 with one virtual operation each, and wraps the
// basic requests the effect makes of the host.
#pragma once

#include "host/effect_descriptor.h"

#include <atomic>
#include <cstdint>

class EditorBase;

class EffectBase {
 public:
  EffectBase(HostCallback callback, int32_t programCount, int32_t parameterCount);
  virtual ~EffectBase();

  virtual void setParameter(int32_t index, float value);
  virtual float getParameter(int32_t index);
  virtual void setParameterAndNotify(int32_t index, float value);
  virtual void process(float** inputs, float** outputs, int32_t sampleFrames) = 0;
  virtual void processOverwrite(float** inputs, float** outputs, int32_t sampleFrames);
  virtual intptr_t dispatch(int32_t code, int32_t index, intptr_t value, void* ptr, float opt);
  virtual void open();
  virtual void close();
  virtual int32_t getProgram();
  virtual void setProgram(int32_t program);
  virtual void setProgramName(char* name);
  virtual void getProgramName(char* text);
  virtual void getParameterUnit(int32_t index, char* text);
  virtual void getParameterText(int32_t index, char* text);
  virtual void getParameterName(int32_t index, char* text);
  virtual float getMeterLevel();
  virtual int32_t getStateBlock(void** data, bool singleProgram);
  virtual int32_t setStateBlock(void* data, int32_t byteSize, bool singleProgram);
  virtual void setSampleRate(float rate);
  virtual void setBlockSize(int32_t frames);
  virtual void suspend();
  virtual void resume();
  virtual void setEffectId(int32_t id);
  virtual void setInputCount(int32_t count);
  virtual void setOutputCount(int32_t count);
  virtual void setHasMeter(bool state);
  virtual void setHasClip(bool state);
  virtual void setMonoCapable(bool state);
  virtual void setOverwriteCapable(bool state);
  virtual void setUsesStateBlocks(bool state);
  virtual void setRealtimeQuality(int32_t quality);
  virtual void setOfflineQuality(int32_t quality);
  virtual void setInitialDelay(int32_t samples);
  virtual float getSampleRate();
  virtual int32_t getBlockSize();
  virtual int32_t getHostVersion();
  virtual int32_t getHostCurrentId();
  virtual void hostIdle();
  virtual bool queryInputConnected(int32_t index);
  virtual bool queryOutputConnected(int32_t index);
  virtual void decibelsToText(float gain, char* text);
  virtual void hertzToText(float samples, char* text);
  virtual void millisecondsToText(float samples, char* text);
  virtual void floatToText(float value, char* text);
  virtual void integerToText(int32_t value, char* text);

  EffectDescriptor* getDescriptor() { return &descriptor; }
  EditorBase* getEditorPointer() const { return editor; }
  // Called by an editor's base as it attaches itself (null detaches).
  void attachEditor(EditorBase* newEditor);
  // The editor's objects belong to one thread: the one that opened it last,
  // or before any open the one that made this effect. Hosts also set
  // parameters from their audio thread, which must then leave the editor
  // alone.
  void takeEditorThread();
  bool onEditorThread() const;

  // REQ_CLOSE as the entry function carries it out: the request, then the
  // object destroyed. While the editor runs a user's gesture the
  // destruction waits for its end (see EditorBase::beginGesture) and the
  // host, which takes the effect for gone, is called no more.
  void closeFromHost();
  void closeAndDestroy();

 protected:
  // Sends one request to the host; the answer of a missing callback is 0.
  intptr_t callHost(int32_t code, int32_t index, intptr_t value, void* ptr, float opt);
  void setFlag(int32_t bit, bool state);

  float sampleRate;
  EditorBase* editor;
  HostCallback hostCallback;
  int32_t programCount;
  int32_t parameterCount;
  // Shared with the audio thread, which reads it once per block.
  std::atomic<int32_t> currentProgram;
  // Read by whichever thread sets a parameter.
  std::atomic<uint32_t> editorThread;
  int32_t blockSize;
  EffectDescriptor descriptor;
};
