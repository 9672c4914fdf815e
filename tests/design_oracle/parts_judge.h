// The pieces of the parts kinds' judge: the inputs read at 256 bits, a
// design's record as design/ wrote it, and one design judged against the
// oracle with its sensitivity estimated by nudging its inputs. Shared by
// parts_check.cpp and parts_check_search.cpp only.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "design_oracle/design_check.h"
#include "design_oracle/parts_oracle.h"

namespace design_oracle::parts_judge {

// A cursor over a case's inputs at 256 bits.
class BigReader {
 public:
  explicit BigReader(const std::vector<Big>& x) : x_(x) {}
  const Big& Next() { return x_.at(at_++); }
  int Int() { return static_cast<int>(mpfr_get_si(Next().get(), MPFR_RNDN)); }
  bool Flag() { return Next().Sign() != 0; }
  std::size_t at() const { return at_; }
  OracleCurve Curve();
  PartsSetupX Setup();
  PartsX Parts();
  PartsSearchX Search(const PartsSetupX& setup);

 private:
  const std::vector<Big>& x_;
  std::size_t at_ = 0;
};

// A record as design/ wrote it, from `at`; false where the values do not
// hold one.
struct GotRecord {
  bool covered = false, aligned = false, reached = true, failure = false;
  int binding = 0;
  std::vector<double> values;  // the figures, then need and have
  std::size_t size = 0;        // the values it took
};
bool ParseRecord(std::span<const double> v, std::size_t at, GotRecord& r);

// One design: its 'A' inputs, the oracle's record, and the records with
// each input nudged by 2^-100 of itself, made when first needed.
class DesignCase {
 public:
  explicit DesignCase(std::vector<Big> inputs);
  const PartsRecord& exact() const { return exact_; }
  // sum |x_i dR/dx_i| for the value j of Flat, or the condition k.
  Big ValueScale(std::size_t j);
  Big ConditionScale(std::size_t k);
  bool NearBoundary();

 private:
  const std::vector<PartsRecord>& Nudged();
  std::vector<Big> x_;
  PartsRecord exact_;
  std::vector<PartsRecord> nudged_;
};

PartsRecord EvaluateInputs(const std::vector<Big>& x);
// Va Vb (where `withV`), the figures, need and have where there is a failure.
std::vector<Big> Flat(const PartsRecord& r, bool withV);

// "" when design/'s record (and Va Vb before it where given) agrees.
std::string JudgeRecord(DesignCase& c, const GotRecord& got, std::span<const double> VaVb,
                        Tally& tally, bool& relaxed, bool& hair);

std::string Number(double v);
std::string Number(const Big& v);

}  // namespace design_oracle::parts_judge
