/*
 * Refuses at the first failed step, so no effect is created for a host without a version.
 */
#include "host/entry_point.h"

#include "host/effect_base.h"
#include "host/request_codes.h"

HINSTANCE moduleInstance = nullptr;

EffectDescriptor* createPluginInstance(HostCallback callback) {
  if (!callback) return nullptr;
  // No effect exists yet, hence the null descriptor.
  if (callback(nullptr, HOST_VERSION, 0, 0, nullptr, 0.0f) == 0) return nullptr;
  EffectBase* effect = createEffectInstance(callback);
  if (!effect) return nullptr;
  return effect->getDescriptor();
}
