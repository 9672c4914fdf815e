// The designer's scenario table through the real Qt windows: the main window
// given its texts by typing, the designer opened by its shortcut, then keys
// typed, items picked and buttons clicked in it; texts read from the widgets,
// colours from the painted pixels, the clipboard from the system's.
#include <QClipboard>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "designer_fixture.h"
#include "scenarios/designer_scenarios.h"

namespace lctune::qt_tests {
namespace {

namespace table = scenarios::designer;

bool HasLine(const QString& text, const QString& line) {
  return text.split('\n').contains(line);
}

std::string ColourNameOf(const QColor& painted) {
  if (painted == kAqua) return "clAqua";
  if (painted == kYellow) return "clYellow";
  if (painted == QApplication::palette().color(QPalette::Base)) return "clWindow";
  return "painted " + painted.name().toStdString();
}

// The x of each tab-separated cell's first character, line by line, as the
// memo paints them.
std::vector<std::vector<int>> CellStarts(QPlainTextEdit* memo) {
  std::vector<std::vector<int>> lines;
  for (QTextBlock block = memo->document()->begin(); block.isValid(); block = block.next()) {
    const QString text = block.text();
    std::vector<int> starts;
    for (int at = 0; at >= 0 && at <= text.size();) {
      QTextCursor cursor(block);
      cursor.setPosition(block.position() + at);
      starts.push_back(memo->cursorRect(cursor).left());
      const int tab = static_cast<int>(text.indexOf('\t', at));
      at = tab < 0 ? -1 : tab + 1;
    }
    lines.push_back(starts);
  }
  return lines;
}

// Each column of a table starts at one x, from the first line that has it.
void ExpectColumns(QPlainTextEdit* memo, const std::string& what) {
  std::vector<int> columns;
  const std::vector<std::vector<int>> lines = CellStarts(memo);
  for (std::size_t line = 0; line < lines.size(); ++line) {
    for (std::size_t cell = 0; cell < lines[line].size(); ++cell) {
      if (cell == columns.size()) columns.push_back(lines[line][cell]);
      EXPECT_EQ(lines[line][cell], columns[cell])
          << what << ": line " << line + 1 << ", column " << cell + 1;
    }
  }
  EXPECT_GT(columns.size(), 1u) << what << ": no columns";
}

// Prose that reads without scrolling sideways: nothing to scroll, and every
// laid-out line inside the viewport.
void ExpectWrapped(QPlainTextEdit* memo, const std::string& what) {
  EXPECT_EQ(memo->horizontalScrollBar()->maximum(), 0) << what << " scrolls sideways";
  const int width = memo->viewport()->width();
  for (QTextBlock block = memo->document()->begin(); block.isValid(); block = block.next()) {
    QTextLayout* layout = block.layout();
    for (int i = 0; layout != nullptr && i < layout->lineCount(); ++i) {
      EXPECT_LE(layout->lineAt(i).naturalTextWidth(), width)
          << what << ": " << block.text().toStdString();
    }
  }
}

// A status text as the user sees it: shown, wide enough for all of it, inside
// the window, and painted.
void ExpectSeen(QLabel* label, const std::string& what) {
  ASSERT_NE(label, nullptr) << what;
  EXPECT_TRUE(label->isVisible()) << what << " is hidden";
  const int needed =
      static_cast<int>(std::ceil(QFontMetricsF(label->font()).horizontalAdvance(label->text())));
  EXPECT_GE(label->contentsRect().width(), needed) << what << " is cut";
  const QWidget* top = label->window();
  const QRect inTop(label->mapTo(top, QPoint(0, 0)), label->size());
  EXPECT_TRUE(top->rect().contains(inTop)) << what << " runs out of the window";
  // Within its designed width: past it lies the next control.
  const window::ControlEntry* entry =
      window::FindControl(window::DesignerWindow(), label->objectName().toStdString());
  ASSERT_NE(entry, nullptr) << what;
  EXPECT_LE(label->geometry().right() + 1, entry->left + entry->width)
      << what << " runs past its place";
  const QImage shot = label->grab().toImage();
  const QRgb background = shot.pixel(shot.width() - 1, shot.height() - 1);
  bool inked = false;
  for (int y = 0; y < shot.height() && !inked; ++y) {
    for (int x = 0; x < shot.width() && !inked; ++x) inked = shot.pixel(x, y) != background;
  }
  EXPECT_TRUE(inked) << what << " paints nothing";
}

// Another program that takes the clipboard the moment anything is put on
// it: to this one the system has refused the copy.
class ClipboardTaker : public QObject {
 public:
  ClipboardTaker() {
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, [] {
      if (!QGuiApplication::clipboard()->text().isEmpty()) QGuiApplication::clipboard()->clear();
    });
  }
};

class DesignerScenarioTest : public DesignerTest,
                             public testing::WithParamInterface<table::Scenario> {
 protected:
  void SetUp() override {
    const table::Scenario& scenario = GetParam();
    if (scenario.separator == ',') {
      QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    } else {
      QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    StartWith(MakeExecutable(dir_));
    QGuiApplication::clipboard()->clear();
    // "Edit1|ComboBox1|Edit2", typed as a user would.
    std::istringstream in{std::string(scenario.mainWindow)};
    std::string L, unit, stray;
    std::getline(in, L, '|');
    std::getline(in, unit, '|');
    std::getline(in, stray, '|');
    TypeMainText(1, L);
    TypeUnit(ToQt(unit));
    TypeMainText(2, stray);
    seen_.clear();
  }

  void Do(const table::Step& step) {
    switch (step.act) {
      case table::Act::Look:
        break;
      case table::Act::Type:
        TypeInto(step.target, step.value);
        break;
      case table::Act::Pick:
        PickIn(step.target, step.value);
        break;
      case table::Act::Click:
        ClickIn(step.target);
        break;
    }
    QApplication::processEvents();
  }

  void Check(const table::Check& check, const std::string& where, int drawingsBefore) {
    const std::string what = where + ": " + std::string(check.control);
    const QString value = ToQt(check.value);
    switch (check.what) {
      case table::Expect::None:
      case table::Expect::Box:
        break;
      case table::Expect::Text:
        EXPECT_EQ(Shown(check.control).toStdString(), check.value) << what;
        if (check.control.ends_with("Status") && !check.value.empty())
          ExpectSeen(In<QLabel>(check.control), what);
        break;
      case table::Expect::Columns:
        ExpectColumns(In<QPlainTextEdit>(check.control), what);
        break;
      case table::Expect::Wrapped:
        ExpectWrapped(In<QPlainTextEdit>(check.control), what);
        break;
      case table::Expect::Contains:
        EXPECT_TRUE(Shown(check.control).contains(value))
            << what << " holds no \"" << check.value
            << "\": " << Shown(check.control).toStdString();
        break;
      case table::Expect::Line:
        EXPECT_TRUE(HasLine(Shown(check.control), value))
            << what << " has no line \"" << check.value
            << "\": " << Shown(check.control).toStdString();
        break;
      case table::Expect::Colour:
        EXPECT_EQ(ColourNameOf(PaintedColour(Designer()->Control(check.control))), check.value)
            << what;
        break;
      case table::Expect::Clipboard:
        EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), check.value)
            << where << ": the clipboard";
        break;
      case table::Expect::Plot:
        EXPECT_EQ(Picture().Drawings() > drawingsBefore ? "drawn" : "kept", check.value) << where;
        break;
    }
  }
};

