// Writes the case file (case_file.h) from the MPFR oracle alone: box texts
// read, values written, the four formulas and the unit conversions with their
// faults, and single steps of the software extended type, on random inputs
// and on the inputs where the rules turn. Nothing here calls the core.
// Usage: make_cases <seed> <file>
#include <gmp.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "cases/case_file.h"
#include "oracle/gmp_integer.h"
#include "oracle/mpfr_oracle.h"
#include "support/extended_operands.h"
#include "support/random_values.h"

namespace {

using lctune::testing_support::ExtendedOperands;
using lctune::testing_support::ExtendedParts;
using lctune::testing_support::RandomValues;
using oracle::ExtendedOperation;
using oracle::Fault;
using oracle::Integer;

constexpr double kMax = std::numeric_limits<double>::max();
constexpr double kMinNormal = std::numeric_limits<double>::min();
constexpr double kMinSubnormal = std::numeric_limits<double>::denorm_min();

// How many cases of each family; together well over a million.
constexpr int kRandomTexts = 260000;
constexpr int kTypedTexts = 60000;
constexpr int kHalfwayTexts = 40000;
constexpr int kEdgeTexts = 20000;
constexpr int kPrintedTexts = 50000;
constexpr int kBoundaryValues = 170000;
constexpr int kTieValues = 30000;
constexpr int kMixedValues = 160000;
constexpr int kFrequencies = 100000;
constexpr int kStrayCapacitances = 70000;
constexpr int kTuningCapacitances = 100000;
constexpr int kInductances = 70000;
constexpr int kUnitConversions = 20000;
constexpr int kExtendedPairs = 30000;

// ---- writing ----------------------------------------------------------------

class CaseFile {
 public:
  explicit CaseFile(const char* path) : path_(path), file_(std::fopen(path, "wb")) {
    if (file_ == nullptr) Fail("cannot write");
    Header();
  }
  ~CaseFile() {
    if (file_ != nullptr) std::fclose(file_);
  }
  CaseFile(const CaseFile&) = delete;
  CaseFile& operator=(const CaseFile&) = delete;

  // One case, without its newline.
  void Add(const std::string& line) {
    buffer_ += line;
    buffer_ += '\n';
    ++count_;
    if (buffer_.size() > (1 << 20)) Flush();
  }

  // Writes what is left and the true count into the header.
  long Close() {
    Flush();
    std::rewind(file_);
    Header();
    Flush();
    if (std::fclose(file_) != 0) Fail("cannot finish");
    file_ = nullptr;
    return count_;
  }

 private:
  // A fixed width, so that the count can be written last.
  void Header() {
    char header[64];
    std::snprintf(header, sizeof header, "%s %010ld\n", lctune::cases::kMagic, count_);
    buffer_.insert(0, header);
  }
  void Flush() {
    if (std::fwrite(buffer_.data(), 1, buffer_.size(), file_) != buffer_.size())
      Fail("cannot write");
    buffer_.clear();
  }
  [[noreturn]] void Fail(const char* what) {
    std::perror(path_);
    std::fprintf(stderr, "make_cases: %s %s\n", what, path_);
    std::exit(2);
  }

