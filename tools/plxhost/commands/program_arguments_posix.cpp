#include "tools/plxhost/commands/program_arguments.h"

std::vector<std::string> programArguments(int argc, char** argv) {
  return std::vector<std::string>(argv, argv + argc);
}
