// Replays a case file (case_file.h) against this build of the core: every
// result must equal the file's to the bit, every fault be the same fault, and
// every conversion error quote the text. Prints the first mismatches in full
// and a count. Usage: replay_cases <file>
// Exit status: 0 when every case agrees, 1 on any mismatch, 2 when the file
// cannot be read or is malformed.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "cases/case_file.h"
#include "core/errors.h"
#include "core/number_text.h"
#include "core/resonance.h"
#include "core/soft_extended.h"

namespace {

using namespace lctune;
using core::SoftExtended;

// Only the first ten mismatches are printed in full. Every later one still adds to the count in
// the closing summary.
constexpr int kShownMismatches = 10;

// std::bit_cast is newer than some standard libraries this runs on.
std::uint64_t Bits(double value) {
  // The double's bytes are copied into an integer so results can be compared bit for bit. Unlike
  // ==, this tells -0 from +0, and a NaN compares equal to itself when the bits match.
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

// This is the inverse of Bits. Fields::Double uses it to turn the 16 hex digits in the case file
// into the exact double they encode.
double FromBits(std::uint64_t bits) {
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// Any line the parser cannot read throws this. main catches it, prints the file name, line number
// and the start of the line, and exits with status 2 at the first bad line.
struct Malformed {
  const char* what;
};

// A cursor over one line.
class Fields {
 public:
  // The range is [begin, end) of one line, with the newline left out. Every reader advances p_ and
  // throws Malformed rather than read past end_.
  Fields(const char* begin, const char* end) : p_(begin), end_(end) {}

  void Space() {
    if (p_ == end_ || *p_ != ' ') throw Malformed{"a blank expected"};
    ++p_;
  }
  char Char() {
    if (p_ == end_) throw Malformed{"the line ends early"};
    return *p_++;
  }
  bool AtEnd() const { return p_ == end_; }
  // A fault letter, or nothing when a hex digit follows.
  char FaultOrNothing() const {
    if (p_ == end_) throw Malformed{"the line ends early"};
    // This peeks without advancing. Hex accepts only lowercase a-f, so the first digit of a value
    // always yields 0 here and only an uppercase letter counts as a fault.
    return (*p_ >= 'A' && *p_ <= 'Z') ? *p_ : 0;
  }

  // Reads exactly 16 lowercase hex digits, most significant first. For example, "00000000000000ff"
  // gives 255; uppercase digits are refused.
  std::uint64_t Hex() {
    // Checking the length before the loop means the loop can never step past end_.
    if (end_ - p_ < 16) throw Malformed{"16 hex digits expected"};
    std::uint64_t bits = 0;
    for (int k = 0; k < 16; ++k) {
      const char c = *p_++;
      unsigned digit;
      if (c >= '0' && c <= '9') {
        digit = static_cast<unsigned>(c - '0');
      } else if (c >= 'a' && c <= 'f') {
        digit = static_cast<unsigned>(c - 'a' + 10);
      } else {
        throw Malformed{"16 hex digits expected"};
      }
      // Each digit shifts the earlier ones left by four bits. Sixteen digits fill all 64 bits
      // exactly, so nothing is lost.
      bits = bits << 4 | digit;
    }
    return bits;
  }
  double Double() { return FromBits(Hex()); }

  // The form is a sign, a 16-digit significand and a signed decimal exponent, as in
  // "+8000000000000000-3", with no blanks between the parts.
  SoftExtended Extended() {
    const char sign = Char();
    if (sign != '+' && sign != '-') throw Malformed{"an extended value's sign expected"};
    const std::uint64_t significand = Hex();
    const char exponentSign = Char();
    if (exponentSign != '+' && exponentSign != '-') throw Malformed{"an exponent expected"};
    long exponent = 0;
    const char* start = p_;
    while (p_ != end_ && *p_ >= '0' && *p_ <= '9') exponent = exponent * 10 + (*p_++ - '0');
    // The exponent must have at least one digit, so a sign with nothing after it is refused.
    if (p_ == start) throw Malformed{"an exponent expected"};
    return SoftExtended::FromParts(sign == '-', significand,
                                   static_cast<int>(exponentSign == '-' ? -exponent : exponent));
  }

  // Returns everything left on the line, blanks included, and moves the cursor to the end so AtEnd
  // holds afterwards. Any field read this way must therefore come last on its line.
  std::string_view Rest() {
    std::string_view rest(p_, static_cast<std::size_t>(end_ - p_));
    p_ = end_;
    return rest;
  }

 private:
  const char* p_;
  const char* end_;
};

// What the core gave: a fault letter, or values.
struct Outcome {
  // 0 means the call succeeded. Otherwise it holds the case file's letter for the fault.
  char fault = 0;
  // The number of leading entries of values that the call filled: 1 or 2.
  int count = 0;
  double values[2] = {0, 0};
  std::string note;  // an unexpected exception's text
};

// Runs f on a fresh Outcome and turns each core exception into its case-file fault letter. The
// catches go from specific to general, so a core exception derived from std::exception must keep
// its own catch above the last one, or it would be recorded as '?'.
template <typename F>
Outcome Run(F f) {
  Outcome o;
  try {
    f(o);
  } catch (const core::DivisionByZero&) {
    o.fault = cases::kDivisionByZero;
  } catch (const core::InvalidOperation&) {
    o.fault = cases::kInvalidOperation;
  } catch (const core::Overflow&) {
    o.fault = cases::kOverflow;
  } catch (const core::ConversionError& e) {
    o.fault = cases::kConversion;
    o.note = e.what();
  } catch (const std::exception& e) {
    o.fault = '?';
    o.note = e.what();
  }
  return o;
}

// A fault prints as its letter, followed by the exception text in parentheses when there is one.
// Values print as count 16-digit hex words separated by blanks, in the same form the case file
// uses.
std::string Show(const Outcome& o) {
  if (o.fault != 0) {
    std::string s(1, o.fault);
    if (!o.note.empty()) s += " (" + o.note + ")";
    return s;
  }
  std::string s;
  for (int k = 0; k < o.count; ++k) {
    char hex[17] = {};
    cases::PutHex(hex, Bits(o.values[k]));
    s += (k ? " " : "") + std::string(hex);
  }
  return s;
}

// Prints the same sign, significand and exponent form that Fields::Extended reads. A zero
// significand always prints exponent +0, because the 'X' comparison ignores the exponent of a
// zero.
std::string ShowParts(SoftExtended x) {
  char text[48];
  std::snprintf(text, sizeof text, "%c%016llx%+d", x.Negative() ? '-' : '+',
                static_cast<unsigned long long>(x.Significand()),
                x.Significand() == 0 ? 0 : x.Exponent());
  return text;
}

// Reads the expected outcome of a calculation of `count` results.
bool Agrees(Fields& f, const Outcome& got, int count) {
  f.Space();
  if (const char fault = f.FaultOrNothing()) {
    f.Char();
    return got.fault == fault;
  }
  // The case fails before any value is compared if the core faulted where values were expected, or
  // returned a different number of values.
  bool same = got.fault == 0 && got.count == count;
  for (int k = 0; k < count; ++k) {
    if (k > 0) f.Space();
    const std::uint64_t expected = f.Hex();
    same = same && Bits(got.values[k]) == expected;
  }
  return same;
}

// Case checks one line against the core. counts_ tallies the lines of each kind for the closing
// summary.
class Replay {
 public:
  // Checks one case; returns what the core gave when it differs, else "".
  std::string Case(const char* begin, const char* end) {
    Fields f(begin, end);
    const char kind = f.Char();
    // The tally comes before the switch, so an unknown kind is counted just before Malformed ends
    // the run.
    ++counts_[static_cast<unsigned char>(kind)];
    switch (kind) {
      // Line form: R, then the separator character, a blank, either a fault letter or 16 hex
      // digits, a blank, and the text to read.
      case 'R': {
        const char separator = f.Char();
        f.Space();
        const char fault = f.FaultOrNothing();
        // This either consumes the single fault letter or reads the 16 hex digits of the expected
        // double.
        const std::uint64_t expected = fault ? static_cast<unsigned char>(f.Char()) : f.Hex();
        f.Space();
        const std::string_view text = f.Rest();
        const Outcome got = Run([&](Outcome& o) {
          o.values[0] = core::ReadNumber(text, separator);
          o.count = 1;
        });
        bool same = got.fault == fault;
        if (same && fault == 0) same = Bits(got.values[0]) == expected;
        // A conversion fault must also quote the exact text in its message, not just raise the
        // right exception.
        if (same && fault == cases::kConversion) {
          same = got.note == "'" + std::string(text) + "' is not a valid floating point value";
        }
        return same ? "" : Show(got);
      }
      case 'T': {
        const char separator = f.Char();
        f.Space();
        const double value = f.Double();
        f.Space();
        const std::string_view expected = f.Rest();
        std::string got;
        try {
          got = core::ResultText(value, separator);
        } catch (const std::exception& e) {
          got = std::string("? (") + e.what() + ")";
        }
        // Formatted text is compared as a whole string. On a mismatch it is returned in quotes, so
        // leading or trailing blanks show in the report.
        return got == expected ? "" : '"' + got + '"';
      }
      case 'F': {
        // Each Next reads a blank and then a double, in the order the core function takes its
        // arguments. Check then reads the two expected results.
        const double L = Next(f), StrayC = Next(f), MaxC = Next(f), MinC = Next(f);
        return Check(f, 2, [&](Outcome& o) {
          const auto r = core::Frequencies(L, StrayC, MaxC, MinC);
          o = {0, 2, {r.MinF, r.MaxF}, {}};
        });
      }
      case 'S': {
        const double L = Next(f), MinC = Next(f), MaxF = Next(f);
        return Check(f, 1, [&](Outcome& o) {
          o = {0, 1, {core::StrayCapacitance(L, MinC, MaxF), 0}, {}};
        });
      }
      case 'C': {
        const double L = Next(f), StrayC = Next(f), MinF = Next(f), MaxF = Next(f);
        return Check(f, 2, [&](Outcome& o) {
          const auto r = core::TuningCapacitances(L, StrayC, MinF, MaxF);
          o = {0, 2, {r.MinC, r.MaxC}, {}};
        });
      }
      case 'L': {
        const double StrayC = Next(f), MinC = Next(f), MaxF = Next(f);
        return Check(f, 1, [&](Outcome& o) {
          o = {0, 1, {core::Inductance(StrayC, MinC, MaxF), 0}, {}};
        });
      }
      // Both kinds take a value and a factor. The kind letter alone decides which direction of
      // conversion is checked.
      case 'U':
      case 'M': {
        const double value = Next(f), factor = Next(f);
        return Check(f, 1, [&](Outcome& o) {
          o = {0,
               1,
               {kind == 'U' ? core::ToMicrohenries(value, factor)
                            : core::FromMicrohenries(value, factor),
                0},
               {}};
        });
      }
      // Line form: X, the operation, two operands, the expected extended result, and the expected
      // bits of that result converted to double. Both must match.
      case 'X': {
        const char op = f.Char();
        f.Space();
        const SoftExtended a = f.Extended();
        f.Space();
        const SoftExtended b = f.Extended();
        f.Space();
        const SoftExtended expected = f.Extended();
        f.Space();
        const std::uint64_t expectedBits = f.Hex();
        SoftExtended got;
        try {
          got = Step(op, a, b);
        } catch (const std::exception& e) {
          return std::string("? (") + e.what() + ")";
        }
        // The double conversion is compared as well, so rounding from the extended form to double
        // is also checked.
        const auto gotBits = Bits(static_cast<double>(got));
        const bool same = got.Negative() == expected.Negative() &&
                          got.Significand() == expected.Significand() &&
                          (got.Significand() == 0 || got.Exponent() == expected.Exponent()) &&
                          gotBits == expectedBits;
        if (same) return "";
        char hex[17] = {};
        cases::PutHex(hex, gotBits);
        return ShowParts(got) + " " + hex;
      }
      default:
        throw Malformed{"an unknown kind of case"};
    }
  }

  // Lists kinds in increasing byte order, for example "C 3, F 12". Kinds that never occurred are
  // left out.
  std::string Counts() const {
    std::string s;
    for (int kind = 0; kind < 256; ++kind) {
      if (counts_[kind] == 0) continue;
      s += (s.empty() ? "" : ", ") + std::string(1, static_cast<char>(kind)) + " " +
           std::to_string(counts_[kind]);
    }
    return s;
  }

 private:
  // 'r' takes the square root of a alone. The line still carries b, and it is parsed.
  static SoftExtended Step(char op, SoftExtended a, SoftExtended b) {
    switch (op) {
      case '+':
        return a + b;
      case '-':
        return a - b;
      case '*':
        return a * b;
      case '/':
        return a / b;
      case 'r':
        return sqrt(a);
      default:
        throw Malformed{"an unknown operation"};
    }
  }

  static double Next(Fields& f) {
    f.Space();
    return f.Double();
  }

  // Runs the computation, compares it against the expected field, then insists that nothing is
  // left on the line.
  template <typename F>
  std::string Check(Fields& f, int count, F compute) {
    const Outcome got = Run(compute);
    const bool same = Agrees(f, got, count);
    if (!f.AtEnd()) throw Malformed{"more than the results"};
    return same ? "" : Show(got);
  }

  // Indexed through unsigned char, so every char value from 0 to 255 has a slot.
  long counts_[256] = {};
};

// Returns an empty vector when the file cannot be opened. main then reports it as not a case file
// and exits 2. Reading is in 64 KiB chunks until fread returns 0.
std::vector<char> ReadAll(const char* path) {
  std::vector<char> bytes;
  std::FILE* file = std::fopen(path, "rb");
  if (file == nullptr) return bytes;
  char chunk[1 << 16];
  for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, file)) > 0;) {
    bytes.insert(bytes.end(), chunk, chunk + n);
  }
  std::fclose(file);
  return bytes;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: replay_cases <file>\n");
    return 2;
  }
  // The timing includes reading the file, not only replaying it.
  const auto start = std::chrono::steady_clock::now();
  const std::vector<char> bytes = ReadAll(argv[1]);
  const char* p = bytes.data();
  const char* const end = p + bytes.size();
  const std::size_t magic = std::strlen(cases::kMagic);
  // The header must begin with kMagic, then a blank, then at least one more byte before the file
  // is accepted.
  if (bytes.size() < magic + 2 || std::memcmp(p, cases::kMagic, magic) != 0 || p[magic] != ' ') {
    std::fprintf(stderr, "replay_cases: %s is not a case file\n", argv[1]);
    return 2;
  }
  // The case count declared in the header. strtol stops at the first non-digit. The count is
  // checked against the cases actually found only after the summary is printed.
  const long declared = std::strtol(p + magic + 1, nullptr, 10);
  p = static_cast<const char*>(std::memchr(p, '\n', bytes.size())) + 1;

  Replay replay;
  // line starts at 1 for the header, so the line numbers printed are line numbers in the file.
  long line = 1, cases = 0, mismatches = 0;
  while (p < end) {
    ++line;
    const char* eol =
        static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
    // A last line without a newline runs to the end of the buffer.
    if (eol == nullptr) eol = end;
    try {
      const std::string got = replay.Case(p, eol);
      if (!got.empty() && ++mismatches <= kShownMismatches) {
        // At most 300 bytes of the case line are echoed, with the core's differing result beneath.
        std::printf("mismatch at line %ld: %.*s\n  core gives: %s\n", line,
                    static_cast<int>(std::min<std::ptrdiff_t>(eol - p, 300)), p, got.c_str());
      }
    } catch (const Malformed& m) {
      std::fprintf(stderr, "replay_cases: %s:%ld: %s: %.*s\n", argv[1], line, m.what,
                   static_cast<int>(std::min<std::ptrdiff_t>(eol - p, 300)), p);
      return 2;
    }
    ++cases;
    // After a last line with no newline, p passes end and the loop condition stops.
    p = eol + 1;
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("replayed %ld cases (%s) in %.2f s: %ld mismatches\n", cases, replay.Counts().c_str(),
              seconds, mismatches);
  // A count that disagrees exits 2 even when every case agreed.
  if (cases != declared) {
    std::fprintf(stderr, "replay_cases: %s declares %ld cases but holds %ld\n", argv[1], declared,
                 cases);
    return 2;
  }
  return mismatches == 0 ? 0 : 1;
}
