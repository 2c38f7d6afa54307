// The platform's own side of its creation counts: each piece notes what it
// makes. Never included by plug-in code.
#pragma once

namespace headless {
namespace counts {

void windowCreated();
void deviceContextCreated();
void gdiObjectCreated();

}  // namespace counts
}  // namespace headless
