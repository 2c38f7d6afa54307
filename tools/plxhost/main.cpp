// plxhost, the project's command-line host: "plxhost COMMAND [options]".
#include "tools/plxhost/commands.h"

#include <cstdio>
#include <cstring>

namespace {
// A new command is one more entry here and one more file.
const Command* const commands[] = {&infoCommand, &renderCommand, &editorCommand};

void printHelp(std::FILE* out) {
  std::fprintf(out, "usage: plxhost COMMAND [options]\n\ncommands:\n");
  for (const Command* c : commands) std::fprintf(out, "  %-8s %s\n", c->name, c->synopsis);
  std::fprintf(out, "  %-8s %s\n", "help", "this text, or 'help COMMAND' for a command's options");
  std::fprintf(out, "\n'plxhost render' with no options writes %s\n",
               "trembix2-demo.wav and trembix2-demo-gain.png here.");
}

const Command* findCommand(const char* name) {
  for (const Command* c : commands)
    if (std::strcmp(c->name, name) == 0) return c;
  return nullptr;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    printHelp(stderr);
    return exitUsage;
  }
  const char* name = argv[1];
  if (std::strcmp(name, "help") == 0 || std::strcmp(name, "--help") == 0 ||
      std::strcmp(name, "-h") == 0) {
    if (argc > 2) {
      const Command* c = findCommand(argv[2]);
      if (!c) {
        std::fprintf(stderr, "plxhost: no command '%s'\n", argv[2]);
        return exitUsage;
      }
      std::printf("usage: plxhost %s [options]\n%s.\n\noptions:\n%s", c->name, c->synopsis,
                  c->usage);
      return exitSuccess;
    }
    printHelp(stdout);
    return exitSuccess;
  }
  const Command* command = findCommand(name);
  if (!command) {
    std::fprintf(stderr, "plxhost: no command '%s'\n", name);
    printHelp(stderr);
    return exitUsage;
  }
  return command->run(std::vector<std::string>(argv + 2, argv + argc));
}
