// Creation counts of the headless platform. Touched only from the thread
// that runs the user interface, as the rest of the platform's state is.
#include "platform/headless/creation_counts.h"

namespace headless {
namespace counts {
namespace {
CreationCounts& made() {
  static CreationCounts counts;
  return counts;
}
}  // namespace

void windowCreated() { ++made().windows; }
void deviceContextCreated() { ++made().deviceContexts; }
void gdiObjectCreated() { ++made().gdiObjects; }

const CreationCounts& totals() { return made(); }
}  // namespace counts
}  // namespace headless
