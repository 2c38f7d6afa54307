/*
 * Runs one mono LADSPA plug-in as two instances, one per channel, behind a single object. The
 * constructor loads the library, picks a descriptor by label and ties the control ports to storage
 * inside the object; a failure leaves a message and returns early. Callers check loaded(), set the
 * controls, connect both channels' audio ports, and only then run.
 */
#include "bench/ladspa_peer.h"

#include <dlfcn.h>

namespace bench {

LadspaTremolo::LadspaTremolo(const std::string& path, const std::string& label,
                             unsigned long sampleRate) {
  library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    const char* e = dlerror();
    message = e ? e : "cannot load " + path;
    return;
  }
  auto find = reinterpret_cast<LADSPA_Descriptor_Function>(dlsym(library, "ladspa_descriptor"));
  if (!find) {
    message = path + " exports no ladspa_descriptor";
    return;
  }
  // A LADSPA library answers null past its last plug-in, which ends the loop.
  for (unsigned long i = 0; const LADSPA_Descriptor* d = find(i); ++i)
    if (d->Label && label == d->Label) descriptor = d;
  if (!descriptor) {
    message = "no plug-in labelled " + label + " in " + path;
    return;
  }
  // controls has 64 slots per channel, indexed by port number, so 64 ports fit and 65 do not.
  // Clearing descriptor makes loaded() false.
  if (descriptor->PortCount > 64) {
    message = "too many ports";
    descriptor = nullptr;
    return;
  }
  for (int c = 0; c < 2; ++c) {
    handles[c] = descriptor->instantiate(descriptor, sampleRate);
    if (!handles[c]) {
      message = "instantiate failed";
      return;
    }
    for (unsigned long p = 0; p < descriptor->PortCount; ++p) {
      LADSPA_PortDescriptor kind = descriptor->PortDescriptors[p];
      if (LADSPA_IS_PORT_CONTROL(kind)) descriptor->connect_port(handles[c], p, &controls[c][p]);
    }
    if (descriptor->activate) descriptor->activate(handles[c]);
    if (descriptor->run_adding && descriptor->set_run_adding_gain)
      descriptor->set_run_adding_gain(handles[c], 1.0f);
  }
}

LadspaTremolo::~LadspaTremolo() {
  // Instances go before dlclose because their cleanup code lives in the library. A null handle
  // marks a channel that was never instantiated.
  if (descriptor)
    for (LADSPA_Handle h : handles)
      if (h) {
        if (descriptor->deactivate) descriptor->deactivate(h);
        descriptor->cleanup(h);
      }
  if (library) dlclose(library);
}

bool LadspaTremolo::setControl(const std::string& portName, float value) {
  if (!descriptor) return false;
  for (unsigned long p = 0; p < descriptor->PortCount; ++p) {
    if (portName != descriptor->PortNames[p] ||
        !LADSPA_IS_PORT_CONTROL(descriptor->PortDescriptors[p]))
      continue;
    // The ports already point at these slots, so the next run reads the new value without
    // reconnecting.
    controls[0][p] = value;
    controls[1][p] = value;
    return true;
  }
  return false;
}

void LadspaTremolo::connect(int channel, float* input, float* output) {
  for (unsigned long p = 0; p < descriptor->PortCount; ++p) {
    LADSPA_PortDescriptor kind = descriptor->PortDescriptors[p];
    if (!LADSPA_IS_PORT_AUDIO(kind)) continue;
    descriptor->connect_port(handles[channel], p, LADSPA_IS_PORT_INPUT(kind) ? input : output);
  }
}

void LadspaTremolo::run(unsigned long frames) {
  descriptor->run(handles[0], frames);
  descriptor->run(handles[1], frames);
}

void LadspaTremolo::runAdding(unsigned long frames) {
  descriptor->run_adding(handles[0], frames);
  descriptor->run_adding(handles[1], frames);
}

}  // namespace bench
