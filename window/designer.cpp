/*
 * Runs the tuning designer window: each handler named in the window's description reaches a
 * TDesigner method through a fixed name table, and Handle turns any error a handler throws into
 * text in the figures line. Every path that changes the picture goes through Redraw. Redraw
 * snapshots the typed inputs and reads them into reading_, computes two tunings of the curve, then
 * shows faults, figures, table and plot and colours the edit boxes. The updating_ flag keeps
 * InputChange from redrawing while the code itself writes boxes. fitExact_ with fitInputs_ keeps
 * the last fit's exact tank drawn only while the inputs still match those the fit wrote.
 */
#include "window/designer.h"

#include <array>
#include <stdexcept>
#include <utility>

#include "core/errors.h"
#include "core/number_text.h"
#include "design/fault.h"
#include "design/pad_design.h"
#include "design/tuning.h"
#include "report/design_text.h"
#include "window/calculator.h"
#include "window/designer_description.h"
#include "window/handlers.h"

namespace lctune::window {
namespace {

// Five entries, one per handler the description names; the constructor checks the description
// against this table, so a handler added there needs an entry here.
constexpr Handlers<TDesigner, 5> kHandlers("TDesigner",
                                           {{
                                               {"DesignerCreate", &TDesigner::DesignerCreate},
                                               {"InputChange", &TDesigner::InputChange},
                                               {"FitClick", &TDesigner::FitClick},
                                               {"CopyTableClick", &TDesigner::CopyTableClick},
                                               {"CopySpiceClick", &TDesigner::CopySpiceClick},
                                           }});

// True when ReadNumber accepts the text with this separator; only its CalcError becomes false, so
// any other exception escapes.
bool IsNumber(std::string_view text, char separator) {
  try {
    core::ReadNumber(text, separator);
    return true;
  } catch (const core::CalcError&) {
    return false;
  }
}

// The control's caption in the designer description, that is its initial text; the lookup is
// dereferenced unchecked, so the name must be one the description holds.
std::string_view Initial(std::string_view control) {
  return FindControl(DesignerWindow(), control)->caption;
}

std::string_view BoxOf(DesignerInputIndex input) {
  return kDesignerInputs[input].box;
}

// A part the fit chose, as the user would type it: reads back to the same value.
std::string PartText(const std::optional<double>& value, char separator) {
  return value ? report::TypedText(*value, separator) : std::string();
}

// Lines joined by single newlines with none after the last, the memo form; no lines gives an empty
// string.
std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    if (!text.empty()) text += '\n';
    text += line;
  }
  return text;
}

}  // namespace

DesignerStart StartFromMainWindow(const Controls& mainWindow) {
  // Starts from the designer's own initial texts, so a main-window box that does not hold a number
  // leaves its default in place.
  DesignerStart start{std::string(Initial("InductanceEdit")), std::string(Initial(kDesignerUnit)),
                      std::string(Initial("StrayEdit"))};
  const char separator = mainWindow.DecimalSeparator();
  const std::string L = mainWindow.Text(BoxName(BoxRole::L));
  // The unit is taken only together with a numeric L, so the main window's unit never pairs with
  // the designer's default inductance.
  if (IsNumber(L, separator)) {
    start.inductance = L;
    // As the main window reads its unit: the item typed, else the one picked.
    int unit = UnitNamedBy(mainWindow.Text(kUnitSelector));
    if (unit < 0) unit = mainWindow.SelectedIndex(kUnitSelector);
    // An index the list does not hold, such as -1 when nothing is typed or picked, falls back to
    // uH.
    start.unit = unit >= 0 && unit < static_cast<int>(kInductanceUnits.size())
                     ? kInductanceUnits[static_cast<std::size_t>(unit)].name
                     : std::string_view("uH");
  }
  const std::string stray = mainWindow.Text(BoxName(BoxRole::StrayC));
  if (IsNumber(stray, separator)) start.stray = stray;
  return start;
}

TDesigner::TDesigner(WindowControls& controls) : controls_(controls) {
  kHandlers.CheckNamedBy(DesignerWindow());
}

bool TDesigner::Knows(std::string_view handler) {
  return kHandlers.Knows(handler);
}

void TDesigner::Handle(std::string_view handler) {
  if (!Knows(handler)) kHandlers.Run(*this, handler);  // throws, naming it
  // The unknown-name case above throws outside this try, so only errors from inside a handler are
  // caught. updating_ is cleared because a handler that threw while it was set would leave every
  // later InputChange ignored.
  try {
    kHandlers.Run(*this, handler);
  } catch (const std::exception& e) {
    updating_ = false;
    controls_.SetText(kFiguresStatus, e.what());
  }
}

