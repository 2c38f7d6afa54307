// The picture of the gain an effect applied: one panel per channel, time in
// seconds along the bottom, the song's beats and bars marked.
#pragma once

#include "tools/plxhost/files/output_file.h"
#include "tools/plxhost/hosting/hosted_effect.h"
#include "tools/plxhost/plot/gain_probe.h"

#include <string>

// The plot's width in columns of data, one per pixel; the trace is made with
// as many columns.
constexpr int gainPlotColumns = 1080;

struct GainPlotText {
  std::string title;
  std::string subtitle;
};

// Writes the PNG into the file, which the caller commits. Without the font
// the plot is drawn without its texts, and warning says so.
bool writeGainPlot(const GainTrace& trace, double sampleRate, const Transport& transport,
                   const GainPlotText& text, OutputFile& file, std::string& error,
                   std::string& warning);
