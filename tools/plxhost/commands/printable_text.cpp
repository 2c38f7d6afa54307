/*
 * Builds the shown text byte by byte, escaping control characters and copying the other bytes
 * unchanged.
 */
#include "tools/plxhost/commands/printable_text.h"

#include <cstdio>

std::string printableText(const std::string& text) {
  std::string shown;
  shown.reserve(text.size());
  auto escape = [&](unsigned char byte) {
    char hex[5];
    std::snprintf(hex, sizeof hex, "\\x%02X", byte);
    shown += hex;
  };
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned char byte = static_cast<unsigned char>(text[i]);
    // Zero past the end, so a final 0xC2 is copied as it is.
    const unsigned char next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
    if (byte < 0x20 || byte == 0x7F) {
      escape(byte);
    } else if (byte == 0xC2 && next >= 0x80 && next <= 0x9F) {
      escape(byte);
      escape(next);
      // The pair's second byte is already shown.
      ++i;
    } else {
      shown += text[i];
    }
  }
  return shown;
}
