/*
 * Checks ReadQuantity, ReadRange and ReadPercent, which turn typed text into a number for a given
 * Quantity: microhenries, picofarads, megahertz or volts, as the expected values show. A metric
 * prefix may stand in for the decimal point (4u7, 2p2), unit letters are optional, and '.' is read
 * as a decimal point even when ',' is the chosen separator. Refusal messages are compared in full,
 * so their wording is fixed here: the text as typed, then either the quantity it looks like or why
 * it is not one.
 */
#include "design/quantity.h"

#include <gtest/gtest.h>

#include <string>

#include "design/fault.h"

namespace lctune::design {
namespace {

using enum Quantity;

// Every reading must give the double nearest the exact value, which the
// compiler's own reading of the same decimal gives.
TEST(ReadQuantity, PrefixesUnitsAndDecimalPoints) {
  // Both UTF-8 micro signs, U+00B5 and U+03BC, are accepted. A lone m is milli in every quantity,
  // so 1m of inductance is 1000 uH and 500m is 0.5 V. Case is ignored in the unit, as 2.2pf shows.
  const struct {
    const char* text;
    Quantity quantity;
    char separator;
    double value;
  } cases[] = {
      {"4.7", Inductance, '.', 4.7},
      {"4.7u", Inductance, '.', 4.7},
      {"4.7uH", Inductance, '.', 4.7},
      {"4.7\xC2\xB5H", Inductance, '.', 4.7},
      {"4.7\xCE\xBCH", Inductance, '.', 4.7},
      {"4u7", Inductance, '.', 4.7},
      {"100n", Inductance, '.', 0.1},
      {"100nH", Inductance, '.', 0.1},
      {"1m", Inductance, '.', 1000},
      {"1mH", Inductance, '.', 1000},
      {"2H", Inductance, '.', 2e6},
      {"2.2pF", Capacitance, '.', 2.2},
      {"2p2", Capacitance, '.', 2.2},
      {"2.2pf", Capacitance, '.', 2.2},
      {"1n", Capacitance, '.', 1000},
      {"1nF", Capacitance, '.', 1000},
      {"4.7u", Capacitance, '.', 4.7e6},
      {"15", Capacitance, '.', 15},
      {"7.1MHz", Frequency, '.', 7.1},
      {"7100k", Frequency, '.', 7.1},
      {"7100kHz", Frequency, '.', 7.1},
      {"7.1M", Frequency, '.', 7.1},
      {"7.1", Frequency, '.', 7.1},
      {"1G", Frequency, '.', 1000},
      {"455k", Frequency, '.', 0.455},
      {"100Hz", Frequency, '.', 1e-4},
      {"8", Voltage, '.', 8},
      {"8V", Voltage, '.', 8},
      {"500m", Voltage, '.', 0.5},
      {"500mV", Voltage, '.', 0.5},
      {"2,2p", Capacitance, ',', 2.2},
      {"2.2p", Capacitance, ',', 2.2},
      {"4u7", Inductance, ',', 4.7},
      {" 3.3 ", Capacitance, '.', 3.3},
      {"1e3p", Capacitance, '.', 1000},
      {"1.5e-3", Voltage, '.', 0.0015},
      {"-2", Voltage, '.', -2},
      {"0.1p", Capacitance, '.', 0.1},
      {"3.3 pF", Capacitance, '.', 3.3},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ReadQuantity(c.text, c.quantity, c.separator), c.value) << c.text;
  }
}

// An exponent of 999999 is reported as not a capacitance, but 1e400 as too large. 1e306G overflows
// only after the prefix scales it to 1e309 MHz.
TEST(ReadQuantity, SaysWhatIsWrong) {
  const struct {
    const char* text;
    Quantity quantity;
    const char* message;
  } cases[] = {
      {"4.7pF", Inductance, "4.7pF: a capacitance, where an inductance is wanted"},
      {"7MHz", Capacitance, "7MHz: a frequency, where a capacitance is wanted"},
      {"5V", Frequency, "5V: a voltage, where a frequency is wanted"},
      {"abc", Capacitance, "abc: not a capacitance"},
      {"", Voltage, "(nothing): not a voltage"},
      {"4.7.1u", Inductance, "4.7.1u: not an inductance"},
      {"4u7u", Inductance, "4u7u: not an inductance"},
      {"1x", Frequency, "1x: not a frequency"},
      {"1e999999", Capacitance, "1e999999: not a capacitance"},
      {"1e400", Capacitance, "1e400: too large for a capacitance"},
      {"1e306G", Frequency, "1e306G: too large for a frequency"},
      {"nan", Voltage, "nan: not a voltage"},
      {"inf", Voltage, "inf: not a voltage"},
  };
  // EXPECT_STREQ holds the whole message, not just part of it, to the expected text.
  for (const auto& c : cases) {
    try {
      const double value = ReadQuantity(c.text, c.quantity, '.');
      ADD_FAILURE() << c.text << " read as " << value;
    } catch (const DesignFault& fault) {
      EXPECT_STREQ(fault.what(), c.message);
    }
  }
}

// A control character in what was typed is shown, not sent to the terminal.
TEST(ReadQuantity, QuotesControlCharactersVisibly) {
  try {
    // The length 5 is passed so the embedded NUL stays in the string. Built from the literal
    // alone, the text would stop after the 4.
    ReadQuantity(std::string("4\0u7\x1b", 5), Inductance, '.');
    ADD_FAILURE();
  } catch (const DesignFault& fault) {
    // Each control byte appears as \x and two uppercase hex digits; the rest of the text is kept
    // as typed.
    EXPECT_STREQ(fault.what(), "4\\x00u7\\x1B: not an inductance");
  }
}

// A prefix on the second end alone applies to both ends: 7000..7200k gives 7 and 7.2 MHz. With
// 500m..8, the first end's own prefix stays with it. A dash or a missing first end is refused.
TEST(ReadRange, SharesTheSecondEndsPrefix) {
  const Range band = ReadRange("7..7.2M", Frequency, '.');
  EXPECT_EQ(band.from, 7);
  EXPECT_EQ(band.to, 7.2);
  const Range khz = ReadRange("7000..7200k", Frequency, '.');
  EXPECT_EQ(khz.from, 7);
  EXPECT_EQ(khz.to, 7.2);
  const Range mixed = ReadRange("500m..8", Voltage, '.');
  EXPECT_EQ(mixed.from, 0.5);
  EXPECT_EQ(mixed.to, 8);
  const Range comma = ReadRange("0,5..8V", Voltage, ',');
  EXPECT_EQ(comma.from, 0.5);
  EXPECT_THROW(ReadRange("7-7.2", Frequency, '.'), DesignFault);
  EXPECT_THROW(ReadRange("..7.2", Frequency, '.'), DesignFault);
}

// A ppm figure comes back as the number typed, so -30ppm reads as -30. A bare % with no number is
// refused.
TEST(ReadPercent, PercentAndPpm) {
  EXPECT_EQ(ReadPercent("5%", '.'), 5);
  EXPECT_EQ(ReadPercent("0.5", '.'), 0.5);
  EXPECT_EQ(ReadPercent("0,5%", ','), 0.5);
  EXPECT_EQ(ReadPercent("-30ppm", '.'), -30);
  EXPECT_THROW(ReadPercent("%", '.'), DesignFault);
  EXPECT_THROW(ReadPercent("five", '.'), DesignFault);
}

}  // namespace
}  // namespace lctune::design
