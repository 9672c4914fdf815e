/*
 * Example tests of the number texts. ReadNumber's grammar is checked three ways: accepted texts
 * with their exact double and sign, rejected texts with the message that quotes them, and overflow
 * beyond the double range. ReadNumber and ResultText must ignore a comma-point process locale.
 * ResultText's fixed and scientific forms and SignificantText's digit counts are checked against
 * hand-worked values. The parameterised suites name each case by its own name field.
 */
#include "core/number_text.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <ostream>
#include <string>

#include "core/errors.h"
#include "support/skip.h"

namespace lctune::core {
namespace {

struct ReadCase {
  const char* name;
  std::string text;
  char separator;
  double value;
};

// Googletest prints the parameter with this in test names and failures; printing only the name
// keeps raw bytes such as the non-ASCII case out of the output.
void PrintTo(const ReadCase& c, std::ostream* os) {
  *os << c.name;
}

class ReadNumberAccepts : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadNumberAccepts, GivesTheNearestDouble) {
  const ReadCase& c = GetParam();
  const double got = ReadNumber(c.text, c.separator);
  EXPECT_EQ(got, c.value) << '"' << c.text << '"';
  // EXPECT_EQ counts -0.0 and 0.0 as equal, so the sign is checked apart; only this catches "-."
  // or "-1e-400" coming back as +0.
  EXPECT_EQ(std::signbit(got), std::signbit(c.value)) << '"' << c.text << '"';
}

// For example, 9007199254740993 is 2^53 + 1, halfway between the neighbouring doubles 2^53 and
// 2^53 + 2, so it rounds to the even 2^53; one nonzero digit far to the right tips it up.
INSTANTIATE_TEST_SUITE_P(
    Grammar, ReadNumberAccepts,
    testing::Values(
        ReadCase{"Integer", "415", '.', 415}, ReadCase{"BlanksAround", " 4.5 ", '.', 4.5},
        ReadCase{"SignAndExponent", "+1.5e3", '.', 1500},
        ReadCase{"CapitalExponentNegative", "2E-3", '.', 0.002},
        ReadCase{"ExponentWithoutDigits", "1e", '.', 1},
        ReadCase{"ExponentSignWithoutDigits", "1e+", '.', 1},
        ReadCase{"LeadingSeparator", ".5", '.', 0.5}, ReadCase{"TrailingSeparator", "5.", '.', 5},
        ReadCase{"SeparatorAlone", ".", '.', 0}, ReadCase{"MinusSeparatorAlone", "-.", '.', -0.0},
        ReadCase{"CommaLocale", "4,5", ',', 4.5}, ReadCase{"Negative", "-2.5", '.', -2.5},
        ReadCase{"ManyBlanks", "   7   ", '.', 7},
        ReadCase{"LeadingZeros", "000123.4500", '.', 123.45},
        ReadCase{"FractionZeros", "0.000001", '.', 1e-6},
        ReadCase{"ZeroWithExponent", "0e999", '.', 0},
        ReadCase{"ExponentStopsAt500", "1e-0500", '.', 0},
        ReadCase{"LargestDouble", "1.7976931348623157e308", '.',
                 std::numeric_limits<double>::max()},
        ReadCase{"JustBelowOverflowRoundsDown", "1.79769313486231580793e308", '.',
                 std::numeric_limits<double>::max()},
        ReadCase{"SmallestSubnormal", "4.9406564584124654e-324", '.',
                 std::numeric_limits<double>::denorm_min()},
        ReadCase{"UnderflowToZero", "1e-400", '.', 0},
        ReadCase{"NegativeUnderflowKeepsSign", "-1e-400", '.', -0.0},
        ReadCase{"LongDigitsShiftExponent",
                 "0.00000000000000000000000000000000000000000000000000123e51", '.', 1.23},
        ReadCase{"ManyDigits", "3.14159265358979323846264338327950288419716939937510", '.',
                 3.141592653589793},
        ReadCase{"HalfwayRoundsToEven", "9007199254740993", '.', 9007199254740992.0},
        ReadCase{"AboveHalfwayRoundsUp", "9007199254740993.000000000000000000001", '.',
                 9007199254740994.0}),
    [](const auto& info) { return std::string(info.param.name); });

struct RejectCase {
  const char* name;
  std::string text;
  char separator;
};

void PrintTo(const RejectCase& c, std::ostream* os) {
  *os << c.name;
}

class ReadNumberRejects : public testing::TestWithParam<RejectCase> {};

// Only ConversionError is caught: another exception, such as Overflow, escapes and googletest
// reports it as a failure, so these texts must be rejected as malformed and not as too large.
TEST_P(ReadNumberRejects, QuotesTheWholeText) {
  const RejectCase& c = GetParam();
  try {
    ReadNumber(c.text, c.separator);
    FAIL() << "accepted \"" << c.text << '"';
  } catch (const ConversionError& e) {
    EXPECT_EQ(std::string(e.what()), "'" + c.text + "' is not a valid floating point value");
  }
}

// The cases include "1e5000" and texts beyond the extended range, which count as malformed here,
// unlike the texts within the extended range in the next test; a tab is rejected where blanks are
// accepted.
INSTANTIATE_TEST_SUITE_P(
    Grammar, ReadNumberRejects,
    testing::Values(RejectCase{"Blank", " ", '.'}, RejectCase{"Empty", "", '.'},
                    RejectCase{"CommaUnderDotLocale", "4,5", '.'},
                    RejectCase{"DotUnderCommaLocale", "4.5", ','}, RejectCase{"Unit", "10pF", '.'},
                    RejectCase{"ThousandsBlank", "1 000", '.'},
                    RejectCase{"SecondSeparator", "1.2.3", '.'}, RejectCase{"SignAlone", "-", '.'},
                    RejectCase{"TwoSigns", "+-1", '.'}, RejectCase{"BlankAfterSign", "- 1", '.'},
                    RejectCase{"ExponentAlone", "e5", '.'}, RejectCase{"Tab", "\t1", '.'},
                    RejectCase{"Letters", "abc", '.'}, RejectCase{"Hex", "0x10", '.'},
                    RejectCase{"Infinity", "inf", '.'}, RejectCase{"NaN", "nan", '.'},
                    RejectCase{"ExponentDigitAfterCutOff", "1e5000", '.'},
                    RejectCase{"ExponentSeparator", "1e2.5", '.'},
                    RejectCase{"BeyondExtendedRange", "1e4933", '.'},
                    RejectCase{"JustBeyondExtendedRange", "1.18973149535723176505351158982949e4932",
                               '.'},
                    RejectCase{"NonAscii", "4\xc2\xb5", '.'}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReadNumber, BeyondDoubleButWithinExtendedIsOverflow) {
  // 1.7976931348623159e308 lies above the texts that still round down to the largest double, so it
  // gives Overflow.
  for (const char* text : {"1e400", "-1e400", "1.7976931348623159e308",
                           "1.18973149535723176505351158982948e4932", "1e4932"}) {
    EXPECT_THROW(ReadNumber(text, '.'), Overflow) << text;
  }
}

// Sets a process locale whose decimal point is a comma, by its glibc or its
// Windows name.
bool SetCommaLocale() {
  for (const char* name :
       {"de_DE.UTF-8", "fr_FR.UTF-8", "German_Germany.1252", "French_France.1252"}) {
    // A name can be installed yet not use a comma, so the decimal point is checked as well as the
    // null return.
    if (std::setlocale(LC_ALL, name) != nullptr && *std::localeconv()->decimal_point == ',') {
      return true;
    }
  }
  return false;
}

TEST(ReadNumber, IgnoresTheProcessLocale) {
  // The string is copied because later setlocale calls may overwrite the buffer it points to.
  const std::string saved = std::setlocale(LC_ALL, nullptr);
  if (!SetCommaLocale()) {
    // An earlier name may have been set although its point was not a comma, so the locale is
    // restored before skipping.
    std::setlocale(LC_ALL, saved.c_str());
    LCTUNE_SKIP("no comma locale installed");
  }
  // Under a comma locale the dot is still read and written, so both functions take the separator
  // from their argument alone.
  EXPECT_EQ(ReadNumber("4.5", '.'), 4.5);
  EXPECT_EQ(ResultText(4.5, '.'), "4.500");
  // This restore runs even when the expectations fail, since EXPECT does not leave the test, so
  // later tests keep the original locale.
  std::setlocale(LC_ALL, saved.c_str());
}

struct TextCase {
  const char* name;
  double value;
  std::string text;
};

void PrintTo(const TextCase& c, std::ostream* os) {
  *os << c.name;
}

class ResultTextWrites : public testing::TestWithParam<TextCase> {};

TEST_P(ResultTextWrites, TheDigitsFixedForIt) {
  EXPECT_EQ(ResultText(GetParam().value, '.'), GetParam().text);
}

// For example, 9999999.7 rounds up to ten million, an eighth integer digit, so it becomes "1E7"
// with no trailing zeros; 12345.6789 keeps seven significant digits, 12345.68, and is padded to
// three decimals.
INSTANTIATE_TEST_SUITE_P(
    Rules, ResultTextWrites,
    testing::Values(TextCase{"StartUpMinF", 7.765966028675016, "7.766"},
                    TextCase{"StartUpMaxF", 41.09362960409999, "41.094"},
                    TextCase{"NanohenryMaxF", 1299.4946687227937, "1299.495"},
                    TextCase{"MillihenryMinF", 0.2455814088210555, "0.246"},
                    TextCase{"HalfThousandthUp", 0.0005, "0.001"},
                    TextCase{"BelowHalfThousandth", 0.0004, "0.000"},
                    TextCase{"NegativeZeroHasNoSign", -0.0004, "0.000"},
                    TextCase{"NegativeRoundsAway", -0.0006, "-0.001"},
                    TextCase{"Negative", -2.5, "-2.500"},
                    TextCase{"ExactHalfAway", 2.0625, "2.063"},
                    TextCase{"EighteenDigitHalf", 1.8085, "1.809"},
                    TextCase{"SevenIntegerDigits", 9999999.4, "9999999.000"},
                    TextCase{"EighthPlaceWrittenZero", 12345.6789, "12345.680"},
                    TextCase{"SevenSignificant", 1234567.891, "1234568.000"},
                    TextCase{"CarryIntoEighthDigit", 9999999.7, "1E7"},
                    TextCase{"Scientific", 12345678.9, "1.234568E7"},
                    TextCase{"ScientificRound", 20000000, "2E7"}, TextCase{"Zero", 0.0, "0.000"},
                    TextCase{"MinusZero", -0.0, "0.000"}, TextCase{"CarryToOne", 0.9995, "1.000"},
                    TextCase{"CarryToTen", 9.9996, "10.000"},
                    TextCase{"LargestDouble", 1.7976931348623157e308, "1.797693E308"},
                    TextCase{"Subnormal", 4.9406564584124654e-324, "0.000"},
                    TextCase{"NegativeScientific", -123456789.0, "-1.234568E8"}),
    [](const auto& info) { return std::string(info.param.name); });

// The separator is used in the scientific form as well.
TEST(ResultText, WritesTheGivenSeparator) {
  EXPECT_EQ(ResultText(7.765966028675016, ','), "7,766");
  EXPECT_EQ(ResultText(12345678.9, ','), "1,234568E7");
}

TEST(ResultText, RefusesNonFiniteValues) {
  // Non-finite values are refused with domain_error rather than written as text.
  EXPECT_THROW(ResultText(std::numeric_limits<double>::infinity(), '.'), std::domain_error);
  EXPECT_THROW(ResultText(std::numeric_limits<double>::quiet_NaN(), '.'), std::domain_error);
}

// Six significant digits of the exact binary value, ties to even: 0.125 and
// 2.5 are exact halves in binary, 1.0000015 lies below its half.
TEST(SignificantText, DigitsAndForms) {
  // For example, 999999.5 rounds to seven digits at six places and switches to exponent form; -0.0
  // keeps its minus sign here, unlike in ResultText.
  const struct {
    double value;
    int digits;
    const char* text;
  } cases[] = {
      {7.765966028675016, 6, "7.76597"},
      {41.09362960409999, 6, "41.0936"},
      {1234567, 6, "1.23457e+06"},
      {999999.4, 6, "999999"},
      {999999.5, 6, "1.00000e+06"},
      {0.000123456789, 6, "0.000123457"},
      {2.5e-5, 6, "2.50000e-05"},
      {0.0001, 6, "0.000100000"},
      {0, 6, "0.00000"},
      {-0.0, 6, "-0.00000"},
      {-2.5, 2, "-2.5"},
      {2.5, 1, "2"},
      {3.5, 1, "4"},
      {0.125, 2, "0.12"},
      {1.0000015, 7, "1.000001"},
      {1e300, 6, "1.00000e+300"},
      {5e-324, 3, "4.94e-324"},
      {100, 6, "100.000"},
      {123456, 6, "123456"},
      {0.1, 17, "0.10000000000000001"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SignificantText(c.value, c.digits, '.'), c.text) << c.value;
  }
  // A comma separator replaces only the point and changes no digits.
  EXPECT_EQ(SignificantText(41.09362960409999, 6, ','), "41,0936");
  EXPECT_THROW(SignificantText(INFINITY, 6, '.'), std::domain_error);
  EXPECT_THROW(SignificantText(NAN, 6, '.'), std::domain_error);
}

}  // namespace
}  // namespace lctune::core
