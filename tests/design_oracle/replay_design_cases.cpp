// Replays a design case file (design_calls.h) against this build of design/:
// every result must equal the native build's to the bit, every fault be the
// same fault, every text the same text. With LCTUNE_RANDOM_SCALE=n only every
// n-th random case runs (under an emulator); the named edges always run.
// Usage: replay_design_cases <file>
// Exit status: 0 when every case agrees, 1 on any mismatch, 2 when the file
// cannot be read or is malformed.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/fpenv.h"
#include "design_oracle/design_calls.h"

namespace {

using namespace lctune::design_cases;

// Only the first ten mismatches are printed. Every mismatch is still counted.
constexpr int kShownMismatches = 10;

// Thrown by `Replay` for a line it cannot parse. `main` turns it into exit status 2.
struct Malformed {
  const char* what;
};

std::vector<char> ReadAll(const char* path) {
  std::vector<char> bytes;
  std::FILE* file = std::fopen(path, "rb");
  if (file == nullptr) return bytes;
  // A file that cannot be opened yields no bytes. `main` then rejects it as shorter than the
  // magic.
  static char chunk[1 << 16];
  for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, file)) > 0;) {
    bytes.insert(bytes.end(), chunk, chunk + n);
  }
  std::fclose(file);
  return bytes;
}

// One line: "" when this build agrees, else what it gives.
std::string Replay(const char* p, const char* end) {
  if (p < end && *p == '*') ++p;
  if (p == end || !KnownKind(*p)) throw Malformed{"an unknown kind of case"};
  const char kind = *p++;
  std::vector<double> inputs;
  for (;;) {
    if (p == end || *p != ' ') throw Malformed{"a blank expected"};
    ++p;
    // An '=' after a blank ends the inputs, so a case may have none.
    if (p < end && *p == '=') break;
    double v;
    if (end - p < 16 || !FromHex(p, v)) throw Malformed{"16 hex digits expected"};
    inputs.push_back(v);
    p += 16;
  }
  ++p;  // '='
  Outcome got;
  try {
    got = Call(kind, inputs);
  } catch (const std::invalid_argument& e) {
    throw Malformed{"inputs that do not fit the kind"};
  }
  std::string shown;
  bool same;
  if (p == end || *p != ' ') {
    // No results at all (a padding with no solution).
    same = got.fault == 0 && got.values.empty() && !GivesText(kind);
    if (p != end) throw Malformed{"a blank expected"};
  } else {
    ++p;
    // Exactly one capital letter after the blank is read as a fault letter, before the kind's text
    // or values are considered.
    if (end - p == 1 && *p >= 'A' && *p <= 'Z') {
      same = got.fault == *p;
    } else if (GivesText(kind)) {
      same = got.fault == 0 && got.text == std::string(p, end);
    } else {
      std::vector<double> expected;
      for (;;) {
        double v;
        if (end - p < 16 || !FromHex(p, v)) throw Malformed{"16 hex digits expected"};
        expected.push_back(v);
        p += 16;
        if (p == end) break;
        if (*p != ' ') throw Malformed{"a blank expected"};
        ++p;
      }
      // Values are compared by their hex form, so equality is to the bit. 0 and -0 differ, and
      // identical NaNs agree.
      same = got.fault == 0 && got.values.size() == expected.size() &&
             std::equal(expected.begin(), expected.end(), got.values.begin(),
                        [](double a, double b) { return Hex(a) == Hex(b); });
    }
  }
  if (same) return "";
  // The report shows the fault with its note if any, else the text, else the values in hex, or "no
  // results".
  if (got.fault != 0)
    return std::string(1, got.fault) + (got.note.empty() ? "" : " (" + got.note + ")");
  if (GivesText(kind)) return got.text;
  for (double v : got.values) shown += (shown.empty() ? "" : " ") + Hex(v);
  return shown.empty() ? "no results" : shown;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: replay_design_cases <file>\n");
    return 2;
  }
  // Set before the first case is called, so every call runs in the same arithmetic environment.
  lctune::core::SetArithmeticEnvironment();
  const auto start = std::chrono::steady_clock::now();
  const char* scaleText = std::getenv("LCTUNE_RANDOM_SCALE");
  // An unparsable or non-positive scale becomes 1, and every random case then runs.
  const long scale = scaleText != nullptr ? std::max(1L, std::strtol(scaleText, nullptr, 10)) : 1;
  const std::vector<char> bytes = ReadAll(argv[1]);
  const char* p = bytes.data();
  const char* const end = p + bytes.size();
  const std::size_t magic = std::strlen(kMagic);
  // The size check guarantees a byte after the magic. That byte must be the blank before the
  // declared count.
  if (bytes.size() < magic + 2 || std::memcmp(p, kMagic, magic) != 0 || p[magic] != ' ') {
    std::fprintf(stderr, "replay_design_cases: %s is not a design case file\n", argv[1]);
    return 2;
  }
  const long declared = std::strtol(p + magic + 1, nullptr, 10);
  p = static_cast<const char*>(std::memchr(p, '\n', bytes.size())) + 1;
  long line = 1, cases = 0, replayed = 0, random = 0, mismatches = 0;
  while (p < end) {
    ++line;
    const char* eol =
        static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
    if (eol == nullptr) eol = end;
    ++cases;
    // Named edges (marked '*') always run. Random cases are numbered on their own, so a scale of 3
    // runs random cases 0, 3, 6 and so on.
    const bool edge = *p == '*';
    if (edge || random++ % scale == 0) {
      ++replayed;
      try {
        const std::string got = Replay(p, eol);
        if (!got.empty() && ++mismatches <= kShownMismatches) {
          std::printf("mismatch at line %ld: %.*s\n  this build gives: %s\n", line,
                      static_cast<int>(std::min<std::ptrdiff_t>(eol - p, 400)), p, got.c_str());
        }
      } catch (const Malformed& m) {
        std::fprintf(stderr, "replay_design_cases: %s:%ld: %s: %.*s\n", argv[1], line, m.what,
                     static_cast<int>(std::min<std::ptrdiff_t>(eol - p, 300)), p);
        return 2;
      }
    }
    // A last line without a newline sets p one past `end`, which also ends the loop.
    p = eol + 1;
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("replayed %ld of %ld design cases in %.2f s: %ld mismatches\n", replayed, cases,
              seconds, mismatches);
  // Checked after replaying, so a wrong count exits 2 even when every case agreed. A trailing
  // newline does not count as an extra case.
  if (cases != declared) {
    std::fprintf(stderr, "replay_design_cases: %s declares %ld cases but holds %ld\n", argv[1],
                 declared, cases);
    return 2;
  }
  return mismatches == 0 ? 0 : 1;
}
