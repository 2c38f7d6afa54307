// The options of one command: "--name value", "--name=value" and bare flags.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

struct OptionRule {
  const char* name;  // without the leading "--"
  bool takesValue;
  bool repeatable;
};

class ParsedOptions {
 public:
  bool has(const std::string& name) const { return values.count(name) != 0; }
  // --help or -h was given where an option may stand; the rest is unread.
  bool helpAsked() const { return help; }
  // The value given last, or an empty text.
  std::string value(const std::string& name) const;
  // Every value given, in command-line order.
  std::vector<std::string> all(const std::string& name) const;
  // Every option with its value, in command-line order.
  const std::vector<std::pair<std::string, std::string>>& inOrder() const { return sequence; }

 private:
  friend bool parseOptions(const std::vector<std::string>&, const std::vector<OptionRule>&,
                           ParsedOptions&, std::string&);
  std::map<std::string, std::vector<std::string>> values;
  std::vector<std::pair<std::string, std::string>> sequence;
  bool help = false;
};

// Fails on anything it does not know: an unknown option, a missing or empty
// value, a value given to a flag, a repeated option that takes one value, or
// an argument that is not an option. A value taken from the next argument
// may not look like an option ("--output --quiet" is a forgotten value);
// "--output=--quiet" gives it on purpose.
bool parseOptions(const std::vector<std::string>& arguments, const std::vector<OptionRule>& rules,
                  ParsedOptions& options, std::string& error);

// Every option's numbers follow one rule: plain decimal ("120", "-0.5",
// "1e-3"; whole numbers without fraction or exponent), spaces around them
// allowed. Anything else in the text, hexadecimal, "inf" and "nan", and
// values that are not finite or do not fit, are refused.
bool parseNumber(const std::string& text, double& number);
bool parseInteger(const std::string& text, int64_t& number);
