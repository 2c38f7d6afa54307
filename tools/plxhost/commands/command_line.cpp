/*
 * Reads a command's arguments into options by name and in order, and texts into numbers under one
 * strict spelling. parseOptions looks up each argument in the command's rules and fills the map
 * and the sequence of ParsedOptions together, leaving what it stored before an error in place.
 * Both number parsers first pass the text through plainDecimal, which trims and checks it, and
 * only then convert, so the C functions see nothing but accepted spellings. A refused text leaves
 * the caller's number as it was.
 */
#include "tools/plxhost/commands/command_line.h"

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
    if (argument.size() < 3 || argument.compare(0, 2, "--") != 0) {
      error = "unexpected argument '" + argument + "'";
      return false;
    }
    std::string name = argument.substr(2);
    std::string value;
    bool inlineValue = false;
    size_t equals = name.find('=');
    // Only the first equals sign counts: "--text=Depth=40" is the option "text" with the value
    // "Depth=40", and later ones belong to the value.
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
      // Stepping the index here consumes the next argument, so the loop does not read the value
      // again as an option.
      value = arguments[++i];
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
    // A flag is stored with an empty text. The entry itself is what has() looks for, and it also
    // shows a second use.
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

namespace {
// The text between any spaces around it, and whether it is a plain decimal
// number: a sign, digits with a fraction, an exponent; whole numbers only
// the sign and digits. strtod alone would take hexadecimal, "inf" and
// "nan", and strtoll leading spaces but not trailing ones.
bool plainDecimal(const std::string& text, bool whole, std::string& number) {
  size_t first = 0, last = text.size();
  while (first < last && std::isspace(static_cast<unsigned char>(text[first]))) ++first;
  while (last > first && std::isspace(static_cast<unsigned char>(text[last - 1]))) --last;
  number = text.substr(first, last - first);
  size_t i = 0;
  // Moves past a run of digits and answers how many there were, so each caller can tell an empty
  // run from a number.
  auto digits = [&] {
    const size_t from = i;
    while (i < number.size() && std::isdigit(static_cast<unsigned char>(number[i]))) ++i;
    return i - from;
  };
  if (i < number.size() && (number[i] == '+' || number[i] == '-')) ++i;
  size_t mantissa = digits();
  if (!whole && i < number.size() && number[i] == '.') {
    ++i;
    // Digits on both sides of the point are counted together, so ".5" and "5." pass, while "." and
    // a lone sign have none and fail below.
    mantissa += digits();
  }
  if (mantissa == 0) return false;
  if (!whole && i < number.size() && (number[i] == 'e' || number[i] == 'E')) {
    ++i;
    if (i < number.size() && (number[i] == '+' || number[i] == '-')) ++i;
    // An exponent needs digits of its own: "1e" and "1e+" are refused.
    if (digits() == 0) return false;
  }
  // Anything left over refuses the text. In "0x10" the digits stop after the 0, with i at 1 of 4;
  // as a whole number, "1.5" stops at its point.
  return i == number.size();
}
}  // namespace

bool parseNumber(const std::string& text, double& number) {
  std::string plain;
  if (!plainDecimal(text, false, plain)) return false;
  errno = 0;
  // No end pointer is needed, since plainDecimal has accepted the text to its last character. What
  // remains to be checked is the range: "1e999" is well spelled but does not fit.
  const double parsed = std::strtod(plain.c_str(), nullptr);
  if (errno == ERANGE || !std::isfinite(parsed)) return false;
  number = parsed;
  return true;
}

bool parseInteger(const std::string& text, int64_t& number) {
  std::string plain;
  // Passing true stops at a fraction or exponent, so "1e3" is refused here although parseNumber
  // takes it.
  if (!plainDecimal(text, true, plain)) return false;
  errno = 0;
  const long long parsed = std::strtoll(plain.c_str(), nullptr, 10);
  if (errno == ERANGE) return false;
  number = parsed;
  return true;
}
