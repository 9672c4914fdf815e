/*
 * Checks the readers of typed measurements. ParseReadings turns a list of f:C pairs into Reading
 * values. ReadCounterPpm reads a counter's error in ppm, and ReadCTolerance reads a capacitor
 * tolerance as either per cent or picofarads. Each table pairs an input string and a decimal
 * separator with the expected values, or with a piece of the DesignFault message. Doubles are
 * compared exactly, so each reader must round as a literal of the same decimal does.
 */
#include "design/measure.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "design/fault.h"

namespace lctune::design {
namespace {

// Every value must be the double nearest the exact one, which the
// compiler's reading of the same decimal gives.
TEST(ParseReadings, PairsOfFAndCAsTyped) {
  // Each case gives the text, the separator the reader is told to use, and the readings in order,
  // with f in MHz and C in pF: 455kHz:1n reads as 0.455 and 1000. With '.' a comma splits the
  // pairs. With ',' the pairs are split by ';', and a '.' is still read as a decimal point.
  const struct {
    const char* text;
    char separator;
    std::vector<Reading> readings;
  } cases[] = {
      {"2M:18p,1M:81p", '.', {{2, 18}, {1, 81}}},
      {"2:18,1:81", '.', {{2, 18}, {1, 81}}},
      {"2MHz:18pF;1MHz:81pF", '.', {{2, 18}, {1, 81}}},
      {"7100k:100p", '.', {{7.1, 100}}},
      {"455kHz:1n", '.', {{0.455, 1000}}},
      {" 3.5M : 2p2 ", '.', {{3.5, 2.2}}},
      {"2,5M:18p;1M:81,5p", ',', {{2.5, 18}, {1, 81.5}}},
      {"2.5M:18p;1M:81.5p", ',', {{2.5, 18}, {1, 81.5}}},
      {"0:0", '.', {{0, 0}}},
      {"-2M:18p", '.', {{-2, 18}}},
  };
  for (const auto& c : cases) {
    const auto got = ParseReadings(c.text, c.separator);
    // The count is asserted first, so a short result stops the test rather than indexing past the
    // end of got.
    ASSERT_EQ(got.size(), c.readings.size()) << c.text;
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].f, c.readings[i].f) << c.text;
      EXPECT_EQ(got[i].C, c.readings[i].C) << c.text;
    }
  }
}

// Each expected text need only appear somewhere in the message. A trailing or doubled comma yields
// an empty item, quoted as "". A control byte is quoted as \x and two hex digits.
TEST(ParseReadings, RefusesWhatIsNoReadingAndSaysWhy) {
  const struct {
    const char* text;
    const char* says;
  } cases[] = {
      {"", "\"\": a reading is f:C, as in 2M:18p"},
      {"2M", "\"2M\": a reading is f:C"},
      {"2M:18p,", "\"\": a reading is f:C"},
      {"2M:18p,,1M:81p", "\"\": a reading is f:C"},
      {"18p:2M", "\"18p:2M\": a reading is f:C, the frequency first"},
      {"2M:18p;18p:2M", "\"18p:2M\": a reading is f:C, the frequency first"},
      {"18pF:2MHz", "18pF: a capacitance, where a frequency is wanted"},
      {"2M:1uH", "1uH: an inductance, where a capacitance is wanted"},
      {"2M:abc", "abc: not a capacitance"},
      {"2M:18p:3", "18p:3: not a capacitance"},
      {"nan:18p", "nan: not a frequency"},
      {"1e999M:18p", "1e999M: too large for a frequency"},
      {"2M\x01:18p", "2M\\x01"},
  };
  // A call that returns is a failure. Only a DesignFault counts as a refusal; any other exception
  // escapes and fails the test.
  for (const auto& c : cases) {
    try {
      ParseReadings(c.text, '.');
      ADD_FAILURE() << c.text << ": read";
    } catch (const DesignFault& e) {
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
    }
  }
}

// A bare number is taken as per cent by ReadCTolerance, so "1" and "1%" read the same. A p or n
// suffix makes it a capacitance in pF, so 1n gives 1000 with percent false.
TEST(InstrumentReaders, CounterInPpmAndCapacitorsInPerCentOrPicofarads) {
  EXPECT_EQ(ReadCounterPpm("50", '.'), 50);
  EXPECT_EQ(ReadCounterPpm("50ppm", '.'), 50);
  EXPECT_EQ(ReadCounterPpm("0,5", ','), 0.5);
  EXPECT_EQ(ReadCounterPpm("0", '.'), 0);
  const struct {
    const char* text;
    double value;
    bool percent;
  } tolerances[] = {
      {"1", 1, true},          {"1%", 1, true},     {"0.5 %", 0.5, true}, {"0.25p", 0.25, false},
      {"0.25pF", 0.25, false}, {"1n", 1000, false}, {"0", 0, true},       {"1e-1", 0.1, true},
  };
  for (const auto& t : tolerances) {
    const CTolerance got = ReadCTolerance(t.text, '.');
    EXPECT_EQ(got.value, t.value) << t.text;
    EXPECT_EQ(got.percent, t.percent) << t.text;
  }
  // The counter flag picks the reader for each refused text. 100 is refused only as a tolerance,
  // since a tolerance must stay below 100 %.
  const struct {
    const char* text;
    bool counter;
    const char* says;
  } refused[] = {
      {"-1", true, "0 ppm or more"},
      {"1e6", true, "below 1000000 ppm"},
      {"5%", true, "in ppm, not per cent"},
      {"x", true, "not a percentage"},
      {"100", false, "below 100 %"},
      {"-1%", false, "0 % or more"},
      {"-1p", false, "0 pF or more"},
      {"1uH", false, "an inductance, where a capacitance is wanted"},
      {"5ppm", false, "not a capacitance"},
      {"", false, "not a percentage"},
  };
  for (const auto& r : refused) {
    try {
      if (r.counter) {
        ReadCounterPpm(r.text, '.');
      } else {
        ReadCTolerance(r.text, '.');
      }
      ADD_FAILURE() << r.text << ": read";
    } catch (const DesignFault& e) {
      EXPECT_NE(std::string(e.what()).find(r.says), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace lctune::design
