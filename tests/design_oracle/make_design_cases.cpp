// Runs the designer's computations natively on random inputs and on named
// edges, judges every outcome against the MPFR oracle (design_check.h), and
// writes each case with the native results' bits into the design case file
// (design_calls.h) for the other builds to replay. Prints the tallies; exits
// 1 on any disagreement with the oracle.
// Usage: make_design_cases <seed> <file>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <numbers>
#include <string>
#include <vector>

#include "core/fpenv.h"
#include "design_oracle/design_calls.h"
#include "design_oracle/design_check.h"
#include "design_oracle/design_oracle.h"
#include "design_oracle/named_cases.h"
#include "design_oracle/parts_cases.h"
#include "support/random_values.h"

namespace {

using lctune::design_cases::Call;
using lctune::design_cases::Hex;
using lctune::design_cases::Outcome;
using lctune::testing_support::RandomValues;

// Beyond eight mismatches of one kind, further mismatches are counted but not printed.
constexpr int kShownPerKind = 8;

// Writer collects lines in a buffer and writes them to disk once the buffer passes 1 MiB. The
// header written first records the count as 0. Close then rewinds and writes the header again over
// the first one with the final count. Since "%010ld" always gives ten digits (0 becomes
// 0000000000, 123456 becomes 0000123456), the new header is exactly as long as the old one.
class Writer {
 public:
  // Binary mode keeps the bytes written equal to the bytes buffered, which the header rewrite at
  // the file's start depends on. Failing to open the file ends the program.
  explicit Writer(const char* path) : path_(path), file_(std::fopen(path, "wb")) {
    if (file_ == nullptr) Fail();
    Header();
  }
  ~Writer() {
    if (file_ != nullptr) std::fclose(file_);
  }
  Writer(const Writer&) = delete;
  Writer& operator=(const Writer&) = delete;

  // Each line is an optional '*' for a named edge, the kind letter, each input in hex, and " =".
  // Then comes either the fault character, the text for kinds that give text, or each result value
  // in hex.
  void Add(bool edge, char kind, const std::vector<double>& in, const Outcome& o) {
    if (edge) buffer_ += '*';
    buffer_ += kind;
    for (double v : in) buffer_ += ' ' + Hex(v);
    buffer_ += " =";
    if (o.fault != 0) {
      buffer_ += ' ';
      buffer_ += o.fault;
    } else if (lctune::design_cases::GivesText(kind)) {
      buffer_ += ' ' + o.text;
    } else {
      for (double v : o.values) buffer_ += ' ' + Hex(v);
    }
    buffer_ += '\n';
    ++count_;
    if (buffer_.size() > (1 << 20)) Flush();
  }

  // After the final flush the buffer is empty, so Header puts only the header line into it, and
  // the second flush writes that line over the start of the file. Close returns the number of
  // cases added.
  long Close() {
    Flush();
    std::rewind(file_);
    Header();
    Flush();
    if (std::fclose(file_) != 0) Fail();
    file_ = nullptr;
    return count_;
  }

 private:
  // Inserting at the buffer's front puts the header before any lines already buffered. Both calls,
  // however, run when the buffer is empty.
  void Header() {
    char header[64];
    std::snprintf(header, sizeof header, "%s %010ld\n", lctune::design_cases::kMagic, count_);
    buffer_.insert(0, header);
  }
  void Flush() {
    if (std::fwrite(buffer_.data(), 1, buffer_.size(), file_) != buffer_.size()) Fail();
    buffer_.clear();
  }
  // Exit code 2 marks a file error or a usage error, which keeps it distinct from the 1 that main
  // returns for mismatches.
  [[noreturn]] void Fail() {
    std::perror(path_);
    std::exit(2);
  }

  const char* path_;
  std::FILE* file_;
  std::string buffer_;
  long count_ = 0;
};

// ---- random inputs -----------------------------------------------------

class Inputs {
 public:
  // Every random choice made by every family is drawn from this one stream, which is seeded once.
  explicit Inputs(std::uint64_t seed) : r_(seed) {}
  RandomValues& r() { return r_; }