TEST_P(DesignerScenarioTest, ShowsWhatTheTableSays) {
  const table::Scenario& scenario = GetParam();
  std::optional<ClipboardTaker> taker;
  if (!scenario.clipboardTakes) taker.emplace();
  OpenDesigner();
  ASSERT_NE(Designer(), nullptr);
  ASSERT_TRUE(Designer()->isVisible());
  EXPECT_TRUE(seen_.empty()) << "opening showed a box: " << seen_.front().text.toStdString();
  seen_.clear();
  int number = 0;
  for (const table::Step& step : scenario.steps) {
    const std::string where = "step " + std::to_string(++number);
    // A first look sees what opening drew.
    const int before = number == 1 && step.act == table::Act::Look ? 0 : Picture().Drawings();
    Do(step);
    std::string_view box;
    for (const table::Check& check : step.checks) {
      if (check.what == table::Expect::Box) box = check.value;
      Check(check, where, before);
    }
    if (box.empty()) {
      EXPECT_TRUE(seen_.empty()) << where << ": a box showed: " << seen_.front().text.toStdString();
    } else {
      ASSERT_EQ(seen_.size(), 1u) << where;
      EXPECT_EQ(seen_.front().text.toStdString(), box) << where;
      EXPECT_EQ(seen_.front().title.toStdString(), window::kDesigner.caption) << where;
    }
    seen_.clear();
  }
}

INSTANTIATE_TEST_SUITE_P(Table, DesignerScenarioTest, testing::ValuesIn(table::kScenarios),
                         [](const testing::TestParamInfo<table::Scenario>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace lctune::qt_tests