// Every input box's text in kDesignerInputs order, plus the unit combo's text and index and the
// separator; InputChange compares it with drawnFrom_ to skip a redraw when nothing changed.
TDesigner::Typed TDesigner::Snapshot() const {
  Typed typed;
  for (const DesignerInput& input : kDesignerInputs)
    typed.boxes.push_back(controls_.Text(input.box));
  typed.unit = controls_.Text(kDesignerUnit);
  typed.unitSelected = controls_.SelectedIndex(kDesignerUnit);
  typed.separator = controls_.DecimalSeparator();
  return typed;
}

void TDesigner::ShowFaults() {
  const std::vector<DesignerFault>& faults = reading_.faults;
  // Each input's status label gets the first fault naming that input, or is cleared. The figures
  // line gets the first fault overall, prefixed by its input's name, e.g. "Tuning V: ...".
  for (std::size_t i = 0; i < kDesignerInputs.size(); ++i) {
    std::string text;
    for (const DesignerFault& fault : faults) {
      if (fault.input == i && text.empty()) text = fault.text;
    }
    controls_.SetText(kDesignerInputs[i].status, text);
  }
  firstFault_ = faults.empty() ? std::string()
                               : std::string(kDesignerInputs[faults.front().input].name) + ": " +
                                     faults.front().text;
  controls_.SetText(kFiguresStatus, firstFault_);
}

void TDesigner::Colour(bool drawn) {
  // Only edit boxes are coloured: plain when nothing is drawn, else yellow for read-only ones and
  // aqua for those the reading used, aqua winning since it is checked last.
  for (const ControlEntry& control : kDesignerControls) {
    if (control.cls != ControlClass::TEdit) continue;
    window::Colour colour = window::Colour::clWindow;
    if (drawn && IsReadOnly(DesignerWindow(), control.name)) colour = window::Colour::clYellow;
    for (std::string_view used : reading_.used) {
      if (drawn && used == control.name) colour = window::Colour::clAqua;
    }
    controls_.SetColour(control.name, colour);
  }
}

void TDesigner::Redraw() {
  Redraw(Snapshot());
}

void TDesigner::Redraw(Typed typed) {
  // Kept so the next InputChange can compare against it.
  drawnFrom_ = std::move(typed);
  reading_ = ReadDesigner(drawnFrom_);
  drawn_ = false;
  table_.clear();
  const bool computed = Compute();
  // After Compute, since Compute may add a fault on the tuning voltage.
  ShowFaults();
  if (!computed) {
    for (const DesignerFigure& figure : kDesignerFigures) controls_.SetText(figure.box, "");
    controls_.SetText(kTableMemo, "");
    Colour(false);
    return;
  }
  ShowFigures();
  ShowTable();
  ShowPlot();
  // The interpolation note replaces the figures line only when there is no fault for it to show.
  if (reading_.faults.empty() && !reading_.varicap->fallback.empty()) {
    controls_.SetText(kFiguresStatus, reading_.varicap->fallback + "; the curve is interpolated");
  }
  drawn_ = true;
  Colour(true);
}

bool TDesigner::Compute() {
  fine_.reset();
  rows_.reset();
  plot_.reset();
  if (!reading_.curveInputsGood) return false;
  const DesignerReading& r = reading_;
  try {
    // Two tunings: rows_ at the reading's table steps, and fine_ at kPlotSamples (500) even
    // voltages from V0 to V1 for the figures and picture. A CalcError from either, or from
    // MakePlot, leaves all three empty.
    rows_ = design::Tune(r.varicap->curve, r.tank, r.steps);
    fine_ = design::Tune(r.varicap->curve, r.tank, design::EvenVoltages(r.V0, r.V1, kPlotSamples));
    plot_ = MakePlot();
    return true;
  } catch (const core::CalcError& e) {
    // A voltage the curve does not know, a tank that does not resonate.
    reading_.faults.push_back({kVolts, e.what()});
    fine_.reset();
    rows_.reset();
    return false;
  }
}

void TDesigner::ShowFigures() {
  const char sep = reading_.separator;
  const auto optional = [sep](const std::optional<double>& value) {
    return value ? report::Significant(*value, sep) : std::string("none");
  };
  // Order matches kDesignerFigures; the Kvco ratio and geometric mean read "none" where the tuning
  // gives none.
  const std::array<std::string, 7> figures = {
      report::Significant(fine_->minF, sep),
      report::Significant(fine_->maxF, sep),
      design::ModelName(fine_->model),
      report::Significant(fine_->kvcoMin, sep),
      report::Significant(fine_->kvcoMax, sep),
      optional(fine_->kvcoRatio),
      optional(fine_->kvcoGeomean),
  };
  for (std::size_t i = 0; i < figures.size(); ++i) {
    controls_.SetText(kDesignerFigures[i].box, figures[i]);
  }
}

