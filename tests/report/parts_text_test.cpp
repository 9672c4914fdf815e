// The parts texts a builder reads, on fixtures whose figures are given
// here: the alignment steps, a counter's reading, the corners, and what each
// condition that binds says, in the user's decimal separator.
#include "report/parts_text.h"

#include <gtest/gtest.h>

#include <string>

namespace lctune::report {
namespace {

using design::Binding;

// The band, stray C and voltage range every parts test starts from.
design::PartsSetup BandSetup() {
  design::PartsSetup s;
  s.band = {7, 7.2};
  s.Cs = 5;
  s.V0 = 1;
  s.V1 = 8;
  return s;
}

// Va and Vb lie 0.35 V inside V0 and V1, the margin the swing text names; the 3.9 becomes the L of
// the otherL design in the closing sentence below.
design::PartsDesign Design() {
  design::PartsDesign d;
  d.parts = {{design::Layout::None, 3.9, 0, {}}, 82.0, {6, 50}};
  d.tank.Va = 1.35;
  d.tank.Vb = 7.65;
  d.tank.designedF = 7.27019;
  d.tank.aligned = true;
  return d;
}

// Without an adjustable L the trimmer sets the band's bottom at Va and Vb is only checked; with
// lAdjust set, the slug sets the bottom at Va, the trimmer the top at Vb, and the two steps
// repeat.
TEST(PartsText, AlignmentStepsAreWhatABuilderDoes) {
  const design::PartsSetup s = BandSetup();
  EXPECT_EQ(AlignmentSteps(Design(), s, '.'),
            (std::vector<std::string>{
                "Set V to 1.35 V; turn the trimmer until the oscillator reads 7.000 MHz.",
                "At 7.65 V it must read at least 7.200 MHz (designed: 7.270 MHz)."}));
  design::PartsSetup slug = s;
  slug.lAdjust = 10;
  slug.band = {7.0512, 7.2};
  EXPECT_EQ(AlignmentSteps(Design(), slug, ','),
            (std::vector<std::string>{
                "Set V to 1,35 V; turn the slug until the oscillator reads 7,0512 MHz.",
                "Set V to 7,65 V; turn the trimmer until it reads 7,200 MHz.",
                "Repeat both steps until both read so."}));
}

// Readings keep at least three decimals and more only when the value needs them: 7.0512 and
// 144.0005 keep four.
TEST(PartsText, AReadingHasThreeDecimalsOrAsManyAsItNeeds) {
  const struct {
    double f;
    const char* text;
  } cases[] = {{7, "7.000"},           {7.2, "7.200"},     {14.35, "14.350"}, {7.0512, "7.0512"},
               {144.0005, "144.0005"}, {0.1357, "0.1357"}, {50.1, "50.100"}};
  for (const auto& c : cases) EXPECT_EQ(ReadingText(c.f, '.'), c.text) << c.f;
}

// Tolerances {5, 2.5, 10} name L, the padder and the varicap; a zero leaves the quantity out,
// padder parts of one sign read as the padder, parts of opposite signs are named apart, and ','
// gives 2,5.
TEST(PartsText, ACornerNamesEachQuantityAtItsEnd) {
  design::PartsSetup s = BandSetup();
  s.tolerances = {5, 2.5, 10};
  const struct {
    design::Corner corner;
    const char* text;
  } cases[] = {
      {{}, "nominal parts"},
      {{-1, -1, {0, 0}}, "L 5 % low and the varicap 10 % low"},
      {{1, 0, {1, 0}}, "L 5 % high and the padder 2,5 % high"},
      {{0, 1, {-1, -1}}, "the varicap 10 % high and the padder 2,5 % low"},
      {{-1, 1, {-1, 1}},
       "L 5 % low, the varicap 10 % high and the padder's parts 2,5 % low and "
       "2,5 % high"},
  };
  for (const auto& c : cases) EXPECT_EQ(CornerText(c.corner, s, ','), c.text);
}

// What a search that covers nothing says, for each condition that binds.
struct Binds {
  Binding what;
  design::Bind bind;
  std::vector<std::string> says;
};

// For each binding condition, a failure record and the phrases its text must hold.
std::vector<Binds> EachBinding() {
  return {
      {Binding::Swing,
       {Binding::Swing, {-1, -1, {0, 0}}, 0, true, 4.3545, 10.3535, true},
       {"the varicap's swing is short: with L 5 % low and the varicap 10 % low, once fmin is set "
        "at 1.35 V, fmax needs the varicap at 4.3545 pF, which it reaches only at 10.3535 V, past "
        "7.65 V (8 V less the margin)",
        "a wider voltage range"}},
      {Binding::Swing,
       {Binding::Swing, {}, 0, true, 2.5, 0, false},
       {"fmax needs the varicap at 2.5 pF, which it reaches at no voltage its curve knows"}},
      {Binding::Alignment,
       {Binding::Alignment, {1, 1, {0, 0}}, 0, false, 120, 130, true},
       {"the trimmer cannot be set: with L 5 % high and the varicap 10 % high, fmin at 1.35 V "
        "needs 120 pF in all, and the tank already has 130 pF",
        "a smaller L or a padder"}},
      {Binding::Alignment,
       {Binding::Alignment, {}, 0, false, 120, 52, true},
       {"the padder is too small", "(52 pF); a larger padder or a larger L"}},
      {Binding::Slug,
       {Binding::Slug, {1, 1, {1, 0}}, 0, false, 0.861107, 0.1, true},
       {"the slug cannot reach: with L 5 % high, the varicap 10 % high and the padder 5 % high, "
        "L must be moved by a factor of 0.861107, past its \u00b110 %"}},
      {Binding::Drift,
       {Binding::Drift, {0, -1, {0, 0}}, -1, true, 8.2, 8, true},
       {"the drift moves the band out: with the varicap 10 % low, at -40 \u00b0C the band's top "
        "is reached at 8.2 V, past 8 V",
        "smaller temperature coefficients, a wider margin"}},
  };
}

// Each case gives the nearest design an L of 3 and that failure; the otherL design, with L 3.9,
// must close the text with the sentence that it is covered.
TEST(PartsText, NothingCoveredSaysWhatBindsAndWhatWouldChangeIt) {
  const design::Curve curve = design::SampleCurve(*design::FindSample("BB135"));
  design::PartsRequest q;
  q.setup = BandSetup();
  q.setup.tempco = design::TempCo{50, -30, 40};
  q.L = 3;
  for (const Binds& c : EachBinding()) {
    design::PartsResult r;
    r.binding = c.what;
    r.nearest = Design();
    r.nearest->parts.tank.L = 3;
    r.nearest->tank.failure = c.bind;
    r.otherL = Design();
    const std::string text = NoPartsText({q, r, curve, "BB135", true, '.'});
    // The text must start with this sentence, checked as a prefix by rfind from position 0.
    EXPECT_EQ(text.rfind("nothing is covered; nearest: L 3 uH with no padder: ", 0), 0u) << text;
    for (const std::string& words : c.says) {
      EXPECT_NE(text.find(words), std::string::npos) << words << "\n" << text;
    }
    EXPECT_NE(text.find("; with L = 3.9 uH it is covered"), std::string::npos) << text;
  }
}

// Worked: (Cmax+Cs)/(Cmin+Cs) = (15+5)/(5+5) = 2, while (12/7)² = 2.93878, so the swing falls
// short before any tolerance.
TEST(PartsText, NoTankAtAllWhereTheVaricapCannotSwingTheBand) {
  const design::Curve curve = design::SampleCurve(*design::FindSample("BB135"));
  design::PartsRequest q;
  q.setup = BandSetup();
  q.setup.band = {7, 12};
  design::PartsResult r;
  r.Va = 1.35;
  r.Vb = 7.65;
  r.CvA = 15;
  r.CvB = 5;
  EXPECT_EQ(NoPartsText({q, r, curve, "BB135", true, '.'}),
            "nothing can be covered: the varicap's swing from 1.35 V to 7.65 V with the stray C, "
            "(Cmax+Cs)/(Cmin+Cs) = 2, is less than the band needs, (fmax/fmin)\u00b2 = 2.93878, "
            "before any tolerance; a wider voltage range, a smaller margin or a varicap with more "
            "swing would change it");
}

}  // namespace
}  // namespace lctune::report
