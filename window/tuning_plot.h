// The tuning curve as a chart (chart.h): f against V on the left axis, Kvco
// against V on the right one, optionally a second (snapped) curve and the
// wanted band shaded. Its colours, dashes, titles and legend are decided
// here; the chart lays it out.
//
//   MakeTuningPlot({.curve = {{1, 6.9, 0.10}, {8, 7.3, 0.03}}, .band = {{7, 7.2}}})
//     -> volts 1 to 8 in steps of 1, frequency 6.8 to 7.4 MHz in steps of 0.1
//        (the curve's span and 4 % either side, rounded out), Kvco 0 to 0.12
//        MHz/V in steps of 0.02; the band a rectangle across the frame from
//        the pixel of 7.2 MHz down to that of 7 MHz.
#pragma once

#include <optional>
#include <vector>

#include "window/chart.h"

namespace lctune::window {

struct CurveSample {
  double V;     // volts
  double f;     // MHz
  double kvco;  // MHz per volt
};

struct PlotInput {
  std::vector<CurveSample> curve = {};    // by rising V, two or more
  std::vector<CurveSample> snapped = {};  // a second curve, the parts snapped; empty: none
  struct Band {
    double fmin, fmax;  // MHz
  };
  std::optional<Band> band = {};     // the wanted band, shaded
  double width = 760, height = 480;  // the picture, pixels
  double fontPixels = 13;            // the labels' text height
  char separator = '.';              // in the tick labels
};

// The wanted band's shade.
inline constexpr Rgb kWantedBandColour{214, 238, 210};

// The chart's x is the volts, its left axis the frequency, its right one Kvco.
using TuningPlot = Chart;

enum class CurveRole { Frequency, Kvco, SnappedFrequency, SnappedKvco };
const char* CurveRoleName(CurveRole role);  // "frequency", "kvco", "snapped-frequency", ...

// Throws std::invalid_argument for fewer than two samples, a non-finite
// value, voltages that do not rise, or a picture too small to hold the axes.
TuningPlot MakeTuningPlot(const PlotInput& input);

}  // namespace lctune::window
