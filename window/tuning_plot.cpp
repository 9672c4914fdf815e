#include "window/tuning_plot.h"

#include <stdexcept>

namespace lctune::window {

namespace {

constexpr Rgb kFrequencyColour{31, 90, 180};
constexpr Rgb kKvcoColour{200, 80, 10};
constexpr Dash kSnappedDash{6, 4};

// One curve of samples, as f or as Kvco; the snapped ones thinner and dashed.
ChartCurve CurveOf(const std::vector<CurveSample>& samples, CurveRole role, const char* key) {
  const bool kvco = role == CurveRole::Kvco || role == CurveRole::SnappedKvco;
  const bool snapped = role == CurveRole::SnappedFrequency || role == CurveRole::SnappedKvco;
  ChartCurve curve{CurveRoleName(role),
                   key,
                   {},
                   kvco,
                   kvco ? kKvcoColour : kFrequencyColour,
                   snapped ? 1.5 : 2,
                   snapped ? kSnappedDash : Dash{}};
  curve.points.reserve(samples.size());
  for (const CurveSample& s : samples) curve.points.push_back({s.V, kvco ? s.kvco : s.f});
  return curve;
}

}  // namespace

const char* CurveRoleName(CurveRole role) {
  switch (role) {
    case CurveRole::Frequency:
      return "frequency";
    case CurveRole::Kvco:
      return "kvco";
    case CurveRole::SnappedFrequency:
      return "snapped-frequency";
    case CurveRole::SnappedKvco:
      return "snapped-kvco";
  }
  return "";
}

TuningPlot MakeTuningPlot(const PlotInput& input) {
  if (input.curve.size() < 2 || (!input.snapped.empty() && input.snapped.size() < 2)) {
    throw std::invalid_argument("a plot needs two points or more");
  }
  ChartInput chart;
  chart.x = {"Tuning voltage (V)"};
  // A little room above and below, so that no curve or band edge runs along
  // the frame; Kvco from zero, so that its swing reads as it is.
  chart.left = {"f (MHz)", kFrequencyColour, false, 0.04, 0.04};
  chart.right = ChartAxis{"Kvco (MHz/V)", kKvcoColour, true, 0, 0.04};
  chart.curves = {CurveOf(input.curve, CurveRole::Frequency, "f"),
                  CurveOf(input.curve, CurveRole::Kvco, "Kvco")};
  if (!input.snapped.empty()) {
    chart.curves.push_back(CurveOf(input.snapped, CurveRole::SnappedFrequency, "f, parts snapped"));
    chart.curves.push_back(CurveOf(input.snapped, CurveRole::SnappedKvco, "Kvco, parts snapped"));
  }
  if (input.band)
    chart.bands.push_back({"wanted band", input.band->fmin, input.band->fmax, kWantedBandColour});
  chart.width = input.width;
  chart.height = input.height;
  chart.fontPixels = input.fontPixels;
  chart.separator = input.separator;
  return MakeChart(chart);
}

}  // namespace lctune::window
