// The parts kinds' named edges: the README's example either side of what
// covers it, every condition that can bind, each layout and padder, a slug,
// an interpolated curve, margins at their ends and inputs that make no
// design.
#include <limits>

#include "design_oracle/parts_cases.h"

namespace design_oracle {

namespace {

constexpr double kMax = std::numeric_limits<double>::max();

// Parts or search values follow the setup's in the order BigReader reads them.
std::vector<double> With(const BandSetup& s, std::vector<double> more) {
  std::vector<double> in = s.Inputs();
  in.insert(in.end(), more.begin(), more.end());
  return in;
}

// layout L count p1 p2 hasFixed F tmin tmax
std::vector<double> Parts(double layout, double L, double count, double p1, double p2, double fixed,
                          double tmin, double tmax) {
  // hasFixed follows from fixed > 0, so a fixed value of 0 means no fixed part.
  return {layout, L, count, p1, p2, fixed > 0 ? 1.0 : 0.0, fixed, tmin, tmax};
}

// hasL L series parts layouts hasTrimmer tmin tmax count
std::vector<double> Search(double L, double series = 1, double parts = 1, double layouts = 0,
                           double count = 3) {
  // hasL follows from L > 0, so Search(0) leaves L free. The trimmer is off with 0..0, and three
  // designs are asked for by default.
  return {L > 0 ? 1.0 : 0.0, L, series, parts, layouts, 0, 0, 0, count};
}

void AddAligned(std::vector<NamedCase>& c) {
  const BandSetup readme = ReadmeSetup();
  const auto add = [&c](const char* name, std::vector<double> in) {
    c.push_back({name, 'A', std::move(in)});
  };
  // 3 and 3.9 uH bracket the L that covers the README's band, giving one failing and one passing
  // case.
  add("parts: the README's 3 uH falls short of the band",
      With(readme, Parts(0, 3, 0, 0, 0, 82, 6, 50)));
  add("parts: the README's 3.9 uH covers it", With(readme, Parts(0, 3.9, 0, 0, 0, 82, 6, 50)));
  add("parts: a trimmer too narrow for the corners",
      With(readme, Parts(0, 3.9, 0, 0, 0, 82, 2, 22)));
  // 3.4 uH reaches fmax at 7.76 V at worst: inside 1..8 V, past the margin.
  add("parts: fmax past Vb, short of V1", With(readme, Parts(0, 3.4, 0, 0, 0, 82, 5.5, 65)));
  add("parts: no fixed part, the trimmer cannot reach",
      With(readme, Parts(0, 3.9, 0, 0, 0, 0, 5.5, 65)));
  add("parts: an across padder", With(readme, Parts(1, 3.3, 1, 1000, 0, 68, 6, 50)));
  add("parts: a series padder", With(readme, Parts(2, 3, 1, 120, 0, 150, 10, 60)));
  add("parts: a pair in parallel", With(readme, Parts(2, 3, 2, 100, 22, 150, 10, 60)));
  add("parts: a padder too small for the branch", With(readme, Parts(1, 3.9, 1, 47, 0, 0, 2, 22)));
  add("parts: an L too large for the varicap alone",
      With(readme, Parts(0, 100, 0, 0, 0, 0, 2, 22)));
}

// The margin and tolerances at their ends, the drift and the slug.
void AddSettings(std::vector<NamedCase>& c) {
  const BandSetup readme = ReadmeSetup();
  const auto add = [&c](const char* name, std::vector<double> in) {
    c.push_back({name, 'A', std::move(in)});
  };
  BandSetup exact = readme;
  // With every tolerance at zero, the design is checked at a single corner.
  exact.tolL = exact.tolC = exact.tolV = 0;
  add("parts: no tolerance, one corner", With(exact, Parts(0, 3.9, 0, 0, 0, 82, 6, 50)));
  BandSetup none = readme;
  none.margin = 0;
  add("parts: no margin", With(none, Parts(0, 3.9, 0, 0, 0, 82, 6, 50)));
  // With marginPercent cleared, the margin is in volts. Later, 3.5 V at each end of the 1..8 V
  // range takes all 7 V.
  none.marginPercent = 0;
  none.margin = 0.5;
  add("parts: a margin in volts", With(none, Parts(0, 3.9, 0, 0, 0, 82, 6, 50)));
  none.margin = 3.5;
  add("parts: a margin that leaves no room", With(none, Parts(0, 3.9, 0, 0, 0, 82, 6, 50)));
  // Back to percent: 50 % of the range.
  none.marginPercent = 1;
  none.margin = 50;
  add("parts: a margin of half the range", With(none, Parts(0, 3.9, 0, 0, 0, 82, 6, 50)));
  BandSetup hot = readme;
  hot.hasTempco = 1;
  hot.tcL = 50;
  hot.tcC = -30;
  hot.span = 40;
  add("parts: the README's drift", With(hot, Parts(0, 3.9, 0, 0, 0, 82, 6, 50)));
  hot.tcC = -3000;
  add("parts: a drift past the range", With(hot, Parts(0, 3.9, 0, 0, 0, 82, 6, 50)));
  BandSetup slug = readme;
  slug.lAdjust = 10;
  add("parts: a slug that cannot reach", With(slug, Parts(0, 3.9, 0, 0, 0, 82, 6, 50)));
  add("parts: a slug with a series padder", With(slug, Parts(2, 3.9, 1, 150, 0, 47, 10, 60)));
}

void AddFaults(std::vector<NamedCase>& c) {
  const BandSetup readme = ReadmeSetup();
  const auto add = [&c](const char* name, std::vector<double> in) {
    c.push_back({name, 'A', std::move(in)});
  };
  // Zero parts and reversed ranges should draw a fault.
  add("parts: L of 0", With(readme, Parts(0, 0, 0, 0, 0, 0, 6, 50)));
  add("parts: a padder of 0", With(readme, Parts(1, 3, 1, 0, 0, 0, 6, 50)));
  add("parts: a layout without a padder", With(readme, Parts(1, 3, 0, 0, 0, 0, 6, 50)));
  add("parts: a trimmer that falls", With(readme, Parts(0, 3.9, 0, 0, 0, 82, 50, 6)));
  // kMax and denorm_min sit at the double range's ends, where an overflow fault is accepted.
  add("parts: L at the largest double", With(readme, Parts(0, kMax, 0, 0, 0, 0, 6, 50)));
  add("parts: L of the least subnormal",
      With(readme, Parts(0, std::numeric_limits<double>::denorm_min(), 0, 0, 0, 0, 6, 50)));
  BandSetup bad = readme;
  bad.tolC = 100;
  add("parts: a tolerance of 100 %", With(bad, Parts(0, 3.9, 0, 0, 0, 82, 6, 50)));
  bad = readme;
  bad.V1 = 0.5;
  add("parts: a range that falls", With(bad, Parts(0, 3.9, 0, 0, 0, 82, 6, 50)));
  bad = readme;
  bad.fmax = 1e300;
  add("parts: a band to 1e300 MHz", With(bad, Parts(0, 3.9, 0, 0, 0, 82, 6, 50)));
  bad = readme;
  bad.curve = {1, 3, 0.5, 85, 5, 11, 10, 10};
  add("parts: BB200 interpolated, beyond its points", With(bad, Parts(0, 3.9, 0, 0, 0, 82, 6, 50)));
  // The same curve, with V1 raised to 10 and other parts.
  bad.V1 = 10;
  add("parts: BB200 interpolated", With(bad, Parts(0, 2.2, 0, 0, 0, 68, 10, 60)));
}

void AddSearches(std::vector<NamedCase>& c) {
  BandSetup s = ReadmeSetup();
  const auto add = [&c](const char* name, std::vector<double> in) {
    c.push_back({name, 'S', std::move(in)});
  };
  // These search cases use kind 'S' and the same README setup, varying only the request.
  add("search: the README's 3 uH, nothing covered", With(s, Search(3)));
  add("search: the README's 3.9 uH", With(s, Search(3.9)));
  add("search: 3.4 uH, fmax just past Vb without a padder", With(s, Search(3.4)));
  add("search: the README's band, L free", With(s, Search(0)));
  add("search: E24, pairs", With(s, Search(3.9, 2, 2)));
  add("search: across only", With(s, Search(3, 1, 1, 1)));
  add("search: series only", With(s, Search(3, 1, 1, 2)));
  add("search: one design", With(s, Search(3.9, 1, 1, 0, 1)));
  add("search: a hundred designs", With(s, Search(3.9, 2, 2, 0, 100)));
  add("search: no design asked for", With(s, Search(3.9, 1, 1, 0, 0)));
  add("search: three padder parts", With(s, Search(3.9, 1, 3)));
  std::vector<double> typed = With(s, Search(3.9));
  // By Search's order, the last four values are hasTrimmer, tmin, tmax and count. This turns the
  // trimmer on at 5..30 and keeps the count of 3.
  typed[typed.size() - 4] = 1;
  typed[typed.size() - 3] = 5;
  typed[typed.size() - 2] = 30;
  add("search: a typed trimmer", typed);
  // The slug is cleared again before the tempco cases so each setting is tried alone.
  s.lAdjust = 10;
  add("search: a slug", With(s, Search(3.9)));
  s.lAdjust = 0;
  s.hasTempco = 1;
  s.tcL = 50;
  s.tcC = -30;
  s.span = 40;
  add("search: the README's drift, E24 pairs", With(s, Search(3.9, 2, 2)));
  // Reset to the README setup before widening fmax to 12 MHz.
  s = ReadmeSetup();
  s.fmax = 12;
  add("search: a band the varicap cannot swing", With(s, Search(0)));
}

}  // namespace

// Cases come in a fixed order: aligned, settings, faults, then searches.
std::vector<NamedCase> PartsNamedCases() {
  std::vector<NamedCase> c;
  AddAligned(c);
  AddSettings(c);
  AddFaults(c);
  AddSearches(c);
  return c;
}

}  // namespace design_oracle
