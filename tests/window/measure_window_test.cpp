// The measure window as a user drives it, on the in-memory windows: what it
// shows for readings worked by hand, what it says of readings that make no
// coil, and what "Use in designer" hands the designer.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/calculator_app.h"
#include "window/designer_description.h"
#include "window/measure.h"
#include "window/measure_description.h"
#include "window/memory_windows.h"

namespace lctune::window {
namespace {

using App = app::CalculatorApp<memory::MemoryWindow, memory::MemoryDesigner>;

struct Opened {
  Opened() {
    app.Start();
    app.Form().Dispatch(kOpenMeasureHandler);
  }
  App app{"/usr/bin/lctune"};
  memory::MemoryDesigner& window = app.Owned(RegisteredOpenedBy(kOpenMeasureHandler)).Form();
};

std::size_t Painted(const Plot& plot, std::string_view part) {
  std::size_t n = 0;
  for (const PlotShape& shape : plot.shapes) n += shape.part == part;
  return n;
}

// 1/f^2 is 0.25 and 1 per MHz^2 at 18 and 81 pF: the line's slope 0.75/63,
// so Cs = 0.25 / slope - 18 = 3 pF, L = slope / (4 pi^2 1e-6) = 301.551 uH,
// and the self-resonance 1/(2 pi sqrt(L Cs)) = sqrt(28) MHz.
TEST(MeasureWindow, OpensWithReadingsWorkedByHand) {
  Opened opened;
  memory::MemoryDesigner& w = opened.window;
  ASSERT_TRUE(w.shown);
  EXPECT_EQ(w.Text("ReadingsEdit"), "2M:18p, 1M:81p");
  EXPECT_EQ(w.Text("LEdit"), "301.551");
  EXPECT_EQ(w.Text("StrayResultEdit"), "3.00000");
  EXPECT_EQ(w.Text("SrfEdit"), "5.29150");
  EXPECT_EQ(w.ColourOf("LEdit"), Colour::clYellow);
  EXPECT_EQ(w.Text(kMeasureNote), "");
  EXPECT_EQ(w.Text(kResidualsMemo),
            "f (MHz)\tC (pF)\tresidual (Hz)\n"
            "2.00000\t18.0000\t0\n1.00000\t81.0000\t0");
  ASSERT_TRUE(w.plot);
  EXPECT_EQ(Painted(*w.plot, "marker"), 2u);
  EXPECT_EQ(Painted(*w.plot, "curve"), 1u);  // the fitted line
  EXPECT_NE(w.plotAlternative.find("L 301.551 uH, stray C 3.00000 pF"), std::string::npos);
}

// What is typed that makes no coil says why, beside its box or in the note
// line, and leaves no figure of the readings before it.
TEST(MeasureWindow, SaysWhyReadingsMakeNoCoil) {
  const struct {
    const char* readings;
    const char* counter;
    std::string_view status;  // the label that says it
    const char* says;
  } cases[] = {
      {"2M:18p, x", "", "ReadingsStatus", "x"},
      {"", "", "ReadingsStatus", "a reading is f:C"},
      {"2M:18p", "", kMeasureNote, "one reading only"},
      {"1M:18p, 2M:81p", "", kMeasureNote, "f rises with C"},
      {"2M:18p, 1M:81p", "lots", "CounterStatus", "lots"},
  };
  for (const auto& c : cases) {
    Opened opened;
    memory::MemoryDesigner& w = opened.window;
    w.Type("CounterEdit", c.counter);
    w.Type("ReadingsEdit", c.readings);
    EXPECT_NE(w.Text(c.status).find(c.says), std::string::npos)
        << c.readings << ": " << w.Text(c.status);
    EXPECT_EQ(w.Text("LEdit"), "") << c.readings;
    EXPECT_EQ(w.ColourOf("LEdit"), Colour::clWindow) << c.readings;
    EXPECT_TRUE(w.boxes.empty()) << c.readings;
  }
}

// A stray C below 0 is said in words, and never handed to the designer,
// which reads none below 0.
TEST(MeasureWindow, ANegativeStrayCIsExplainedAndKept) {
  Opened opened;
  memory::MemoryDesigner& w = opened.window;
  // L 100 uH with 5 pF of the readings' C unseen: 15 pF at 20, 100 at 105.
  w.Type("ReadingsEdit", "4.10936M:20p, 1.59155M:105p");
  EXPECT_EQ(w.Text("StrayResultEdit").substr(0, 2), "-4");  // -4.99... of the rounded f
  EXPECT_NE(w.Text(kMeasureNote).find("does not see"), std::string::npos) << w.Text(kMeasureNote);
  EXPECT_EQ(w.Text("SrfEdit"), "none");
  w.Click("UseButton");
  EXPECT_EQ(w.Text(kMeasureNote), kNegativeStrayToDesigner);
  EXPECT_EQ(opened.app.Owned(RegisteredOpenedBy(kOpenDesignerHandler)).Form().shown, false);
}

TEST(MeasureWindow, UseInDesignerTakesLAndTheStrayCIntoIt) {
  Opened opened;
  opened.window.Type("ReadingsEdit", "2M:18p, 1M:81p, 1.5M:40p");
  opened.window.Click("UseButton");
  memory::MemoryDesigner& designer =
      opened.app.Owned(RegisteredOpenedBy(kOpenDesignerHandler)).Form();
  ASSERT_TRUE(designer.shown);
  EXPECT_EQ(designer.Text("UnitCombo"), "uH");
  // As typed, each reads back to the measured value.
  const double L = std::stod(designer.Text("InductanceEdit"));
  const double Cs = std::stod(designer.Text("StrayEdit"));
  EXPECT_EQ(designer.Text("InductanceEdit").substr(0, 7), opened.window.Text("LEdit").substr(0, 7));
  EXPECT_NEAR(Cs, std::stod(opened.window.Text("StrayResultEdit")), 5e-6 * std::abs(Cs));
  EXPECT_GT(L, 0);
  EXPECT_NE(designer.Text("MinFEdit"), "");  // drawn from them
  // Typed again, a shown designer takes the new values too.
  opened.window.Type("ReadingsEdit", "2M:18p, 1M:81p");
  opened.window.Click("UseButton");
  EXPECT_EQ(designer.Text("StrayEdit"), "3");
}

}  // namespace
}  // namespace lctune::window