  // The exponent is uniform, so the value is spread evenly per decade. For example, (0, 3) gives 1
  // to 1000.
  double LogUniform(double lo, double hi) { return std::pow(10.0, r_.Uniform(lo, hi)); }
  // Rounded to `digits` significant digits now and then, as typed.
  double MaybeTyped(double v, int digits = 3) {
    // Roughly 30% of calls round the value, and zero is left as it is because its log10 is not
    // finite.
    if (!r_.Chance(0.3) || v == 0) return v;
    // With 3 digits, 123.456 has floor(log10) = 2 and so a scale of 1, giving 123. The value
    // 0.012345 has floor(log10) = -2 and so a scale of 1e4, giving 0.0123. A rounding that gives 0
    // returns v unchanged.
    const double scale = std::pow(10.0, digits - 1 - std::floor(std::log10(std::fabs(v))));
    const double t = std::round(v * scale) / scale;
    return t != 0 ? t : v;
  }
  // Mostly plausible, now and then anything at all.
  double Wild(double plausible) { return r_.Chance(0.02) ? r_.Mixed() : plausible; }

  // A double extended by up to 11 more bits below its last.
  void Extended(std::vector<double>& in, double hi) {
    double lo = 0;
    if (hi != 0 && std::isfinite(hi) && std::fabs(hi) > 1e-290 && r_.Chance(0.8)) {
      int e;
      // frexp writes hi as m·2^e with 0.5 <= m < 1, so hi's last bit is 2^(e-53). lo = k·2^(e-64)
      // with |k| <= 1023, which stays below 2^(e-54), half of hi's last bit. About 20% of pairs,
      // and every zero, non-finite or tiny hi, get a lo of 0.
      std::frexp(hi, &e);
      lo = std::ldexp(static_cast<double>(r_.Int(-1023, 1023)), e - 53 - 11);
    }
    in.push_back(hi);
    in.push_back(lo);
  }

  struct JunctionParams {
    double C0, phi, gamma, Cp;
  };
  // C0 ranges from 1 to 1000, phi from 0.1 to about 20, and gamma from 0.3 to 2.5. Cp is nonzero,
  // between 0 and 5, half the time.
  JunctionParams Junction() {
    JunctionParams j{LogUniform(0, 3), LogUniform(-1, 1.3), r_.Uniform(0.3, 2.5), 0};
    if (r_.Chance(0.5)) j.Cp = r_.Uniform(0, 5);
    return j;
  }
  static double JunctionC(const JunctionParams& j, double V) {
    return j.Cp + j.C0 * std::pow(1 + V / j.phi, -j.gamma);
  }

  // Rising voltages from about V0.
  std::vector<double> Voltages(int n) {
    std::vector<double> V;
    // The first voltage is 0 (30% of the time) or from 0 to 2 typed to two digits. Each following
    // voltage adds 0.2 to 8 and is typed to three digits.
    double v = r_.Chance(0.3) ? 0 : MaybeTyped(r_.Uniform(0, 2), 2);
    for (int k = 0; k < n; ++k) {
      V.push_back(v);
      v = MaybeTyped(v + r_.Uniform(0.2, 8), 3);
    }
    return V;
  }

  // A junction curve is written as {0, C0, phi, gamma, Cp} and covers 0 V up to 1 to 40 V. An
  // interpolated curve is written as {1, n, then n (V, C) pairs}.
  void Curve(std::vector<double>& in, double& Vlo, double& Vhi) {
    if (r_.Chance(0.5)) {
      const auto j = Junction();
      in.insert(in.end(), {0, j.C0, j.phi, j.gamma, j.Cp});
      Vlo = 0;
      Vhi = r_.Uniform(1, 40);
      return;
    }
    const int n = r_.Int(2, 8);
    const auto V = Voltages(n);
    const auto j = Junction();
    in.push_back(1);
    in.push_back(n);
    std::vector<double> C;
    for (int k = 0; k < n; ++k) {
      // C comes from a junction, and 30% of the time it is scaled by 0.97 to 1.03 before being
      // typed. Any C that is not below the one before it is replaced by 0.5 to 0.999 of that
      // previous C, so C falls as k rises.
      double c = MaybeTyped(JunctionC(j, V[k]) * (r_.Chance(0.3) ? r_.Uniform(0.97, 1.03) : 1));
      if (k > 0 && c >= C.back()) c = C.back() * r_.Uniform(0.5, 0.999);
      C.push_back(c);
    }
    // Any order: the curve sorts them.
    std::vector<int> order(static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k) order[static_cast<std::size_t>(k)] = k;
    if (r_.Chance(0.2)) std::swap(order.front(), order.back());
    for (int k : order) {
      in.push_back(V[static_cast<std::size_t>(k)]);
      in.push_back(C[static_cast<std::size_t>(k)]);
    }
    // The range is taken from the voltages before any reordering, so a swap of the first and last
    // pair leaves it unchanged.
    Vlo = V.front();
    Vhi = V.back();
  }

