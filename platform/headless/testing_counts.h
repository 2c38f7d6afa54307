// How many windows, device contexts and GDI objects the headless platform
// has made since it was loaded. Each only grows, so the difference across a
// piece of work is what that work created, even when it gave all of it back.
// Included through platform/headless/testing.h.
#pragma once

#include "platform/headless/creation_counts.h"

namespace headless {

CreationCounts creationCounts();

}  // namespace headless
