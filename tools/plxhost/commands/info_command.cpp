// plxhost info: what the plug-in tells a host about itself.
#include "tools/plxhost/commands/command_line.h"
#include "tools/plxhost/commands/commands.h"
#include "tools/plxhost/commands/printable_text.h"
#include "tools/plxhost/hosting/hosted_effect.h"

#include <cctype>
#include <cstdio>

// Loads a plug-in, creates one effect from it and prints what it reports about itself to standard
// output. The options are parsed first, then the library is loaded and the effect created; a
// failure at any of these steps ends the command before the report begins. The fixed numbers come
// from the effect's descriptor, while names, units and value texts are asked of the live effect
// and pass through printableText before they are printed.
const Command infoCommand = {
    "info", "print the effect's descriptor, parameters and programs",
    "  --plugin PATH   the plug-in library (else $TREMBIX_PLUGIN, else the one\n"
    "                  beside plxhost or in the directory above it)\n",
    runInfo};

namespace {
// "PlxP (0x506C7850)", the characters only where all four are printable.
std::string fourCharText(int32_t code) {
  // The bits are shifted as unsigned and the highest byte comes first: for 0x506C7850 the shifts
  // 24, 16, 8 and 0 give P, l, x and P.
  uint32_t bits = static_cast<uint32_t>(code);
  std::string text;
  for (int shift = 24; shift >= 0; shift -= 8) {
    char c = static_cast<char>((bits >> shift) & 0xFF);
    if (!std::isprint(static_cast<unsigned char>(c))) {
      // One unprintable byte discards the letters gathered so far, which leaves the hexadecimal
      // form alone.
      text.clear();
      break;
    }
    text += c;
  }
  char hex[16];
  std::snprintf(hex, sizeof hex, "0x%08X", bits);
  return text.empty() ? hex : text + " (" + hex + ")";
}

// A bit that names does not list still shows in the hexadecimal number, though it adds no word.
// With no listed bit set the number stands alone, as 0x0 does for zero flags.
std::string flagsText(int32_t flags) {
  static const struct {
    int32_t bit;
    const char* name;
  } names[] = {{FLAG_HAS_EDITOR, "editor"},
               {FLAG_HAS_CLIP, "clip"},
               {FLAG_HAS_METER, "meter"},
               {FLAG_MONO_CAPABLE, "mono capable"},
               {FLAG_OVERWRITE, "overwriting processing"},
               {FLAG_STATE_BLOCKS, "state blocks"},
               {FLAG_INSTRUMENT, "instrument"},
               {FLAG_SILENT_WHEN_STOPPED, "silent when stopped"},
               {FLAG_EXTERNAL_ASYNC, "external async"},
               {FLAG_EXTERNAL_BUFFER, "external buffer"}};
  char hex[16];
  std::snprintf(hex, sizeof hex, "0x%X", static_cast<uint32_t>(flags));
  std::string text = hex, list;
  for (const auto& n : names)
    if (flags & n.bit) list += (list.empty() ? "" : ", ") + std::string(n.name);
  return list.empty() ? text : text + " (" + list + ")";
}

void row(const char* label, const std::string& value) {
  std::printf("  %-18s %s\n", label, value.c_str());
}
}  // namespace

int runInfo(const std::vector<std::string>& arguments) {
  ParsedOptions options;
  std::string error;
  if (!parseOptions(arguments, {{"plugin", true, false}}, options, error))
    return usageFailure(infoCommand, error);
  if (options.helpAsked()) return showUsage(infoCommand);

  std::unique_ptr<PluginLibrary> library = loadPlugin(options.value("plugin"), error);
  if (!library) return failure(infoCommand, error);
  // Declared after library and so destroyed before it, since the effect comes from the library's
  // entry.
  std::unique_ptr<HostedEffect> effect = HostedEffect::create(library->entry(), error);
  if (!effect) return failure(infoCommand, error);
  const EffectDescriptor& d = *effect->descriptor();

  std::printf("Plug-in %s\n\nDescriptor\n", library->path().c_str());
  row("magic", fourCharText(d.magic));
  row("effect id", fourCharText(d.effectId));
  row("effect version", std::to_string(d.effectVersion));
  row("interface version", std::to_string(effect->dispatch(REQ_GET_INTERFACE_VERSION)));
  row("programs", std::to_string(d.programCount));
  row("parameters", std::to_string(d.parameterCount));
  row("inputs", std::to_string(d.inputCount));
  row("outputs", std::to_string(d.outputCount));
  row("flags", flagsText(d.flags));
  row("initial delay", std::to_string(d.initialDelay));
  char ratio[32];
  std::snprintf(ratio, sizeof ratio, "%g", static_cast<double>(d.ioRatio));
  row("io ratio", ratio);
  struct NamedText {
    const char* label;
    int32_t code;
  };
  for (NamedText t : {NamedText{"vendor", REQ_GET_VENDOR}, NamedText{"product", REQ_GET_PRODUCT},
                      NamedText{"effect name", REQ_GET_EFFECT_NAME}}) {
    // An empty answer drops the row instead of printing a bare label.
    std::string value = effect->text(t.code);
    if (!value.empty()) row(t.label, printableText(value));
  }

  std::printf("\nParameters of program %d \"%s\"\n",
              static_cast<int>(effect->program()),
              printableText(effect->text(REQ_GET_PROGRAM_NAME)).c_str());
  std::printf("  %-3s %-14s %-8s %-10s %s\n", "#", "name", "value", "text", "unit");
  for (int32_t i = 0; i < d.parameterCount; ++i) {
    char line[1600];
    // A row longer than 1599 characters is cut rather than overrunning line. The widths are
    // minimums, so a long name pushes the later columns to the right.
    std::snprintf(line, sizeof line, "  %-3d %-14s %-8.4f %-10s %s", static_cast<int>(i),
                  printableText(effect->parameterName(i)).c_str(),
                  static_cast<double>(effect->getParameter(i)),
                  printableText(effect->text(REQ_GET_PARAM_TEXT, i)).c_str(),
                  printableText(effect->text(REQ_GET_PARAM_UNIT, i)).c_str());
    std::string text = line;
    // An empty unit leaves padding at the end: a text of "3.0" is filled to ten characters and
    // followed by a space. Erasing from just after the last character that is not a space removes
    // it all.
    text.erase(text.find_last_not_of(' ') + 1);
    std::printf("%s\n", text.c_str());
  }

  std::printf("\nPrograms\n");
  for (int32_t i = 0; i < d.programCount; ++i)
    std::printf("  %-3d %s\n", static_cast<int>(i),
                printableText(effect->programNameAt(i)).c_str());
  return exitSuccess;
}
