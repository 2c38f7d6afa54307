// The base of this plug-in's effect: answers the host's requests 25 to 68,
// hands every other code to EffectBase, and wraps the rest of the requests
// the effect can make of the host.
#pragma once

#include "host/effect_base.h"
#include "host/key_event.h"
#include "host/time_info.h"

// An effect derives from this class and overrides the operations it supports. The methods that
// dispatch calls carry the host's questions to the effect, and their defaults are harmless
// answers. process stays pure virtual from EffectBase, so this class can't be created by itself.
class EffectBaseEx : public EffectBase {
 public:
  // Both counts go unchanged to EffectBase, which copies them into the descriptor.
  EffectBaseEx(HostCallback callback, int32_t programCount, int32_t parameterCount);
  // closeAndDestroy deletes through an EffectBase pointer, and the virtual destructor lets the
  // derived parts go first. The editor is deleted last, by EffectBase.
  ~EffectBaseEx() override;

  // Being virtual, it also receives the REQ_CLOSE that closeAndDestroy sends, and passes it down
  // to EffectBase. An override should hand on the codes it doesn't treat, or the defaults of both
  // classes are lost.
  intptr_t dispatch(int32_t code, int32_t index, intptr_t value, void* ptr, float opt) override;

  virtual EditorBase* getEditor();
  virtual int32_t requestEvents(int32_t filter);
  virtual TimeInfo* queryTimeInfo(int32_t mask);
  virtual int32_t queryTempoAt(int32_t samplePosition);
  // The returned number is the host's answer as it stands, 0 by default.
  virtual int32_t receiveEvents(void* events);
  virtual int32_t queryAutomatableCount();
  virtual int32_t queryParameterQuantization();
  virtual bool canAutomateParameter(int32_t index);
  // Returning true tells the host that the text was taken, so a text that can't be read should
  // give false.
  virtual bool setParameterFromText(int32_t index, char* text);
  virtual float getParameterForChannel(int32_t channel, int32_t index);
  virtual int32_t getProgramCategoryCount();
  // category comes first here, though the request carries it in value and the program in index.
  virtual bool getProgramNameByIndex(int32_t category, int32_t index, char* text);
  virtual bool copyProgram(int32_t destination);
  virtual bool notifyIoChanged();
  virtual bool requestIdleCalls();
  virtual bool requestWindowSize(int32_t width, int32_t height);
  virtual float refreshSampleRate();
  virtual int32_t refreshBlockSize();
  virtual int32_t queryInputLatency();
  virtual int32_t queryOutputLatency();
  virtual intptr_t queryPreviousEffect(int32_t pin);
  virtual intptr_t queryNextEffect(int32_t pin);
  virtual void onInputConnection(int32_t index, bool connected);
  virtual void onOutputConnection(int32_t index, bool connected);
  virtual bool getInputInfo(int32_t index, void* info);
  virtual bool getOutputInfo(int32_t index, void* info);
  // Derived from the instrument flag, so calling setInstrument is normally enough and no override
  // is needed.
  virtual int32_t getPluginKind();
  virtual int32_t queryReplaceOrAccumulate();
  virtual int32_t queryProcessLevel();
  virtual int32_t queryAutomationState();
  virtual void setExternalAsync(bool state);
  virtual void setExternalBuffer(bool state);
  virtual int32_t getExternalPosition();
  virtual int32_t getExternalBuffer();
  virtual bool offlineRead(void* a, int32_t b, bool c);
  virtual bool offlineWrite(void* a, int32_t b);
  virtual bool offlineStart(void* a, int32_t b, int32_t c);
  virtual bool offlineCurrentPass();
  virtual bool offlineCurrentMetaPass();
  // start is true when the request's index isn't 0.
  virtual bool offlineNotify(void* a, int32_t b, bool start);
  virtual bool offlinePrepare(void* a, int32_t b);
  virtual bool offlineRun(void* a, int32_t b);
  virtual int32_t reservedHookA();
  virtual int32_t reservedHookB();
  virtual int32_t setOutputSampleRate(float rate);
  virtual bool queryHostSpeakers(int32_t a, void* b);
  virtual bool getHostVendorText(char* text);
  virtual bool getHostProductText(char* text);
  virtual int32_t queryHostVendorVersion();
  virtual intptr_t hostVendorRequest(int32_t index, intptr_t value, void* ptr, float opt);
  virtual bool queryHostCapability(char* capability);
  virtual void setInstrument(bool state);
  virtual void setSilentWhenStopped(bool state);
  virtual int32_t queryHostLanguage();
  virtual intptr_t openHostWindow(void* window);
  virtual bool closeHostWindow(void* window);
  virtual intptr_t getHostDirectory();
  virtual bool updateHostDisplay();
  virtual bool processVariableBlock(void* block);
  // input arrives as an integer wide enough for a pointer, output as a plain pointer.
  virtual bool setSpeakerLayout(intptr_t input, void* output);
  // Replaces two separate calls. The default only stores the values, so work done in setSampleRate
  // or setBlockSize has to be repeated or called from an override.
  virtual void setBlockAndRate(int32_t frames, float rate);
  virtual bool setBypass(bool state);
  virtual bool getEffectName(char* text);
  virtual bool getErrorText(char* text);
  virtual bool getVendorText(char* text);
  virtual bool getProductText(char* text);
  virtual int32_t getVendorVersion();
  // Gets the request's arguments untouched and must return 0 for those it doesn't recognise, as
  // the default does.
  virtual intptr_t handleVendorRequest(int32_t index, intptr_t value, void* ptr, float opt);
  virtual int32_t queryCapability(char* capability);
  virtual int32_t getIcon();
  virtual bool setViewPosition(int32_t x, int32_t y);
  virtual int32_t getTailSize();
  virtual int32_t effectIdle();
  virtual bool getParameterInfo(int32_t index, void* info);
  // True reaches the host as 0 and false as 1, so override it by its own meaning and leave the
  // turning to dispatch.
  virtual bool needsKeyboard();
  virtual int32_t getInterfaceVersion();
  virtual int32_t getMidiProgramName(int32_t channel, void* record);
  virtual int32_t getCurrentMidiProgram(int32_t channel, void* record);
  virtual int32_t getMidiProgramCategory(int32_t channel, void* record);
  virtual bool midiProgramsChanged(int32_t channel);
  virtual bool getMidiKeyName(int32_t channel, void* record);
  // Answered as 1 or 0 like its counterpart endProgramChange. Both decline by default, and neither
  // keeps any state here.
  virtual bool beginProgramChange();
  virtual bool endProgramChange();
  virtual bool beginEdit(int32_t index);
  virtual bool endEdit(int32_t index);
  virtual bool openFileSelector(void* selector);
};
