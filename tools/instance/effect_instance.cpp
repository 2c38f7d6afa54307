/*
 * Checks the editor size an effect reports, and ends an effect's life with one REQ_CLOSE: close
 * forgets the descriptor afterwards, so a second call or the destructor sends nothing.
 */
#include "tools/instance/effect_instance.h"

namespace {
// Larger than any editor a screen could show.
constexpr int sizeLimit = 8192;
}  // namespace

bool editorSizeOf(intptr_t answer, const EditorRect* rect, int& width, int& height,
                  std::string& error) {
  if (!answer || !rect) {
    error = "the effect answers no size for its editor";
    return false;
  }
  width = rect->right - rect->left;
  height = rect->bottom - rect->top;
  // A side of 8192 still passes; on refusal width and height already hold the rejected size.
  if (width < 1 || height < 1 || width > sizeLimit || height > sizeLimit) {
    error = "the effect asks for an editor of " + std::to_string(width) + " x " +
            std::to_string(height) + " pixels";
    return false;
  }
  return true;
}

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
  // Ends the text even if the effect filled the whole buffer without a terminator.
  buffer[textBufferSize - 1] = '\0';
  return buffer;
}
