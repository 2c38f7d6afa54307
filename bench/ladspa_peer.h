// A peer for the processing benchmark: a tremolo shipped as a LADSPA plug-in,
// loaded from its library through the LADSPA interface alone. The plug-in is
// mono, so a stereo run uses one instance per channel.
#pragma once

#include <ladspa.h>

#include <string>

namespace bench {

class LadspaTremolo {
 public:
  // Loads the library and finds the plug-in by its label; loaded() says
  // whether that worked, error() why not.
  LadspaTremolo(const std::string& path, const std::string& label, unsigned long sampleRate);
  ~LadspaTremolo();
  LadspaTremolo(const LadspaTremolo&) = delete;
  LadspaTremolo& operator=(const LadspaTremolo&) = delete;

  bool loaded() const { return descriptor != nullptr && handles[0] && handles[1]; }
  const std::string& error() const { return message; }
  bool hasRunAdding() const { return descriptor && descriptor->run_adding; }

  // Sets a control input by its port name; false if there is no such port.
  bool setControl(const std::string& portName, float value);
  // Connects channel c's audio ports to the buffers.
  void connect(int channel, float* input, float* output);
  void run(unsigned long frames);
  void runAdding(unsigned long frames);

 private:
  void* library = nullptr;
  const LADSPA_Descriptor* descriptor = nullptr;
  LADSPA_Handle handles[2] = {nullptr, nullptr};
  // One value per port, for the control ports.
  LADSPA_Data controls[2][64] = {};
  std::string message;
};

}  // namespace bench
