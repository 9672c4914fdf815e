// ResultText on any double: the reference's text, character for character,
// and read back within half a unit of its last shown place.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/number_text.h"
#include "oracle/mpfr_oracle.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < sizeof(double)) return 0;
  double value = 0;
  std::memcpy(&value, data, sizeof value);
  if (!std::isfinite(value)) return 0;
  // The byte after the double picks the separator; an input of exactly eight bytes always uses
  // '.'.
  const char separator = size > sizeof value && (data[sizeof value] & 1) != 0 ? ',' : '.';

  const std::string got = lctune::core::ResultText(value, separator);
  const std::string expected = oracle::ResultText(value, separator);
  if (got != expected) {
    std::fprintf(stderr, "value %a: core \"%s\", oracle \"%s\"\n", value, got.c_str(),
                 expected.c_str());
    std::abort();
  }
  // The text is read back with the same separator it was written with.
  const double back = lctune::core::ReadNumber(got, separator);
  const double magnitude = std::fabs(value);
  // The allowed error is half of 10 to the power (decimal exponent minus 6), never below half of
  // 1e-3: for 123456789 the exponent is 8, so the place is 100; for 2.5 it is 1e-6, raised to
  // 1e-3. The factor 0.5000001 leaves room for rounding in the comparison itself.
  const double place =
      magnitude == 0 ? 1e-3 : std::max(1e-3, std::pow(10.0, std::floor(std::log10(magnitude)) - 6));
  if (std::fabs(back - value) > place * 0.5000001) {
    std::fprintf(stderr, "value %a shows \"%s\", reads back %a\n", value, got.c_str(), back);
    std::abort();
  }
  return 0;
}