  const char* path_;
  std::FILE* file_;
  std::string buffer_;
  long count_ = 0;
};

void AppendBits(std::string& line, double value) {
  char hex[17] = {};
  lctune::cases::PutHex(hex, std::bit_cast<std::uint64_t>(value));
  line += ' ';
  line += hex;
}

char FaultLetter(Fault fault) {
  switch (fault) {
    case Fault::DivisionByZero:
      return lctune::cases::kDivisionByZero;
    case Fault::InvalidOperation:
      return lctune::cases::kInvalidOperation;
    case Fault::Overflow:
      return lctune::cases::kOverflow;
    case Fault::Conversion:
      return lctune::cases::kConversion;
    case Fault::None:
      break;
  }
  std::abort();
}

void AppendOutcome(std::string& line, const oracle::Outcome& outcome) {
  if (outcome.fault != Fault::None) {
    line += ' ';
    line += FaultLetter(outcome.fault);
    return;
  }
  for (double value : outcome.values) AppendBits(line, value);
}

void AppendParts(std::string& line, const ExtendedParts& parts) {
  char text[48];
  std::snprintf(text, sizeof text, " %c%016llx%+d", parts.negative ? '-' : '+',
                static_cast<unsigned long long>(parts.significand),
                parts.significand == 0 ? 0 : parts.exponent);
  line += text;
}

std::string Separated(std::string text, char separator) {
  std::replace(text.begin(), text.end(), '.', separator);
  return text;
}

// ---- exact decimals (GMP) -------------------------------------------------

// n * 2^exponent as significant digits and a decimal exponent:
// value = digits * 10^-decimals.
struct ExactDecimal {
  std::string digits;
  long decimals = 0;
};

ExactDecimal Exact(Integer& n, long exponent) {
  if (exponent >= 0) {
    mpz_mul_2exp(n.get(), n.get(), static_cast<mp_bitcnt_t>(exponent));
    return {n.Text(), 0};
  }
  Integer five;
  mpz_ui_pow_ui(five.get(), 5, static_cast<unsigned long>(-exponent));
  mpz_mul(n.get(), n.get(), five.get());
  return {n.Text(), -exponent};
}

// digits * 10^-decimals, written with the point placed by an exponent of the
// caller's choice (0: no exponent), in one of several forms.
std::string Written(const ExactDecimal& d, int shift, bool capital) {
  // digits * 10^-(decimals) = (digits * 10^-(decimals + shift)) * 10^shift
  const long places = static_cast<long>(d.digits.size()) - d.decimals - shift;
  std::string mantissa;
  if (places <= 0) {
    mantissa = "0." + std::string(static_cast<std::size_t>(-places), '0') + d.digits;
  } else if (places >= static_cast<long>(d.digits.size())) {
    mantissa = d.digits + std::string(static_cast<std::size_t>(places) - d.digits.size(), '0');
  } else {
    mantissa = d.digits.substr(0, static_cast<std::size_t>(places)) + "." +
               d.digits.substr(static_cast<std::size_t>(places));
  }
  if (shift == 0) return mantissa;
  return mantissa + (capital ? "E" : "e") + std::to_string(shift);
}

// ---- texts to read ----------------------------------------------------------

std::string Digits(RandomValues& r, int count) {
  std::string s;
  for (int k = 0; k < count; ++k) s += static_cast<char>('0' + r.Int(0, 9));
  return s;
}

std::string Blanks(RandomValues& r) {
  return std::string(r.Chance(0.25) ? static_cast<std::size_t>(r.Int(1, 3)) : 0, ' ');
}

// The grammar's parts in random measure, some texts with one character spoiled.
std::string RandomText(RandomValues& r, char separator) {
  std::string s = Blanks(r);
  if (r.Chance(0.4)) s += r.Chance(0.5) ? '-' : '+';
  if (r.Chance(0.1)) s += std::string(static_cast<std::size_t>(r.Int(1, 4)), '0');
  s += Digits(r, r.Chance(0.15) ? r.Int(0, 40) : r.Int(0, 7));
  if (r.Chance(0.6)) s += separator + Digits(r, r.Chance(0.15) ? r.Int(0, 40) : r.Int(0, 7));
  if (r.Chance(0.35)) {
    s += r.Chance(0.5) ? 'e' : 'E';
    if (r.Chance(0.5)) s += r.Chance(0.5) ? '-' : '+';
    if (r.Chance(0.1)) s += std::string(static_cast<std::size_t>(r.Int(1, 3)), '0');
    s += Digits(r, r.Int(0, 4));
  }
  s += Blanks(r);
  if (r.Chance(0.25)) {
    r.Spoil(s, " +-.,eE0123456789xp\t_'");
  }
  return s;
}

// What people type: a few digits, often three decimals, now and then a sign,
// blanks or an exponent.
std::string TypedText(RandomValues& r, char separator) {
  char text[64];
  const double value = r.Typed();
  if (r.Chance(0.2)) {
    std::snprintf(text, sizeof text, r.Chance(0.5) ? "%.*e" : "%.*E", r.Int(0, 6), value);
  } else {
    std::snprintf(text, sizeof text, "%.*f", r.Int(0, 4), value);
  }
  std::string s = Separated(text, separator);
  if (value >= 0 && r.Chance(0.05)) s.insert(0, "+");
  return Blanks(r) + s + Blanks(r);
}

// A magnitude for the halfway texts: any exponent, with the ends of the
// subnormal and the normal range met often.
double HalfwayBase(RandomValues& r) {
  switch (r.Int(0, 9)) {
    case 0:
      return std::bit_cast<double>(r.Bits() >> 12);  // subnormal
    case 1: {
      static const double kEnds[] = {0.0,        kMinSubnormal,
                                     kMinNormal, std::nextafter(kMinNormal, 0.0),
                                     kMax,       std::nextafter(kMax, 0.0),
                                     1.0,        std::nextafter(1.0, 0.0)};
      return kEnds[r.Int(0, static_cast<int>(std::size(kEnds)) - 1)];
    }
    case 6:
    case 7:
    case 8:
    case 9:
      return std::fabs(r.AnyFinite());
    default:
      return std::fabs(r.Typical());
  }
}

// Exactly halfway between a double and the next one up (2^1024 beyond the
// largest), a hair either side, or with zeros after; in full, with the point
// moved by an exponent now and then.
std::string HalfwayText(RandomValues& r) {
  const double a = HalfwayBase(r);
  int binary = 0;
  const double fraction = std::frexp(a, &binary);
  // a = m * 2^e with m below 2^53 and e no lower than the subnormals' -1074.
  long e = a == 0 ? -1074 : std::max(binary - 53, -1074);
  const auto m = static_cast<unsigned long>(std::ldexp(fraction, binary - static_cast<int>(e)));
  Integer n;
  mpz_set_ui(n.get(), 2 * m + 1);  // the midpoint, (2m + 1) * 2^(e - 1)
  ExactDecimal d = Exact(n, e - 1);
  switch (r.Int(0, 3)) {
    case 0: {  // a hair above
      const auto before = d.digits.size();
      d.digits += std::string(static_cast<std::size_t>(r.Int(0, 5)), '0') + "1";
      d.decimals += static_cast<long>(d.digits.size() - before);
      break;
    }
    case 1: {  // a hair below: ten times the midpoint less one
      mpz_mul_ui(n.get(), n.get(), 10);
      mpz_sub_ui(n.get(), n.get(), 1);
      d.digits = n.Text();
      ++d.decimals;
      break;
    }
    case 2: {  // exactly, with zeros after
      const auto zeros = static_cast<std::size_t>(r.Int(1, 4));
      d.digits.append(zeros, '0');
      d.decimals += static_cast<long>(zeros);
      break;
    }
    default:  // exactly
      break;
  }
  const long magnitude = static_cast<long>(d.digits.size()) - d.decimals;  // integer places
  int shift = 0;
  switch (r.Int(0, 3)) {
    case 0:
      shift = static_cast<int>(magnitude - 1);  // d.ddd e shift
      break;
    case 1:
      shift = r.Int(-30, 30);
      break;
    default:
      break;
  }
  std::string s = Written(d, shift, r.Chance(0.5));
  if (r.Chance(0.3)) s.insert(0, r.Chance(0.7) ? "-" : "+");
  return s;
}

// The smallest magnitude beyond the extended range, (2^65 - 1) * 2^16319,
// and the largest double's upper halfway point, (2^54 - 1) * 2^970, exactly.
const ExactDecimal& ExtendedLimit() {
  static const ExactDecimal limit = [] {
    Integer n;
    mpz_set_ui(n.get(), ~0UL);
    mpz_mul_ui(n.get(), n.get(), 2);
    mpz_add_ui(n.get(), n.get(), 1);
    return Exact(n, 16319);
  }();
  return limit;
}

const ExactDecimal& DoubleLimit() {
  static const ExactDecimal limit = [] {
    Integer n;
    mpz_set_ui(n.get(), (1UL << 54) - 1);
    return Exact(n, 970);
  }();
  return limit;
}

// A limit, cut to some digits and rounded either way, or exact, or a unit of
// its last place either side.
std::string NearLimit(RandomValues& r, const ExactDecimal& limit) {
  ExactDecimal d = limit;
  const int pick = r.Int(0, 9);
  if (pick <= 6) {
    const auto keep = static_cast<std::size_t>(r.Int(1, 40));
    d.digits.resize(keep);
    d.decimals -= static_cast<long>(limit.digits.size() - keep);
    if (pick % 2 == 1) {
      Integer n;
      mpz_set_str(n.get(), d.digits.c_str(), 10);
      mpz_add_ui(n.get(), n.get(), 1);
      d.digits = n.Text();
    }
  } else if (pick >= 8) {
    Integer n;
    mpz_set_str(n.get(), d.digits.c_str(), 10);
    if (pick == 8) mpz_sub_ui(n.get(), n.get(), 1);
    if (pick == 9) mpz_add_ui(n.get(), n.get(), 1);
    d.digits = n.Text();
  }
  const long magnitude = static_cast<long>(d.digits.size()) - d.decimals;
  const int shift = r.Chance(0.7) ? static_cast<int>(magnitude - 1) : static_cast<int>(magnitude);
  return Written(d, r.Chance(0.1) ? 0 : shift, r.Chance(0.5));
}

// The edges of the double's and the extended range, and of the exponent
// reader's cut-off at 500.
std::string EdgeText(RandomValues& r) {
  std::string s;
  switch (r.Int(0, 5)) {
    case 0:
      s = NearLimit(r, ExtendedLimit());
      break;
    case 1:
      s = NearLimit(r, DoubleLimit());
      break;
    case 2: {  // few digits, the exponent near an end of a range or the cut-off
      static constexpr int kExponents[] = {308,  309,   -324, -325, -308, 4931, 4932,
                                           4933, -4950, 499,  500,  501,  4999, 5000};
      const int exponent =
          kExponents[r.Int(0, static_cast<int>(std::size(kExponents)) - 1)] + r.Int(-1, 1);
      s = Digits(r, 1) + (r.Chance(0.5) ? "." + Digits(r, r.Int(0, 20)) : "") + "e" +
          (r.Chance(0.2) ? "0" : "") + std::to_string(exponent);
      break;
    }
    case 3: {  // a long run of zeros carries the magnitude instead of the exponent
      const int zeros = r.Chance(0.2) ? r.Int(0, 5000) : r.Int(0, 400);
      s = r.Chance(0.5) ? "1" + std::string(static_cast<std::size_t>(zeros), '0') + Digits(r, 3)
                        : "0." + std::string(static_cast<std::size_t>(zeros), '0') + Digits(r, 3);
      if (r.Chance(0.6)) s += "e" + std::to_string(r.Int(-600, 600));
      break;
    }
    case 4: {  // exponents with leading zeros and many digits
      s = Digits(r, r.Int(1, 3)) + "e" + (r.Chance(0.5) ? "-" : "") +
          std::string(static_cast<std::size_t>(r.Int(0, 30)), '0') + Digits(r, r.Int(0, 6));
      break;
    }
    default: {  // zero in every spelling
      static constexpr const char* kZeros[] = {
          "0",     "0.",         ".0", ".",         "0e5000",
          "0e999", "-0",         "-.", "+0.000e-7", "0000000000000000000000e0",
          "0.0e+", "00.00E-0499"};
      s = kZeros[r.Int(0, static_cast<int>(std::size(kZeros)) - 1)];
      break;
    }
  }
  if (r.Chance(0.3)) s.insert(0, r.Chance(0.7) ? "-" : "+");
  return s;
}

// Any double as printf writes it, to a random number of digits.
std::string PrintedText(RandomValues& r, char separator) {
  double value = r.AnyFinite();
  if (r.Chance(0.2)) value = std::bit_cast<double>(r.Bits() >> 12);
  if (r.Chance(0.2)) value = r.Typical();
  char text[64];
  if (r.Chance(0.3)) {
    std::snprintf(text, sizeof text, "%.17g", value);
  } else {
    std::snprintf(text, sizeof text, r.Chance(0.8) ? "%.*e" : "%.*E", r.Int(0, 25), value);
  }
  return Separated(text, separator);
}

// ---- values to write --------------------------------------------------------

double Parsed(const std::string& text) {
  return std::strtod(text.c_str(), nullptr);  // glibc rounds correctly
}

double Stepped(RandomValues& r, double value) {
  const int steps = r.Int(-3, 3);
  for (int k = 0; k < std::abs(steps); ++k) {
    value = std::nextafter(value, steps < 0 ? 0.0 : kMax);
  }
  return value;
}

// Where the rules turn: a half at the cut (the third decimal or the seventh
// digit), a carry into an eighth integer digit, the zero threshold, powers
// of ten; each as the nearest double and a few steps either side.
double BoundaryValue(RandomValues& r) {
  switch (r.Int(0, 5)) {
    case 0:  // a half at the third decimal, below 10000
      return Stepped(r, Parsed(std::to_string(10L * r.Int(0, 9999999) + 5) + "e-4"));
    case 1:  // a half at the seventh digit, from 10000 up
      return Stepped(r, Parsed(std::to_string(10L * r.Int(1000000, 9999999) + 5) + "e" +
                               std::to_string(r.Int(-4, 300))));
    case 2:  // the zero threshold, 0.0005, and small values around it
      return Stepped(r, r.Chance(0.3) ? 0.0005
                                      : Parsed(std::to_string(r.Int(1, 99)) + "e-" +
                                               std::to_string(r.Int(4, 6))));
    case 3: {  // carries: 9.9995, 99.9995, ..., 9999999.5, 99999995, ...
      const int nines = r.Int(1, 12);
      return Stepped(r, Parsed(std::string(static_cast<std::size_t>(nines), '9') + "5e" +
                               std::to_string(r.Int(-5, 4))));
    }
    case 4:  // powers of ten
      return Stepped(r, Parsed("1e" + std::to_string(r.Int(-330, 308))));
    default:  // small multiples of powers of two
      return std::ldexp(static_cast<double>(r.Int(1, 1 << 20)), r.Int(-1074, 40));
  }
}

// A double whose exact expansion has 19 significant digits, the last a 5: a
// tie at the eighteenth digit. Such a double is m * 2^-k with m odd and
// m * 5^k of 19 digits; now and then 18 digits, for contrast.
double TieValue(RandomValues& r) {
  for (;;) {
    const int k = r.Int(3, 27);
    unsigned long power = 1;
    for (int i = 0; i < k; ++i) power *= 5;
    const int digits = r.Chance(0.9) ? 19 : 18;
    unsigned long lo = 1, hi = 1;
    for (int i = 1; i < digits; ++i) lo *= 10;
    hi = digits == 19 ? 9999999999999999999UL : lo * 10 - 1;
    lo = (lo + power - 1) / power;
    hi = std::min(hi / power, (1UL << 53) - 1);
    if (lo > hi) continue;
    const unsigned long m = (lo + r.Bits() % (hi - lo + 1)) | 1;
    if (m > hi) continue;
    return std::ldexp(static_cast<double>(m), -k);
  }
}

double MixedValue(RandomValues& r) {
  switch (r.Int(0, 9)) {
    case 0:
      return std::bit_cast<double>(r.Bits() >> 12);  // subnormal
    case 1:
      return Stepped(r, r.Chance(0.5) ? kMax : kMinNormal);
    case 2:
      return r.AnyFinite();
    default:
      return r.Mixed();
  }
}

// ---- formula operands -------------------------------------------------------

double Operand(RandomValues& r) {
  switch (r.Int(0, 19)) {
    case 0:
    case 1:
      return r.Typed();
    case 2:
      return r.Chance(0.5) ? 0.0 : -0.0;
    case 3: {
      const double subnormal = std::bit_cast<double>(r.Bits() >> 12);
      return r.Chance(0.5) ? subnormal : -subnormal;
    }
    case 4:  // large enough that a held product overflows
      return std::pow(10.0, r.Uniform(100, 308)) * (r.Chance(0.9) ? 1 : -1);
    case 5:  // small enough that a held product underflows
      return std::pow(10.0, r.Uniform(-323, -100)) * (r.Chance(0.9) ? 1 : -1);
    case 6:
      return Stepped(r, r.Chance(0.5) ? kMax : kMinNormal) * (r.Chance(0.9) ? 1 : -1);
    case 7:
      return r.Special();
    case 8:
    case 9:
      return r.Typical();
    default:
      return r.Mixed();
  }
}

// Now and then one operand cancels another, so that a total capacitance is
// exactly zero.
void MaybeCancel(RandomValues& r, double& a, double b) {
  if (r.Chance(0.05)) a = -b;
}

// ---- the software extended type ---------------------------------------------

void AddStep(CaseFile& file, char op, const ExtendedParts& a, const ExtendedParts& b,
             ExtendedOperation operation) {
  const ExtendedParts result = oracle::Extended(operation, a, b);
  std::string line = std::string("X") + op;
  AppendParts(line, a);
  AppendParts(line, b);
  AppendParts(line, result);
  AppendBits(line, oracle::ExtendedToDouble(result));
  file.Add(line);
}

// ---- the families -----------------------------------------------------------

void AddRead(CaseFile& file, const std::string& text, char separator) {
  std::string line = std::string("R") + separator;
  const oracle::Outcome outcome = oracle::ReadNumber(text, separator);
  if (outcome.fault == Fault::None) {
    AppendBits(line, outcome.values[0]);
  } else {
    line += ' ';
    line += FaultLetter(outcome.fault);
  }
  line += ' ';
  line += text;
  file.Add(line);
}

void AddWrite(CaseFile& file, double value, char separator) {
  std::string line = std::string("T") + separator;
  AppendBits(line, value);
  line += ' ';
  line += oracle::ResultText(value, separator);
  file.Add(line);
}

void AddCalculation(CaseFile& file, char kind, std::initializer_list<double> inputs,
                    const oracle::Outcome& outcome) {
  std::string line(1, kind);
  for (double input : inputs) AppendBits(line, input);
  AppendOutcome(line, outcome);
  file.Add(line);
}

void AddUnitConversion(CaseFile& file, bool toMicrohenries, double value, double factor) {
  AddCalculation(file, toMicrohenries ? 'U' : 'M', {value, factor},
                 toMicrohenries ? oracle::ToMicrohenries(value, factor)
                                : oracle::FromMicrohenries(value, factor));
}

// The worked examples and the tables of edge cases, so that they are met
// in every file.
void AddNamedCases(CaseFile& file) {
  for (const char* text : {"415", " 4.5 ", "+1.5e3", "2E-3", "1e", ".5", "5.", ".", " ", "4,5",
                           "10pF", "1 000", "1e400", ""}) {
    AddRead(file, text, '.');
    AddRead(file, text, ',');
  }
  for (double value : {7.765966028675016, 41.09362960409999, 1299.4946687227937, 0.2455814088210555,
                       0.0005, 0.0004, -0.0004, -0.0006, -2.5, 2.0625, 1.8085, 9999999.4,
                       12345.6789, 1234567.891, 9999999.7, 12345678.9, 20000000.0}) {
    AddWrite(file, value, '.');
    AddWrite(file, value, ',');
  }
  for (double L : {1.0, 0.001, 1000.0, 0.0}) {
    AddCalculation(file, 'F', {L, 5, 415, 10}, oracle::Frequencies(L, 5, 415, 10));
  }
  AddCalculation(file, 'F', {1, 5, -10, 10}, oracle::Frequencies(1, 5, -10, 10));
  AddCalculation(file, 'S', {1, 10, 41.094}, oracle::StrayCapacitance(1, 10, 41.094));
  AddCalculation(file, 'S', {1, 400, 41.094}, oracle::StrayCapacitance(1, 400, 41.094));
  AddCalculation(file, 'C', {1, 5, 7.766, 41.094}, oracle::TuningCapacitances(1, 5, 7.766, 41.094));
  AddCalculation(file, 'C', {1, 5, 0, 41.094}, oracle::TuningCapacitances(1, 5, 0, 41.094));
  AddCalculation(file, 'L', {5, 10, 41.094}, oracle::Inductance(5, 10, 41.094));
}

void Repeat(int count, const std::function<void()>& add) {
  for (int i = 0; i < count; ++i) add();
}

char SomeSeparator(RandomValues& r) {
  return r.Chance(0.8) ? '.' : ',';
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_cases <seed> <file>\n");
    return 2;
  }
  const std::uint64_t seed = std::strtoull(argv[1], nullptr, 10);
  CaseFile file(argv[2]);
  AddNamedCases(file);

