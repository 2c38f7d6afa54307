// Character conversion of the headless stand-in.
#include "platform/win32.h"

#include <cstring>

// Widens each byte to the character of the same value, whatever code page or flags are asked for.
// A textLength of -1 counts the terminator too, so "ab" needs 3.
int MultiByteToWideChar(UINT, DWORD, LPCSTR text, int textLength, LPWSTR wide, int wideLength) {
  if (!text || textLength == 0 || textLength < -1 || wideLength < 0) return 0;
  size_t count = textLength == -1 ? std::strlen(text) + 1 : static_cast<size_t>(textLength);
  if (count > 0x7FFFFFFF) return 0;
  if (wideLength == 0) return static_cast<int>(count);
  // A short buffer is refused before anything is written.
  if (!wide || static_cast<size_t>(wideLength) < count) return 0;
  for (size_t i = 0; i < count; ++i) wide[i] = static_cast<WCHAR>(static_cast<unsigned char>(text[i]));
  return static_cast<int>(count);
}
