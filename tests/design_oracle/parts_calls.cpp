/*
 * Decodes a flat vector of doubles into a varicap curve, a parts setup and either a set of parts
 * ('A') or a search request ('S'). It then runs AlignDesign or SearchParts and flattens the result
 * back into doubles. Cursor reads the inputs front to back and throws Short when they run out;
 * ComputeParts turns that into false. Leftover inputs are refused through Done checks, while
 * design faults pass through to the caller. PushRecord, PushParts and PushDesign write in one
 * fixed order, and any reader of the output must follow it.
 */
#include "design_oracle/parts_calls.h"

#include <optional>
#include <vector>

#include "design/alignment.h"
#include "design/fault.h"
#include "design/parts.h"

namespace lctune::design_cases {

namespace {

using namespace lctune::design;

// Thrown only by Cursor and Search for too few or too many inputs, and caught only in
// ComputeParts.
struct Short {};

class Cursor {
 public:
  // Holds a span, so the inputs must outlive the cursor.
  explicit Cursor(std::span<const double> x) : x_(x) {}
  double Next() {
    if (at_ >= x_.size()) throw Short{};
    return x_[at_++];
  }
  // Truncates toward zero, so 2.9 reads as 2.
  int Int() { return static_cast<int>(Next()); }
  bool Flag() { return Next() != 0; }
  bool Done() const { return at_ == x_.size(); }
  // A first value of 0 selects a junction (C0 phi gamma Cp). Any other value is a point count
  // followed by V, C pairs, and a negative count gives no points.
  Curve NextCurve() {
    if (Int() == 0) {
      Junction j;
      j.C0 = Next();
      j.phi = Next();
      j.gamma = Next();
      j.Cp = Next();
      return Curve::FromJunction(j);
    }
    std::vector<Point> p(static_cast<std::size_t>(std::max(0, Int())));
    for (Point& q : p) {
      q.V = Next();
      q.C = Next();
    }
    return Curve::Interpolated(p);
  }
  // Always reads all 15 values (kSetupInputs). The tempco values are consumed even when the flag
  // is 0, so the layout keeps one length.
  PartsSetup NextSetup() {
    PartsSetup s;
    s.Cs = Next();
    s.band.fmin = Next();
    s.band.fmax = Next();
    s.V0 = Next();
    s.V1 = Next();
    s.margin.percent = Flag();
    s.margin.value = Next();
    s.tolerances.L = Next();
    s.tolerances.C = Next();
    s.tolerances.varicap = Next();
    const bool hasTempco = Flag();
    TempCo t;
    t.L = Next();
    t.C = Next();
    t.span = Next();
    if (hasTempco) s.tempco = t;
    s.lAdjust = Next();
    return s;
  }
  DesignParts NextParts() {
    DesignParts d;
    d.tank.layout = static_cast<Layout>(Int());
    d.tank.L = Next();
    d.tank.padderCount = Int();
    // A braced list evaluates left to right, so p1 is read before p2.
    d.tank.padders = {Next(), Next()};
    // The fixed value is read even when absent, keeping the nine values of kPartsValues.
    const bool hasFixed = Flag();
    const double F = Next();
    if (hasFixed) d.fixed = F;
    d.trimmer.min = Next();
    d.trimmer.max = Next();
    return d;
  }

