// How many windows, device contexts and GDI objects the headless platform
// has made since it was loaded. Each only grows, so the difference across a
// piece of work is what that work created, even when it gave all of it back.
// Included through platform/headless/testing.h.
#pragma once

namespace headless {

struct CreationCounts {
  long windows = 0;
  long deviceContexts = 0;  // window, memory and screen contexts
  long gdiObjects = 0;      // pens, brushes, fonts and bitmaps; stock objects not counted
};

CreationCounts creationCounts();

}  // namespace headless