  // The layout written is {L, Cs, layout, hasT, T, hasP, P}. L ranges from 0.01 to 1000 and is the
  // only value that may be wild. Cs is 0 30% of the time. A trimmer is present 60% of the time,
  // and a tenth of those trimmers are 0. A padder is present 70% of the time, ranging from 1 to
  // 1e4.
  void Tank(std::vector<double>& in) {
    const double L = MaybeTyped(LogUniform(-2, 3));
    const double Cs = r_.Chance(0.3) ? 0 : MaybeTyped(LogUniform(-1, 2));
    const int layout = r_.Int(0, 2);
    const bool hasT = r_.Chance(0.6), hasP = r_.Chance(0.7);
    const double T = hasT ? (r_.Chance(0.1) ? 0 : MaybeTyped(LogUniform(-1, 2.5))) : 0;
    const double P = hasP ? MaybeTyped(LogUniform(0, 4)) : 0;
    in.insert(in.end(),
              {Wild(L), Cs, static_cast<double>(layout), hasT ? 1.0 : 0.0, T, hasP ? 1.0 : 0.0, P});
  }

  // Around the junction curve's 10 kV end: on it, a few doubles either
  // side, or anywhere from 1 kV to far beyond.
  double NearTenKilovolts() {
    double V = 1e4;
    switch (r_.Int(0, 3)) {
      case 0:
        return V;
      case 1:
        // Pick 1 moves 1 to 4 doubles up or down from 1e4, or none if the draw is 0. Pick 2 spans
        // 1e3 to 2e4, and pick 3 spans 1e3 to 1e300.
        for (int k = r_.Int(-4, 4); k != 0; k += k > 0 ? -1 : 1) {
          V = std::nextafter(V, k > 0 ? 1e300 : 0);
        }
        return V;
      case 2:
        return r_.Uniform(1e3, 2e4);
      default:
        return LogUniform(3, 300);
    }
  }

  // A voltage within lo..hi, at an end or a knot now and then, outside rarely.
  double VoltageIn(double lo, double hi, const std::vector<double>& in, std::size_t curveAt) {
    // Each of lo and hi is chosen 5% of the time. A knot is chosen 5% of the time, but only for an
    // interpolated curve; a junction curve falls through to uniform instead. A point up to 1 V
    // outside the range is chosen 5% of the time.
    const int pick = r_.Int(0, 19);
    if (pick == 0) return lo;
    if (pick == 1) return hi;
    if (pick == 2 && in[curveAt] == 1) {
      const int n = static_cast<int>(in[curveAt + 1]);
      // Pair j's voltage is at curveAt + 2 + 2j in the order written, which may be the swapped
      // order.
      return in[curveAt + 2 + 2 * static_cast<std::size_t>(r_.Int(0, n - 1))];
    }
    if (pick == 3) return r_.Chance(0.5) ? lo - r_.Uniform(0, 1) : hi + r_.Uniform(0, 1);
    return r_.Uniform(lo, hi);
  }