  RandomValues r(seed);
  Repeat(kRandomTexts, [&] {
    const char separator = SomeSeparator(r);
    AddRead(file, RandomText(r, separator), separator);
  });
  Repeat(kTypedTexts, [&] {
    const char separator = SomeSeparator(r);
    AddRead(file, TypedText(r, separator), separator);
  });
  Repeat(kHalfwayTexts, [&] {
    const char separator = SomeSeparator(r);
    AddRead(file, Separated(HalfwayText(r), separator), separator);
  });
  Repeat(kEdgeTexts, [&] {
    const char separator = SomeSeparator(r);
    AddRead(file, Separated(EdgeText(r), separator), separator);
  });
  Repeat(kPrintedTexts, [&] {
    const char separator = SomeSeparator(r);
    AddRead(file, PrintedText(r, separator), separator);
  });

  const auto write = [&](double value) {
    AddWrite(file, r.Chance(0.2) ? -value : value, r.Chance(0.9) ? '.' : ',');
  };
  Repeat(kBoundaryValues, [&] { write(BoundaryValue(r)); });
  Repeat(kTieValues, [&] { write(TieValue(r)); });
  Repeat(kMixedValues, [&] { write(MixedValue(r)); });

  Repeat(kFrequencies, [&] {
    const double L = Operand(r), StrayC = Operand(r);
    double MaxC = Operand(r), MinC = Operand(r);
    MaybeCancel(r, MaxC, StrayC);
    MaybeCancel(r, MinC, StrayC);
    AddCalculation(file, 'F', {L, StrayC, MaxC, MinC}, oracle::Frequencies(L, StrayC, MaxC, MinC));
  });
  Repeat(kStrayCapacitances, [&] {
    const double L = Operand(r), MinC = Operand(r), MaxF = Operand(r);
    AddCalculation(file, 'S', {L, MinC, MaxF}, oracle::StrayCapacitance(L, MinC, MaxF));
  });
  Repeat(kTuningCapacitances, [&] {
    const double L = Operand(r), StrayC = Operand(r), MinF = Operand(r), MaxF = Operand(r);
    AddCalculation(file, 'C', {L, StrayC, MinF, MaxF},
                   oracle::TuningCapacitances(L, StrayC, MinF, MaxF));
  });
  Repeat(kInductances, [&] {
    const double StrayC = Operand(r), MaxF = Operand(r);
    double MinC = Operand(r);
    MaybeCancel(r, MinC, StrayC);
    AddCalculation(file, 'L', {StrayC, MinC, MaxF}, oracle::Inductance(StrayC, MinC, MaxF));
  });
  Repeat(kUnitConversions, [&] {
    static constexpr double kFactors[] = {1.0 / 1000, 1.0, 1000.0};
    AddUnitConversion(file, r.Chance(0.5), Operand(r), kFactors[r.Int(0, 2)]);
  });

  ExtendedOperands operands([&] { return r.Bits(); });
  Repeat(kExtendedPairs, [&] {
    const auto [a, b] = operands.Next();
    AddStep(file, '+', a, b, ExtendedOperation::Sum);
    AddStep(file, '-', a, b, ExtendedOperation::Difference);
    AddStep(file, '*', a, b, ExtendedOperation::Product);
    if (b.significand != 0) AddStep(file, '/', a, b, ExtendedOperation::Quotient);
    if (a.significand != 0) AddStep(file, '/', b, a, ExtendedOperation::Quotient);
    ExtendedParts magnitude = a;
    magnitude.negative = magnitude.negative && a.significand == 0;  // keeps -0
    AddStep(file, 'r', magnitude, {}, ExtendedOperation::Root);
  });

  const long count = file.Close();
  std::printf("make_cases: %ld cases, seed %llu, in %s\n", count,
              static_cast<unsigned long long>(seed), argv[2]);
  return 0;
}
