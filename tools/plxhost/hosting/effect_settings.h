// What the user asks of an effect before it plays: a program by number or
// name, then parameter values by name, normalised ("Depth=0.5") or as the
// effect's own typed text ("Depth=50" through REQ_TEXT_TO_PARAM), in the
// order given.
#pragma once

#include "tools/plxhost/hosting/hosted_effect.h"

#include <string>
#include <vector>

struct EffectSettings {
  std::string program;  // empty: the effect's own current program
  struct Assignment {
    std::string text;  // "Name=value" as the user wrote it
    bool typed;        // value is text for the effect to read
  };
  std::vector<Assignment> assignments;
};

// Names match exactly, else ignoring case; a number names an index.
bool findProgram(HostedEffect& effect, const std::string& wanted, int32_t& index,
                 std::string& error);
bool findParameter(HostedEffect& effect, const std::string& wanted, int32_t& index,
                   std::string& error);

bool applySettings(HostedEffect& effect, const EffectSettings& settings, std::string& error);

// What the settings made of the parameters they named, as the effect shows
// them: "Sync Off", "Depth 50 %", one entry a parameter, in the order first
// named, with the values they have now (a later assignment, or one to Sync,
// changes how a parameter shows).
struct ShownSetting {
  std::string asked;  // "--text Sync=On", as given
  std::string shown;  // "Sync Off"
};
std::vector<ShownSetting> showSettings(HostedEffect& effect, const EffectSettings& settings);