 private:
  RandomValues r_;
};

// The double-precision f of the tank at C (a rough guide for choosing f).
double RoughFrequency(const std::vector<double>& tank, double Cv) {
  // The trimmer counts only when its flag is set. Layout 1 puts the padder in series with varicap
  // plus trimmer. Layout 2 puts it in series with the varicap alone and adds the trimmer across.
  // Layout 0 ignores the padder.
  const double L = tank[0], Cs = tank[1], T = tank[3] != 0 ? tank[4] : 0;
  const bool hasP = tank[5] != 0;
  const double P = tank[6];
  double b = Cv + T;
  if (hasP && tank[2] == 1) b = (Cv + T) * P / (Cv + T + P);
  if (hasP && tank[2] == 2) b = Cv * P / (Cv + P) + T;
  // For example, L = 1 with Cs + b = 253.3 gives 1000/(2π·15.915) = 10.
  return 1000 / (2 * std::numbers::pi * std::sqrt(L * (Cs + b)));
}

double RoughC(const std::vector<double>& in, double V) {
  // A junction curve reads C0, phi, gamma and Cp from in[1..4].
  if (in[0] == 0) return Inputs::JunctionC({in[1], in[2], in[3], in[4]}, V);
  // Between the points, geometric in C: good enough to aim at.
  const int n = static_cast<int>(in[1]);
  std::vector<std::pair<double, double>> p;
  for (int k = 0; k < n; ++k) p.push_back({in[2 + 2 * k], in[3 + 2 * k]});
  std::sort(p.begin(), p.end());
  for (int k = 0; k + 1 < n; ++k) {
    if (V <= p[k + 1].first) {
      // Halfway between 1 V at 100 and 3 V at 25, for example, t = 0.5 gives 100·0.25^0.5 = 50. A
      // V below the first point makes t negative and extrapolates, while a V past the last point
      // returns the last C.
      const double t = (V - p[k].first) / (p[k + 1].first - p[k].first);
      return p[k].second * std::pow(p[k + 1].second / p[k].second, t);
    }
  }
  return p.back().second;
}

// A family is a kind letter, how many random cases to run, and the generator that builds each
// case's inputs.
struct Family {
  char kind;
  int count;
  std::function<std::vector<double>(Inputs&)> make;
};

// The families run in this order and draw from one shared stream. Changing any family's draws or
// count therefore changes every later family's cases for the same seed.
std::vector<Family> Families() {
  std::vector<Family> f;
  // Elementary functions: realistic arguments and the whole range.
  f.push_back({'l', 70000, [](Inputs& g) {
                 std::vector<double> in;
                 auto& r = g.r();
                 const int pick = r.Int(0, 3);
                 // Picks 2 and 3 share the 1e-8 to 1e8 range. Pick 1 lands within a relative 1e-19
                 // to 0.1 of 1. A zero draw is replaced by 1.
                 double x = pick == 0   ? std::fabs(r.AnyFinite())
                            : pick == 1 ? 1 + r.Uniform(-1, 1) * g.LogUniform(-19, -1)
                                        : g.LogUniform(-8, 8);
                 if (x == 0) x = 1;
                 g.Extended(in, x);
                 return in;
               }});
  f.push_back({'p', 60000, [](Inputs& g) {
                 std::vector<double> in;
                 auto& r = g.r();
                 const int pick = r.Int(0, 3);
                 // The four picks are: ±1e-300 to 0.1; 0.1 to 1e300; just above -1 by 1e-15 to
                 // about 0.98; and -0.9 to 3.
                 double x = pick == 0   ? (r.Chance(0.5) ? -1 : 1) * g.LogUniform(-300, -1)
                            : pick == 1 ? g.LogUniform(-1, 300)
                            : pick == 2 ? -1 + g.LogUniform(-15, -0.01)
                                        : r.Uniform(-0.9, 3);
                 g.Extended(in, x);
                 return in;
               }});
  f.push_back({'e', 60000, [](Inputs& g) {
                 std::vector<double> in;
                 auto& r = g.r();
                 const double x = r.Chance(0.5) ? r.Uniform(-700, 700)
                                                : (r.Chance(0.5) ? -1 : 1) * g.LogUniform(-25, 1);
                 g.Extended(in, x);
                 return in;
               }});
  f.push_back({'w', 60000, [](Inputs& g) {
                 std::vector<double> in;
                 auto& r = g.r();
                 double base = g.LogUniform(-6, 6);
                 // In 20% of cases y is a half-integer from -2 to 2.
                 double y = r.Chance(0.2) ? r.Int(-4, 4) * 0.5 : r.Uniform(-12, 12);
                 if (r.Chance(0.3)) {
                   // y ln x chosen, up to 2^10 (and past the doubles' end,
                   // where the result overflows or underflows).
                   base = g.LogUniform(-300, 300);
                   const double product = r.Chance(0.5) ? r.Uniform(600, 1100) : g.LogUniform(0, 3);
                   // Choosing |y ln base| directly fixes the size of base^y. For base 1e100, for
                   // example, ln base = 230.26, so a product of 800 gives y = ±3.47 and a result
                   // of e^±800.
                   y = (r.Chance(0.5) ? 1 : -1) * product / std::fabs(std::log(base));
                 }
                 g.Extended(in, base);
                 g.Extended(in, y);
                 return in;
               }});
  // Three-point fits: from a true junction, typed, in any order; far out now and then.
  f.push_back({'J', 60000, [](Inputs& g) {
                 auto& r = g.r();
                 auto j = g.Junction();
                 // In 10% of cases phi is widened to 1e-7 to 1e7. In another 10%, all three C are
                 // replaced by unrelated values from 1 to 316, so no junction needs to pass
                 // through them.
                 if (r.Chance(0.1)) j.phi = g.LogUniform(-7, 7);
                 const auto V = g.Voltages(3);
                 std::vector<std::pair<double, double>> p;
                 for (double v : V) p.push_back({v, g.MaybeTyped(Inputs::JunctionC(j, v), 3)});
                 if (r.Chance(0.1)) {
                   for (auto& q : p) q.second = g.LogUniform(0, 2.5);
                 }
                 std::vector<double> in;
                 // The three pairs are rotated to start at a random one. Cp is the junction's own
                 // 70% of the time and 0 otherwise.
                 const int first = r.Int(0, 2);
                 for (int k = 0; k < 3; ++k) {
                   const auto& q = p[static_cast<std::size_t>((first + k) % 3)];
                   in.push_back(q.first);
                   in.push_back(q.second);
                 }
                 in.push_back(r.Chance(0.7) ? j.Cp : 0);
                 return in;
               }});
  f.push_back({'K', 30000, [](Inputs& g) {
                 auto& r = g.r();
                 const auto j = g.Junction();
                 const auto V = g.Voltages(2);
                 std::vector<double> in;
                 for (double v : V) {
                   in.push_back(v);
                   in.push_back(g.MaybeTyped(Inputs::JunctionC(j, v)));
                 }
                 // The fourth input is phi, either 0.7 or 0.01 to 100, and Cp comes last.
                 in.push_back(r.Chance(0.5) ? 0.7 : g.LogUniform(-2, 2));
                 in.push_back(j.Cp);
                 return in;
               }});
  f.push_back({'c', 70000, [](Inputs& g) {
                 std::vector<double> in;
                 double lo, hi;
                 g.Curve(in, lo, hi);
                 // Only a junction curve is sometimes probed near its 10 kV end.
                 const bool far = in[0] == 0 && g.r().Chance(0.05);
                 in.push_back(far ? g.NearTenKilovolts() : g.VoltageIn(lo, hi, in, 0));
                 return in;
               }});
  f.push_back({'v', 50000, [](Inputs& g) {
                 std::vector<double> in;
                 double lo, hi;
                 g.Curve(in, lo, hi);
                 const bool far = in[0] == 0 && g.r().Chance(0.05);
                 double C = RoughC(in, far ? g.NearTenKilovolts() : g.VoltageIn(lo, hi, in, 0));
                 // C is aimed at the curve's rough C at a chosen voltage. In 5% of cases it is a
                 // typical value with no relation to the curve.
                 if (g.r().Chance(0.05)) C = g.r().Typical();
                 in.push_back(C);
                 return in;
               }});
  f.push_back({'b', 40000, [](Inputs& g) {
                 std::vector<double> in;
                 g.Tank(in);
                 in.push_back(g.Wild(g.MaybeTyped(g.LogUniform(-1, 3))));
                 return in;
               }});
  f.push_back({'q', 40000, [](Inputs& g) {
                 std::vector<double> in;
                 g.Tank(in);
                 // f is aimed at 0.8 to 1.02 times the rough f for a C from 0.1 to 1000. A
                 // non-finite rough f is replaced by 1.
                 double f = RoughFrequency(in, g.LogUniform(-1, 3)) * g.r().Uniform(0.8, 1.02);
                 if (!std::isfinite(f)) f = 1;
                 in.push_back(g.Wild(g.MaybeTyped(f, 4)));
                 return in;
               }});
  f.push_back({'a', 50000, [](Inputs& g) {
                 std::vector<double> in;
                 double lo, hi;
                 g.Curve(in, lo, hi);
                 g.Tank(in);
                 in.push_back(g.VoltageIn(lo, hi, in, 0));
                 return in;
               }});
  f.push_back({'u', 4000, [](Inputs& g) {
                 std::vector<double> in;
                 double lo, hi;
                 g.Curve(in, lo, hi);
                 g.Tank(in);
                 const double V0 = g.r().Uniform(lo, (lo + hi) / 2);
                 // V0 lies in the lower half of the curve's range. V1 is hi, or lies between V0 +
                 // 0.1 and hi. The last input is a whole number from 2 to 30. A V1 not above V0 is
                 // reset to hi.
                 in.insert(in.end(), {V0, g.r().Chance(0.5) ? hi : g.r().Uniform(V0 + 0.1, hi),
                                      static_cast<double>(g.r().Int(2, 30))});
                 if (in[in.size() - 2] <= V0) in[in.size() - 2] = hi;
                 return in;
               }});
  f.push_back({'f', 40000, [](Inputs& g) {
                 std::vector<double> in;
                 double lo, hi;
                 g.Curve(in, lo, hi);
                 const std::size_t tankAt = in.size();
                 g.Tank(in);
                 const double V = g.VoltageIn(lo, hi, in, 0);
                 // The tank's seven values are copied out so that RoughFrequency reads them from
                 // index 0.
                 std::vector<double> tank(in.begin() + static_cast<long>(tankAt), in.end());
                 double f = RoughFrequency(tank, RoughC(in, V));
                 if (!std::isfinite(f)) f = 1;
                 const double V0 = g.r().Chance(0.3) ? lo : g.r().Uniform(lo, V);
                 const double V1 = g.r().Chance(0.3) ? hi : g.r().Uniform(V, hi);
                 // Mostly V0 <= V <= V1, so f is aimed inside the range searched. A V1 not above
                 // V0 is replaced by hi.
                 in.insert(in.end(), {g.MaybeTyped(f, 5), V0, V1 > V0 ? V1 : hi});
                 return in;
               }});
  // Padding: a varicap and stray C, a band near what the swing allows, L
  // within and around the range where both parts are positive.
  auto pad = [](Inputs& g, bool hasL) {
    auto& r = g.r();
    const double Cmin = g.MaybeTyped(g.LogUniform(0, 2));
    // Cmax is 1.26 to 31.6 times Cmin.
    const double Cmax = g.MaybeTyped(Cmin * g.LogUniform(0.1, 1.5));
    const double Cs = r.Chance(0.3) ? 0 : g.MaybeTyped(r.Uniform(0, 30));
    const double swing = (Cmax + Cs) / (Cmin + Cs);
    const double fmin = g.MaybeTyped(g.LogUniform(-1, 3), 4);
    const double fmax =
        g.MaybeTyped(fmin * std::sqrt(std::max(1.0001, swing * r.Uniform(0.4, 1.05))), 4);
    double L = 0;
    if (hasL) {
      // Trimmer alone and padder alone bound the useful L (as doubles).
      const double rr = (fmax / fmin) * (fmax / fmin);
      // S is the C across that makes (Cmax + S)/(Cmin + S) = rr. Solving Cmax + S = rr(Cmin + S)
      // gives S = (Cmax - rr·Cmin)/(rr - 1).
      const double S = (Cmax - rr * Cmin) / (rr - 1);
      const double Lt =
          1e6 / (4 * std::numbers::pi * std::numbers::pi * fmax * fmax * (Cmin + std::max(S, Cs)));
      const double Lp =
          1e6 / (4 * std::numbers::pi * std::numbers::pi * fmax * fmax * (Cs + Cmin * 0.5));
      // L is spread geometrically between Lt and Lp, with the exponent running from -0.2 to 1.2,
      // so it reaches a little past each end.
      L = g.MaybeTyped(Lt * std::pow(Lp / Lt, r.Uniform(-0.2, 1.2)), 4);
    }
    // The inputs are fmin, fmax, Cmin, Cmax, Cs, the L flag, L, and a choice from 0 to 3 when L is
    // given. In 1% of cases one of the first five inputs is replaced by a mixed value.
    std::vector<double> in = {fmin, fmax,
                              Cmin, Cmax,
                              Cs,   hasL ? 1.0 : 0.0,
                              L,    hasL ? static_cast<double>(r.Int(0, 3)) : 0.0};
    if (r.Chance(0.01)) in[static_cast<std::size_t>(r.Int(0, 4))] = r.Mixed();
    return in;
  };
  // Two families share kind 'P': 70000 cases with L given and 30000 with L free.
  f.push_back({'P', 70000, [pad](Inputs& g) { return pad(g, true); }});
  f.push_back({'P', 30000, [pad](Inputs& g) { return pad(g, false); }});
  f.push_back({'n', 200000, [](Inputs& g) {
                 auto& r = g.r();
                 const int series = r.Int(0, 5);
                 double v;
                 const int pick = r.Int(0, 9);
                 if (pick < 5) {
                   // Half the cases cover 1e-15 to 1e15. Forty percent start at an edge sqrt(a b)
                   // scaled by 10^k and move up to three doubles either way. The rest are mixed.
                   v = g.LogUniform(-15, 15);
                 } else if (pick < 9) {
                   // At a bin edge, give or take a few units in the last place.
                   const auto& m = design_oracle::Decade(series);
                   const std::size_t i =
                       static_cast<std::size_t>(r.Int(0, static_cast<int>(m.size()) - 1));
                   const double a = m[i], b = i + 1 < m.size() ? m[i + 1] : 1000;
                   v = std::sqrt(a * b) * std::pow(10.0, r.Int(-17, 12));
                   for (int k = r.Int(-3, 3); k != 0; k += k > 0 ? -1 : 1) {
                     v = std::nextafter(v, k > 0 ? 1e300 : 0);
                   }
                 } else {
                   v = r.Mixed();
                 }
                 return std::vector<double>{v, static_cast<double>(series)};
               }});
  f.push_back({'s', 300000, [](Inputs& g) {
                 auto& r = g.r();
                 double v;
                 const int pick = r.Int(0, 9);
                 if (pick < 3) {
                   v = r.AnyFinite();
                 } else if (pick < 6) {
                   v = r.Typical();
                 } else if (pick < 8) {
                   // A tie at the sixth digit where it is exact, else near one.
                   v = (r.Int(100000, 999999) + 0.5) * std::pow(10.0, r.Int(-9, 6));
                   if (r.Chance(0.5)) v = std::nextafter(v, r.Chance(0.5) ? 0 : 1e300);
                 } else {
                   // Where the form changes: 1e-4 and 1e6, rounding across them.
                   const double edges[] = {1e-4, 1e6, 9.999995e-5, 999999.5, 1e-5, 1e5};
                   v = edges[r.Int(0, 5)];
                   for (int k = r.Int(-2, 2); k != 0; k += k > 0 ? -1 : 1) {
                     v = std::nextafter(v, k > 0 ? 1e300 : 0);
                   }
                 }
                 // The second input is the separator, 44 in 30% of cases and 46 otherwise.
                 return std::vector<double>{v, r.Chance(0.3) ? 44.0 : 46.0};
               }});
  f.push_back({'W', 15000, [](Inputs& g) {
                 std::vector<double> in;
                 double lo, hi;
                 g.Curve(in, lo, hi);
                 const std::size_t tankAt = in.size();
                 g.Tank(in);
                 std::vector<double> tank(in.begin() + static_cast<long>(tankAt), in.end());
                 auto& r = g.r();
                 // fmin is aimed at 0.95 to 1.1 times the rough f at lo, and fmax at 0.9 to 1.05
                 // times the rough f at hi. Non-finite values fall back to 1 and 2.
                 double fmin = RoughFrequency(tank, RoughC(in, lo)) * r.Uniform(0.95, 1.1);
                 double fmax = RoughFrequency(tank, RoughC(in, hi)) * r.Uniform(0.9, 1.05);
                 if (!std::isfinite(fmin) || !std::isfinite(fmax)) {
                   fmin = 1;
                   fmax = 2;
                 }
                 in.insert(in.end(), {lo, hi, g.MaybeTyped(fmin, 4), g.MaybeTyped(fmax, 4),
                                      r.Chance(0.2) ? 0 : r.Uniform(0, 10),
                                      r.Chance(0.2) ? 0 : r.Uniform(0, 10),
                                      r.Chance(0.2) ? 0 : r.Uniform(0, 20)});
                 return in;
               }});
  f.push_back({'T', 10000, [](Inputs& g) {
                 std::vector<double> in;
                 double lo, hi;
                 g.Curve(in, lo, hi);
                 g.Tank(in);
                 auto& r = g.r();
                 in.insert(in.end(), {lo, hi, r.Uniform(-200, 200), r.Uniform(-500, 500),
                                      r.Chance(0.1) ? 0 : r.Uniform(0, 100)});
                 return in;
               }});
  // Resonances of a coil with its own C, read with known capacitors: on its
  // line or scattered about it, typed as a counter shows them, with or
  // without the instruments' errors; now and then out of order or wild.
  f.push_back({'M', 30000, [](Inputs& g) {
                 auto& r = g.r();
                 const double L = g.LogUniform(-2, 4);
                 // Cs is 0 in 10% of cases and negative, down to -5, in 18%. Otherwise it is 0 to
                 // 30, typed.
                 const double Cs = r.Chance(0.1)   ? 0
                                   : r.Chance(0.2) ? -r.Uniform(0, 5)
                                                   : g.MaybeTyped(r.Uniform(0, 30));
                 const double scatter = r.Chance(0.3) ? 0 : g.LogUniform(-7, -1.5);
                 const int n = r.Chance(0.4) ? 2 : r.Int(3, 8);
                 const bool hasErrors = r.Chance(0.5), percent = r.Chance(0.6);
                 // The inputs start with the error flag, a value of 0 or 0 to 100, the percent
                 // flag, a value of 0 to 10 when percent or 0 to 1 otherwise, and the count n.
                 std::vector<double> in = {
                     hasErrors ? 1.0 : 0.0, r.Chance(0.2) ? 0 : r.Uniform(0, 100),
                     percent ? 1.0 : 0.0, percent ? r.Uniform(0, 10) : r.Uniform(0, 1),
                     static_cast<double>(n)};
                 for (int k = 0; k < n; ++k) {
                   // C is at least 1 - Cs, so C + Cs stays at or above 1 and the square root stays
                   // real even for a negative Cs.
                   const double C = g.MaybeTyped(std::max(g.LogUniform(0, 3.3), 1 - Cs), 2);
                   const double exact = 1000 / (2 * std::numbers::pi * std::sqrt(L * (C + Cs)));
                   const double read = exact * (1 + scatter * r.Uniform(-1, 1));
                   in.push_back(g.Wild(g.MaybeTyped(read, r.Int(4, 8))));
                   in.push_back(g.Wild(C));
                 }
                 // The pairs start at in[5], so in[5] and in[7] are the first two frequencies and
                 // in[6] and in[8] the first two C. n is at least 2, so these indices always
                 // exist.
                 if (r.Chance(0.03)) std::swap(in[5], in[7]);  // f no longer falls with C
                 if (r.Chance(0.02)) in[8] = in[6];            // two readings at one C
                 return in;
               }});
  return f;
}

}  // namespace

