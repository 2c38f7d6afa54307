// A long, deterministic host session: parameter changes from the host,
// program switches, tempo changes, transport jumps with and without the
// transport-changed flag, varied block sizes and both processing entries.
// Rendering it through two builds of the plug-in must give the same bits.
#pragma once

#include "host/effect_descriptor.h"
#include "tools/instance/effect_instance.h"

#include <vector>

// The host callback the session's effect must be created with.
intptr_t scriptedSessionHost(EffectDescriptor* effect, int32_t code, int32_t index,
                             intptr_t value, void* ptr, float opt);

// Renders the session through an effect made with scriptedSessionHost and
// answers every output sample, left and right interleaved by block.
std::vector<float> renderScriptedSession(EffectInstance& effect);
