// The scenario table, driven through the real Qt window as a user would:
// typing into the boxes, clicking, picking and typing units, and answering
// the modal boxes, with colours read from the painted pixels.
#include <QLineEdit>

#include <string>

#include "scenarios/scenario_check.h"
#include "window_fixture.h"

namespace lctune::qt_tests {
namespace {

using scenarios::Act;
using scenarios::Scenario;
using scenarios::Step;

class ScenarioTest : public WindowTest, public testing::WithParamInterface<Scenario> {
 protected:
  // Performs one table step on the window as a user would; Look does nothing, so that step only
  // observes what the previous steps left.
  void Do(const Step& step) {
    const QString value = QString::fromUtf8(step.value.data(), static_cast<int>(step.value.size()));
    switch (step.act) {
      case Act::Look:
        break;
      case Act::Type:
        Answering([&] {
          auto* box = Widget<QLineEdit>(std::string(step.target));
          box->setFocus();
          box->selectAll();
          // Keys can't type an empty value, so Backspace deletes the text selected just above and
          // leaves the box empty.
          if (value.isEmpty()) {
            QTest::keyClick(box, Qt::Key_Backspace);
          } else {
            QTest::keyClicks(box, value);
          }
        });
        break;
      case Act::Click:
        Click(std::string(step.target));
        break;
      case Act::Pick:
        // The picked value is read as an integer, so a value that is not a number picks 0.
        Pick(value.toInt());
        break;
      case Act::TypeUnit:
        TypeUnit(value);
        break;
    }
  }

  scenarios::Observed Seen() {
    scenarios::Observed seen{{}, Texts(), Colours(), Units()->currentText().toStdString()};
    for (const SeenBox& box : seen_) {
      seen.boxes.push_back({box.title.toStdString(), box.text.toStdString(),
                            box.icon == QMessageBox::Critical, Colours(box)});
    }
    // Clearing the recorded boxes keeps one step's boxes out of the next step's observation.
    seen_.clear();
    return seen;
  }
};

TEST_P(ScenarioTest, ShowsWhatTheTableSays) {
  int number = 0;
  for (const Step& step : GetParam().steps) {
    Do(step);
    // Seen is taken after Do, so each step's checks see its result; steps are numbered from 1.
    scenarios::ExpectStep(step, ++number, Seen(), app_->Title());
  }
}

// Each scenario runs as its own test, named by its name field.
INSTANTIATE_TEST_SUITE_P(Table, ScenarioTest, testing::ValuesIn(scenarios::kScenarios),
                         [](const testing::TestParamInfo<Scenario>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace lctune::qt_tests
