/*
 * Turns a command's arguments into named values checked against its rules, and single texts into
 * numbers. parseOptions walks the arguments once from left to right and stops at the first error
 * or request for help. It files each option twice: under its name, where ParsedOptions looks it
 * up, and in a sequence that keeps the order across names. The number parsers set their result
 * only on success, so a caller's earlier value survives a refused text.
 */
#include "tools/plxhost/command_line.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>

std::string ParsedOptions::value(const std::string& name) const {
  auto it = values.find(name);
  return it == values.end() || it->second.empty() ? std::string() : it->second.back();
}

std::vector<std::string> ParsedOptions::all(const std::string& name) const {
  auto it = values.find(name);
  return it == values.end() ? std::vector<std::string>() : it->second;
}

bool parseOptions(const std::vector<std::string>& arguments, const std::vector<OptionRule>& rules,
                  ParsedOptions& options, std::string& error) {
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument == "--help" || argument == "-h") {
      options.help = true;
      return true;
    }
    // The length test refuses a bare "--", which has no name after the dashes.
    if (argument.size() < 3 || argument.compare(0, 2, "--") != 0) {
      error = "unexpected argument '" + argument + "'";
      return false;
    }
    std::string name = argument.substr(2);
    std::string value;
    bool inlineValue = false;
    // The first equals sign splits, so "--set=Depth=0.5" is the option "set" with the value
    // "Depth=0.5".
    size_t equals = name.find('=');
    if (equals != std::string::npos) {
      value = name.substr(equals + 1);
      name.erase(equals);
      inlineValue = true;
    }
    const OptionRule* rule = nullptr;
    for (const OptionRule& s : rules)
      if (name == s.name) rule = &s;
    if (!rule) {
      error = "unknown option '--" + name + "'";
      return false;
    }
    if (!rule->takesValue && inlineValue) {
      error = "option '--" + name + "' takes no value";
      return false;
    }
    if (rule->takesValue && !inlineValue) {
      if (i + 1 >= arguments.size()) {
        error = "option '--" + name + "' needs a value";
        return false;
      }
      value = arguments[++i];
      // A value such as "-0.5" or a bare "--" passes; two dashes with more text after them do not.
      if (value.size() > 2 && value.compare(0, 2, "--") == 0) {
        error = "option '--" + name + "' needs a value, and '" + value +
                "' is an option; to mean a value of that text, write --" + name + "=" + value;
        return false;
      }
    }
    if (rule->takesValue && value.empty()) {
      error = "option '--" + name + "' needs a value, not an empty text";
      return false;
    }
    // Creates the entry for a first use. A flag stores an empty text, so a second use of it is
    // noticed as well.
    std::vector<std::string>& given = options.values[name];
    if (!given.empty() && !rule->repeatable) {
      error = "option '--" + name + "' given twice";
      return false;
    }
    given.push_back(value);
    options.sequence.emplace_back(name, value);
  }
  return true;
}

bool parseNumber(const std::string& text, double& number) {
  if (text.empty() || std::isspace(static_cast<unsigned char>(text[0]))) return false;
  // strtod sets errno on a range error but does not clear it on success, so an older ERANGE would
  // refuse a good number.
  errno = 0;
  char* end = nullptr;
  double parsed = std::strtod(text.c_str(), &end);
  // The end pointer must reach the end of the text, which refuses "12abc".
  if (end != text.c_str() + text.size() || errno == ERANGE || !std::isfinite(parsed)) return false;
  number = parsed;
  return true;
}

bool parseInteger(const std::string& text, int64_t& number) {
  if (text.empty() || std::isspace(static_cast<unsigned char>(text[0]))) return false;
  errno = 0;
  char* end = nullptr;
  long long parsed = std::strtoll(text.c_str(), &end, 10);
  if (end != text.c_str() + text.size() || errno == ERANGE) return false;
  number = parsed;
  return true;
}