void TDesigner::ShowTable() {
  const char sep = reading_.separator;
  // A tab-separated header, then one line per row; table_ keeps the joined text for
  // CopyTableClick.
  std::vector<std::string> lines = {"V (V)\tC (pF)\tf (MHz)\tKvco (MHz/V)"};
  for (const design::TunePoint& p : rows_->points) {
    lines.push_back(report::Significant(p.V, sep) + "\t" + report::Significant(p.C, sep) + "\t" +
                    report::Significant(p.f, sep) + "\t" + report::Significant(p.kvco, sep));
  }
  table_ = Joined(lines);
  controls_.SetText(kTableMemo, table_);
}

// The picture of the reading's curve: beside the last fit's exact one while
// the inputs are still those the fit set.
TuningPlot TDesigner::MakePlot() const {
  const DesignerReading& r = reading_;
  PlotInput input;
  input.curve = report::CurveSamples(*fine_);
  // Only while every input equals the snapshot TakeParts took after writing the fit's parts: the
  // reading's curve then goes in as the snapped one, and the exact tank's curve, tuned over the
  // same voltages, as the main one.
  if (fitExact_ && fitInputs_ == drawnFrom_) {
    input.snapped = input.curve;
    input.curve = report::CurveSamples(
        design::Tune(r.varicap->curve, *fitExact_, design::EvenVoltages(r.V0, r.V1, kPlotSamples)));
  }
  if (r.band) input.band = PlotInput::Band{r.band->fmin, r.band->fmax};
  input.width = kPicture.width;
  input.height = kPicture.height;
  input.fontPixels = kDesigner.fontPixelHeight;
  input.separator = r.separator;
  return MakeTuningPlot(input);
}

void TDesigner::ShowPlot() {
  const DesignerReading& r = reading_;
  const char sep = r.separator;
  // The screen reader's text for the picture, restating the voltage range, frequencies, Kvco and
  // curve model.
  std::string alternative =
      "f against V from " + report::Significant(r.V0, sep) + " V to " +
      report::Significant(r.V1, sep) + " V: " + report::Significant(fine_->minF, sep) + " MHz to " +
      report::Significant(fine_->maxF, sep) + " MHz, Kvco " +
      report::Significant(fine_->kvcoMin, sep) + " to " + report::Significant(fine_->kvcoMax, sep) +
      " MHz/V, " + design::ModelName(fine_->model) + " curve";
  if (r.band) {
    alternative += "; the wanted band " + report::Significant(r.band->fmin, sep) + " to " +
                   report::Significant(r.band->fmax, sep) + " MHz shaded";
  }
  controls_.SetPlot(kPicture.name, *plot_, alternative);
}

void TDesigner::DesignerCreate() {
  // A new window shows no earlier fit, so its exact tank and memo are dropped before the first
  // drawing.
  fitExact_.reset();
  controls_.SetText(kFitMemo, "");
  Redraw();
}

void TDesigner::InputChange() {
  // A back end may report a change the program made, or none at all.
  if (updating_) return;
  Typed typed = Snapshot();
  if (typed != drawnFrom_) Redraw(std::move(typed));
}

void TDesigner::OpenFrom(const Controls& mainWindow) {
  const DesignerStart start = StartFromMainWindow(mainWindow);
  // Holding updating_ over the three writes keeps InputChange from redrawing on half-copied
  // inputs; one Redraw follows.
  updating_ = true;
  controls_.SetText("InductanceEdit", start.inductance);
  controls_.SetText(kDesignerUnit, start.unit);
  controls_.SetText("StrayEdit", start.stray);
  updating_ = false;
  Redraw();
}

