// Creation counts of the headless platform. Touched only from the thread
// that runs the user interface, as the rest of the platform's state is.
#include "platform/headless/creation_counts.h"

#include "platform/headless/testing_counts.h"

namespace headless {
namespace {
CreationCounts& totals() {
  static CreationCounts counts;
  return counts;
}
}  // namespace

namespace counts {
void windowCreated() { ++totals().windows; }
void deviceContextCreated() { ++totals().deviceContexts; }
void gdiObjectCreated() { ++totals().gdiObjects; }
}  // namespace counts

CreationCounts creationCounts() { return totals(); }

}  // namespace headless
