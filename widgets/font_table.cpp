/*
 * Holds the fixed fonts and looks them up; an id of -1 or 8 yields Arial 12.
 */
#include "widgets/font_table.h"

const FontTableEntry fontTable[fontTableSize] = {
    {"Arial", 12}, {"Arial", 18}, {"Arial", 14}, {"Arial", 12},
    {"Arial", 11}, {"Arial", 10}, {"Arial", 9},  {"Symbol", 13},
};

const FontTableEntry& fontTableEntry(int32_t id) {
  return fontTable[(id < 0 || id >= fontTableSize) ? 0 : id];
}
