// The designer's scenario table on plain in-memory controls, through the
// dispatcher every back end uses: a fault in the window layer shows here
// before any real window, and an error that escaped a handler shows as a box.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/calculator_app.h"
#include "scenarios/designer_scenarios.h"
#include "window/designer.h"
#include "window/designer_description.h"
#include "window/memo_layout.h"
#include "window/memory_windows.h"

namespace lctune::window {
namespace {

namespace table = scenarios::designer;

bool HasLine(const std::string& text, std::string_view line) {
  std::istringstream in(text);
  for (std::string each; std::getline(in, each);) {
    if (each == line) return true;
  }
  return false;
}

// The main window's boxes as "Edit1|ComboBox1|Edit2" says, typed in.
void Fill(memory::MemoryWindow& main, std::string_view texts) {
  std::istringstream in{std::string(texts)};
  for (const char* box : {"Edit1", kUnitSelector.data(), "Edit2"}) {
    std::string text;
    std::getline(in, text, '|');
    main.SetText(box, text);
  }
}

// The application with the main window started and filled, then the
// designer opened from it as its menu item and shortcut open it.
struct Opened {
  Opened(std::string_view mainWindow, char separator = '.', bool clipboardTakes = true) {
    app.Form().separator = separator;
    app.Start();
    Fill(app.Form(), mainWindow);
    app.Form().Dispatch(kOpenDesignerHandler);
    window.clipboardTakes = clipboardTakes;
    window.SetErrorReporter([this](std::string_view message) {
      window.boxes.push_back("escaped: " + std::string(message));
    });
  }
  app::CalculatorApp<memory::MemoryWindow, memory::MemoryDesigner> app{"/usr/bin/lctune"};
  memory::MemoryDesigner& window = app.Owned(RegisteredOpenedBy(kOpenDesignerHandler)).Form();
};

class DesignerScenarioTest : public testing::TestWithParam<table::Scenario> {};

TEST_P(DesignerScenarioTest, ShowsWhatTheTableSays) {
  const table::Scenario& scenario = GetParam();
  Opened opened(scenario.mainWindow, scenario.separator, scenario.clipboardTakes);
  memory::MemoryDesigner& window = opened.window;
  int number = 0;
  for (const table::Step& step : scenario.steps) {
    const std::string where = "step " + std::to_string(++number);
    // A first look sees what opening drew.
    const int plotsBefore = number == 1 && step.act == table::Act::Look ? 0 : window.plots;
    switch (step.act) {
      case table::Act::Look:
        break;
      case table::Act::Type:
        window.Type(step.target, step.value);
        break;
      case table::Act::Pick:
        window.Pick(step.target, step.value);
        break;
      case table::Act::Click:
        window.Click(step.target);
        break;
    }
    std::string_view box;
    for (const table::Check& check : step.checks) {
      const std::string what = where + ": " + std::string(check.control);
      switch (check.what) {
        case table::Expect::None:
          break;
        case table::Expect::Text:
          EXPECT_EQ(window.Text(check.control), check.value) << what;
          break;
        case table::Expect::Contains:
          EXPECT_NE(window.Text(check.control).find(check.value), std::string::npos)
              << what << " holds no \"" << check.value << "\": " << window.Text(check.control);
          break;
        case table::Expect::Line:
          EXPECT_TRUE(HasLine(window.Text(check.control), check.value))
              << what << " has no line \"" << check.value << "\": " << window.Text(check.control);
          break;
        case table::Expect::Colour:
          EXPECT_EQ(ColourName(window.ColourOf(check.control)), check.value) << what;
          break;
        case table::Expect::Clipboard:
          EXPECT_EQ(window.clipboard, check.value) << where << ": the clipboard";
          break;
        case table::Expect::Box:
          box = check.value;
          break;
        case table::Expect::Plot:
          EXPECT_EQ(window.plots > plotsBefore ? "drawn" : "kept", check.value) << where;
          break;
        // Without pixels: the layout a back end is told to give the text.
        case table::Expect::Columns:
          EXPECT_EQ(MemoLayoutOf(window.Text(check.control)), MemoLayout::Table) << what;
          break;
        case table::Expect::Wrapped:
          EXPECT_EQ(MemoLayoutOf(window.Text(check.control)), MemoLayout::Prose) << what;
          break;
      }
    }
    if (box.empty()) {
      EXPECT_TRUE(window.boxes.empty()) << where << ": a box showed: " << window.boxes.front();
    } else {
      ASSERT_EQ(window.boxes.size(), 1u) << where;
      EXPECT_EQ(window.boxes.front(), box) << where;
    }
    window.boxes.clear();
  }
}

INSTANTIATE_TEST_SUITE_P(Table, DesignerScenarioTest, testing::ValuesIn(table::kScenarios),
                         [](const testing::TestParamInfo<table::Scenario>& info) {
                           return std::string(info.param.name);
                         });

// What the back end is handed to draw: 500 points a curve, the band, and
// after a fit the exact design's curve with the snapped one beside it.
TEST(DesignerPlot, HandsTheBackEndTheCurvesAndTheBand) {
  Opened opened("10|uH|5");
  memory::MemoryDesigner& window = opened.window;
  ASSERT_TRUE(window.plot);
  EXPECT_FALSE(Paints(*window.plot, "band"));
  const auto roles = [&] {
    std::vector<std::string> names;
    for (const PlotShape& shape : window.plot->shapes) {
      const auto* line = std::get_if<Polyline>(&shape.shape);
      if (line == nullptr || shape.part != std::string_view("curve")) continue;
      names.push_back(line->role);
      EXPECT_EQ(line->points.size(), static_cast<std::size_t>(kPlotSamples)) << names.back();
    }
    return names;
  };
  EXPECT_EQ(roles(), (std::vector<std::string>{"frequency", "kvco"}));
  EXPECT_EQ(window.plot->width, kPicture.width);
  EXPECT_EQ(window.plot->height, kPicture.height);

  window.Type("BandEdit", "7..7.2M");
  EXPECT_TRUE(Paints(*window.plot, "band"));
  EXPECT_NE(window.plotAlternative.find("the wanted band 7.00000 to 7.20000 MHz shaded"),
            std::string::npos)
      << window.plotAlternative;
  window.Click("FitButton");
  EXPECT_EQ(roles(),
            (std::vector<std::string>{"frequency", "kvco", "snapped-frequency", "snapped-kvco"}));
  // Once a part is typed, the inputs are no longer the fit's: one curve again.
  window.Type("PadderEdit", "100");
  EXPECT_EQ(roles(), (std::vector<std::string>{"frequency", "kvco"}));
}

// Opened again while it shows, it keeps what the user typed and comes to the
// front; once closed, the next opening starts from the main window again.
TEST(DesignerOpening, StartsFromTheMainWindowOnlyWhenNotShowing) {
  Opened opened("10|uH|5");
  memory::MemoryWindow& main = opened.app.Form();
  memory::MemoryDesigner& window = opened.window;
  EXPECT_EQ(window.Text("InductanceEdit"), "10");
  EXPECT_EQ(window.raised, 1);
  window.Type("InductanceEdit", "22");
  main.SetText("Edit1", "3");
  main.Dispatch(kOpenDesignerHandler);
  EXPECT_EQ(window.Text("InductanceEdit"), "22");
  EXPECT_EQ(window.raised, 2);
  window.shown = false;  // the user closed it
  main.Dispatch(kOpenDesignerHandler);
  EXPECT_EQ(window.Text("InductanceEdit"), "3");
  EXPECT_TRUE(main.shown.empty()) << main.shown.front().text;
}

// The start from the main window, case by case.
TEST(DesignerStart, TakesTheMainWindowsNumbersOnly) {
  struct Case {
    std::string_view main;
    char separator;
    DesignerStart want;
  } cases[] = {
      {"1|uH|5", '.', {"1", "uH", "5"}},
      {"4.7|mH|0", '.', {"4.7", "mH", "0"}},
      {" 2,2 | NH |3,3", ',', {" 2,2 ", "nH", "3,3"}},
      {"2.2|henry|abc", '.', {"2.2", "uH", "5"}},  // no unit named, none picked
      {"|nH|7", '.', {"1", "uH", "7"}},
      {"10pF|mH|1e400", '.', {"1", "uH", "5"}},
  };
  for (const Case& c : cases) {
    memory::MemoryWindow main;
    main.separator = c.separator;
    Fill(main, c.main);
    const DesignerStart got = StartFromMainWindow(main);
    EXPECT_EQ(got.inductance, c.want.inductance) << c.main;
    EXPECT_EQ(got.unit, c.want.unit) << c.main;
    EXPECT_EQ(got.stray, c.want.stray) << c.main;
  }
}

TEST(DesignerInductance, ABareNumberIsInTheUnitATextWithAPrefixIsWhatItSays) {
  struct Case {
    std::string_view text, unit;
    int selected;
    double want;  // uH, the double nearest the exact value
  } cases[] = {
      {"4.7", "nH", -1, 0.0047}, {"4.7", "mH", -1, 4700},  {"4.7", "uH", -1, 4.7},
      {"4.7", "", 0, 0.0047},    {"4.7", "", -1, 4.7},     {"4u7", "nH", -1, 4.7},
      {"100nH", "mH", -1, 0.1},  {" 1e3 ", "nH", -1, 1.0}, {"2m", "nH", -1, 2000},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReadInductance(c.text, c.unit, c.selected, '.'), c.want) << c.text << " " << c.unit;
  }
  EXPECT_EQ(ReadInductance("4,7", "nH", -1, ','), 0.0047);
  try {
    ReadInductance("1.2.3", "nH", -1, '.');
    ADD_FAILURE() << "1.2.3 read";
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "1.2.3: not an inductance");  // the text as typed, no prefix added
  }
}

}  // namespace
}  // namespace lctune::window
