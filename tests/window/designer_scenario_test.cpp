// The designer's scenario table on plain in-memory controls, through the
// dispatcher every back end uses: a fault in the window layer shows here
// before any real window, and an error that escaped a handler shows as a box.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "scenarios/designer_scenarios.h"
#include "toolkit/dispatcher.h"
#include "window/designer.h"
#include "window/designer_description.h"

namespace lctune::window {
namespace {

namespace table = scenarios::designer;

// A designer window of strings, as the description builds it.
class MemoryDesigner : public DesignerControls, public toolkit::Dispatcher {
 public:
  MemoryDesigner(char separator, bool clipboardTakes)
      : separator_(separator), clipboardTakes_(clipboardTakes) {
    for (const ControlEntry& entry : kDesignerControls) {
      texts_[std::string(entry.name)] = std::string(entry.caption);
      colours_[std::string(entry.name)] = Colour::clWindow;
    }
  }

  std::string Text(std::string_view control) const override { return texts_.at(Key(control)); }
  void SetText(std::string_view control, std::string_view text) override {
    texts_.at(Key(control)) = text;
  }
  void SetColour(std::string_view control, Colour colour) override {
    colours_.at(Key(control)) = colour;
  }
  int SelectedIndex(std::string_view control) const override {
    const auto found = selected_.find(Key(control));
    return found == selected_.end() ? -1 : found->second;
  }
  void ShowMessage(std::string_view text, std::string_view, MessageIcon) override {
    boxes.emplace_back(text);
  }
  char DecimalSeparator() const override { return separator_; }
  void SetPlot(std::string_view control, const TuningPlot& drawn,
               std::string_view alternative) override {
    EXPECT_EQ(control, kPicture.name);
    plot = drawn;
    plotAlternative = alternative;
    ++plots;
  }
  bool CopyToClipboard(std::string_view text) override {
    if (clipboardTakes_) clipboard = text;
    return clipboardTakes_;
  }

  // What a user does, as the back ends turn it into events.
  void Type(std::string_view box, std::string_view text) {
    SetText(box, text);
    Dispatch(FindDesignerControl(box)->onEvent);
  }
  void Pick(std::string_view combo, std::string_view item) {
    const ControlEntry& entry = *FindDesignerControl(combo);
    int index = -1;
    for (std::size_t i = 0; i < entry.lines.size(); ++i) {
      if (entry.lines[i] == item) index = static_cast<int>(i);
    }
    ASSERT_GE(index, 0) << item << " is no item of " << combo;
    selected_[Key(combo)] = index;
    SetText(combo, item);
    Dispatch(entry.onEvent);
  }
  void Click(std::string_view button) { Dispatch(FindDesignerControl(button)->onEvent); }
  Colour ColourOf(std::string_view control) const { return colours_.at(Key(control)); }

  std::vector<std::string> boxes;
  std::string clipboard;
  std::optional<TuningPlot> plot;
  std::string plotAlternative;
  int plots = 0;

 private:
  static std::string Key(std::string_view control) { return std::string(control); }

  char separator_;
  bool clipboardTakes_;
  std::map<std::string, std::string> texts_;
  std::map<std::string, Colour> colours_;
  std::map<std::string, int> selected_;
};

// The main window as far as the designer reads it.
class MainWindow : public Controls {
 public:
  MainWindow(std::string_view texts, char separator) : separator_(separator) {
    std::istringstream in{std::string(texts)};
    for (const char* box : {"Edit1", "ComboBox1", "Edit2"}) std::getline(in, texts_[box], '|');
  }
  std::string Text(std::string_view control) const override {
    return texts_.at(std::string(control));
  }
  void SetText(std::string_view, std::string_view) override {}
  void SetColour(std::string_view, Colour) override {}
  int SelectedIndex(std::string_view) const override { return -1; }
  void ShowMessage(std::string_view, std::string_view, MessageIcon) override {}
  char DecimalSeparator() const override { return separator_; }

 private:
  char separator_;
  std::map<std::string, std::string> texts_;
};

bool HasLine(const std::string& text, std::string_view line) {
  std::istringstream in(text);
  for (std::string each; std::getline(in, each);) {
    if (each == line) return true;
  }
  return false;
}

// Opens the designer as the application does, from a main window.
struct Opened {
  Opened(const table::Scenario& s, MainWindow& main)
      : window(s.separator, s.clipboardTakes), designer(window) {
    window.SetHandler([this](std::string_view handler) { designer.Handle(handler); });
    window.SetErrorReporter([this](std::string_view message) {
      window.boxes.push_back("escaped: " + std::string(message));
    });
    window.Dispatch(kDesigner.onCreate);
    designer.OpenFrom(main);
  }
  MemoryDesigner window;
  TDesigner designer;
};

class DesignerScenarioTest : public testing::TestWithParam<table::Scenario> {};

TEST_P(DesignerScenarioTest, ShowsWhatTheTableSays) {
  const table::Scenario& scenario = GetParam();
  MainWindow main(scenario.mainWindow, scenario.separator);
  Opened opened(scenario, main);
  MemoryDesigner& window = opened.window;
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
  MainWindow main("10|uH|5", '.');
  Opened opened({"Plot", "", {}}, main);
  MemoryDesigner& window = opened.window;
  ASSERT_TRUE(window.plot);
  EXPECT_FALSE(window.plot->band);
  const auto roles = [&] {
    std::vector<std::string> names;
    for (const Polyline& line : window.plot->curves) {
      names.emplace_back(CurveRoleName(line.role));
      EXPECT_EQ(line.points.size(), static_cast<std::size_t>(kPlotSamples)) << names.back();
    }
    return names;
  };
  EXPECT_EQ(roles(), (std::vector<std::string>{"frequency", "kvco"}));
  EXPECT_EQ(window.plot->width, kPicture.width);
  EXPECT_EQ(window.plot->height, kPicture.height);

  window.Type("BandEdit", "7..7.2M");
  EXPECT_TRUE(window.plot->band);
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
    const DesignerStart got = StartFromMainWindow(MainWindow(c.main, c.separator));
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
