// The platform's own side of its creation counts: each piece notes what it
// makes. Never included by plug-in code.
#pragma once

namespace headless {

struct CreationCounts {
  long windows = 0;
  long deviceContexts = 0;  // window, memory and screen contexts
  long gdiObjects = 0;      // pens, brushes, fonts and bitmaps; stock objects not counted
};

namespace counts {

void windowCreated();
void deviceContextCreated();
void gdiObjectCreated();

// What was made since the platform was loaded.
const CreationCounts& totals();

}  // namespace counts
}  // namespace headless
