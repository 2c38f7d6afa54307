/*
 * Draws the gain trace of two channels as a picture with a panel for each and writes it out as a
 * PNG. The entry point at the end first fixes the gain scale and the pixels per second in a shared
 * Plot, because the drawing helpers map gain and time through them. Each panel is then painted in
 * layers from background to label, and the time axis comes last. A missing font costs only the
 * texts, not the picture.
 */
#include "tools/plxhost/plot/gain_plot.h"

#include "tools/plxhost/plot/font.h"
#include "tools/plxhost/plot/font_file.h"
#include "tools/plxhost/plot/png_output.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {
constexpr int imageWidth = 1200;
constexpr int imageHeight = 700;
constexpr int plotLeft = 90;
constexpr int plotRight = plotLeft + gainPlotColumns;  // excluded
// The panels cover rows 84 to 334 and 374 to 624. The gap holds the upper panel's ticks and the
// bar names, and the rows below 624 hold the time labels.
constexpr int panelTop[2] = {84, 374};
constexpr int panelHeight = 250;
constexpr int padding = 10;  // between a panel's edge and the gain range
constexpr double beatsPerBar = 4.0;

constexpr Rgb white{255, 255, 255};
constexpr Rgb panelColor{250, 250, 252};
constexpr Rgb gridColor{222, 224, 230};
constexpr Rgb beatColor{200, 206, 220};
constexpr Rgb barColor{120, 132, 158};
constexpr Rgb frameColor{90, 90, 100};
constexpr Rgb textColor{30, 30, 36};
constexpr Rgb curveColor[2] = {{31, 119, 180}, {214, 39, 40}};
const char* const channelName[2] = {"Left", "Right"};

// 1, 2 or 5 times a power of ten, the smallest at least raw.
double niceStep(double raw) {
  // Zero, negative, infinite and NaN inputs get a step of 1, which keeps the logarithm and later
  // divisions by the step defined.
  if (!(raw > 0.0) || !std::isfinite(raw)) return 1.0;
  double power = std::pow(10.0, std::floor(std::log10(raw)));
  // For 0.24 the power is 0.1; 0.1 and 0.2 are too small, so the step is 0.5. The tiny slack keeps
  // a value a rounding error above 0.2 from jumping to 0.5.
  for (double m : {1.0, 2.0, 5.0, 10.0})
    if (m * power >= raw * (1.0 - 1e-9)) return m * power;
  return 10.0 * power;
}

// Gives just enough decimals to tell steps apart: 0.5 needs 1 and 0.05 needs 2. The slack stops
// rounding in the logarithm from giving 0.1 a second decimal.
int decimalsFor(double step) {
  if (step >= 1.0) return 0;
  return std::min(6, static_cast<int>(std::ceil(-std::log10(step) - 1e-9)));
}

std::string numberText(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  // A small negative value such as -0.3 prints without decimals as "-0", which is turned into a
  // plain zero.
  return std::string(text) == "-0" ? "0" : text;
}

// Maps gain to rows, with high nearer the top. For the panel at 84 and a scale of 0 to 1, gain 0
// lands on row 324, 1 on 94 and 0.5 on 209. Values beyond the scale are held at the panel's edges
// before the conversion to int. high must be above low.
struct Scale {
  double low, high, step;
  int y(double gain, int top) const {
    const int innerTop = top + padding, innerBottom = top + panelHeight - padding;
    double y = innerBottom - (gain - low) / (high - low) * (innerBottom - innerTop);
    y = std::min(std::max(y, static_cast<double>(top)), static_cast<double>(top + panelHeight));
    return static_cast<int>(std::lround(y));
  }
};

// The scale always takes in 0 and 1 and ends on whole steps. Gains from 0.3 to 1.3 give a range of
// 0 to 1.3, a raw step of 0.26, a step of 0.5 and a top of 1.5. With no measured column it runs
// from 0 to 1.
Scale gainScale(const GainTrace& trace) {
  float least = 0.0f, greatest = 1.0f;
  double low = 0.0, high = 1.0;
  if (trace.range(least, greatest)) {
    low = std::min(0.0, static_cast<double>(least));
    high = std::max(1.0, static_cast<double>(greatest));
  }
  Scale scale;
  scale.step = niceStep((high - low) / 5.0);
  scale.low = std::floor(low / scale.step) * scale.step;
  scale.high = std::ceil(high / scale.step) * scale.step;
  // Keeps the division in Scale::y from being by zero.
  if (!(scale.high > scale.low)) scale.high = scale.low + scale.step;
  return scale;
}

