// The designer's computations timed as a builder uses them: each sample's
// fit, a padding solve with its snapped design and worst case, and a
// 10,001-point tuning curve; and the designer window's redraw after a typed
// change (its inputs read, the 500-point curve, the picture's model, the
// figures and the table), with no toolkit. Prints the median and the 99th
// percentile of many runs of each. Usage: design_bench [filter [runs]]
// times only the computations whose names hold the filter, each as many
// times as given (one run under callgrind counts a single one).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/fpenv.h"
#include "design/pad_design.h"
#include "design/parts.h"
#include "window/designer.h"
#include "window/designer_description.h"

namespace {

namespace design = lctune::design;

volatile double sink = 0;
const char* only = "";
int runsGiven = 0;

void Time(const char* what, int runs, const std::function<double()>& work) {
  if (std::strstr(what, only) == nullptr) return;
  if (runsGiven > 0) runs = runsGiven;
  std::vector<double> us;
  us.reserve(static_cast<std::size_t>(runs));
  for (int k = 0; k < runs; ++k) {
    const auto start = std::chrono::steady_clock::now();
    sink = sink + work();
    const auto stop = std::chrono::steady_clock::now();
    us.push_back(std::chrono::duration<double, std::micro>(stop - start).count());
  }
  std::sort(us.begin(), us.end());
  std::printf("%-44s median %10.2f us   p99 %10.2f us   (%d runs)\n", what, us[us.size() / 2],
              us[us.size() * 99 / 100], runs);
}

// The designer on plain strings: what a back end does beyond this is paint.
class Strings : public lctune::window::WindowControls {
 public:
  Strings() {
    for (const auto& entry : lctune::window::kDesignerControls) {
      texts_[std::string(entry.name)] = entry.caption;
    }
  }
  std::string Text(std::string_view control) const override {
    return texts_.at(std::string(control));
  }
  void SetText(std::string_view control, std::string_view text) override {
    texts_.at(std::string(control)) = text;
  }
  void SetColour(std::string_view, lctune::window::Colour) override {}
  int SelectedIndex(std::string_view) const override { return -1; }
  void ShowMessage(std::string_view, std::string_view, lctune::window::MessageIcon) override {}
  char DecimalSeparator() const override { return '.'; }
  void SetPlot(std::string_view, const lctune::window::Chart& plot, std::string_view) override {
    sink = sink + static_cast<double>(plot.shapes.size());
  }
  bool CopyToClipboard(std::string_view) override { return true; }

 private:
  std::map<std::string, std::string> texts_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1) only = argv[1];
  if (argc > 2) runsGiven = std::atoi(argv[2]);
  lctune::core::SetArithmeticEnvironment();
  for (const auto& sample : design::SampleVaricaps()) {
    if (sample.name == std::string_view("BB200")) continue;
    const auto points = design::SamplePoints(sample);
    char what[64];
    std::snprintf(what, sizeof what, "junction fit, %.*s", static_cast<int>(sample.name.size()),
                  sample.name.data());
    Time(what, 2000, [&] { return design::FitJunction(points, 0).phi; });
  }
  const design::Curve curve = design::SampleCurve(*design::FindSample("BB135"));
  Time("padding solve, L given (both layouts)", 20000, [&] {
    return design::Pad({7, 7.2}, 5.5, 16.7, 5, 3).solutions[0].L;
  });
  Time("padding solve, L free (trimmer, padder)", 20000, [&] {
    return design::Pad({7, 7.2}, 5.5, 16.7, 5, std::nullopt).solutions[0].L;
  });
  design::PadRequest request;
  request.band = {7, 7.2};
  request.Cs = 5;
  request.L = 3;
  request.V0 = 1;
  request.V1 = 8;
  request.tolerances = {5, 5, 10};
  Time("whole pad design (exact, snapped, worst case)", 2000,
       [&] { return design::DesignPads(curve, request).Cmin; });
  // The parts to buy for the README's band: E24 capacitors with pairs, the
  // default tolerances; with L given, searched, and where nothing covers.
  design::PartsRequest parts;
  parts.setup.band = {7, 7.2};
  parts.setup.Cs = 5;
  parts.setup.V0 = 1;
  parts.setup.V1 = 8;
  parts.series = design::Series::E24;
  parts.padderParts = 2;
  parts.L = 3.9;
  Time("parts search, 3.9 uH, E24 with pairs", 500,
       [&] { return design::SearchParts(curve, parts).Va; });
  parts.setup.tempco = design::TempCo{50, -30, 40};
  Time("parts search, 3.9 uH, E24 with pairs, drift", 500,
       [&] { return design::SearchParts(curve, parts).Va; });
  parts.setup.tempco.reset();
  parts.L = 3;
  Time("parts search, 3 uH: none covered, and why", 500,
       [&] { return design::SearchParts(curve, parts).Va; });
  parts.L.reset();
  Time("parts search, E12 inductors, E24 with pairs", 200,
       [&] { return design::SearchParts(curve, parts).Va; });
  const design::Tank tank{1, 5};
  Time("10,001-point tuning curve", 200,
       [&] { return design::Tune(curve, tank, design::EvenVoltages(0.5, 10, 10001)).maxF; });
  Strings window;
  lctune::window::TDesigner designer(window);
  designer.DesignerCreate();
  window.SetText("BandEdit", "7..7.2M");
  int typed = 0;
  Time("designer redraw after a typed change", 2000, [&] {
    // A new inductance each time, so that nothing is left as it was.
    window.SetText("InductanceEdit", std::to_string(1 + (typed++ % 50) * 0.01));
    designer.InputChange();
    return 0.0;
  });
  return 0;
}
