#include "tools/instance/effect_instance.h"

void EffectInstance::adopt(EffectDescriptor* descriptor) {
  close();
  effect = descriptor;
}

intptr_t EffectInstance::close() {
  if (!effect) return 0;
  const intptr_t answer = dispatch(REQ_CLOSE);
  effect = nullptr;
  return answer;
}

std::string EffectInstance::text(int32_t code, int32_t index, intptr_t value) {
  char buffer[textBufferSize] = {};
  dispatch(code, index, value, buffer);
  buffer[textBufferSize - 1] = '\0';
  return buffer;
}
