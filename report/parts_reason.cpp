// Why a parts search covers nothing, in a builder's words, with the numbers
// of the design that came nearest and what would change it.
#include <cmath>

#include "design/trimmers.h"
#include "report/parts_text.h"

namespace lctune::report {

using design::Plain;

namespace {

// Any non-negative sign reads "high"; only a negative one reads "low".
std::string End(int sign, double percent, char sep) {
  return Plain(percent, sep) + " % " + (sign < 0 ? "low" : "high");
}

// Joins the items as "a", "a and b" or "a, b and c". An empty list gives an empty string.
std::string Joined(const std::vector<std::string>& items) {
  std::string text;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) text += i + 1 == items.size() ? " and " : ", ";
    text += items[i];
  }
  return text;
}

}  // namespace

// Each corner member is a sign: 0 means the part is nominal, and its sign picks low or high
// against the matching tolerance.
std::string CornerText(const design::Corner& corner, const design::PartsSetup& setup, char sep) {
  const design::Tolerances& t = setup.tolerances;
  std::vector<std::string> items;
  if (corner.L != 0) items.push_back("L " + End(corner.L, t.L, sep));
  if (corner.varicap != 0) items.push_back("the varicap " + End(corner.varicap, t.varicap, sep));
  const int a = corner.padders[0], b = corner.padders[1];
  // One padder part, or two parts pushed the same way, reads as "the padder". Two parts pushed
  // opposite ways are named apart.
  if (a != 0 && (b == 0 || b == a)) items.push_back("the padder " + End(a, t.C, sep));
  if (a != 0 && b != 0 && b != a) {
    items.push_back("the padder's parts " + End(a, t.C, sep) + " and " + End(b, t.C, sep));
  }
  // When every member is nominal, the corner reads "nominal parts".
  return items.empty() ? "nominal parts" : Joined(items);
}

