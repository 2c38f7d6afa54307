// The system's own text for a Windows error code, for messages.
#pragma once

#include <string>

// "The system cannot find the file specified", without the line break the
// system adds; "error N" for a code it has no text for. A text with a place
// for a name ("%1") gets subject there, or "the file" without one.
std::string windowsErrorText(unsigned long code, const std::string& subject = std::string());
// The text of GetLastError().
std::string lastWindowsError(const std::string& subject = std::string());
