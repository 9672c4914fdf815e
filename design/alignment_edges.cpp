// Where each aligned corner reaches the band's edges: at the reference
// temperature and at either end of the span, and the margins they leave.
#include <cmath>

#include "core/elementary.h"
#include "design/alignment.h"
#include "design/alignment_circuit.h"
#include "design/fault.h"

namespace lctune::design {

using alignment::Circuit;
using core::Extended;
using core::Hold;

namespace {

// How far the C in all at an edge falls short of that at Va, as a share
// of it: (f^2 s - fmin^2) / (f^2 s), s = kL kC at the temperature (aL and aC
// their changes), with no difference of near numbers taken.
Extended Shortfall(Extended f, Extended fmin, Extended aL, Extended aC) {
  const Extended s = (1 + aL) * (1 + aC);
  const Extended above = aL + aC + aL * aC;
  return ((f - fmin) * (f + fmin) * s + fmin * fmin * above) / (f * f * s);
}

// Where the circuit's C in all differs by D from what it has at an anchor,
// a voltage it was aligned at: kv there the varicap's C times its factor,
// total its C in all. The voltage at which it reaches that; false where no
// varicap C the curve has at a voltage it knows gives it. Cv gets the
// varicap's own C that is needed, 0 where none above 0 is. The varicap's C
// is its C at the anchor plus a difference: an edge near an anchor is found
// to its digits, where a difference of the C beside the trimmer and a
// larger one would lose them.
struct Anchor {
  Extended kv, total, f;
};

bool VoltageOf(const Curve& curve, const Circuit& c, Extended Cs, const Anchor& at, Extended D,
               Extended& V, Extended& Cv) {
  Extended kv = at.kv + D;
  Cv = 0;
  if (c.padded && c.layout == Layout::Across) {
    // P less the branch there, P^2 / (x + P), without taking the difference.
    const Extended x = at.kv + c.u;
    const Extended room = c.P * c.P / (x + c.P);
    if (!(room > D) || !(at.total - Cs + D > 0)) return false;
    kv = at.kv + D * (x + c.P) / (room - D);
  } else if (c.padded) {
    const Extended y = at.kv * c.P / (at.kv + c.P) + D;
    if (!(y > 0) || !(y < c.P)) return false;
    kv = y * c.P / (c.P - y);
  }
  if (!(kv > 0)) return false;
  Cv = kv / c.k;
  try {
    V = curve.VoltageForExtended(Cv);
  } catch (const DesignFault&) {
    return false;
  }
  return true;
}

// The voltage at which the aligned circuit reaches f, with the L tempco's
// and the C tempco's changes aL and aC. With two adjustments the top edge
// is found from Vb, where it was aligned; else from Va.
bool EdgeOf(const Curve& curve, const Circuit& c, const PartsSetup& s, bool slug, bool top,
            Extended aL, Extended aC, Extended& V, Extended& Cv) {
  const Anchor at =
      slug && top ? Anchor{c.kb, c.totalB, s.band.fmax} : Anchor{c.ka, c.totalA, s.band.fmin};
  const Extended f = top ? s.band.fmax : s.band.fmin;
  const Extended D = core::Negate(at.total * Shortfall(f, at.f, aL, aC));
  return VoltageOf(curve, c, s.Cs, at, D, V, Cv);
}

Bind Unreached(Binding what, const Corner& corner, int temperature, bool top, Extended Cv) {
  Bind b;
  b.what = what;
  b.corner = corner;
  b.temperature = temperature;
  b.top = top;
  b.need = Hold(Cv);
  b.reached = false;
  return b;
}

// The lowest margin found so far and where it is.
struct Worst {
  Extended margin;
  Bind bind;
  void Offer(Extended m, const Bind& where) {
    if (m < margin) {
      margin = m;
      bind = where;
    }
  }
};

using Corners = std::array<Corner, 16>;
using Circuits = std::array<Circuit, 16>;

// Both edges of every corner at either end of the span. False, with the
// failure, where one is reached at no voltage.
bool DriftEdges(const Curve& curve, const PartsSetup& s, bool slug, const Corners& corners,
                const Circuits& circuits, int count, Worst& low, Worst& high, TankAlignment& r) {
  const Extended V0 = s.V0, V1 = s.V1;
  for (const int sign : {1, -1}) {
    const Extended aL = Extended{s.tempco->L} * s.tempco->span / 1000000 * sign;
    const Extended aC = Extended{s.tempco->C} * s.tempco->span / 1000000 * sign;
    for (int i = 0; i < count; ++i) {
      const auto at = static_cast<std::size_t>(i);
      const Circuit& c = circuits[at];
      for (const bool top : {false, true}) {
        Extended V, Cv;
        if (!EdgeOf(curve, c, s, slug, top, aL, aC, V, Cv)) {
          r.aligned = false;
          r.failure = Unreached(Binding::Drift, corners[at], sign, top, Cv);
          return false;
        }
        Bind where = Unreached(Binding::Drift, corners[at], sign, top, Cv);
        where.reached = true;
        where.need = Hold(V);
        where.have = top ? s.V1 : s.V0;
        (top ? high : low).Offer(top ? V1 - V : V - V0, where);
      }
    }
  }
  return true;
}

// The band's ends and the reading at Vb with nominal parts.
void NominalEdges(const Curve& curve, const PartsSetup& s, const Circuit& c, Extended Va,
                  Extended Vb, bool slug, TankAlignment& r) {
  r.vLow = Hold(Va);
  if (slug) {
    r.vHigh = Hold(Vb);
    r.designedF = s.band.fmax;
    return;
  }
  Extended V, Cv;
  if (!EdgeOf(curve, c, s, false, true, 0, 0, V, Cv)) {
    r.aligned = false;
    r.failure = Unreached(Binding::Swing, Corner{}, 0, true, Cv);
    return;
  }
  r.vHigh = Hold(V);
  const Extended total = Extended{s.Cs} + alignment::Branch(c, c.k * curve.CExtended(Vb));
  r.designedF = Hold(ResonantFrequency(c.L, total));
}

// The top edge of every corner at the reference temperature (one
// adjustment: two put it at Vb). False, with the failure, where one is
// reached at no voltage.
bool TopEdges(const Curve& curve, const PartsSetup& s, const Corners& corners,
              const Circuits& circuits, int count, Extended& topMost, Bind& swing,
              TankAlignment& r) {
  for (int i = 0; i < count; ++i) {
    const auto at = static_cast<std::size_t>(i);
    const Circuit& c = circuits[at];
    Extended V, Cv;
    if (!EdgeOf(curve, c, s, false, true, 0, 0, V, Cv)) {
      r.aligned = false;
      r.failure = Unreached(Binding::Swing, corners[at], 0, true, Cv);
      return false;
    }
    if (i == 0 || V > topMost) {
      topMost = V;
      swing = Unreached(Binding::Swing, corners[at], 0, true, Cv);
      swing.reached = true;
      swing.have = Hold(V);
    }
  }
  return true;
}

}  // namespace

void Aligner::Edges(State& s) const {
  const bool slug = setup_.lAdjust > 0;
  TankAlignment& r = s.result;
  Worst low{margin_, {}}, high{margin_, {}};
  Extended topMost = 0;
  Bind swing;
  if (!slug && !TopEdges(curve_, setup_, s.corners, s.circuits, s.count, topMost, swing, r)) return;
  // With one adjustment the top's room is what the corners leave, at least the margin.
  if (!slug) high.margin = Extended{setup_.V1} - topMost;
  if (setup_.tempco &&
      !DriftEdges(curve_, setup_, slug, s.corners, s.circuits, s.count, low, high, r)) {
    return;
  }
  NominalEdges(curve_, setup_, s.nominal, Va_, Vb_, slug, r);
  if (!r.aligned) return;
  r.lowMargin = Hold(low.margin);
  r.highMargin = Hold(high.margin);
  if (r.failure.what != Binding::None) return;
  if (!slug && topMost > Vb_) {
    r.failure = swing;
  } else if (low.margin < 0 || high.margin < 0) {
    r.failure = low.margin < high.margin ? low.bind : high.bind;
  }
}

}  // namespace lctune::design
