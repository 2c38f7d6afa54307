// plxhost, the project's command-line host: "plxhost COMMAND [options]".
#include "tools/plxhost/commands/commands.h"
#include "tools/plxhost/commands/printable_text.h"
#include "tools/plxhost/commands/program_arguments.h"
#include "tools/plxhost/files/interrupt_cleanup.h"
#include "tools/plxhost/files/output_file.h"
#include "tools/plxhost/hosting/hosted_effect.h"

#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

namespace {
// A new command is one more entry here and one more file.
const Command* const commands[] = {&infoCommand, &renderCommand, &editorCommand};

void printHelp(std::FILE* out) {
  std::fprintf(out, "usage: plxhost COMMAND [options]\n\ncommands:\n");
  for (const Command* c : commands) std::fprintf(out, "  %-8s %s\n", c->name, c->synopsis);
  std::fprintf(out, "  %-8s %s\n", "help", "this text, or 'help COMMAND' for a command's options");
  std::fprintf(out, "  %-8s %s\n", "--version",
               "plxhost's version and the plug-in's (--plugin PATH as for info)");
  std::fprintf(out, "\n'plxhost render' with no options writes %s\n",
               "trembix2-demo.wav and trembix2-demo-gain.png here.");
  std::fprintf(out, "%s\n", "Numbers in every option are plain decimal (120, -0.5, 1e-3), "
               "spaces around them allowed.");
}

const Command* findCommand(const char* name) {
  for (const Command* c : commands)
    if (std::strcmp(c->name, name) == 0) return c;
  return nullptr;
}

// The host's version, then the plug-in's as its descriptor and texts give it.
int printVersion(const std::vector<std::string>& argv) {
  std::printf("plxhost %s\n", TREMBIX_VERSION);
  std::string requested;
  if (argv.size() == 4 && argv[2] == "--plugin" && !argv[3].empty()) {
    requested = argv[3];
  } else if (argv.size() != 2) {
    std::fprintf(stderr, "plxhost: --version takes only --plugin PATH\n");
    return exitUsage;
  }
  std::string error;
  std::unique_ptr<PluginLibrary> library = loadPlugin(requested, error);
  std::unique_ptr<HostedEffect> effect;
  if (library) effect = HostedEffect::create(library->entry(), error);
  if (!effect) {
    std::fprintf(stderr, "plxhost: no plug-in version: %s\n", error.c_str());
    return exitFailure;
  }
  // Named as the effect names itself, else by its identifier.
  std::string name = effect->text(REQ_GET_EFFECT_NAME);
  if (name.empty()) name = effect->text(REQ_GET_PRODUCT);
  if (name.empty()) {
    const uint32_t id = static_cast<uint32_t>(effect->descriptor()->effectId);
    for (int shift = 24; shift >= 0; shift -= 8) {
      const char c = static_cast<char>((id >> shift) & 0xFF);
      name += std::isprint(static_cast<unsigned char>(c)) ? c : '?';
    }
  }
  const std::string vendor = effect->text(REQ_GET_VENDOR);
  std::printf("plug-in %s: %s%s%s, version %d, interface version %d\n", library->path().c_str(),
              printableText(name).c_str(), vendor.empty() ? "" : " by ",
              printableText(vendor).c_str(),
              static_cast<int>(effect->descriptor()->effectVersion),
              static_cast<int>(effect->dispatch(REQ_GET_INTERFACE_VERSION)));
  return exitSuccess;
}

int run(int argc, char** argv) {
  const std::vector<std::string> words = programArguments(argc, argv);
  if (words.size() < 2) {
    printHelp(stderr);
    return exitUsage;
  }
  const char* name = words[1].c_str();
  if (std::strcmp(name, "--version") == 0) return printVersion(words);
  if (std::strcmp(name, "help") == 0 || std::strcmp(name, "--help") == 0 ||
      std::strcmp(name, "-h") == 0) {
    if (words.size() > 2) {
      const Command* c = findCommand(words[2].c_str());
      if (!c) {
        std::fprintf(stderr, "plxhost: no command '%s'\n", words[2].c_str());
        return exitUsage;
      }
      return showUsage(*c);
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
  return command->run(std::vector<std::string>(words.begin() + 2, words.end()));
}

// What a command printed is part of its work: a full disk or a closed
// standard output fails it, as a file it could not write would.
int withStandardOutputWritten(int status) {
  errno = 0;
  if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return status;
  // The C runtime of Windows may have said why only to the write that
  // failed first, inside printf.
  const int cause = errno;
  std::fprintf(stderr, "plxhost: cannot write standard output%s%s\n", cause ? ": " : "",
               cause == EBADF ? "it is closed"
               : cause != 0   ? std::strerror(cause)
                              : "");
  return status == exitSuccess ? exitFailure : status;
}
}  // namespace

int main(int argc, char** argv) {
  holdClosedStandardStreams();
  installInterruptCleanup();
  return withStandardOutputWritten(run(argc, argv));
}