// Without exactly two arguments the program exits with 2, as it does for a file error.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_design_cases <seed> <file>\n");
    return 2;
  }
  // The environment is set before any call, so every case, named or random, is computed and
  // written under it.
  lctune::core::SetArithmeticEnvironment();
  const auto start = std::chrono::steady_clock::now();
  // A seed that strtoull cannot read becomes 0.
  const std::uint64_t seed = std::strtoull(argv[1], nullptr, 10);
  Writer out(argv[2]);
  design_oracle::Checker checker;
  std::map<char, int> shown;
  long mismatches = 0;
  // Every case is written to the file whether it agrees with the oracle or not, with the
  // mismatches counted. At most kShownPerKind mismatches per kind are printed, with the case's
  // name if it has one.
  auto run = [&](bool edge, char kind, const std::vector<double>& in, const char* name) {
    const Outcome o = Call(kind, in);
    const std::string why = checker.Check(kind, in, o);
    if (!why.empty()) {
      ++mismatches;
      if (shown[kind]++ < kShownPerKind) {
        std::printf("MISMATCH %s%s%s\n", name ? name : "", name ? ": " : "", why.c_str());
      }
    }
    out.Add(edge, kind, in, o);
  };
  // Named edges come first and are marked with '*' in the file.
  for (const auto& c : design_oracle::NamedCases()) run(true, c.kind, c.inputs, c.name);
  for (const auto& c : design_oracle::PartsNamedCases()) run(true, c.kind, c.inputs, c.name);
  Inputs g(seed);
  for (const auto& family : Families()) {
    const auto t0 = std::chrono::steady_clock::now();
    for (int k = 0; k < family.count; ++k) run(false, family.kind, family.make(g), nullptr);
    std::printf("  %c: %d random cases in %.1f s\n", family.kind, family.count,
                std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    std::fflush(stdout);
  }
  // The parts kinds from a stream of their own, so that the others' cases stay as they were.
  RandomValues parts(seed + 1);
  for (const auto& family : design_oracle::PartsFamilies()) {
    const auto t0 = std::chrono::steady_clock::now();
    for (int k = 0; k < family.count; ++k) run(false, family.kind, family.make(parts), nullptr);
    std::printf("  %c: %d random cases in %.1f s\n", family.kind, family.count,
                std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    std::fflush(stdout);
  }
  // Close rewrites the header with the final count before the summary is printed.
  const long count = out.Close();
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("%s", checker.Summary().c_str());
  std::printf("wrote %ld cases (seed %llu) to %s in %.1f s: %ld mismatches\n", count,
              static_cast<unsigned long long>(seed), argv[2], seconds, mismatches);
  // The program returns 1 when any case disagreed with the oracle, after the file has already been
  // written in full.
  return mismatches == 0 ? 0 : 1;
}
