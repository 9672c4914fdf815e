// The scenario table on plain in-memory controls: the application as every
// front end wires it (TForm1, the dispatcher, the error box), with no toolkit,
// so that a fault in the window layer shows here before any real window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/calculator_app.h"
#include "scenarios/scenario_check.h"
#include "window/form_description.h"
#include "window/memory_windows.h"

namespace lctune::window {
namespace {

using memory::MemoryWindow;
using memory::Shown;
using scenarios::Act;
using scenarios::Scenario;
using scenarios::Step;

class ScenarioTest : public testing::TestWithParam<Scenario> {
 protected:
  void Do(const Step& step) {
    MemoryWindow& window = app_.Form();
    switch (step.act) {
      case Act::Look:
        break;
      case Act::Type:
        window.Type(step.target, step.value);
        break;
      case Act::Click:
        window.Click(step.target);
        break;
      case Act::Pick:
        window.Pick(kUnitSelector, std::stoi(std::string(step.value)));
        break;
      case Act::TypeUnit:
        window.TypeKeys(kUnitSelector, step.value);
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
