/*
 * Reads every designer box once, in a fixed order, through the command line's quantity readers. It
 * collects one fault for each box that fails, the boxes a drawing uses, and the values parsed.
 * Order matters in Reader::Take: the volt range can come from the varicap's points, and the step
 * voltages need that range. A failing box never stops the rest, so every wrong box gets its own
 * fault. ReadInductance lets a bare number take the unit selector's unit, while text with its own
 * prefix is read as written.
 */
#include "window/designer_reading.h"

#include <cctype>
#include <utility>

#include "core/errors.h"
#include "core/number_text.h"
#include "design/fault.h"
#include "design/preferred.h"
#include "design/quantity.h"
#include "window/calculator.h"
#include "window/designer_description.h"

namespace lctune::window {
namespace {

using design::Quantity;

// Only spaces are trimmed, not tabs or other whitespace.
std::string_view Trim(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

bool Blank(std::string_view text) {
  return Trim(text).empty();
}

// An ASCII case-insensitive compare. Texts of different length never match.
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

// Reads each box once, in the inputs' order; a box's fault goes beside it.
class Reader {
 public:
  // typed_ is a reference, so the Reader must not outlive the typed inputs. Take is
  // rvalue-qualified and moves r_ out, so each Reader yields one reading.
  explicit Reader(const DesignerTyped& typed) : typed_(typed) { r_.separator = typed.separator; }

  DesignerReading Take() && {
    // bool &= always evaluates its right side, so every reader runs even after an earlier one
    // fails.
    bool good = Inductance();
    good &= Stray();
    good &= Varicap();
    bool volts = false;
    good &= Volts(volts);
    good &= Parts();
    good &= Band();
    good &= Step(volts);
    // Drawing a curve needs every reader above to succeed and a volt range that is known.
    r_.curveInputsGood = good && volts;
    // Faults in fit-only boxes are still recorded but do not affect curveInputsGood.
    FitOnly();
    return std::move(r_);
  }

 private:
  const std::string& Text(DesignerInputIndex input) const { return typed_.boxes[input]; }
  char Sep() const { return typed_.separator; }
  void Use(DesignerInputIndex input) { r_.used.push_back(kDesignerInputs[input].box); }

  // Runs one box's reader on its text.
  template <typename Reads>
  bool Read(DesignerInputIndex input, Reads&& read) {
    // Only core::CalcError becomes a box fault, worded by e.what(). Any other exception propagates
    // out of ReadDesigner.
    try {
      read(Text(input));
      return true;
    } catch (const core::CalcError& e) {
      r_.faults.push_back({input, e.what()});
      return false;
    }
  }

  bool Inductance() {
    // L and stray C are marked used even when their text fails.
    Use(kL);
    return Read(kL, [&](const std::string& t) {
      r_.tank.L = ReadInductance(t, typed_.unit, typed_.unitSelected, Sep());
      // The tank's own Check applies its rules to L, so the designer refuses what a tank would.
      design::Tank{r_.tank.L}.Check();
    });
  }

  bool Stray() {
    Use(kStray);
    return Read(kStray, [&](const std::string& t) {
      r_.tank.Cs = design::ReadQuantity(t, Quantity::Capacitance, Sep());
      design::Tank{1, r_.tank.Cs}.Check();
    });
  }

  // Blank text gives nullopt and leaves the box unused. A fault clears good and also leaves the
  // value nullopt.
  std::optional<double> Optional(DesignerInputIndex input, Quantity quantity, bool& good) {
    std::optional<double> value;
    good &= Read(input, [&](const std::string& t) {
      if (Blank(t)) return;
      value = design::ReadQuantity(t, quantity, Sep());
      Use(input);
    });
    return value;
  }

  bool Varicap() {
    // The custom type is decided before reading. It skips the sample lookup and reads the points
    // box instead.
    const bool custom = SameNoCase(Trim(Text(kVaricap)), kCustomVaricap);
    const design::SampleVaricap* sample = nullptr;
    bool good = Read(kVaricap, [&](const std::string& t) {
      if (custom) return;
      sample = design::FindSample(Trim(t));
      if (sample == nullptr) {
        throw design::DesignFault(design::Quoted(t) + ": no such sample type, nor " +
                                  std::string(kCustomVaricap));
      }
    });
    std::vector<design::Point> points;
    if (custom) {
      good &= Read(kPoints, [&](const std::string& t) { points = design::ParsePoints(t, Sep()); });
      Use(kPoints);
    }
    const std::optional<double> cp = Optional(kCp, Quantity::Capacitance, good);
    const std::optional<double> phi = Optional(kPhi, Quantity::Voltage, good);
    // The curve is made only if the type, points, Cp and phi all read. A failure to make it is
    // charged to the points box for a custom curve, otherwise to the type box.
    if (!good) return false;
    // A curve that cannot be made is the points' fault, or the type's.
    return Read(custom ? kPoints : kVaricap, [&](const std::string&) {
      r_.varicap = design::MakeNamedVaricap(sample, points, cp, phi, design::CurveModel::Auto);
    });
  }

  // `known`: a range to draw over, typed or the points' span.
  bool Volts(bool& known) {
    return Read(kVolts, [&](const std::string& t) {
      // Blank volts take the first and last point's voltage. With no varicap, known stays false
      // and no fault is raised.
      if (Blank(t)) {
        // As lctune-cli: the span of the varicap's points.
        if (!r_.varicap) return;
        r_.V0 = r_.varicap->points.front().V;
        r_.V1 = r_.varicap->points.back().V;
      } else {
        const design::Range range = design::ReadRisingRange(t, Quantity::Voltage, Sep());
        r_.V0 = range.from;
        r_.V1 = range.to;
        Use(kVolts);
      }
      known = true;
    });
  }

  bool Parts() {
    bool good = Read(kLayout, [&](const std::string& t) {
      // "none", in any case, skips the trimmer and padder entirely, so their text is neither read
      // nor faulted.
      r_.tank.layout = SameNoCase(t, kNoLayout) ? design::Layout::None : design::ReadLayout(t);
    });
    if (r_.tank.layout == design::Layout::None) return good;
    // Each part is checked as the only part of an Across tank before it is stored.
    good &= Part(kTrimmer, r_.tank.trimmer, [](double T) {
      design::Tank{1, 0, design::Layout::Across, T}.Check();
    });
    good &= Part(kPadder, r_.tank.padder, [](double P) {
      design::Tank{1, 0, design::Layout::Across, std::nullopt, P}.Check();
    });
    return good;
  }

  // A trimmer or padder: blank for none, else a capacitance the tank takes.
  template <typename Check>
  bool Part(DesignerInputIndex input, std::optional<double>& part, Check&& check) {
    return Read(input, [&](const std::string& t) {
      if (Blank(t)) return;
      const double value = design::ReadQuantity(t, Quantity::Capacitance, Sep());
      // The check runs before the assignment, so a refused value never reaches the tank.
      check(value);
      part = value;
      Use(input);
    });
  }

  bool Band() {
    return Read(kBand, [&](const std::string& t) {
      if (Blank(t)) return;
      r_.band = design::ReadBand(t, Sep());
      Use(kBand);
    });
  }

  bool Step(bool volts) {
    Use(kStep);
    return Read(kStep, [&](const std::string& t) {
      // Without a known range the step text is not read, though the box is still marked used.
      if (volts) r_.steps = design::ReadStepVoltages(t, r_.V0, r_.V1, Sep(), kTableRowsMax);
    });
  }

  // Only the fit reads these; they are checked as they are typed all the same.
  void FitOnly() {
    // These results do not change curveInputsGood.
    Read(kSeries, [&](const std::string& t) {
      const auto series = design::SeriesNamed(t);
      if (!series) throw design::DesignFault(design::Quoted(t) + ": not E6 to E192");
      r_.series = *series;
    });
    Read(kTolerances, [&](const std::string& t) {
      if (!Blank(t)) r_.tolerances = design::ReadTolerances(t, Sep());
    });
  }

  const DesignerTyped& typed_;
  DesignerReading r_;
};

// A number with no prefix or unit of its own: digits, sign, separator and
// exponent only.
bool BareNumber(std::string_view text, char separator) {
  // Empty is not bare. Because 'e' and 'E' count, "1e3" is bare, while "4u7" and "100nH" are not.
  if (text.empty()) return false;
  for (const char c : text) {
    const bool part = std::isdigit(static_cast<unsigned char>(c)) || c == separator || c == '+' ||
                      c == '-' || c == 'e' || c == 'E';
    if (!part) return false;
  }
  return true;
}

}  // namespace

DesignerReading ReadDesigner(const DesignerTyped& typed) {
  return Reader(typed).Take();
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
  if (BareNumber(trimmed, separator)) {
    try {
      // "100" with nH selected is read as "100n".
      return design::ReadQuantity(std::string(trimmed) + std::string(prefix.substr(0, 1)),
                                  Quantity::Inductance, separator);
    } catch (const core::CalcError&) {
      // Worded for the text as typed, below.
    }
  }
  // Text that is not bare, or whose prefixed form failed, is read as typed, so any fault is worded
  // for what the user wrote.
  return design::ReadQuantity(text, Quantity::Inductance, separator);
}

}  // namespace lctune::window
