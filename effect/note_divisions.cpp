/*
 * Constant names and lengths in quarter-note beats for tempo-synced speeds, in the order
 * noteIndexOf counts.
 */
#include "effect/note_divisions.h"

// A triplet lasts 2/3 of its straight note, a dotted one 3/2: 1/4 gives 0.667 and 1.5.
const NoteDivision noteDivisions[noteDivisionCount] = {
    {"1/1", 4.0f},
    {"1/2", 2.0f},
    {"1/4", 1.0f},
    {"1/8", 0.5f},
    {"1/16", 0.25f},
    {"1/32", 0.125f},
    {"1/1 T", static_cast<float>(8.0 / 3.0)},
    {"1/2 T", static_cast<float>(4.0 / 3.0)},
    {"1/4 T", static_cast<float>(2.0 / 3.0)},
    {"1/8 T", static_cast<float>(1.0 / 3.0)},
    {"1/16 T", static_cast<float>(1.0 / 6.0)},
    {"1/32 T", static_cast<float>(1.0 / 12.0)},
    {"1/1 D", 6.0f},
    {"1/2 D", 3.0f},
    {"1/4 D", 1.5f},
    {"1/8 D", 0.75f},
    {"1/16 D", 0.375f},
    {"1/32 D", 0.1875f},
};
