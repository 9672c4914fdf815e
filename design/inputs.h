// The designer's inputs as a builder types them, read the same way in every
// front end. Each reader throws DesignFault with the text a front end shows
// after the input's name ("--band: " on the command line, beside the box in
// a window):
//
//   ReadRisingRange("0.5..10", Voltage, '.') -> {0.5, 10}
//   ReadRisingRange("10..1", Voltage, '.')   -> "10..1: the range must rise (V0..V1, V0 < V1)"
//   ReadBand("7..7.2M", '.')                 -> {7, 7.2}
//   ReadBand("0..7", '.')                    -> "0..7: the band must rise from above 0
//                                                (fmin..fmax, 0 < fmin < fmax)"
//   ReadLayout("Series")                     -> Layout::Series
//   ReadLayout("both")                       -> "both: not across or series"
//   ReadCurveModel("Junction")               -> CurveModel::Junction
//   ReadTolerances("L=5%,C=5%,varicap=10%")  -> {5, 5, 10}
//   ReadTolerances("R=5%")                   -> "r: not L, C or varicap"
//   ReadTempCo("L=50,C=-30,span=25")         -> {50, -30, 25}
//   ReadStepVoltages("0.5", 0.5, 10, '.')    -> 0.5, 1, ... 10
//   ReadStepVoltages("0.01", 0.5, 10, '.', 201)
//                                            -> "0.01: over 201 rows; a step of 0.05 V fits"
//   ReadCount("20", '.')                     -> 20
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "design/padding.h"
#include "design/quantity.h"
#include "design/tank.h"
#include "design/tuning.h"
#include "design/varicap.h"
#include "design/worst_case.h"

namespace lctune::design {

// A varicap as a builder names it: a sample type (labelled by its name) or
// custom points (labelled "custom"), with Cp and phi where given, and its
// curve by the model asked for; `fallback` says why the junction model did
// not fit where the default rule fell back to the interpolated curve.
struct NamedVaricap {
  std::string label;
  bool sample = false;
  std::vector<Point> points;
  std::optional<double> cp, phi;
  Curve curve;
  std::string fallback;
};
// `sample` null: the custom `points`.
NamedVaricap MakeNamedVaricap(const SampleVaricap* sample, std::vector<Point> points,
                              std::optional<double> cp, std::optional<double> phi,
                              CurveModel model);

// "1,2,3", or "1;2;3" (the only way where the decimal separator is a comma).
std::vector<std::string> ListItems(std::string_view text, char separator);

// "L=5%,C=5%,varicap=10%": an item starts where a name and "=" follow a comma
// or a semicolon, so that a decimal comma inside a value stays in it. Names
// come back in lower case.
std::vector<std::pair<std::string, std::string>> NamedItems(std::string_view text);

// "A..B" with A < B.
Range ReadRisingRange(std::string_view text, Quantity quantity, char separator);
// A frequency range with 0 < fmin < fmax.
Band ReadBand(std::string_view text, char separator);
// "across" or "series", in any case.
Layout ReadLayout(std::string_view text);
// "auto", "junction" or "interpolated", in any case.
CurveModel ReadCurveModel(std::string_view text);

// A figure with its sign: "-30", "+5%" is not one (the sign goes first alone).
double ReadSignedPercent(std::string_view text, char separator);
// Named items L, C, varicap, each 0 % or more; the ones not named stay 0.
Tolerances ReadTolerances(std::string_view text, char separator);
// Named items L, C (ppm per degree, signed) and span (degrees, above 0).
TempCo ReadTempCo(std::string_view text, char separator);

// The voltages V0 + k * step up to V1, for a step above 0 that gives
// kMaxPoints points or fewer; where `maxRows` is smaller, that many or fewer,
// else the fault names the step of 1, 2 or 5 times a power of ten that fits.
std::vector<double> ReadStepVoltages(std::string_view text, double V0, double V1, char separator,
                                     int maxRows = kMaxPoints);
// A whole number of points from 2 to kMaxPoints.
int ReadCount(std::string_view text, char separator);

}  // namespace lctune::design
