/*
 * Turns the user's program and parameter requests into calls on a hosted effect, then reads back
 * what became of them. Both lookups go through findByName, which tries names before indexes.
 * applySettings and showSettings each split an assignment at its first '=' and resolve the name in
 * the same way. showSettings sets nothing and skips an assignment it cannot resolve, so it tells
 * the outcome only when it runs after applySettings on the same settings.
 */
#include "tools/plxhost/hosting/effect_settings.h"

#include "tools/plxhost/commands/command_line.h"
#include "tools/plxhost/commands/printable_text.h"

#include <cctype>
#include <cfloat>

namespace {
// Text of nothing but white space comes back empty, because first then meets last. The casts are
// needed: isspace is undefined for a negative char.
std::string trimmed(const std::string& text) {
  size_t first = 0, last = text.size();
  while (first < last && std::isspace(static_cast<unsigned char>(text[first]))) ++first;
  while (last > first && std::isspace(static_cast<unsigned char>(text[last - 1]))) --last;
  return text.substr(first, last - first);
}

bool sameIgnoringCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

// Finds wanted among count names: exact, then ignoring case, then as an index.
template <typename NameOf>
bool findByName(const std::string& wanted, int32_t count, NameOf nameOf, const char* what,
                int32_t& index, std::string& error) {
  std::vector<std::string> names;
  for (int32_t i = 0; i < count; ++i) names.push_back(nameOf(i));
  // The exact pass runs over all names first. With names "mix" and "Mix", the wanted "Mix" gives
  // index 1, where a pass ignoring case would stop at 0. Among equal names the lowest index wins.
  for (int32_t i = 0; i < count; ++i)
    if (names[static_cast<size_t>(i)] == wanted) return index = i, true;
  for (int32_t i = 0; i < count; ++i)
    if (sameIgnoringCase(names[static_cast<size_t>(i)], wanted)) return index = i, true;
  int64_t number;
  // Reached only when no name matched, so a program actually named "2" comes before the program at
  // index 2. The range is checked in 64 bits, before the cast narrows the number.
  if (parseInteger(wanted, number)) {
    if (number >= 0 && number < count) return index = static_cast<int32_t>(number), true;
    error = std::string("no ") + what + " " + wanted + "; the effect has " + what + "s 0 to " +
            std::to_string(count - 1);
    return false;
  }
  error = std::string("no ") + what + " named '" + wanted + "'; the " + what + "s are:";
  for (size_t i = 0; i < names.size(); ++i)
    error += (i ? ", '" : " '") + printableText(names[i]) + "'";
  return false;
}
}  // namespace

bool findProgram(HostedEffect& effect, const std::string& wanted, int32_t& index,
                 std::string& error) {
  return findByName(trimmed(wanted), effect.descriptor()->programCount,
                    [&](int32_t i) { return effect.programNameAt(i); }, "program", index, error);
}

bool findParameter(HostedEffect& effect, const std::string& wanted, int32_t& index,
                   std::string& error) {
  return findByName(trimmed(wanted), effect.descriptor()->parameterCount,
                    [&](int32_t i) { return effect.parameterName(i); }, "parameter", index,
                    error);
}

// Stops at the first failure and leaves what was already set in place. The program goes first,
// since a program can bring its own parameter values, which would replace the ones assigned here.
bool applySettings(HostedEffect& effect, const EffectSettings& settings, std::string& error) {
  if (!settings.program.empty()) {
    int32_t program;
    if (!findProgram(effect, settings.program, program, error)) return false;
    effect.setProgram(program);
  }
  for (const EffectSettings::Assignment& assignment : settings.assignments) {
    // Only the first '=' splits: "Name=a=b" gives the name "Name" and the value "a=b". A parameter
    // whose own name holds '=' can still be reached by its index.
    size_t equals = assignment.text.find('=');
    if (equals == std::string::npos) {
      error = "'" + assignment.text + "' is not of the form Name=value";
      return false;
    }
    int32_t parameter;
    if (!findParameter(effect, assignment.text.substr(0, equals), parameter, error)) return false;
    std::string value = trimmed(assignment.text.substr(equals + 1));
    if (assignment.typed) {
      // The effect gets a writable copy that ends in a null, so nothing it does to the buffer
      // reaches value, which the error below quotes.
      std::vector<char> text(value.begin(), value.end());
      text.push_back('\0');
      if (!effect.dispatch(REQ_TEXT_TO_PARAM, parameter, 0, text.data())) {
        error = "the effect does not take the text '" + value + "' for " +
                printableText(effect.parameterName(parameter));
        return false;
      }
      continue;
    }
    double number;
    // The limit is the range of float, beyond which the cast below would be undefined. It is not
    // the normalised range: 1.5 is passed on to the effect.
    if (!parseNumber(value, number) || number > FLT_MAX || number < -FLT_MAX) {
      error = "'" + value + "' is not a number for " +
              printableText(effect.parameterName(parameter)) +
              " (normalised values run from 0 to 1)";
      return false;
    }
    effect.setParameter(parameter, static_cast<float>(number));
  }
  return true;
}

std::vector<ShownSetting> showSettings(HostedEffect& effect, const EffectSettings& settings) {
  std::vector<ShownSetting> shown;
  // seen[i] is the parameter behind shown[i], so the two vectors must grow together.
  std::vector<int32_t> seen;
  for (const EffectSettings::Assignment& assignment : settings.assignments) {
    const size_t equals = assignment.text.find('=');
    int32_t parameter;
    std::string ignored;
    if (equals == std::string::npos ||
        !findParameter(effect, assignment.text.substr(0, equals), parameter, ignored))
      continue;
    const std::string asked =
        std::string(assignment.typed ? "--text " : "--set ") + assignment.text;
    bool repeated = false;
    for (size_t i = 0; i < seen.size(); ++i)
      if (seen[i] == parameter) {
        // "Depth=0.2" followed by "depth=0.5" resolves to one index, so the entry's asked becomes
        // "--set Depth=0.2, --set depth=0.5" and its shown text stays as first read.
        shown[i].asked += ", " + asked;
        repeated = true;
      }
    if (repeated) continue;
    std::string text = printableText(effect.parameterName(parameter)) + " " +
                       printableText(trimmed(effect.text(REQ_GET_PARAM_TEXT, parameter)));
    const std::string unit = printableText(trimmed(effect.text(REQ_GET_PARAM_UNIT, parameter)));
    if (!unit.empty()) text += " " + unit;
    seen.push_back(parameter);
    shown.push_back({asked, text});
  }
  return shown;
}
