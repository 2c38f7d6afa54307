// Creating an effect for a host: the work of the library's exported entry.
#pragma once

#include "host/effect_descriptor.h"
#include "platform/win32.h"

class EffectBase;

// The module instance handle, stored by the library-load hook.
extern HINSTANCE moduleInstance;

// Asks the host for its version (0 means no effect), creates one effect and
// answers its descriptor, or null.
EffectDescriptor* createPluginInstance(HostCallback callback);

// Supplied by the concrete effect: a new instance, or null without storage.
EffectBase* createEffectInstance(HostCallback callback);
