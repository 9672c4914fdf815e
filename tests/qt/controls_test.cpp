// The controls as the keyboard and the mouse meet them: the tab order, keys
// that press no button, the unit selector's field and list, and the memo.
#include <QAbstractItemView>
#include <QApplication>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>

#include "scenarios/scenarios.h"
#include "window/form_description.h"
#include "window_fixture.h"

namespace lctune::qt_tests {
namespace {

// Activating the window focuses the first box with its "1" selected. Tab is pressed once per stop,
// so the last press wraps round to the first stop.
TEST_F(WindowTest, TabVisitsTheControlsInOrderAndSelectsBoxText) {
  Form().activateWindow();
  QWidget* focus = QApplication::focusWidget();
  ASSERT_EQ(focus, Edit(1));
  EXPECT_EQ(Edit(1)->selectedText(), "1");
  std::vector<std::string> visited;
  for (std::size_t i = 0; i < scenarios::kTabOrder.size(); ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QWidget* now = QApplication::focusWidget();
    // Focus inside a combo lands on its line edit; the combo's own name is recorded as the stop.
    if (qobject_cast<QComboBox*>(now->parentWidget())) now = now->parentWidget();
    visited.push_back(now->objectName().toStdString());
    if (auto* edit = qobject_cast<QLineEdit*>(now)) {
      EXPECT_EQ(edit->selectedText(), edit->text()) << visited.back();
    }
  }
  // From the first stop round to it again.
  std::vector<std::string> expected(scenarios::kTabOrder.begin() + 1, scenarios::kTabOrder.end());
  expected.emplace_back(scenarios::kTabOrder.front());
  EXPECT_EQ(visited, expected);
}

TEST_F(WindowTest, EnterAndEscapePressNoButton) {
  // Covers both a text box and a button.
  for (QWidget* target : {static_cast<QWidget*>(Edit(1)), Form().Control("Button1")}) {
    target->setFocus();
    Answering([&] {
      QTest::keyClick(target, Qt::Key_Return);
      QTest::keyClick(target, Qt::Key_Enter);
      QTest::keyClick(target, Qt::Key_Escape);
    });
  }
  // After Return, Enter and Escape, nothing has been recorded in seen_, the texts read as expected
  // and the window is still open.
  EXPECT_TRUE(seen_.empty());
  EXPECT_EQ(Texts(), "1|5|415|10||");
  EXPECT_TRUE(Form().isVisible());
}

class UnitSelectorTest : public WindowTest {
 protected:
  // The rows of the opened list, and which of them shows as selected.
  struct Shown {
    QStringList rows;
    QStringList selected;
    bool allVisible = true;
  };
  // Opens the popup and processes events so that the view lays out its rows. It then records each
  // row's text, whether the row fits in the viewport, and the selected rows, and hides the popup
  // again.
  Shown OpenList() {
    Shown shown;
    Units()->showPopup();
    QApplication::processEvents();
    QAbstractItemView* view = Units()->view();
    for (int row = 0; row < view->model()->rowCount(); ++row) {
      const QModelIndex index = view->model()->index(row, 0);
      shown.rows << index.data().toString();
      // Stays true only if every row lies inside the viewport, so that all rows show without
      // scrolling.
      shown.allVisible =
          shown.allVisible && view->viewport()->rect().contains(view->visualRect(index));
    }
    for (const QModelIndex& index : view->selectionModel()->selectedIndexes()) {
      shown.selected << index.data().toString();
    }
    Units()->hidePopup();
    return shown;
  }
  QLineEdit* Field() { return Units()->lineEdit(); }
};

TEST_F(UnitSelectorTest, StartsShowingMicrohenriesWithNoItemSelected) {
  EXPECT_EQ(Field()->text(), "uH");
  // The field shows "uH" while currentIndex is -1: the text is there without the matching item
  // being current.
  EXPECT_EQ(Units()->currentIndex(), -1);
  const Shown shown = OpenList();
  EXPECT_EQ(shown.rows, QStringList({"nH", "uH", "mH"}));
  EXPECT_TRUE(shown.allVisible);
  EXPECT_TRUE(shown.selected.isEmpty());
}

TEST_F(UnitSelectorTest, TypedTextIsNeitherCompletedNorAddedNorSelected) {
  Form().activateWindow();
  Field()->setFocus();
  Field()->selectAll();
  // With all the text selected, "n" replaces it; an empty selection afterwards shows that no
  // completion was appended.
  Answering([&] { QTest::keyClicks(Field(), "n"); });
  EXPECT_EQ(Field()->text(), "n");  // not completed to "nH"
  EXPECT_TRUE(Field()->selectedText().isEmpty());
  Answering([&] { QTest::keyClicks(Field(), "H"); });
  // Enter in the field, or leaving it, neither selects the item the text
  // names nor adds one.
  QTest::keyClick(Field(), Qt::Key_Return);
  // Return leaves the field's text as typed and makes no item current, even though "nH" names one.
  EXPECT_EQ(Units()->currentIndex(), -1);
  QTest::keyClick(Field(), Qt::Key_Tab);
  // Tab moves on from the selector to the first box.
  EXPECT_EQ(QApplication::focusWidget(), Edit(1));
  EXPECT_EQ(Field()->text(), "nH");
  EXPECT_EQ(Units()->currentIndex(), -1);
  EXPECT_TRUE(OpenList().selected.isEmpty());
  Field()->setFocus();
  Field()->selectAll();
  // "kH" names no item; the list still has only the three rows afterwards.
  Answering([&] { QTest::keyClicks(Field(), "kH"); });
  QTest::keyClick(Field(), Qt::Key_Return);
  EXPECT_EQ(Field()->text(), "kH");
  const Shown shown = OpenList();
  EXPECT_EQ(shown.rows, QStringList({"nH", "uH", "mH"}));
  EXPECT_TRUE(shown.selected.isEmpty());
}

class MemoTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    memo_ = Widget<QPlainTextEdit>("Memo1");
    Form().activateWindow();
    memo_->setFocus();
    // The cursor goes to the end so that typing in the tests adds after the table.
    memo_->moveCursor(QTextCursor::End);
  }
  // One entry per line of the memo, split at each '\n'.
  QStringList Lines() const { return memo_->toPlainText().split('\n'); }

