/*
 * Turns the process's wide command line into UTF-8 words, after switching the console's output to
 * UTF-8, and falls back to argv when the split fails.
 */
#include "tools/plxhost/commands/program_arguments.h"

#include "tools/plxhost/loader/wide_text.h"

#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

std::vector<std::string> programArguments(int argc, char** argv) {
  SetConsoleOutputCP(CP_UTF8);
  int count = 0;
  wchar_t** words = CommandLineToArgvW(GetCommandLineW(), &count);
  if (!words) return std::vector<std::string>(argv, argv + argc);
  std::vector<std::string> arguments;
  for (int i = 0; i < count; ++i) arguments.push_back(narrowed(words[i]));
  LocalFree(words);
  return arguments;
}
