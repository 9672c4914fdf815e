/*
 * Fits L and stray C from readings of frequency against capacitance, and hands the fit to the
 * designer. Every create or input change runs Redraw. Redraw clears the status boxes, parses the
 * readings and the instrument errors, and calls design::Measure. It then either empties the
 * results with a reason in the note or fills them, with a residual table and a chart of 1/f²
 * against C with the fitted line. measured_ holds the last successful fit. UseClick relies on it,
 * and each Redraw resets it first.
 */
#include "window/measure.h"

#include <algorithm>
#include <stdexcept>

#include "design/fault.h"
#include "report/design_text.h"
#include "window/calculator.h"
#include "window/designer_description.h"
#include "window/handlers.h"
#include "window/measure_description.h"

namespace lctune::window {
namespace {

constexpr Handlers<TMeasure, 3> kHandlers("TMeasure",
                                          {{
                                              {"MeasureCreate", &TMeasure::MeasureCreate},
                                              {"InputChange", &TMeasure::InputChange},
                                              {"UseClick", &TMeasure::UseClick},
                                          }});

constexpr Rgb kReadingsColour{31, 90, 180};
constexpr Rgb kLineColour{200, 80, 10};
// 4 pi squared, from the resonance relation 1/f² = 4 pi² L C.
constexpr double kFourPiSquared = 39.47841760435743;  // 4 pi^2

// 1/f^2 in 1/MHz^2 on the fitted line at C pF: 4 pi^2 L (C + Cs), L in uH.
double OnLine(const design::Measured& m, double C) {
  // uH times pF is 1e-18 s², and 1/MHz² is 1e-12 s², hence the 1e-6. For example, L 1 and C + Cs
  // 100 give 0.003948, which is about 15.9 MHz.
  return kFourPiSquared * m.L * (C + m.Cs) * 1e-6;
}

// The designer's L and stray C as the main window's boxes would hold them.
class Taken : public Controls {
 public:
  Taken(std::string L, std::string stray, char separator)
      : L_(std::move(L)), stray_(std::move(stray)), separator_(separator) {}
  // Only L, the unit selector and stray C have text. The unit is uH, the unit TypedText writes L
  // in.
  std::string Text(std::string_view control) const override {
    if (control == BoxName(BoxRole::L)) return L_;
    if (control == kUnitSelector) return "uH";
    if (control == BoxName(BoxRole::StrayC)) return stray_;
    return {};
  }
  // Writes and messages are dropped. The designer only reads these values.
  void SetText(std::string_view, std::string_view) override {}
  void SetColour(std::string_view, Colour) override {}
  // -1 means no item is selected, so the unit comes from the "uH" text alone.
  int SelectedIndex(std::string_view) const override { return -1; }
  void ShowMessage(std::string_view, std::string_view, MessageIcon) override {}
  char DecimalSeparator() const override { return separator_; }

