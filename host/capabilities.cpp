/*
 * Holds two read-only tables of capability texts, one for the host's side and one for the
 * plug-in's, in which a text is known by its position.
 */
#include "host/capabilities.h"

const char* const hostCapabilities[hostCapabilityCount] = {
    "sendPlxEvents",   "sendPlxMidiEvent", "sendPlxTimeInfo",   "receivePlxEvents",
    "receivePlxMidiEvent", "receivePlxTimeInfo", "reportConnectionChanges", "acceptIOChanges",
    "sizeWindow",      "asyncProcessing",  "offline",           "supplyIdle",
    "supportShell",    "openFileSelector", "editFile",          "closeFileSelector",
};

// A new text needs pluginCapabilityCount raised with it: too many entries fail to compile, too few
// leave null pointers at the end.
const char* const pluginCapabilities[pluginCapabilityCount] = {
    "sendPlxEvents", "sendPlxMidiEvent", "sendPlxTimeInfo", "receivePlxEvents",
    "receivePlxMidiEvent", "receivePlxTimeInfo", "offline", "plugAsChannelInsert",
    "plugAsSend", "mixDryWet", "noRealTime", "multipass", "metapass", "1in1out", "1in2out",
    "2in1out", "2in2out", "2in4out", "4in2out", "4in4out", "4in8out", "8in4out", "8in8out",
    "midiProgramNames", "conformsToWindowRules",
};