void drawTextRight(Raster& raster, const Font& font, int right, int baseline,
                   const std::string& text, float size) {
  font.draw(raster, right - font.width(text, size), baseline, text, size, textColor);
}

void drawTextCentred(Raster& raster, const Font& font, int centre, int baseline,
                     const std::string& text, float size) {
  font.draw(raster, centre - font.width(text, size) / 2, baseline, text, size, textColor);
}
// The picture being drawn and the mapping of time onto its columns.
struct Plot {
  Raster raster{imageWidth, imageHeight, white};
  Font font;
  Scale scale;
  double seconds = 0.0;
  double pixelsPerSecond = 0.0;
  // Time 0 falls on plotLeft and the full length on plotRight, one column past the data.
  int xOf(double t) const { return plotLeft + static_cast<int>(std::lround(t * pixelsPerSecond)); }
};

void drawGainGrid(Plot& plot, int top) {
  const Scale& scale = plot.scale;
  // Rounded rather than cut, since the quotient may fall just short of a whole number; a scale of
  // 0 to 1.5 in steps of 0.5 gives 3, hence four lines.
  const int gridLines = static_cast<int>(std::lround((scale.high - scale.low) / scale.step));
  for (int i = 0; i <= gridLines; ++i) {
    const double g = scale.low + i * scale.step;
    int y = scale.y(g, top);
    plot.raster.horizontalLine(plotLeft, plotRight - 1, y, gridColor);
    // Lowering the baseline by half a capital's height centres the number on its line.
    drawTextRight(plot.raster, plot.font, plotLeft - 8, y + plot.font.capitalHeight(12.0f) / 2,
                  numberText(g, decimalsFor(scale.step)), 12.0f);
  }
}

// Beats and bars of the song, where they stand far enough apart to be seen;
// the upper panel names the bars.
void drawBeats(Plot& plot, const Transport& transport, int panel) {
  const int top = panelTop[panel], bottom = top + panelHeight;
  const double secondsPerBeat = 60.0 / transport.tempo;
  // At tempo 120 a 10-second plot has 108 pixels per second, so beats stand 54 apart and bars 216.
  // At 60 seconds they shrink to 9 and 36, and the bars lose their names.
  const double beatSpacing = secondsPerBeat * plot.pixelsPerSecond;
  const double firstBeat = std::ceil(transport.startBeats);
  const double lastBeat = transport.startBeats + plot.seconds / secondsPerBeat;
  // Counts whole beats within the plot: a start at 2.5 and an end at 22.5 give beats 3 to 22,
  // which is 20.
  const double beatCount = std::floor(lastBeat) - firstBeat + 1.0;
  const bool showBeats = beatSpacing >= 6.0, showBars = beatSpacing * beatsPerBar >= 6.0;
  const bool labelBars = beatSpacing * beatsPerBar >= 48.0;
  // Written as a negated test so that a NaN count is refused too; the upper limit bounds the loop
  // and the conversion to int.
  if (!(showBeats || showBars) || !(beatCount > 0.0 && beatCount <= 20000.0)) return;
  for (int k = 0; k < static_cast<int>(beatCount); ++k) {
    const double beat = firstBeat + k;
    const bool barLine = std::fmod(beat, beatsPerBar) == 0.0;
    const int x = plot.xOf((beat - transport.startBeats) * secondsPerBeat);
    // A beat exactly at the end maps to plotRight, which lies outside the panel.
    if (x >= plotRight) continue;
    if (barLine && showBars) {
      plot.raster.verticalLine(x, top, bottom, barColor);
      if (panel == 0 && labelBars) {
        // Bars count from 1 at beat 0, so beat 8 starts bar 3.
        std::string label = "bar " + numberText(std::floor(beat / beatsPerBar) + 1.0, 0);
        plot.font.draw(plot.raster, x + 3, top - 6, label, 12.0f, textColor);
      }
    } else if (showBeats) {
      plot.raster.verticalLine(x, top, bottom, beatColor, 3, 3);
    }
  }
}

