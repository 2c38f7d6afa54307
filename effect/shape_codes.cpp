/*
 * Gives a shape code its display name; codes outside the first four read Triangle.
 */
#include "effect/shape_codes.h"

const char* shapeNameOf(int32_t shapeCode) {
  switch (shapeCode) {
    case SHAPE_SINE: return "Sine";
    case SHAPE_SQUARE: return "Square";
    case SHAPE_SAW_POS: return "Saw pos.";
    case SHAPE_SAW_NEG: return "Saw neg.";
    default: return "Triangle";
  }
}
