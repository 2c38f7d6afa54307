/*
 * Gives the commands their shared ways to print help, report a failure and load the plug-in. The
 * printing functions also return the matching exit status, so a command can end with "return
 * failure(...)" and keep message and status together.
 */
#include "tools/plxhost/commands/commands.h"

#include <cstdio>

int showUsage(const Command& command) {
  std::printf("usage: plxhost %s [options]\n%s.\n\noptions:\n%s", command.name, command.synopsis,
              command.usage);
  return exitSuccess;
}

int failure(const Command& command, const std::string& message) {
  std::fprintf(stderr, "plxhost %s: %s\n", command.name, message.c_str());
  return exitFailure;
}

int usageFailure(const Command& command, const std::string& message) {
  std::fprintf(stderr, "plxhost %s: %s\nTry 'plxhost help %s'.\n", command.name, message.c_str(),
               command.name);
  return exitUsage;
}

std::unique_ptr<PluginLibrary> loadPlugin(const std::string& requested, std::string& error) {
  std::string path = locatePlugin(requested, error);
  if (path.empty()) return nullptr;
  return PluginLibrary::open(path, error);
}
