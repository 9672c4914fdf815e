// The scenario table on plain in-memory controls: the application as every
// front end wires it (TForm1, the dispatcher, the error box), with no toolkit,
// so that a fault in the window layer shows here before any real window.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/calculator_app.h"
#include "scenarios/scenario_check.h"
#include "toolkit/dispatcher.h"
#include "window/form_description.h"

namespace lctune::window {
namespace {

using scenarios::Act;
using scenarios::Scenario;
using scenarios::Step;

struct Shown {
  std::string text, caption;
  MessageIcon icon;
  std::string colours;  // the six boxes' while it showed
};

// A window of strings, as the description builds it.
class MemoryWindow : public Form, public toolkit::Dispatcher {
 public:
  MemoryWindow() {
    for (const ControlEntry& entry : kControls) {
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
    return control == kUnitSelector ? selected_ : -1;
  }
  void ShowMessage(std::string_view text, std::string_view caption, MessageIcon icon) override {
    shown.push_back({std::string(text), std::string(caption), icon, Colours()});
  }
  char DecimalSeparator() const override { return '.'; }
  void MoveTo(int, int) override {}
  void SetCaption(std::string_view) override {}
  std::optional<CalendarDate> ExecutableDate() const override { return CalendarDate{2011, 5, 9}; }
  std::string ShortDate(CalendarDate) const override { return "5/9/11"; }
  void Show() override {}
  void Quit() override {}

  // What a user does, as the back ends turn it into events.
  void Click(std::string_view button) { Dispatch(FindControl(button)->onEvent); }
  void Pick(int item) {
    selected_ = item;
    texts_.at(Key(kUnitSelector)) = kInductanceUnits.at(static_cast<std::size_t>(item)).name;
    Dispatch(FindControl(kUnitSelector)->onEvent);
  }
  // Key by key over the selected text: each key changes the text.
  void TypeUnit(std::string_view text) {
    for (std::size_t n = 1; n <= text.size(); ++n) {
      texts_.at(Key(kUnitSelector)) = text.substr(0, n);
      Dispatch(FindControl(kUnitSelector)->onEvent);
    }
  }

  std::string Texts() const {
    std::string joined;
    for (int n = 1; n <= 6; ++n) joined += (n > 1 ? "|" : "") + Text("Edit" + std::to_string(n));
    return joined;
  }
  std::string Colours() const {
    std::string letters;
    for (int n = 1; n <= 6; ++n) {
      const Colour colour = colours_.at("Edit" + std::to_string(n));
      letters += colour == Colour::clAqua ? 'A' : colour == Colour::clYellow ? 'Y' : 'W';
    }
    return letters;
  }

  std::vector<Shown> shown;

 private:
  static std::string Key(std::string_view control) { return std::string(control); }

  std::map<std::string, std::string> texts_;
  std::map<std::string, Colour> colours_;
  int selected_ = -1;
};

class ScenarioTest : public testing::TestWithParam<Scenario> {
 protected:
  void Do(const Step& step) {
    MemoryWindow& window = app_.Form();
    switch (step.act) {
      case Act::Look:
        break;
      case Act::Type:
        window.SetText(step.target, step.value);
        break;
      case Act::Click:
        window.Click(step.target);
        break;
      case Act::Pick:
        window.Pick(std::stoi(std::string(step.value)));
        break;
      case Act::TypeUnit:
        window.TypeUnit(step.value);
        break;
    }
  }

  scenarios::Observed Seen() {
    MemoryWindow& window = app_.Form();
    scenarios::Observed seen{{}, window.Texts(), window.Colours(), window.Text(kUnitSelector)};
    for (const Shown& box : window.shown) {
      seen.boxes.push_back({box.caption, box.text, box.icon == MessageIcon::Stop, box.colours});
    }
    window.shown.clear();
    return seen;
  }

  app::CalculatorApp<MemoryWindow> app_{"/usr/bin/lctune"};
};

TEST_P(ScenarioTest, ShowsWhatTheTableSays) {
  app_.Start();
  int number = 0;
  for (const Step& step : GetParam().steps) {
    Do(step);
    scenarios::ExpectStep(step, ++number, Seen(), app_.Title());
  }
}

INSTANTIATE_TEST_SUITE_P(Table, ScenarioTest, testing::ValuesIn(scenarios::kScenarios),
                         [](const testing::TestParamInfo<Scenario>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace lctune::window
