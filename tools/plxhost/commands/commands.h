// The commands of plxhost. Each takes the arguments after its name and
// answers the program's exit status; messages go to standard error.
#pragma once

#include "tools/plxhost/loader/plugin_library.h"

#include <memory>
#include <string>
#include <vector>

enum ExitStatus { exitSuccess = 0, exitFailure = 1, exitUsage = 2 };

struct Command {
  const char* name;
  const char* synopsis;  // one line for the command list
  const char* usage;     // the options, one per line
  int (*run)(const std::vector<std::string>& arguments);
};

int runInfo(const std::vector<std::string>& arguments);
int runRender(const std::vector<std::string>& arguments);
int runEditor(const std::vector<std::string>& arguments);

extern const Command infoCommand;
extern const Command renderCommand;
extern const Command editorCommand;

// The command's help on standard output, for --help and -h.
int showUsage(const Command& command);

// "plxhost render: message", and for a usage error a pointer to the help.
int failure(const Command& command, const std::string& message);
int usageFailure(const Command& command, const std::string& message);

// The plug-in named by --plugin, the environment or the build tree.
std::unique_ptr<PluginLibrary> loadPlugin(const std::string& requested, std::string& error);
