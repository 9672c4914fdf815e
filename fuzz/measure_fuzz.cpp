// Any text as measured readings f:C, and as the instruments' errors: the
// readings or a fault with the user's text; the readings measured give
// finite figures, bounds and standard errors of 0 or more, a self-resonance
// exactly where the stray C is above 0, a residual for every reading from
// three on; or a fault that says why. Never a crash or another exception.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string_view>

#include "core/errors.h"
#include "core/fpenv.h"
#include "design/fault.h"
#include "design/measure.h"

namespace {

namespace design = lctune::design;

void Wrong(const char* what, std::string_view text) {
  std::fprintf(stderr, "wrong: %s for text \"%.*s\"\n", what, static_cast<int>(text.size()),
               text.data());
  std::abort();
}

void Check(bool holds, const char* what, std::string_view text) {
  if (!holds) Wrong(what, text);
}

bool NotBelowZero(const std::optional<double>& v) {
  return !v || (std::isfinite(*v) && *v >= 0);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  lctune::core::SetArithmeticEnvironment();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const char separator = (data[0] & 1) != 0 ? ',' : '.';
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  std::optional<design::InstrumentErrors> errors;
  try {
    if ((data[0] & 2) != 0)
      errors = design::InstrumentErrors{design::ReadCounterPpm(text, separator), {}};
  } catch (const design::DesignFault& fault) {
    Check(std::strlen(fault.what()) > 0, "an empty fault", text);
  }
  try {
    if ((data[0] & 4) != 0) {
      const design::CTolerance t = design::ReadCTolerance(text, separator);
      Check(std::isfinite(t.value) && t.value >= 0, "a tolerance below 0", text);
      errors = design::InstrumentErrors{1, t};
    }
  } catch (const design::DesignFault& fault) {
    Check(std::strlen(fault.what()) > 0, "an empty fault", text);
  }
  try {
    const auto readings = design::ParseReadings(text, separator);
    for (const auto& r : readings) {
      Check(std::isfinite(r.f) && std::isfinite(r.C), "a reading not finite", text);
    }
    const design::Measured m = design::Measure(readings, errors);
    Check(std::isfinite(m.L) && m.L >= 0 && std::isfinite(m.Cs), "L or Cs", text);
    Check(m.srf.has_value() == (m.Cs > 0) && NotBelowZero(m.srf), "the self-resonance", text);
    Check(m.residualHz.size() == (readings.size() > 2 ? readings.size() : 0), "residuals", text);
    for (double r : m.residualHz) Check(std::isfinite(r), "a residual not finite", text);
    Check(m.Lsd.has_value() == (readings.size() > 2) && NotBelowZero(m.Lsd) && NotBelowZero(m.Cssd),
          "standard errors", text);
    Check(m.Lbound.has_value() == errors.has_value() && NotBelowZero(m.Lbound) &&
              NotBelowZero(m.Csbound),
          "bounds", text);
    (void)design::MeasureNote(m, separator);
  } catch (const lctune::core::CalcError& fault) {
    Check(std::strlen(fault.what()) > 0, "an empty fault", text);
  }
  return 0;
}
