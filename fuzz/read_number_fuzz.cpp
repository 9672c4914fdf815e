// ReadNumber on any text: never crashes; accepts exactly what the grammar
// accepts; every value is the reference's nearest double; every rejection
// quotes the text exactly. The first byte picks the separator.
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/errors.h"
#include "core/number_text.h"
#include "oracle/mpfr_oracle.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const char separator = (data[0] & 1) != 0 ? ',' : '.';
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  // No box holds a NUL character, and a message could not show one.
  if (text.find('\0') != std::string::npos) return 0;

  const oracle::Outcome expected = oracle::ReadNumber(text, separator);
  oracle::Fault got = oracle::Fault::None;
  double value = 0;
  try {
    value = lctune::core::ReadNumber(text, separator);
  } catch (const lctune::core::ConversionError& e) {
    got = oracle::Fault::Conversion;
    if (std::string(e.what()) != "'" + text + "' is not a valid floating point value") {
      std::fprintf(stderr, "wrong message: %s\n", e.what());
      std::abort();
    }
  } catch (const lctune::core::Overflow&) {
    got = oracle::Fault::Overflow;
  }
  const bool same = got == expected.fault && (got != oracle::Fault::None ||
                                              std::bit_cast<std::uint64_t>(value) ==
                                                  std::bit_cast<std::uint64_t>(expected.values[0]));
  if (!same) {
    std::fprintf(stderr, "text \"%s\" separator '%c': core %s %a, oracle %s\n", text.c_str(),
                 separator, oracle::FaultName(got), value, oracle::FaultName(expected.fault));
    std::abort();
  }
  return 0;
}
