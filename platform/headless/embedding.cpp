// The one embedder of the process, if any.
#include "platform/headless/embedding.h"

#include "platform/headless/window_table.h"

namespace headless {
namespace {
Embedder* current = nullptr;
}

void setEmbedder(Embedder* e) {
  current = e;
  if (e) moveHandlesAbove32Bits();
}

Embedder* embedder() { return current; }

}  // namespace headless
