// Everything the open editor shows of the parameters, as one line: lit
// shape buttons, each control's value, the fields' texts, the note menu's
// entry and whether it covers the Speed field. Two editors showing the same
// values give the same line, and a failure prints what differs.
#pragma once

#include "effect/modulator_effect.h"

#include <string>

std::string editorReadout(ModulatorEffect& effect);
