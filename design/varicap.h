// A varicap's capacitance against its reverse voltage, C(V), in pF and volts.
//
// Two models:
//   junction      C(V) = Cp + C0 / (1 + V/phi)^gamma, the abrupt or graded
//                 junction with a fixed parallel capacitance Cp;
//   interpolated  a monotone cubic Hermite curve (Fritsch-Carlson, with the
//                 end and interior derivatives SciPy's PchipInterpolator
//                 takes) through ln C against V; only between its points.
//
// Worked examples:
//   FitJunction({{0.5,19},{5,8},{10,4.5}}, 0)   -> C0 21.868..., phi 4.6586..., gamma 1.3791...
//     (BB135 of the sample table: the curve passes through all three points;
//     every sample but BB200 fits)
//   FitJunction({{0.5,85},{5,11},{10,10}}, 0)   -> DesignFault
//     "BB200: no junction curve passes through 85 pF at 0.5 V, 11 pF at 5 V and
//      10 pF at 10 V: the curve flattens too fast above 5 V"
//   FitJunction2({{1,20},{4,10}}, 0.7, 0)       -> gamma = ln 2 / ln(4.7/1.7)
//   Interpolate({{1,20},{4,10}}).C(2.5)         -> sqrt(200) (two points: ln C linear)
//   Interpolate({{1,20},{4,10}}).C(5)           -> DesignFault
//     "the interpolated curve knows 1 V to 4 V only: 5 V is outside"
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/extended.h"
#include "design/names.h"

namespace lctune::design {

struct Point {
  double V;  // volts, 0 or more
  double C;  // pF, above 0
};

// The sample table of the main window's memo: the type and its C at 0.5 V,
// 5 V and 10 V.
struct SampleVaricap {
  std::string_view name;
  double c05, c5, c10;
};
inline constexpr std::array<SampleVaricap, 10> kSampleVaricaps = {{
    {"BB135", 19, 8, 4.5},
    {"BB148", 47, 18, 9},
    {"BB153,178", 46, 16, 7},
    {"BB184", 16, 4, 2},
    {"BB200", 85, 11, 10},
    {"BB201", 118, 40, 21},
    {"BB207", 95, 37, 22},
    {"BB208-03", 25, 8, 4},
    {"BB405B", 19, 7.5, 4.5},
    {"BB833", 9.5, 2.5, 1.2},
}};
std::span<const SampleVaricap> SampleVaricaps();
// By name, ignoring case ("bb135"); nullptr if there is none.
const SampleVaricap* FindSample(std::string_view name);
std::vector<Point> SamplePoints(const SampleVaricap& sample);

enum class Model { Junction, Interpolated };
inline constexpr std::array<EnumName<Model>, 2> kModelNames = {{
    {Model::Junction, "junction"},
    {Model::Interpolated, "interpolated"},
}};
const char* ModelName(Model model);  // "junction", "interpolated"

struct Junction {
  double C0;     // pF
  double phi;    // volts
  double gamma;  // the grading coefficient
  double Cp;     // pF
};

inline constexpr double kDefaultPhi = 0.7;  // volts, a silicon junction

// Through three points (any order, distinct voltages), C0, phi and gamma
// exact; Cp given. `name` only words the fault.
Junction FitJunction(std::span<const Point> points, double Cp, std::string_view name = {});
// Through two points with phi given.
Junction FitJunction2(std::span<const Point> points, double phi, double Cp,
                      std::string_view name = {});

class Curve {
 public:
  Model model() const { return model_; }
  // Junction only.
  const Junction& junction() const { return junction_; }
  // The points it was made from, by rising voltage.
  const std::vector<Point>& points() const { return points_; }
  // The voltages it knows: 0 V to 10 kV (beyond any varicap's reverse
  // voltage) for a junction curve, its points' span for an interpolated one.
  double MinV() const;
  double MaxV() const;

  // C(V) in pF and dC/dV in pF per volt; DesignFault outside MinV..MaxV.
  double C(double V) const;
  double Slope(double V) const;
  // The voltage at which C(V) = C, solved (closed form for a junction,
  // bisection on the monotone Hermite piece otherwise); DesignFault where no
  // voltage it knows gives C.
  double VoltageFor(double C) const;

  // The same in the working precision, for callers that go on computing.
  core::Extended CExtended(core::Extended V) const;
  core::Extended SlopeExtended(core::Extended V) const;
  // C and dC/dV together, for the price of one.
  void Evaluate(core::Extended V, core::Extended& C, core::Extended& slope) const;
  core::Extended VoltageForExtended(core::Extended C) const;

  static Curve FromJunction(const Junction& junction, std::vector<Point> points = {});
  static Curve Interpolated(std::vector<Point> points);

 private:
  Model model_ = Model::Junction;
  Junction junction_{};
  std::vector<Point> points_;
  // Interpolated: ln C and d(ln C)/dV at each point, unrounded, so that C
  // stays within an ulp of the curve through the points.
  std::vector<core::Extended> lnC_;
  std::vector<core::Extended> slope_;
};

Curve Interpolate(std::vector<Point> points);

// The default rule: three points through the junction model (Cp given or 0;
// phi is fitted, a given one unused), two through it with phi given (or
// 0.7 V), where it fits; else, and for four points or more, interpolated.
// `fallback` receives the junction fit's fault where one was tried and failed.
Curve MakeCurve(std::vector<Point> points, std::optional<double> Cp, std::optional<double> phi,
                std::string_view name = {}, std::string* fallback = nullptr);

// The curve by the model a builder asks for: Auto is the default rule above;
// Junction the junction model through two or three points, or DesignFault;
// Interpolated the monotone curve through the points.
enum class CurveModel { Auto, Junction, Interpolated };
inline constexpr std::array<EnumName<CurveModel>, 3> kCurveModelNames = {{
    {CurveModel::Auto, "auto"},
    {CurveModel::Junction, "junction"},
    {CurveModel::Interpolated, "interpolated"},
}};
Curve MakeCurve(std::vector<Point> points, std::optional<double> Cp, std::optional<double> phi,
                CurveModel model, std::string_view name = {}, std::string* fallback = nullptr);

// A sample type's curve by the default rule.
Curve SampleCurve(const SampleVaricap& sample, std::string* fallback = nullptr);

// ".model NAME D(CJO=... VJ=... M=...)" for a junction curve, six significant
// digits; `warning` gets a text where M > 0.9, which common simulators clamp.
std::string SpiceLine(std::string_view name, const Junction& junction, std::string* warning);
// The same for a varicap a front end names: a sample type by its name, custom
// points as "VARICAP" (a SPICE name has no spaces); DesignFault where the
// curve is not a junction one.
std::string SpiceLineOf(const Curve& curve, std::string_view label, bool sample,
                        std::string* warning);

// Custom points as typed: "0.5:19p,5:8p,10:4.5p" (volts, then pF; prefixes as
// ReadQuantity reads them). DesignFault with what was wrong.
std::vector<Point> ParsePoints(std::string_view text, char separator);

}  // namespace lctune::design