void TDesigner::FitClick() {
  // Redraws first, so the fit works from the inputs as they stand now.
  Redraw();
  // The faults of the reading and of the drawing stay, first; a fit needs a
  // band besides.
  if (!reading_.band) {
    // The missing band becomes a fault on the band input, so ShowFaults puts it beside that box
    // and into firstFault_, which the memo then shows.
    reading_.faults.push_back({kBand, std::string(kBandNeeded)});
    ShowFaults();
  }
  if (!reading_.faults.empty() || !drawn_) {
    controls_.SetText(kFitMemo, firstFault_);
    return;
  }
  const design::PadRequest request = FitRequest();
  const design::Curve& curve = reading_.varicap->curve;
  const design::PadDesign pads = design::DesignPads(curve, request);
  const std::array<std::string_view, 2> fitUsed = {BoxOf(kBand), BoxOf(kTolerances)};
  // With no solution the memo shows the design's reason, and the band and tolerance boxes are
  // still marked as the ones the fit used.
  if (pads.solutions.empty()) {
    controls_.SetText(kFitMemo, pads.reason.empty() ? "no solution" : pads.reason);
    for (std::string_view box : fitUsed) controls_.SetColour(box, window::Colour::clAqua);
    return;
  }
  // Tab-separated: the memo sets its columns (window/memo_layout.h).
  std::string memo = report::PadTableText(pads, request, curve, &reading_.varicap->label,
                                          reading_.separator, report::TableForm::Tabbed);
  // A trailing newline is dropped because a memo's text is lines joined by newlines.
  if (!memo.empty() && memo.back() == '\n') memo.pop_back();
  controls_.SetText(kFitMemo, memo);
  // Takes the first solution's parts; its Redraw recolours every edit box, so the fit's own
  // colours are set after it.
  TakeParts(pads.solutions.front(), request.Cs);
  for (std::string_view box : fitUsed) controls_.SetColour(box, window::Colour::clAqua);
  // The trimmer and padder boxes are marked yellow as fit results only when the redraw with the
  // new parts succeeded.
  if (drawn_) {
    controls_.SetColour(BoxOf(kTrimmer), window::Colour::clYellow);
    controls_.SetColour(BoxOf(kPadder), window::Colour::clYellow);
  }
}

design::PadRequest TDesigner::FitRequest() const {
  const DesignerReading& r = reading_;
  design::PadRequest request;
  // Dereferenced unchecked: FitClick calls this only once a band is known.
  request.band = *r.band;
  request.Cs = r.tank.Cs;
  request.L = r.tank.L;
  request.V0 = r.V0;
  request.V1 = r.V1;
  // With no layout chosen, the request's layouts stay as constructed; otherwise the fit is limited
  // to the chosen one.
  if (r.tank.layout != design::Layout::None) request.layouts = {r.tank.layout};
  request.series = r.series;
  request.tolerances = r.tolerances;
  return request;
}

// The chosen solution's snapped parts into their boxes, drawn beside the
// exact ones.
void TDesigner::TakeParts(const design::DesignedSolution& chosen, double Cs) {
  const design::Tank snapped = design::SnappedTank(chosen, Cs);
  const char sep = reading_.separator;
  // updating_ over the writes stops a redraw per box; an absent part leaves its box empty.
  updating_ = true;
  controls_.SetText(BoxOf(kLayout), design::LayoutName(snapped.layout));
  controls_.SetText(BoxOf(kTrimmer), PartText(snapped.trimmer, sep));
  controls_.SetText(BoxOf(kPadder), PartText(snapped.padder, sep));
  updating_ = false;
  fitExact_ = chosen.exact.TankWith(Cs);
  // Taken after the parts are written, so the Redraw below sees inputs equal to fitInputs_ and
  // MakePlot draws the exact curve too.
  fitInputs_ = Snapshot();
  Redraw();
}

void TDesigner::CopyTableClick() {
  // Copies only a table that belongs to the present drawing; otherwise the message appends the
  // first fault to explain why.
  if (!drawn_) {
    controls_.ShowMessage(std::string(kNothingToCopy) + firstFault_, kDesigner.caption,
                          MessageIcon::None);
    return;
  }
  if (!controls_.CopyToClipboard(table_)) {
    controls_.ShowMessage(kClipboardRefused, kDesigner.caption, MessageIcon::Stop);
  }
}

void TDesigner::CopySpiceClick() {
  const std::optional<design::NamedVaricap>& varicap = reading_.varicap;
  if (!drawn_ || !varicap) {
    controls_.ShowMessage(std::string(kNothingToCopy) + firstFault_, kDesigner.caption,
                          MessageIcon::None);
    return;
  }
  std::string line, warning;
  try {
    // SpiceLineOf may throw DesignFault, which is shown as a message; a warning it sets goes into
    // the figures line and the line is still copied.
    line = design::SpiceLineOf(varicap->curve, varicap->label, varicap->sample, &warning);
  } catch (const design::DesignFault& e) {
    controls_.ShowMessage(e.what(), kDesigner.caption, MessageIcon::None);
    return;
  }
  if (!warning.empty()) controls_.SetText(kFiguresStatus, warning);
  if (!controls_.CopyToClipboard(line)) {
    controls_.ShowMessage(kClipboardRefused, kDesigner.caption, MessageIcon::Stop);
  }
}

}  // namespace lctune::window