  QPlainTextEdit* memo_ = nullptr;
};

TEST_F(MemoTest, ShowsTheVaricapTableLineByLine) {
  QStringList table;
  for (std::string_view line : window::kVaricapTable)
    table << QString::fromUtf8(line.data(), line.size());
  EXPECT_EQ(Lines(), table);
  // The table fits the memo, so no scroll bar shows.
  EXPECT_FALSE(memo_->verticalScrollBar()->isVisible());
  EXPECT_FALSE(memo_->horizontalScrollBar()->isVisible());
}

TEST_F(MemoTest, TabMovesOnAndInsertsNothing) {
  const QString before = memo_->toPlainText();
  // Tab moves focus to Button3, and Shift+Tab to Button2, without inserting a tab character.
  QTest::keyClick(memo_, Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), Form().Control("Button3"));
  EXPECT_EQ(memo_->toPlainText(), before);
  memo_->setFocus();
  QTest::keyClick(memo_, Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(QApplication::focusWidget(), Form().Control("Button2"));
  EXPECT_EQ(memo_->toPlainText(), before);
}

TEST_F(MemoTest, TakesTypingAndEnterStartsALine) {
  // Return at the end adds one line, which then holds the typed text.
  QTest::keyClick(memo_, Qt::Key_Return);
  QTest::keyClicks(memo_, "BB999");
  const QStringList lines = Lines();
  ASSERT_EQ(lines.size(), static_cast<qsizetype>(window::kVaricapTable.size()) + 1);
  EXPECT_EQ(lines.back(), "BB999");
  EXPECT_TRUE(Form().isVisible());
  EXPECT_TRUE(seen_.empty());
}

// A line longer than the memo wraps at a word, and however much it holds, no
// scroll bar shows.
TEST_F(MemoTest, WrapsLongLinesAndShowsNoScrollBar) {
  QTest::keyClick(memo_, Qt::Key_Return);
  // Eight repeats of an 11-character phrase make an 88-character line with spaces to wrap at.
  QTest::keyClicks(memo_, QString("BB999 19pF ").repeated(8));
  QApplication::processEvents();
  const QTextBlock last = memo_->document()->lastBlock();
  EXPECT_GT(last.layout()->lineCount(), 1);
  // The character just before the second visual line is a space, so the line wrapped at a word
  // boundary.
  EXPECT_EQ(last.text().at(last.layout()->lineAt(1).textStart() - 1), ' ');
  EXPECT_EQ(memo_->horizontalScrollBar()->maximum(), 0);
  // Twenty more lines make the text taller, and the vertical scroll bar must still stay hidden.
  for (int n = 0; n < 20; ++n) QTest::keyClick(memo_, Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_FALSE(memo_->verticalScrollBar()->isVisible());
  EXPECT_FALSE(memo_->horizontalScrollBar()->isVisible());
}

}  // namespace
}  // namespace lctune::qt_tests
