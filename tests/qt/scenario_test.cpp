// The scenario table, driven through the real Qt window as a user would:
// typing into the boxes, clicking, picking and typing units, and answering
// the modal boxes, with colours read from the painted pixels.
#include <QLineEdit>

#include <string>

#include "scenarios/scenarios.h"
#include "window_fixture.h"

namespace lctune::qt_tests {
namespace {

using scenarios::Act;
using scenarios::Scenario;
using scenarios::Step;

class ScenarioTest : public WindowTest, public testing::WithParamInterface<Scenario> {
 protected:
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
        Pick(value.toInt());
        break;
      case Act::TypeUnit:
        TypeUnit(value);
        break;
    }
  }

  void Check(const Step& step, int number) {
    const std::string where = "step " + std::to_string(number);
    if (step.box.title.empty()) {
      EXPECT_TRUE(seen_.empty()) << where << ": a box showed: "
                                 << (seen_.empty() ? "" : seen_[0].text.toStdString());
    } else if (seen_.size() != 1) {
      ADD_FAILURE() << where << ": " << seen_.size() << " boxes showed, want one";
    } else {
      const std::string title = step.box.title == scenarios::kApplicationTitle
                                    ? app_->Title()
                                    : std::string(step.box.title);
      EXPECT_EQ(seen_[0].title.toStdString(), title) << where;
      EXPECT_EQ(seen_[0].text.toStdString(), step.box.text) << where;
      EXPECT_EQ(seen_[0].icon, step.box.stopIcon ? QMessageBox::Critical : QMessageBox::NoIcon)
          << where;
      EXPECT_EQ(Colours(seen_[0]), step.box.colours) << where << ": colours while it showed";
    }
    seen_.clear();
    if (!step.texts.empty()) {
      EXPECT_EQ(Texts(), step.texts) << where;
    }
    if (!step.colours.empty()) {
      EXPECT_EQ(Colours(), step.colours) << where;
    }
    if (!step.unit.empty()) {
      EXPECT_EQ(Units()->currentText().toStdString(), step.unit) << where;
    }
  }
};

TEST_P(ScenarioTest, ShowsWhatTheTableSays) {
  int number = 0;
  for (const Step& step : GetParam().steps) {
    Do(step);
    Check(step, ++number);
  }
}

INSTANTIATE_TEST_SUITE_P(Table, ScenarioTest, testing::ValuesIn(scenarios::kScenarios),
                         [](const testing::TestParamInfo<Scenario>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace lctune::qt_tests