 private:
  std::string L_, stray_;
  char separator_;
};

}  // namespace

TMeasure::TMeasure(WindowControls& controls, WindowLinks& links)
    : controls_(controls), links_(links) {
  kHandlers.CheckNamedBy(MeasureWindow());
}

void TMeasure::Handle(std::string_view handler) {
  // An unknown name throws std::logic_error here, outside the try, so it reaches the caller
  // instead of the note.
  if (!kHandlers.Knows(handler)) kHandlers.Run(*this, handler);  // throws, naming it
  try {
    kHandlers.Run(*this, handler);
  } catch (const std::exception& e) {
    controls_.SetText(kMeasureNote, e.what());
  }
}

// The source window's controls are ignored, and the fit is redrawn from this window's own boxes.
void TMeasure::OpenFrom(const Controls&) {
  Redraw();
}

void TMeasure::MeasureCreate() {
  Redraw();
}

void TMeasure::InputChange() {
  Redraw();
}

void TMeasure::UseClick() {
  // A fit is needed, and a negative stray C is refused before anything is handed to the designer.
  if (!measured_) {
    controls_.SetText(kMeasureNote, "Nothing to use: the readings give no L yet");
    return;
  }
  if (measured_->Cs < 0) {
    controls_.SetText(kMeasureNote, std::string(kNegativeStrayToDesigner));
    return;
  }
  const char sep = controls_.DecimalSeparator();
  // Both values are written with the window's separator, which Taken reports back as its own.
  const Taken taken(report::TypedText(measured_->L, sep), report::TypedText(measured_->Cs, sep),
                    sep);
  links_.OpenWith(kOpenDesignerHandler, taken);
}

std::optional<design::InstrumentErrors> TMeasure::ReadErrors() {
  const char sep = controls_.DecimalSeparator();
  const std::string counter = controls_.Text(kMeasureInputs[1].box);
  const std::string tolerance = controls_.Text(kMeasureInputs[2].box);
  design::InstrumentErrors errors;
  bool good = true;
  try {
    // An empty box leaves its field at the InstrumentErrors default.
    if (!counter.empty()) errors.counterPpm = design::ReadCounterPpm(counter, sep);
  } catch (const design::DesignFault& e) {
    controls_.SetText(kMeasureInputs[1].status, e.what());
    good = false;
  }
  try {
    if (!tolerance.empty()) errors.c = design::ReadCTolerance(tolerance, sep);
  } catch (const design::DesignFault& e) {
    controls_.SetText(kMeasureInputs[2].status, e.what());
    good = false;
  }
  // The throw comes after both reads, so both status boxes show their faults.
  if (!good) throw design::DesignFault("an instrument's error does not read");
  // With both boxes empty, design::Measure gets no instrument errors at all.
  if (counter.empty() && tolerance.empty()) return std::nullopt;
  return errors;
}

void TMeasure::Redraw() {
  // Statuses and the last fit are cleared first, so nothing stale survives a failing redraw.
  for (const MeasureInput& input : kMeasureInputs) controls_.SetText(input.status, "");
  measured_.reset();
  const char sep = controls_.DecimalSeparator();
  std::optional<design::InstrumentErrors> errors;
  try {
    readings_ = design::ParseReadings(controls_.Text(kMeasureInputs[0].box), sep);
  } catch (const design::DesignFault& e) {
    controls_.SetText(kMeasureInputs[0].status, e.what());
    // A readings fault leaves the readings empty with the fault in their status, and the error
    // boxes are still read.
    readings_.clear();
  }
  try {
    errors = ReadErrors();
    // A readings fault wins over the fit, and its status text is repeated in the note.
    if (readings_.empty() && !controls_.Text(kMeasureInputs[0].status).empty()) {
      return Clear("Readings: " + controls_.Text(kMeasureInputs[0].status));
    }
    // A DesignFault from ReadErrors or Measure empties the results with its text.
    measured_ = design::Measure(readings_, errors);
  } catch (const design::DesignFault& e) {
    return Clear(e.what());
  }
  Show(*measured_);
}

void TMeasure::Clear(const std::string& why) {
  // Clearing also resets the read-only boxes to clWindow, undoing Show's yellow.
  for (std::string_view box : kMeasureReadOnly) {
    controls_.SetText(box, "");
    controls_.SetColour(box, Colour::clWindow);
  }
  controls_.SetText(kMeasureNote, why);
  controls_.SetText("ErrorsStatus", "");
}

namespace {

// "f (MHz)  C (pF)  residual (Hz)" and a row a reading, by rising C.
std::string ResidualTable(const std::vector<design::Reading>& readings, const design::Measured& m,
                          char sep) {
  // The columns are tab-separated, with one row per reading in readings_ order.
  std::string table = "f (MHz)\tC (pF)\tresidual (Hz)";
  for (std::size_t i = 0; i < readings.size(); ++i) {
    const std::string residual =
        i < m.residualHz.size() ? report::Significant(m.residualHz[i], sep) : std::string("0");
    table += "\n" + report::Significant(readings[i].f, sep) + "\t" +
             report::Significant(readings[i].C, sep) + "\t" + residual;
  }
  return table;
}

// The standard errors and the instruments' bounds, where there are any.
std::string ErrorsText(const design::Measured& m, char sep) {
  std::string text;
  // Each part appears only when both the L value and the stray C value exist. Parts are joined by
  // "; ", and the text is empty when neither part appears.
  if (m.Lsd && m.Cssd) {
    text = "standard error: L " + report::Significant(*m.Lsd, sep) + " uH, stray C " +
           report::Significant(*m.Cssd, sep) + " pF";
  }
  if (m.Lbound && m.Csbound) {
    if (!text.empty()) text += "; ";
    text += std::string("instruments (") + design::kBoundRule + "): L " +
            report::Significant(*m.Lbound, sep) + " uH, stray C " +
            report::Significant(*m.Csbound, sep) + " pF";
  }
  return text;
}

}  // namespace

void TMeasure::Show(const design::Measured& m) {
  const char sep = controls_.DecimalSeparator();
  controls_.SetText("LEdit", report::Significant(m.L, sep));
  controls_.SetText("StrayResultEdit", report::Significant(m.Cs, sep));
  controls_.SetText("SrfEdit", m.srf ? report::Significant(*m.srf, sep) : std::string("none"));
  controls_.SetText(kResidualsMemo, ResidualTable(readings_, m, sep));
  // Yellow marks the calculated results, and Clear turns them back.
  for (std::string_view box : kMeasureReadOnly) controls_.SetColour(box, Colour::clYellow);
  controls_.SetText(kMeasureNote, design::MeasureNote(m, sep));
  controls_.SetText("ErrorsStatus", ErrorsText(m, sep));
  // The text alternative states the reading count and the fitted L and stray C.
  const std::string alternative = "1/f squared against C: " + std::to_string(readings_.size()) +
                                  " readings and the line fitted through them, L " +
                                  report::Significant(m.L, sep) + " uH, stray C " +
                                  report::Significant(m.Cs, sep) + " pF";
  controls_.SetPlot(kMeasurePicture.name, MakePicture(m), alternative);
}

Chart TMeasure::MakePicture(const design::Measured& m) const {
  // The sort works on a copy, so readings_ keeps its order for the residual table.
  std::vector<design::Reading> byC = readings_;
  std::sort(byC.begin(), byC.end(),
            [](const design::Reading& a, const design::Reading& b) { return a.C < b.C; });
  ChartCurve points{"readings", "readings", {}, false, kReadingsColour, 1, {}, 5};
  for (const design::Reading& r : byC) points.points.push_back({r.C, 1 / (r.f * r.f)});
  // From C = 0, where the line's height is the stray C's share.
  const double from = std::min(0.0, byC.front().C), to = byC.back().C;
  ChartCurve line{"fit", "fitted line", {{from, OnLine(m, from)}, {to, OnLine(m, to)}},
                  false, kLineColour,   1.5};
  ChartInput input;
  input.x = {"C (pF)"};
  input.left = {"1/f\u00b2 (1/MHz\u00b2)", {0, 0, 0}, false, 0.04, 0.04};
  input.curves = {line, points};
  input.width = kMeasurePicture.width;
  input.height = kMeasurePicture.height;
  input.fontPixels = 11;
  input.separator = controls_.DecimalSeparator();
  return MakeChart(input);
}

}  // namespace lctune::window
