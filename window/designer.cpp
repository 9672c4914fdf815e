#include "window/designer.h"

#include <array>
#include <cctype>
#include <sstream>
#include <stdexcept>
#include <utility>

#include "core/errors.h"
#include "core/number_text.h"
#include "design/fault.h"
#include "design/pad_design.h"
#include "design/preferred.h"
#include "design/quantity.h"
#include "design/tuning.h"
#include "window/calculator.h"
#include "window/design_text.h"
#include "window/designer_description.h"
#include "window/handlers.h"

namespace lctune::window {
namespace {

using design::Quantity;

// Indices into kDesignerInputs.
enum Input : std::size_t {
  kL,
  kStray,
  kVaricap,
  kPoints,
  kCp,
  kPhi,
  kVolts,
  kLayout,
  kTrimmer,
  kPadder,
  kBand,
  kSeries,
  kTolerances,
  kStep,
};

constexpr Handlers<TDesigner, 5> kHandlers("TDesigner",
                                           {{
                                               {"DesignerCreate", &TDesigner::DesignerCreate},
                                               {"InputChange", &TDesigner::InputChange},
                                               {"FitClick", &TDesigner::FitClick},
                                               {"CopyTableClick", &TDesigner::CopyTableClick},
                                               {"CopySpiceClick", &TDesigner::CopySpiceClick},
                                           }});

std::string_view Trim(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

bool Blank(std::string_view text) {
  return Trim(text).empty();
}

bool SameNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

bool IsNumber(std::string_view text, char separator) {
  try {
    core::ReadNumber(text, separator);
    return true;
  } catch (const core::CalcError&) {
    return false;
  }
}

std::string_view Initial(std::string_view control) {
  return FindDesignerControl(control)->caption;
}

std::string_view BoxOf(Input input) {
  return kDesignerInputs[input].box;
}

// A part the fit chose, as the user would type it: reads back to the same value.
std::string PartText(const std::optional<double>& value, char separator) {
  if (!value) return {};
  std::string text = ShortestText(*value);
  for (char& c : text) {
    if (c == '.') c = separator;
  }
  return text;
}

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
  DesignerStart start{std::string(Initial("InductanceEdit")), std::string(Initial(kDesignerUnit)),
                      std::string(Initial("StrayEdit"))};
  const char separator = mainWindow.DecimalSeparator();
  const std::string L = mainWindow.Text(BoxName(BoxRole::L));
  if (IsNumber(L, separator)) {
    start.inductance = L;
    // As the main window reads its unit: the item typed, else the one picked.
    int unit = UnitNamedBy(mainWindow.Text(kUnitSelector));
    if (unit < 0) unit = mainWindow.SelectedIndex(kUnitSelector);
    start.unit = unit >= 0 && unit < static_cast<int>(kInductanceUnits.size())
                     ? kInductanceUnits[static_cast<std::size_t>(unit)].name
                     : std::string_view("uH");
  }
  const std::string stray = mainWindow.Text(BoxName(BoxRole::StrayC));
  if (IsNumber(stray, separator)) start.stray = stray;
  return start;
}

double ReadInductance(std::string_view text, std::string_view unitText, int unitSelected,
                      char separator) {
  int unit = UnitNamedBy(unitText);
  if (unit < 0) unit = unitSelected;
  // The unit's SI prefix: "nH" -> "n".
  const std::string_view prefix = unit >= 0 && unit < static_cast<int>(kInductanceUnits.size())
                                      ? kInductanceUnits[static_cast<std::size_t>(unit)].name
                                      : std::string_view("uH");
  const std::string_view trimmed = Trim(text);
  if (IsNumber(trimmed, separator)) {
    try {
      return design::ReadQuantity(std::string(trimmed) + std::string(prefix.substr(0, 1)),
                                  Quantity::Inductance, separator);
    } catch (const core::CalcError&) {
      // Worded for the text as typed, below.
    }
  }
  return design::ReadQuantity(text, Quantity::Inductance, separator);
}

struct TDesigner::Reading {
  char separator = '.';
  std::vector<Fault> faults;     // every box whose text is wrong, in the inputs' order
  bool curveInputsGood = false;  // none of them is one the curve needs
  std::vector<std::string_view> used;
  std::optional<design::NamedVaricap> varicap;
  double V0 = 0, V1 = 0;
  design::Tank tank{1};
  std::optional<design::Band> band;
  std::vector<double> steps;
  design::Series series = design::Series::E12;
  design::Tolerances tolerances;
};

TDesigner::TDesigner(DesignerControls& controls) : controls_(controls) {
  kHandlers.CheckNamedBy(DesignerWindow());
  // The list is the sample table's, kept here as data for the back ends.
  const auto samples = design::SampleVaricaps();
  bool same = samples.size() + 1 == kVaricapItems.size() && kVaricapItems.back() == kCustomVaricap;
  for (std::size_t i = 0; same && i < samples.size(); ++i) {
    same = samples[i].name == kVaricapItems[i];
  }
  if (!same) throw std::logic_error("the varicap list is not the sample table's");
}

bool TDesigner::Knows(std::string_view handler) {
  return kHandlers.Knows(handler);
}

void TDesigner::Handle(std::string_view handler) {
  if (!Knows(handler)) kHandlers.Run(*this, handler);  // throws, naming it
  try {
    kHandlers.Run(*this, handler);
  } catch (const std::exception& e) {
    updating_ = false;
    controls_.SetText(kFiguresStatus, e.what());
  }
}

TDesigner::Typed TDesigner::Snapshot() const {
  Typed typed;
  for (const DesignerInput& input : kDesignerInputs)
    typed.boxes.push_back(controls_.Text(input.box));
  typed.unit = controls_.Text(kDesignerUnit);
  typed.unitSelected = controls_.SelectedIndex(kDesignerUnit);
  typed.separator = controls_.DecimalSeparator();
  return typed;
}

TDesigner::Reading TDesigner::Read(const Typed& typed) const {
  Reading r;
  const char sep = r.separator = typed.separator;
  const auto text = [&](Input input) -> const std::string& { return typed.boxes[input]; };
  // Runs one box's reader; its fault goes beside the box.
  const auto read = [&](Input input, const auto& reader) {
    try {
      reader(text(input));
      return true;
    } catch (const core::CalcError& e) {
      r.faults.push_back({input, e.what()});
      return false;
    }
  };
  const auto use = [&](Input input) { r.used.push_back(BoxOf(input)); };

  bool good = read(kL, [&](const std::string& t) {
    r.tank.L = ReadInductance(t, typed.unit, typed.unitSelected, sep);
    design::Tank{r.tank.L}.Check();
  });
  use(kL);
  good &= read(kStray, [&](const std::string& t) {
    r.tank.Cs = design::ReadQuantity(t, Quantity::Capacitance, sep);
    design::Tank{1, r.tank.Cs}.Check();
  });
  use(kStray);

  const bool custom = SameNoCase(Trim(text(kVaricap)), kCustomVaricap);
  const design::SampleVaricap* sample = nullptr;
  bool varicapGood = read(kVaricap, [&](const std::string& t) {
    if (custom) return;
    sample = design::FindSample(Trim(t));
    if (sample == nullptr) {
      throw design::DesignFault(design::Quoted(t) + ": no such sample type, nor " +
                                std::string(kCustomVaricap));
    }
  });
  std::vector<design::Point> points;
  if (custom) {
    varicapGood &=
        read(kPoints, [&](const std::string& t) { points = design::ParsePoints(t, sep); });
    use(kPoints);
  }
  std::optional<double> cp, phi;
  varicapGood &= read(kCp, [&](const std::string& t) {
    if (Blank(t)) return;
    cp = design::ReadQuantity(t, Quantity::Capacitance, sep);
    use(kCp);
  });
  varicapGood &= read(kPhi, [&](const std::string& t) {
    if (Blank(t)) return;
    phi = design::ReadQuantity(t, Quantity::Voltage, sep);
    use(kPhi);
  });
  if (varicapGood) {
    // A curve that cannot be made is the points' fault, or the type's.
    varicapGood = read(custom ? kPoints : kVaricap, [&](const std::string&) {
      r.varicap = design::MakeNamedVaricap(sample, points, cp, phi, design::CurveModel::Auto);
    });
  }
  good &= varicapGood;

  bool volts = false;
  good &= read(kVolts, [&](const std::string& t) {
    if (Blank(t)) {
      // As lctune-cli: the span of the varicap's points.
      if (!r.varicap) return;
      r.V0 = r.varicap->points.front().V;
      r.V1 = r.varicap->points.back().V;
    } else {
      const design::Range range = design::ReadRisingRange(t, Quantity::Voltage, sep);
      r.V0 = range.from;
      r.V1 = range.to;
      use(kVolts);
    }
    volts = true;
  });

  good &= read(kLayout, [&](const std::string& t) {
    r.tank.layout = SameNoCase(t, kNoLayout) ? design::Layout::None : design::ReadLayout(t);
  });
  if (r.tank.layout != design::Layout::None) {
    good &= read(kTrimmer, [&](const std::string& t) {
      if (Blank(t)) return;
      r.tank.trimmer = design::ReadQuantity(t, Quantity::Capacitance, sep);
      design::Tank{1, 0, design::Layout::Across, r.tank.trimmer}.Check();
      use(kTrimmer);
    });
    good &= read(kPadder, [&](const std::string& t) {
      if (Blank(t)) return;
      r.tank.padder = design::ReadQuantity(t, Quantity::Capacitance, sep);
      design::Tank{1, 0, design::Layout::Across, std::nullopt, r.tank.padder}.Check();
      use(kPadder);
    });
  }
  good &= read(kBand, [&](const std::string& t) {
    if (Blank(t)) return;
    r.band = design::ReadBand(t, sep);
    use(kBand);
  });
  good &= read(kStep, [&](const std::string& t) {
    if (volts) r.steps = design::ReadStepVoltages(t, r.V0, r.V1, sep);
  });
  use(kStep);
  r.curveInputsGood = good && volts;

  // Only the fit reads these; they are checked as they are typed all the same.
  read(kSeries, [&](const std::string& t) {
    const auto series = design::SeriesNamed(t);
    if (!series) throw design::DesignFault(design::Quoted(t) + ": not E6 to E192");
    r.series = *series;
  });
  read(kTolerances, [&](const std::string& t) {
    if (!Blank(t)) r.tolerances = design::ReadTolerances(t, sep);
  });
  return r;
}

void TDesigner::ShowFaults(const std::vector<Fault>& faults) {
  for (std::size_t i = 0; i < kDesignerInputs.size(); ++i) {
    std::string text;
    for (const Fault& fault : faults) {
      if (fault.input == i && text.empty()) text = fault.text;
    }
    controls_.SetText(kDesignerInputs[i].status, text);
  }
  firstFault_ = faults.empty() ? std::string()
                               : std::string(kDesignerInputs[faults.front().input].name) + ": " +
                                     faults.front().text;
  controls_.SetText(kFiguresStatus, firstFault_);
}

void TDesigner::Colour(const Reading& reading, bool drawn) {
  for (const ControlEntry& control : kDesignerControls) {
    if (control.cls != ControlClass::TEdit) continue;
    window::Colour colour = window::Colour::clWindow;
    if (drawn && IsReadOnly(control.name)) colour = window::Colour::clYellow;
    for (std::string_view used : reading.used) {
      if (drawn && used == control.name) colour = window::Colour::clAqua;
    }
    controls_.SetColour(control.name, colour);
  }
}

void TDesigner::Redraw() {
  Redraw(Snapshot());
}

void TDesigner::Redraw(Typed typed) {
  drawnFrom_ = std::move(typed);
  Reading r = Read(drawnFrom_);
  ShowFaults(r.faults);
  drawn_ = false;
  varicap_.reset();
  table_.clear();

  std::optional<design::TuneResult> fine, rows;
  std::optional<TuningPlot> plot;
  if (r.curveInputsGood) {
    try {
      const design::Curve& curve = r.varicap->curve;
      rows = design::Tune(curve, r.tank, r.steps);
      const auto even = design::EvenVoltages(r.V0, r.V1, kPlotSamples);
      fine = design::Tune(curve, r.tank, even);
      PlotInput input;
      input.curve = CurveSamples(*fine);
      if (fitExact_ && fitInputs_ == drawnFrom_) {
        input.snapped = input.curve;
        input.curve = CurveSamples(design::Tune(curve, *fitExact_, even));
      }
      if (r.band) input.band = PlotInput::Band{r.band->fmin, r.band->fmax};
      input.width = kPicture.width;
      input.height = kPicture.height;
      input.fontPixels = kDesigner.fontPixelHeight;
      input.separator = r.separator;
      plot = MakeTuningPlot(input);
    } catch (const core::CalcError& e) {
      // A voltage the curve does not know, a tank that does not resonate.
      r.faults.push_back({kVolts, e.what()});
      ShowFaults(r.faults);
      fine.reset();
    }
  }

  const char sep = r.separator;
  if (!fine) {
    for (const DesignerFigure& figure : kDesignerFigures) controls_.SetText(figure.box, "");
    controls_.SetText(kTableMemo, "");
    Colour(r, false);
    return;
  }

  const auto optional = [sep](const std::optional<double>& value) {
    return value ? Significant(*value, sep) : std::string("none");
  };
  const std::array<std::string, 7> figures = {
      Significant(fine->minF, sep),    Significant(fine->maxF, sep),
      design::ModelName(fine->model),  Significant(fine->kvcoMin, sep),
      Significant(fine->kvcoMax, sep), optional(fine->kvcoRatio),
      optional(fine->kvcoGeomean),
  };
  for (std::size_t i = 0; i < figures.size(); ++i) {
    controls_.SetText(kDesignerFigures[i].box, figures[i]);
  }

  std::vector<std::string> lines = {"V (V)\tC (pF)\tf (MHz)\tKvco (MHz/V)"};
  for (const design::TunePoint& p : rows->points) {
    lines.push_back(Significant(p.V, sep) + "\t" + Significant(p.C, sep) + "\t" +
                    Significant(p.f, sep) + "\t" + Significant(p.kvco, sep));
  }
  table_ = Joined(lines);
  controls_.SetText(kTableMemo, table_);

  std::string alternative = "f against V from " + Significant(r.V0, sep) + " V to " +
                            Significant(r.V1, sep) + " V: " + figures[0] + " MHz to " + figures[1] +
                            " MHz, Kvco " + figures[3] + " to " + figures[4] + " MHz/V, " +
                            figures[2] + " curve";
  if (r.band) {
    alternative += "; the wanted band " + Significant(r.band->fmin, sep) + " to " +
                   Significant(r.band->fmax, sep) + " MHz shaded";
  }
  controls_.SetPlot(kPicture.name, *plot, alternative);

  if (r.faults.empty() && !r.varicap->fallback.empty()) {
    controls_.SetText(kFiguresStatus, r.varicap->fallback + "; the curve is interpolated");
  }
  varicap_ = r.varicap;
  drawn_ = true;
  Colour(r, true);
}

void TDesigner::DesignerCreate() {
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
  updating_ = true;
  controls_.SetText("InductanceEdit", start.inductance);
  controls_.SetText(kDesignerUnit, start.unit);
  controls_.SetText("StrayEdit", start.stray);
  updating_ = false;
  Redraw();
}

void TDesigner::FitClick() {
  Redraw();
  Reading r = Read(drawnFrom_);
  if (r.faults.empty() && !r.band) {
    r.faults.push_back({kBand, std::string(kBandNeeded)});
    ShowFaults(r.faults);
  }
  if (!r.faults.empty() || !drawn_) {
    controls_.SetText(kFitMemo, firstFault_);
    return;
  }
  design::PadRequest request;
  request.band = *r.band;
  request.Cs = r.tank.Cs;
  request.L = r.tank.L;
  request.V0 = r.V0;
  request.V1 = r.V1;
  if (r.tank.layout != design::Layout::None) request.layouts = {r.tank.layout};
  request.series = r.series;
  request.tolerances = r.tolerances;
  const design::Curve& curve = r.varicap->curve;
  const design::PadDesign pads = design::DesignPads(curve, request);

  std::vector<std::string_view> fitUsed = {BoxOf(kBand), BoxOf(kTolerances)};
  if (pads.solutions.empty()) {
    controls_.SetText(kFitMemo, pads.reason.empty() ? "no solution" : pads.reason);
    for (std::string_view box : fitUsed) controls_.SetColour(box, window::Colour::clAqua);
    return;
  }
  std::ostringstream text;
  WritePadTable(text, pads, request, curve, &r.varicap->label, r.separator);
  std::string memo = text.str();
  if (!memo.empty() && memo.back() == '\n') memo.pop_back();
  controls_.SetText(kFitMemo, memo);

  const design::DesignedSolution& chosen = pads.solutions.front();
  const design::Tank snapped = design::SnappedTank(chosen, request.Cs);
  updating_ = true;
  controls_.SetText(BoxOf(kLayout), design::LayoutName(snapped.layout));
  controls_.SetText(BoxOf(kTrimmer), PartText(snapped.trimmer, r.separator));
  controls_.SetText(BoxOf(kPadder), PartText(snapped.padder, r.separator));
  updating_ = false;
  fitExact_ = chosen.exact.TankWith(request.Cs);
  fitInputs_ = Snapshot();
  Redraw();
  for (std::string_view box : fitUsed) controls_.SetColour(box, window::Colour::clAqua);
  if (drawn_) {
    controls_.SetColour(BoxOf(kTrimmer), window::Colour::clYellow);
    controls_.SetColour(BoxOf(kPadder), window::Colour::clYellow);
  }
}

void TDesigner::CopyTableClick() {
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
  if (!drawn_ || !varicap_) {
    controls_.ShowMessage(std::string(kNothingToCopy) + firstFault_, kDesigner.caption,
                          MessageIcon::None);
    return;
  }
  std::string line, warning;
  try {
    line = design::SpiceLineOf(varicap_->curve, varicap_->label, varicap_->sample, &warning);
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