 private:
  std::span<const double> x_;
  std::size_t at_ = 0;
};

// Three header values come first, then the eleven alignment values only when aligned, then the
// failure triple only when the binding is neither None nor Trimmer.
void PushRecord(std::vector<double>& out, const TankAlignment& t, const TrimmerSetting& setting,
                bool covered, Binding binding) {
  out.insert(out.end(), {covered ? 1.0 : 0.0, static_cast<double>(binding), t.aligned ? 1.0 : 0.0});
  if (t.aligned) {
    out.insert(out.end(), {setting.nominal, setting.low, setting.high, t.slugNominal, t.slugLow,
                           t.slugHigh, t.lowMargin, t.highMargin, t.vLow, t.vHigh, t.designedF});
  }
  if (binding != Binding::None && binding != Binding::Trimmer) {
    out.insert(out.end(), {t.failure.reached ? 1.0 : 0.0, t.failure.need, t.failure.have});
  }
}

void PushParts(std::vector<double>& out, const DesignParts& p) {
  out.insert(out.end(),
             {static_cast<double>(p.tank.layout), p.tank.L, static_cast<double>(p.tank.padderCount),
              p.tank.padders[0], p.tank.padders[1], p.fixed ? 1.0 : 0.0, p.fixed.value_or(0),
              p.trimmer.min, p.trimmer.max});
}

// covered is true exactly when the binding is None, and then no failure triple follows.
void PushDesign(std::vector<double>& out, const PartsDesign& d, Binding binding) {
  PushParts(out, d.parts);
  out.push_back(d.room);
  PushRecord(out, d.tank, d.trimmer, binding == Binding::None, binding);
}

PartsRequest NextRequest(Cursor& in, const PartsSetup& setup) {
  PartsRequest r;
  r.setup = setup;
  const bool hasL = in.Flag();
  const double L = in.Next();
  if (hasL) r.L = L;
  r.series = static_cast<Series>(in.Int());
  r.padderParts = in.Int();
  // Bit 1 adds Across and bit 2 adds Series; a mask of 0 leaves layouts empty.
  const int mask = in.Int();
  if (mask & 1) r.layouts.push_back(Layout::Across);
  if (mask & 2) r.layouts.push_back(Layout::Series);
  const bool hasTrimmer = in.Flag();
  const double tmin = in.Next(), tmax = in.Next();
  if (hasTrimmer) r.trimmer = TrimmerRange{tmin, tmax};
  r.count = in.Int();
  return r;
}

void Search(Cursor& in, const Curve& curve, const PartsSetup& setup, std::vector<double>& out) {
  const PartsRequest r = NextRequest(in, setup);
  // Leftover inputs throw Short, so ComputeParts returns false.
  if (!in.Done()) throw Short{};
  const int series = static_cast<int>(r.series);
  // A series outside 0..5 is thrown as a design fault, not returned as false.
  if (series < 0 || series > 5) throw DesignFault("no such series");
  const PartsResult found = SearchParts(curve, r);
  // Assignment replaces out, so earlier contents are dropped.
  out = {found.Va, found.Vb, static_cast<double>(found.designs.size())};
  for (const PartsDesign& d : found.designs) PushDesign(out, d, Binding::None);
  // Binding, nearest and otherL are written only when no design was found.
  if (!found.designs.empty()) return;
  out.push_back(static_cast<double>(found.binding));
  out.push_back(found.nearest ? 1 : 0);
  if (found.nearest) {
    PushParts(out, found.nearest->parts);
    PushRecord(out, found.nearest->tank, found.nearest->trimmer, false, found.binding);
  }
  out.push_back(found.otherL ? 1 : 0);
  if (found.otherL) PushDesign(out, *found.otherL, Binding::None);
}

}  // namespace

bool PartsKind(char kind) {
  return kind == 'A' || kind == 'S';
}

// Any kind other than 'S' is read as 'A'. For 'A', extra inputs give false before AlignDesign
// runs.
bool ComputeParts(char kind, std::span<const double> inputs, Outcome& o) {
  try {
    Cursor in(inputs);
    const Curve curve = in.NextCurve();
    const PartsSetup setup = in.NextSetup();
    if (kind == 'S') {
      Search(in, curve, setup, o.values);
      return true;
    }
    const DesignParts parts = in.NextParts();
    if (!in.Done()) return false;
    const DesignAlignment d = AlignDesign(curve, setup, parts);
    o.values = {d.tank.Va, d.tank.Vb};
    PushRecord(o.values, d.tank, d.trimmer, d.covered, d.tank.failure.what);
    return true;
  } catch (const Short&) {
    return false;
  }
}

}  // namespace lctune::design_cases
