#include "design/inputs.h"

#include <cctype>
#include <cmath>
#include <utility>

#include "core/number_text.h"
#include "design/fault.h"
#include "design/tuning.h"

namespace lctune::design {
namespace {

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

DesignFault Bad(std::string_view text, std::string_view why) {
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
  const std::string_view faultName = varicap.sample ? std::string_view(varicap.label) : "";
  varicap.curve =
      MakeCurve(varicap.points, varicap.cp, varicap.phi, model, faultName, &varicap.fallback);
  return varicap;
}

std::vector<std::string> ListItems(std::string_view text, char separator) {
  const char split = text.find(';') != std::string_view::npos || separator == ',' ? ';' : ',';
  std::vector<std::string> items;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find(split, start);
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
  while (start <= s.size()) {
    std::size_t end = start;
    while (end < s.size() && !((s[end] == ',' || s[end] == ';') && startsItem(end + 1))) ++end;
    const std::string_view item = s.substr(start, end - start);
    const std::size_t equals = item.find('=');
    if (equals == std::string_view::npos || equals == 0) throw Bad(item, "not NAME=VALUE");
    items.emplace_back(Lower(item.substr(0, equals)), item.substr(equals + 1));
    start = end + 1;
  }
  return items;
}

Range ReadRisingRange(std::string_view text, Quantity quantity, char separator) {
  const Range range = ReadRange(text, quantity, separator);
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
  const std::string name = Lower(text);
  if (name == "across") return Layout::Across;
  if (name == "series") return Layout::Series;
  throw Bad(text, "not across or series");
}

CurveModel ReadCurveModel(std::string_view text) {
  const std::string name = Lower(text);
  if (name == "auto") return CurveModel::Auto;
  if (name == "junction") return CurveModel::Junction;
  if (name == "interpolated") return CurveModel::Interpolated;
  throw Bad(text, "not auto, junction or interpolated");
}

double ReadSignedPercent(std::string_view text, char separator) {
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
    double* field = name == "l"         ? &tolerances.L
                    : name == "c"       ? &tolerances.C
                    : name == "varicap" ? &tolerances.varicap
                                        : nullptr;
    if (field == nullptr) throw Bad(name, "not L, C or varicap");
    *field = ReadSignedPercent(value, separator);
    if (*field < 0) throw Bad(value, "a tolerance is 0 % or more");
  }
  return tolerances;
}

TempCo ReadTempCo(std::string_view text, char separator) {
  TempCo tempco;
  bool span = false;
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

std::vector<double> ReadStepVoltages(std::string_view text, double V0, double V1, char separator) {
  const double step = ReadQuantity(text, Quantity::Voltage, separator);
  if (!(step > 0) || (V1 - V0) / step > kMaxPoints - 2) {
    throw Bad(text,
              "not a step above 0 that gives " + std::to_string(kMaxPoints) + " points or fewer");
  }
  return StepVoltages(V0, V1, step);
}

int ReadCount(std::string_view text, char separator) {
  const double n = core::ReadNumber(text, separator);
  if (!(n >= 2 && n <= kMaxPoints && n == std::floor(n))) {
    throw Bad(text, "not a whole number from 2 to " + std::to_string(kMaxPoints));
  }
  return static_cast<int>(n);
}

}  // namespace lctune::design
