// The creation counts as the test interface reads them.
#include "platform/headless/testing_counts.h"

namespace headless {

CreationCounts creationCounts() { return counts::totals(); }

}  // namespace headless