namespace {

// Words holds references to the context and the nearest design, so it must not outlive them. P
// formats with the user's separator, and With names the failing corner.
struct Words {
  const PartsContext& c;
  const design::PartsDesign& d;
  std::string P(double v) const { return Plain(v, c.separator); }
  std::string With() const {
    return "with " + CornerText(d.tank.failure.corner, c.request.setup, c.separator);
  }
};

std::string AlignmentWhy(const Words& w) {
  const design::Bind& b = w.d.tank.failure;
  const std::string at =
      w.With() + ", fmin at " + w.P(w.d.tank.Va) + " V needs " + w.P(b.need) + " pF in all";
  // When the tank reaches less C than fmin needs, the padder is what binds. Otherwise the tank
  // already has more than fmin needs, and the trimmer cannot go low enough.
  if (b.have < b.need) {
    return "the padder is too small: " + at + ", more than the padder lets the tank reach (" +
           w.P(b.have) + " pF); a larger padder or a larger L would change it";
  }
  return "the trimmer cannot be set: " + at + ", and the tank already has " + w.P(b.have) +
         " pF there with nothing beside the trimmer; a smaller L or a padder would change it";
}

std::string SwingWhy(const Words& w) {
  const design::Bind& b = w.d.tank.failure;
  const design::PartsSetup& s = w.c.request.setup;
  // With a slug, need and have are ratios of C ("times"). Without one, need is the varicap's pF
  // and have is the voltage where it reaches that value.
  if (s.lAdjust > 0) {
    return "the varicap's swing is short: " + w.With() + ", the band needs the C in all to fall " +
           w.P(b.need) + " times from " + w.P(w.d.tank.Va) + " V to " + w.P(w.d.tank.Vb) +
           " V, and the tank gives only " + w.P(b.have) +
           " times with nothing beside the trimmer; a wider voltage range, a varicap with more "
           "swing, a larger padder or none would change it";
  }
  std::string reach = "which it reaches only at " + w.P(b.have) + " V, past " + w.P(w.d.tank.Vb) +
                      " V (" + w.P(s.V1) + " V less the margin)";
  // When the curve never reaches the needed C, the "past Vb" wording would be meaningless, so it
  // is replaced.
  if (!b.reached) reach = "which it reaches at no voltage its curve knows";
  // A need of zero or less means the rest of the tank alone already exceeds the C allowed at fmax.
  const std::string need = b.need > 0 ? "fmax needs the varicap at " + w.P(b.need) + " pF, " + reach
                                      : "fmax needs less C than the rest of the tank leaves it";
  return "the varicap's swing is short: " + w.With() + ", once fmin is set at " + w.P(w.d.tank.Va) +
         " V, " + need +
         "; a wider voltage range, a varicap with more swing, a tighter tolerance or another L "
         "would change it";
}

std::string SlugWhy(const Words& w) {
  const design::Bind& b = w.d.tank.failure;
  // have is a fraction of L, so 0.1 prints as "±10 %".
  return "the slug cannot reach: " + w.With() + ", L must be moved by a factor of " + w.P(b.need) +
         ", past its \u00b1" + w.P(b.have * 100) +
         " %; a slug with more travel, another L or a tighter tolerance would change it";
}

std::string TrimmerWhy(const Words& w) {
  const design::PartsDesign& d = w.d;
  const std::string beside =
      d.parts.fixed ? " with " + w.P(*d.parts.fixed) + " pF beside it" : " with no fixed part";
  return "no trimmer can be set: the nearest, " +
         design::TrimmerText(d.parts.trimmer, w.c.separator) + beside +
         ", would have to be set from " + w.P(d.trimmer.low) + " to " + w.P(d.trimmer.high) +
         " pF over the corners; a wider trimmer range, a finer series or a tighter tolerance "
         "would change it";
}

std::string DriftWhy(const Words& w) {
  const design::Bind& b = w.d.tank.failure;
  const design::PartsSetup& s = w.c.request.setup;
  // The failure's temperature sign picks + or -. The span is printed as 0 when the setup has no
  // tempco.
  const std::string when = "at " + std::string(b.temperature > 0 ? "+" : "-") +
                           w.P(s.tempco ? s.tempco->span : 0) + " \u00b0C";
  const std::string edge = b.top ? "top" : "bottom";
  const std::string where = b.reached
                                ? "is reached at " + w.P(b.need) + " V, past " + w.P(b.have) + " V"
                                : "is reached at no voltage";
  return "the drift moves the band out: " + w.With() + ", " + when + " the band's " + edge + " " +
         where +
         "; smaller temperature coefficients, a wider margin or a varicap with more swing would "
         "change it";
}

std::string TankText(const PartsContext& c, const design::PartsDesign& d) {
  const design::TankParts& t = d.parts.tank;
  std::string text = "L " + Plain(t.L, c.separator) + " uH";
  if (t.padderCount == 0) return text + " with no padder";
  // Two padder parts are listed by value, and the layout name follows in brackets.
  const std::string padder = t.padderCount == 1 ? Plain(t.padders[0], c.separator) + " pF"
                                                : Plain(t.padders[0], c.separator) + " pF and " +
                                                      Plain(t.padders[1], c.separator) + " pF";
  return text + " with a padder of " + padder + " (" + design::LayoutName(t.layout) + ")";
}

std::string SwingOfVaricap(const PartsContext& c) {
  const design::PartsResult& r = c.result;
  const design::PartsSetup& s = c.request.setup;
  // Frequency goes as 1/sqrt(C), so the band needs a C ratio of (fmax/fmin)². Example: 7 to 7.2
  // MHz needs about 1.058, and a smaller swing cannot cover it at any tolerance.
  const double swing = (r.CvA + s.Cs) / (r.CvB + s.Cs);
  const double q = s.band.fmax / s.band.fmin;
  return "nothing can be covered: the varicap's swing from " + Plain(r.Va, c.separator) + " V to " +
         Plain(r.Vb, c.separator) +
         " V with the stray C, (Cmax+Cs)/(Cmin+Cs) = " + Plain(swing, c.separator) +
         ", is less than the band needs, (fmax/fmin)\u00b2 = " + Plain(q * q, c.separator) +
         ", before any tolerance; a wider voltage range, a smaller margin or a varicap with more "
         "swing would change it";
}

}  // namespace

std::string NoPartsText(const PartsContext& c) {
  const design::PartsResult& r = c.result;
  // With no nearest design there is nothing to describe part by part, so only the varicap's swing
  // is compared.
  if (!r.nearest) return SwingOfVaricap(c);
  const Words w{c, *r.nearest};
  std::string why;
  switch (r.binding) {
    case design::Binding::Alignment:
      why = AlignmentWhy(w);
      break;
    case design::Binding::Swing:
      why = SwingWhy(w);
      break;
    case design::Binding::Slug:
      why = SlugWhy(w);
      break;
    case design::Binding::Trimmer:
      why = TrimmerWhy(w);
      break;
    case design::Binding::Drift:
    // None shares the drift wording, since the switch must fill why for every Binding.
    case design::Binding::None:
      why = DriftWhy(w);
      break;
  }
  std::string text = "nothing is covered; nearest: " + TankText(c, *r.nearest) + ": " + why;
  // When another L would cover the band, it is named after the reason.
  if (r.otherL) {
    text += "; with L = " + Plain(r.otherL->parts.tank.L, c.separator) + " uH it is covered";
  }
  return text;
}

}  // namespace lctune::report
