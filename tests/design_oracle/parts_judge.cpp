/*
 * Reads a case's inputs at 256 bits, parses design/'s flat record, and judges one design against
 * the oracle. BigReader walks the inputs in a fixed order: Setup reads the curve and then the
 * band, margin, tolerances, tempco and slug; Parts or Search follows. DesignCase keeps the exact
 * record and, once first needed, one record per input nudged by a factor of 1 + 2^-100. The nudged
 * records turn into sensitivity estimates. JudgeRecord compares the verdict first, then every
 * value within 2 ulp or within 2^-60 of its sensitivity.
 */
#include "design_oracle/parts_judge.h"

#include <cmath>
#include <cstdio>

namespace design_oracle::parts_judge {

namespace {

Big Pow2(long k) {
  Big b(1);
  mpfr_mul_2si(b.get(), b.get(), k, MPFR_RNDN);
  return b;
}

}  // namespace

OracleCurve BigReader::Curve() {
  // A leading 0 selects the four-parameter curve; otherwise the integer is a count n of pairs,
  // read as 2n values.
  if (Int() == 0) {
    OracleCurve c;
    c.j.C0 = Next();
    c.j.phi = Next();
    c.j.gamma = Next();
    c.j.Cp = Next();
    c.margins = {{c.j.phi, false}, {c.j.C0, false}, {c.j.gamma, false}, {c.j.Cp, true}};
    return c;
  }
  std::vector<Big> pairs;
  for (int k = 2 * Int(); k > 0; --k) pairs.push_back(Next());
  return MakeInterpolated(pairs);
}

PartsSetupX BigReader::Setup() {
  PartsSetupX s;
  s.curve = Curve();
  s.Cs = Next();
  s.fmin = Next();
  s.fmax = Next();
  s.V0 = Next();
  s.V1 = Next();
  s.marginPercent = Flag();
  s.margin = Next();
  s.tolL = Next();
  s.tolC = Next();
  s.tolV = Next();
  s.tempco = Flag();
  s.tcL = Next();
  s.tcC = Next();
  s.span = Next();
  s.lAdjust = Next();
  return s;
}

PartsX BigReader::Parts() {
  PartsX p;
  p.layout = Int();
  p.L = Next();
  p.count = Int();
  p.p1 = Next();
  p.p2 = Next();
  p.hasFixed = Flag();
  p.fixed = Next();
  p.tmin = Next();
  p.tmax = Next();
  return p;
}

PartsSearchX BigReader::Search(const PartsSetupX& setup) {
  PartsSearchX q;
  q.setup = setup;
  q.hasL = Flag();
  q.L = Next();
  q.series = Int();
  q.padderParts = Int();
  q.layouts = Int();
  q.hasTrimmer = Flag();
  q.tmin = Next();
  q.tmax = Next();
  q.count = Int();
  return q;
}

// For example, an aligned record with binding 2 takes 3 + 11 + 3 = 17 values.
bool ParseRecord(std::span<const double> v, std::size_t at, GotRecord& r) {
  if (at + 3 > v.size()) return false;
  r.covered = v[at] != 0;
  r.binding = static_cast<int>(v[at + 1]);
  r.aligned = v[at + 2] != 0;
  std::size_t k = at + 3;
  r.values.clear();
  if (r.aligned) {
    if (k + 11 > v.size()) return false;
    r.values.assign(v.begin() + static_cast<long>(k), v.begin() + static_cast<long>(k + 11));
    k += 11;
  }
  // Whether need and have follow depends only on the binding.
  r.failure = r.binding == 1 || r.binding == 2 || r.binding == 3 || r.binding == 5;
  if (r.failure) {
    if (k + 3 > v.size()) return false;
    r.reached = v[k] != 0;
    // values holds the figures, then need and have, matching Flat without Va and Vb.
    r.values.push_back(v[k + 1]);
    r.values.push_back(v[k + 2]);
    k += 3;
  }
  r.size = k - at;
  return true;
}

PartsRecord EvaluateInputs(const std::vector<Big>& x) {
  BigReader in(x);
  const PartsSetupX setup = in.Setup();
  const PartsX parts = in.Parts();
  return EvaluateParts(setup, parts);
}

std::vector<Big> Flat(const PartsRecord& r, bool withV) {
  std::vector<Big> flat;
  if (withV) flat = {r.Va, r.Vb};
  if (r.aligned) flat.insert(flat.end(), r.figures.begin(), r.figures.end());
  if (r.failure) flat.insert(flat.end(), {r.need, r.have});
  return flat;
}

DesignCase::DesignCase(std::vector<Big> inputs) : x_(std::move(inputs)) {
  exact_ = EvaluateInputs(x_);
}

const std::vector<PartsRecord>& DesignCase::Nudged() {
  if (nudged_.empty()) {
    // Zero inputs stay zero under the nudge, so they add nothing to any scale.
    const Big nudge = Big(1) + Pow2(-100);
    for (std::size_t i = 0; i < x_.size(); ++i) {
      std::vector<Big> y = x_;
      y[i] = y[i] * nudge;
      nudged_.push_back(EvaluateInputs(y));
    }
  }
  return nudged_;
}

Big DesignCase::ValueScale(std::size_t j) {
  const std::vector<Big> reference = Flat(exact_, true);
  Big sum;
  for (const PartsRecord& r : Nudged()) {
    const std::vector<Big> v = Flat(r, true);
    // Records whose flat length differs, because their verdict changed, are skipped rather than
    // misaligned.
    if (v.size() == reference.size()) sum = sum + Abs(v[j] - reference[j]);
  }
  // Multiplying by 2^100 undoes the nudge, so each difference approximates |x_i dR/dx_i|.
  return sum * Pow2(100);
}

Big DesignCase::ConditionScale(std::size_t k) {
  Big sum;
  for (const PartsRecord& r : Nudged()) {
    if (k < r.conditions.size()) sum = sum + Abs(r.conditions[k] - exact_.conditions[k]);
  }
  return sum * Pow2(100);
}

bool DesignCase::NearBoundary() {
  for (std::size_t k = 0; k < exact_.conditions.size(); ++k) {
    // A condition within 2^-51 of its sensitivity could flip from input rounding alone.
    if (Abs(exact_.conditions[k]) <= ConditionScale(k) * Pow2(-51)) return true;
  }
  return false;
}

std::string Number(double v) {
  char b[64];
  std::snprintf(b, sizeof b, "%.17g", v);
  return b;
}

std::string Number(const Big& v) {
  char b[128];
  mpfr_snprintf(b, sizeof b, "%.25Rg", v.get());
  return b;
}

namespace {

std::string Verdict(bool covered, int binding, bool aligned, bool reached) {
  return std::string(covered ? "covered" : "not covered") + ", binding " + std::to_string(binding) +
         (aligned ? ", aligned" : ", not aligned") + (reached ? "" : ", an edge not reached");
}

// Value j (of Flat with Va and Vb) against design/'s.
std::string CompareValue(DesignCase& c, std::size_t j, double got, const Big& exact, Tally& t,
                         bool& relaxed) {
  ++t.values;
  const double u = Ulps(got, exact);
  if (u <= 2) {
    t.worstUlps = std::max(t.worstUlps, u);
    return "";
  }
  const Big tol = c.ValueScale(j) * Pow2(-60);
  // A non-finite value never passes by the relaxed rule.
  if (std::isfinite(got) && Abs(Big(got) - exact) <= tol) {
    relaxed = true;
    ++t.relaxedValues;
    return "";
  }
  char b[64];
  std::snprintf(b, sizeof b, "value %zu is %.2f ulp off: ", j, u);
  return b + Number(got) + " where the exact value is " + Number(exact) + "; ";
}

}  // namespace

std::string JudgeRecord(DesignCase& c, const GotRecord& got, std::span<const double> VaVb, Tally& t,
                        bool& relaxed, bool& hair) {
  const PartsRecord& e = c.exact();
  if (!e.valid) {
    // Sets the hair and accepts in one expression.
    if (c.NearBoundary()) return hair = true, "";
    return "a design where the oracle finds the setup or parts make none";
  }
  if (got.covered != e.covered || got.binding != e.binding || got.aligned != e.aligned ||
      (got.failure && got.reached != e.reached)) {
    if (c.NearBoundary()) return hair = true, "";
    return Verdict(got.covered, got.binding, got.aligned, got.reached) + " where the oracle has " +
           Verdict(e.covered, e.binding, e.aligned, e.reached);
  }
  const std::vector<Big> exact = Flat(e, true);
  std::vector<double> mine(VaVb.begin(), VaVb.end());
  // Without Va and Vb, the first two exact values are skipped, so value j is compared with exact[j
  // + 2].
  const std::size_t skip = VaVb.empty() ? 2 : 0;
  mine.insert(mine.end(), got.values.begin(), got.values.end());
  if (mine.size() + skip != exact.size()) return "a record of another length than the oracle's";
  std::string why;
  for (std::size_t j = 0; j < mine.size(); ++j) {
    why += CompareValue(c, j + skip, mine[j], exact[j + skip], t, relaxed);
  }
  return why;
}

}  // namespace design_oracle::parts_judge