void drawGainCurve(Plot& plot, const GainTrace& trace, int panel) {
  const int top = panelTop[panel];
  const std::vector<GainTrace::Column>& columns = trace.channel(panel);
  bool previousSeen = false;
  float previousLast = 0.0f;
  for (int c = 0; c < trace.columnCount(); ++c) {
    const GainTrace::Column& column = columns[static_cast<size_t>(c)];
    if (!column.seen) {
      // A column without a measurement leaves a gap, and the curve is not joined across it.
      previousSeen = false;
      continue;
    }
    // Joined to the previous column, so that jumps draw as lines.
    float least = column.least, greatest = column.greatest;
    // The join starts from the gain the previous column ended on, not from its extremes: after an
    // end at 0.9, a column spanning 0.2 to 0.4 is drawn from 0.2 to 0.9.
    if (previousSeen) {
      least = std::min(least, previousLast);
      greatest = std::max(greatest, previousLast);
    }
    // The larger gain has the smaller row, so it comes first. The extra pixel at each end keeps a
    // flat curve visible.
    plot.raster.verticalLine(plotLeft + c, plot.scale.y(greatest, top) - 1,
                             plot.scale.y(least, top) + 1, curveColor[panel]);
    previousSeen = true;
    previousLast = column.last;
  }
}

// The panel of one channel: its grid, the song's beats, the curve, the
// frame and the channel's name.
void drawPanel(Plot& plot, const GainTrace& trace, const Transport& transport, int panel) {
  const int top = panelTop[panel], bottom = top + panelHeight;
  Raster& raster = plot.raster;
  const Font& font = plot.font;
  raster.fillRect(plotLeft, top, plotRight, bottom, panelColor);
  drawGainGrid(plot, top);
  drawBeats(plot, transport, panel);
  drawGainCurve(plot, trace, panel);
  // The frame goes over the ends of the grid and the curve, and the white box after it keeps the
  // channel's name readable over them.
  raster.frameRect(plotLeft, top, plotRight - 1, bottom, frameColor);
  const int labelWidth = font.width(channelName[panel], 14.0f);
  raster.fillRect(plotLeft + 1, top + 1, plotLeft + labelWidth + 14, top + 24, white);
  font.draw(raster, plotLeft + 7, top + 18, channelName[panel], 14.0f, curveColor[panel]);
  // Upward text starts at its lower end, so it begins half its width below the panel's middle.
  font.draw(raster, 30, top + panelHeight / 2 + font.width("Gain", 14.0f) / 2, "Gain", 14.0f,
            textColor, true);
}

// Time along the bottom of the lower panel, ticked under both.
void drawTimeAxis(Plot& plot) {
  const int axisBottom = panelTop[1] + panelHeight;
  // Ten seconds give a raw step of 0.83 and a step of 1, with ticks from 0 to 10.
  const double timeStep = niceStep(plot.seconds / 12.0);
  const int timeDecimals = decimalsFor(timeStep);
  // The slack keeps the last tick when the quotient falls just below a whole number.
  const double timeTicks = std::floor(plot.seconds / timeStep * (1.0 + 1e-9));
  // niceStep keeps finite lengths to about 12 ticks; this stops an infinite or NaN count from
  // reaching the conversion to int.
  if (timeTicks <= 1000.0) {
    for (int i = 0; i <= static_cast<int>(timeTicks); ++i) {
      const double t = i * timeStep;
      const int x = plot.xOf(t);
      plot.raster.verticalLine(x, axisBottom, axisBottom + 5, frameColor);
      plot.raster.verticalLine(x, panelTop[0] + panelHeight, panelTop[0] + panelHeight + 5,
                               frameColor);
      drawTextCentred(plot.raster, plot.font, x, axisBottom + 22, numberText(t, timeDecimals),
                      12.0f);
    }
  }
  drawTextCentred(plot.raster, plot.font, plotLeft + gainPlotColumns / 2, axisBottom + 48,
                  "Time (s)", 14.0f);
}
}  // namespace

bool writeGainPlot(const GainTrace& trace, double sampleRate, const Transport& transport,
                   const GainPlotText& text, OutputFile& file, std::string& error,
                   std::string& warning) {
  Plot plot;
  std::string fontError;
  // Not an error: without a face, widths are 0 and draw returns at once, so the rest runs
  // unchanged.
  if (!plot.font.load(labelFontPath(), fontError))
    warning = fontError + "; the plot has no labels";
  plot.scale = gainScale(trace);
  // The sample rate must be above zero. For example, 480000 frames at 48000 make 10 seconds, or
  // 108 pixels per second.
  plot.seconds = static_cast<double>(trace.totalFrames()) / sampleRate;
  plot.pixelsPerSecond = gainPlotColumns / plot.seconds;

  plot.font.draw(plot.raster, plotLeft, 30, text.title, 20.0f, textColor);
  plot.font.draw(plot.raster, plotLeft, 54, text.subtitle, 14.0f, textColor);
  for (int panel = 0; panel < 2; ++panel) drawPanel(plot, trace, transport, panel);
  drawTimeAxis(plot);
  return writePng(file, plot.raster, error);
}
