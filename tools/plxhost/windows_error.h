// The system's own text for a Windows error code, for messages.
#pragma once

#include <string>

// "The system cannot find the file specified", without the line break the
// system adds; "error N" for a code it has no text for.
std::string windowsErrorText(unsigned long code);
// The text of GetLastError().
std::string lastWindowsError();
