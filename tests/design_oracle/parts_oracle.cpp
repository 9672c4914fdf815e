/*
 * Runs one parts design through the Evaluator template in two number types: EvaluateParts at Big
 * precision for verdicts, and ScreenParts in doubles for screening a search's many candidates.
 * Both copy the setup and parts into the evaluator's public fields through Fill, call Run once,
 * then copy fields of its outcome into a record. ScreenParts keeps only the trimmer, slug and
 * margin figures, and marks slack where a condition sits near its boundary. TrimmerTable returns
 * the fixed catalogue of trimmer ranges as (min, max) pairs.
 */
#include "design_oracle/parts_oracle.h"

#include <cmath>

#include "design_oracle/parts_oracle_eval.h"

namespace design_oracle {

using parts_math::DoubleCurve;
using parts_math::Evaluator;

namespace {

// Copies each setup and parts value into the evaluator, converting every Big with x: identity for
// Big, Nearest for double. The flags marginPercent and tempco pass unconverted, and lAdjust lands
// in reach. Setup later divides the per-cent fields by 100 in place, so Fill must come before Run
// and Run must be called only once.
template <typename T, typename CurveT, typename Convert>
void Fill(Evaluator<T, CurveT>& e, const PartsSetupX& s, const PartsX& p, Convert x) {
  e.Cs = x(s.Cs);
  e.fmin = x(s.fmin);
  e.fmax = x(s.fmax);
  e.V0 = x(s.V0);
  e.V1 = x(s.V1);
  e.percent = s.marginPercent;
  e.marginValue = x(s.margin);
  e.tolL = x(s.tolL);
  e.tolC = x(s.tolC);
  e.tolV = x(s.tolV);
  e.reach = x(s.lAdjust);
  e.tempco = s.tempco;
  e.tcL = x(s.tcL);
  e.tcC = x(s.tcC);
  e.span = x(s.span);
  e.parts = p;
  e.L = x(p.L);
  e.p1 = x(p.p1);
  e.p2 = x(p.p2);
  e.F = x(p.fixed);
  e.tmin = x(p.tmin);
  e.tmax = x(p.tmax);
}

}  // namespace

PartsRecord EvaluateParts(const PartsSetupX& s, const PartsX& p) {
  // The second argument is the bit count at which Root stops narrowing its bracket.
  Evaluator<Big, OracleCurve> e(s.curve, 230);
  Fill(e, s, p, [](const Big& b) { return b; });
  e.Run();
  const auto& o = e.out;
  PartsRecord r;
  r.valid = o.valid;
  r.Va = o.Va;
  r.Vb = o.Vb;
  r.margin = o.m;
  r.aligned = o.aligned;
  r.covered = o.covered;
  r.binding = o.binding;
  r.figures = o.figures;
  r.failure = o.failure;
  r.reached = o.reached;
  r.need = o.need;
  r.have = o.have;
  r.room = o.room;
  r.conditions = o.conditions;
  return r;
}

ScreenRecord ScreenParts(const PartsSetupX& s, const PartsX& p) {
  const DoubleCurve curve = parts_math::ToDouble(s.curve);
  Evaluator<double, DoubleCurve> e(curve, 52);
  Fill(e, s, p, [](const Big& b) { return Nearest(b); });
  e.Run();
  const auto& o = e.out;
  ScreenRecord r;
  r.valid = o.valid;
  r.aligned = o.aligned;
  r.covered = o.covered;
  r.binding = o.binding;
  // Finish sets exactly eleven figures, so this holds only where Run got that far; otherwise the
  // defaults stay (uLow 0, slugs 1).
  if (o.figures.size() == 11) {
    // With no fixed part the trimmer's setting is the C beside it.
    r.uLow = o.figures[1];
    r.uHigh = o.figures[2];
    r.slugLow = o.figures[4];
    r.slugHigh = o.figures[5];
    r.lowMargin = o.figures[6];
    r.highMargin = o.figures[7];
    r.room = o.room;
  }
  // A condition within a millionth of its scale marks slack. For example, value 2e-7 against scale
  // 1 counts, and the search then re-judges that tank at Big precision.
  for (std::size_t k = 0; k < o.conditions.size(); ++k) {
    if (std::fabs(o.conditions[k]) <= 1e-6 * std::fabs(o.scales[k])) r.slack = true;
  }
  return r;
}

const std::vector<std::pair<double, double>>& TrimmerTable() {
  static const std::vector<std::pair<double, double>> table = {
      {2, 6}, {2, 10}, {4, 20}, {2, 22}, {5, 30}, {6, 50}, {10, 60}, {5.5, 65}};
  return table;
}

}  // namespace design_oracle
