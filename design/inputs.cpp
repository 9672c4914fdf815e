/*
 * Turns a builder's typed text into design values: lists and NAME=VALUE items are split first,
 * then each piece goes to the quantity and percent readers. A reader that rejects its text throws
 * a DesignFault whose message starts with that text, quoted. MakeNamedVaricap stores the points
 * before its curve is made from them, and ReadStepVoltages counts rows before making them, naming
 * a step that fits where there are too many.
 */
#include "design/inputs.h"

#include <cctype>
#include <cmath>
#include <string>
#include <utility>

#include "core/number_text.h"
#include "design/fault.h"
#include "design/tuning.h"

namespace lctune::design {
namespace {

std::string Lower(std::string_view text) {
  std::string lower(text);
  // The cast to unsigned char keeps bytes above 0x7F within the range std::tolower accepts.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

DesignFault Bad(std::string_view text, std::string_view why) {
  // Gives "TEXT: WHY", as in the header's examples, with control characters in TEXT written as
  // \xNN.
  return DesignFault(Quoted(text) + ": " + std::string(why));
}

}  // namespace

NamedVaricap MakeNamedVaricap(const SampleVaricap* sample, std::vector<Point> points,
                              std::optional<double> cp, std::optional<double> phi,
                              CurveModel model) {
  NamedVaricap varicap;
  if (sample != nullptr) {
    varicap.label = std::string(sample->name);
    varicap.sample = true;
    varicap.points = SamplePoints(*sample);
  } else {
    varicap.label = "custom";
    varicap.points = std::move(points);
  }
  varicap.cp = cp;
  varicap.phi = phi;
  // Only a sample's label names curve faults; custom points give MakeCurve an empty name.
  const std::string_view faultName = varicap.sample ? std::string_view(varicap.label) : "";
  // The curve is made from the stored varicap.points, since in the custom case the points argument
  // has been moved from by now.
  varicap.curve =
      MakeCurve(varicap.points, varicap.cp, varicap.phi, model, faultName, &varicap.fallback);
  return varicap;
}

std::vector<std::string> ListItems(std::string_view text, char separator) {
  // Items split on ';' where the text has one or the decimal separator is ','; else on ','. With
  // separator ',', "1,5;2,5" gives "1,5" and "2,5".
  const char split = text.find(';') != std::string_view::npos || separator == ',' ? ';' : ',';
  std::vector<std::string> items;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find(split, start);
    // Empty text gives one empty item and a separator at the end a trailing empty one; at the last
    // item end is npos and substr takes the rest.
    items.emplace_back(text.substr(start, end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return items;
}

std::vector<std::pair<std::string, std::string>> NamedItems(std::string_view s) {
  std::vector<std::pair<std::string, std::string>> items;
  const auto startsItem = [&](std::size_t at) {
    std::size_t i = at;
    while (i < s.size() && std::isalpha(static_cast<unsigned char>(s[i]))) ++i;
    return i > at && i < s.size() && s[i] == '=';
  };
  std::size_t start = 0;
  // The <= makes empty text one empty item, which is then refused as not NAME=VALUE.
  while (start <= s.size()) {
    std::size_t end = start;
    while (end < s.size() && !((s[end] == ',' || s[end] == ';') && startsItem(end + 1))) ++end;
    const std::string_view item = s.substr(start, end - start);
    const std::size_t equals = item.find('=');
    // An '=' first leaves no name; only the name is lower-cased, and the value keeps its text.
    if (equals == std::string_view::npos || equals == 0) throw Bad(item, "not NAME=VALUE");
    items.emplace_back(Lower(item.substr(0, equals)), item.substr(equals + 1));
    start = end + 1;
  }
  return items;
}

Range ReadRisingRange(std::string_view text, Quantity quantity, char separator) {
  const Range range = ReadRange(text, quantity, separator);
  // Written as !(from < to) so that a NaN end fails too.
  if (!(range.from < range.to)) throw Bad(text, "the range must rise (V0..V1, V0 < V1)");
  return range;
}

Band ReadBand(std::string_view text, char separator) {
  const Range range = ReadRange(text, Quantity::Frequency, separator);
  if (!(range.from > 0 && range.from < range.to)) {
    throw Bad(text, "the band must rise from above 0 (fmin..fmax, 0 < fmin < fmax)");
  }
  return {range.from, range.to};
}

Layout ReadLayout(std::string_view text) {
  // Only a layout with parts: "none" is no layout to read.
  static constexpr std::array<EnumName<Layout>, 2> kPadded = {kLayoutNames[1], kLayoutNames[2]};
  const std::optional<Layout> layout = Named(kPadded, text);
  if (!layout) throw Bad(text, "not " + Choices(kPadded));
  return *layout;
}

CurveModel ReadCurveModel(std::string_view text) {
  const std::optional<CurveModel> model = Named(kCurveModelNames, text);
  if (!model) throw Bad(text, "not " + Choices(kCurveModelNames));
  return *model;
}

double ReadSignedPercent(std::string_view text, char separator) {
  // Only one leading '-' is taken as the sign: "-30" gives -30, while "+5", "--5" and "-+5" are
  // refused before ReadPercent sees them.
  const bool negative = !text.empty() && text[0] == '-';
  const std::string_view magnitude = negative ? text.substr(1) : text;
  if (!magnitude.empty() && (magnitude[0] == '-' || magnitude[0] == '+')) {
    throw Bad(text, "not a figure");
  }
  const double value = ReadPercent(magnitude, separator);
  return negative ? -value : value;
}

Tolerances ReadTolerances(std::string_view text, char separator) {
  Tolerances tolerances;
  for (const auto& [name, value] : NamedItems(text)) {
    // The field is picked by the lower-cased name; a name given twice keeps its last value.
    double* field = name == "l"         ? &tolerances.L
                    : name == "c"       ? &tolerances.C
                    : name == "varicap" ? &tolerances.varicap
                                        : nullptr;
    if (field == nullptr) throw Bad(name, "not L, C or varicap");
    *field = ReadSignedPercent(value, separator);
    // Checked after storing, so "L=-5%" fails with "-5%" as the quoted text.
    if (*field < 0) throw Bad(value, "a tolerance is 0 % or more");
  }
  return tolerances;
}

TempCo ReadTempCo(std::string_view text, char separator) {
  TempCo tempco;
  bool span = false;
  // Items come in any order; L and C may be left out and keep TempCo's defaults, but span may not.
  for (const auto& [name, value] : NamedItems(text)) {
    if (name == "l") {
      tempco.L = ReadSignedPercent(value, separator);
    } else if (name == "c") {
      tempco.C = ReadSignedPercent(value, separator);
    } else if (name == "span") {
      tempco.span = core::ReadNumber(value, separator);
      span = true;
    } else {
      throw Bad(name, "not L, C or span");
    }
  }
  if (!span || !(tempco.span > 0)) {
    throw DesignFault("needs span=DEGREES, above 0 (the range either side)");
  }
  return tempco;
}

namespace {

// The step text "d" times 10^k (d 1, 2 or 5) written exactly: "0.05", "20".
std::string StepText(int digit, int k) {
  // For k >= 0 the digit then k zeros: (2, 1) gives "20"; else -k-1 zeros after "0.": (5, -2)
  // gives "0.05".
  if (k >= 0) return std::to_string(digit) + std::string(static_cast<std::size_t>(k), '0');
  return "0." + std::string(static_cast<std::size_t>(-k - 1), '0') + std::to_string(digit);
}

// The smallest step of 1, 2 or 5 times a power of ten that gives `maxRows`
// voltages or fewer over V0..V1, as a builder would type it.
std::string FittingStep(double V0, double V1, int maxRows) {
  // least spreads maxRows voltages over the range; k starts at its power of ten. For 0.5..10 V and
  // 201 rows least is 0.0475 and k is -2, so 0.01 and 0.02 fall short and 0.05 is tried.
  const double least = (V1 - V0) / (maxRows - 1);
  int k = static_cast<int>(std::floor(std::log10(least)));
  for (;; ++k) {
    for (const int digit : {1, 2, 5}) {
      const std::string text = StepText(digit, k);
      const double step = digit * std::pow(10.0, k);
      // The candidate must also pass StepVoltages' own count, so the text returned is one whose
      // voltages fit.
      if (step >= least && StepVoltages(V0, V1, step).size() <= static_cast<std::size_t>(maxRows))
        return text;
    }
  }
}

}  // namespace

std::vector<double> ReadStepVoltages(std::string_view text, double V0, double V1, char separator,
                                     int maxRows) {
  const double step = ReadQuantity(text, Quantity::Voltage, separator);
  // bounded means fewer rows than kMaxPoints were asked for; otherwise only the kMaxPoints limit
  // applies, tested on intervals against kMaxPoints - 2.
  const bool bounded = maxRows < kMaxPoints;
  if (!(step > 0) || (!bounded && (V1 - V0) / step > kMaxPoints - 2)) {
    throw Bad(text,
              "not a step above 0 that gives " + std::to_string(kMaxPoints) + " points or fewer");
  }
  // Counted without making the rows where there would be far too many.
  if (bounded && (V1 - V0) / step <= maxRows) {
    std::vector<double> voltages = StepVoltages(V0, V1, step);
    if (voltages.size() <= static_cast<std::size_t>(maxRows)) return voltages;
  } else if (!bounded) {
    return StepVoltages(V0, V1, step);
  }
  throw Bad(text, "over " + std::to_string(maxRows) + " rows; a step of " +
                      FittingStep(V0, V1, maxRows) + " V fits");
}

int ReadCount(std::string_view text, char separator) {
  const double n = core::ReadNumber(text, separator);
  // Range and wholeness are checked before the cast, so a NaN or huge figure never reaches int,
  // and "2.5" fails as not whole.
  if (!(n >= 2 && n <= kMaxPoints && n == std::floor(n))) {
    throw Bad(text, "not a whole number from 2 to " + std::to_string(kMaxPoints));
  }
  return static_cast<int>(n);
}

}  // namespace lctune::design
