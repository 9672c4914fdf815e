// How the designer opens from the main window (its context menu, its
// shortcut, the start with --designer), and the two windows side by side
// afterwards: modeless, the designer only hidden by closing it, the program
// ended by closing the main window, the main window as it was.
#include <QAccessible>
#include <QMenu>
#include <QScrollArea>
#include <QWindow>

#include <string>
#include <vector>

#include "app/qt/calculator_app.h"
#include "designer_fixture.h"
#include "scenarios/designer_scenarios.h"
#include "scenarios/scenarios.h"
#include "window/form_description.h"
#include "window/measure_description.h"

namespace lctune::qt_tests {
namespace {

// The popup menu a right-click on `target` at `at` opens, or nullptr. The
// click goes to the window, as the system's does, which turns it into the
// context menu event of the widget under it.
QMenu* RightClick(QWidget* target, QPoint at) {
  QWindow* window = target->window()->windowHandle();
  const QPoint inWindow = target->mapTo(target->window(), at);
  QTest::mouseClick(window, Qt::RightButton, {}, inWindow);
  QApplication::processEvents();
  return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

QStringList Items(QMenu* menu) {
  QStringList items;
  for (QAction* action : menu->actions()) {
    if (!action->isSeparator()) items << action->text();
  }
  return items;
}

class DesignerOpening : public DesignerTest {
 protected:
  // A point of the main window's client area that no control covers.
  QPoint Background() {
    QWidget* client = Form().ScrollArea()->widget();
    for (int y = 4; y < client->height(); y += 6) {
      for (int x = 4; x < client->width(); x += 6) {
        if (client->childAt(x, y) == nullptr) return {x, y};
      }
    }
    ADD_FAILURE() << "no background left";
    return {};
  }
};

// The menu lists every window of the registry, each item opening its own.
TEST_F(DesignerOpening, TheContextMenuOnTheBackgroundAndOnLabelsOpensIt) {
  QWidget* client = Form().ScrollArea()->widget();
  struct Place {
    const char* what;
    QWidget* target;
    QPoint at;
  };
  QWidget* label = Form().Control("Label2");
  const std::vector<Place> places = {{"background", client, Background()},
                                     {"Label2", label, label->rect().center()}};
  QStringList items;
  for (const window::RegisteredWindow& registered : window::Registry()) {
    items << ToQt(registered.description().opener->item);
  }
  ASSERT_EQ(items.front(), ToQt(window::kOpenDesignerItem));
  for (const Place& place : places) {
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
      const std::string caption(window::Registry()[i].description().form->caption);
      ASSERT_EQ(Opened(caption), nullptr) << place.what;
      QMenu* menu = RightClick(place.target, place.at);
      ASSERT_NE(menu, nullptr) << place.what << ": no menu";
      EXPECT_EQ(Items(menu), items) << place.what;
      Answering([&] {
        QTest::mouseClick(menu, Qt::LeftButton, {},
                          menu->actionGeometry(menu->actions().at(i)).center());
      });
      QApplication::processEvents();
      QWidget* opened = Opened(caption);
      ASSERT_NE(opened, nullptr) << place.what << ": " << caption;
      EXPECT_TRUE(seen_.empty());
      opened->close();
    }
  }
}

// The boxes, the memo and the unit selector's field keep the menus of their
// own, which do not open the designer.
TEST_F(DesignerOpening, BoxesKeepTheirOwnMenus) {
  auto* units = Units();
  for (QWidget* box : {static_cast<QWidget*>(Edit(1)), static_cast<QWidget*>(units->lineEdit()),
                       static_cast<QWidget*>(Widget<QPlainTextEdit>("Memo1")->viewport())}) {
    QMenu* menu = RightClick(box, box->rect().center());
    ASSERT_NE(menu, nullptr) << box->objectName().toStdString();
    EXPECT_FALSE(Items(menu).contains(ToQt(window::kOpenDesignerItem)));
    EXPECT_GT(Items(menu).size(), 1);  // cut, copy, paste...
    menu->close();
    QApplication::processEvents();
  }
  EXPECT_EQ(Designer(), nullptr);
}

// From every control of the main window, in the tab order.
TEST_F(DesignerOpening, TheShortcutOpensItFromAnywhereInTheMainWindow) {
  for (std::string_view name : scenarios::kTabOrder) {
    QWidget* control = Form().Control(name);
    if (auto* combo = qobject_cast<QComboBox*>(control)) control = combo->lineEdit();
    const QString before = Texts().c_str();
    PressShortcut(control);
    ASSERT_NE(Designer(), nullptr) << name;
    EXPECT_TRUE(Designer()->isVisible()) << name;
    EXPECT_EQ(QApplication::activeWindow(), Designer()) << name;
    // Nothing typed into the control it was pressed in.
    EXPECT_EQ(Texts(), before.toStdString()) << name;
    EXPECT_TRUE(seen_.empty()) << name;
    Designer()->close();
  }
}

// Shown, it keeps what the user typed and comes to the front; closed, it
// only hides, and opens again from the main window's values.
TEST_F(DesignerOpening, ClosingHidesItAndOpeningAgainStartsFromTheMainWindow) {
  OpenDesigner();
  TypeInto("InductanceEdit", "2");
  PressShortcut(Edit(3));
  EXPECT_EQ(Shown("InductanceEdit"), "2");
  EXPECT_EQ(QApplication::activeWindow(), Designer());
  toolkit::qt::QtOwnedWindow* first = Designer();
  EXPECT_TRUE(Designer()->close());
  EXPECT_FALSE(Designer()->isVisible());
  EXPECT_TRUE(Form().isVisible());
  TypeMainText(1, "3");
  PressShortcut(Edit(1));
  EXPECT_EQ(Designer(), first);  // the same window, made once
  EXPECT_TRUE(Designer()->isVisible());
  EXPECT_EQ(Shown("InductanceEdit"), "3");
}

// Modeless: with the designer open the main window calculates as before,
// its boxes as they were.
TEST_F(DesignerOpening, TheMainWindowGoesOnAsBeforeBesideIt) {
  const std::string texts = Texts(), colours = Colours();
  OpenDesigner();
  EXPECT_EQ(Texts(), texts);
  EXPECT_EQ(Colours(), colours);
  EXPECT_TRUE(Form().isVisible());
  EXPECT_EQ(Form().pos(), QPoint(window::kForm1.startLeft, window::kForm1.startTop));
  Click("Button1");
  EXPECT_EQ(Edit(5)->text(), "7.766");  // as WindowTest.UnreadableDate finds it
  EXPECT_TRUE(seen_.empty());
  EXPECT_TRUE(Designer()->isVisible());
  EXPECT_EQ(Designer()->pos(), QPoint(window::kDesigner.startLeft, window::kDesigner.startTop));
}

// Closing the main window ends the program with the designer showing; the
// designer's closing ends nothing.
TEST_F(DesignerOpening, OnlyTheMainWindowsClosingEndsTheProgram) {
  struct Case {
    const char* what;
    std::function<void()> close;
    int code;  // exec()'s
  };
  const std::vector<Case> cases = {
      {"designer", [&] { Designer()->close(); }, 7},
      {"main window", [&] { Form().close(); }, 0},
  };
  for (const Case& c : cases) {
    OpenDesigner();
    ASSERT_TRUE(Designer()->isVisible()) << c.what;
    QTimer::singleShot(0, c.close);
    // Still running after the close: the watchdog ends it with 7.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(7); });
    watchdog.start(1000);
    EXPECT_EQ(QApplication::exec(), c.code) << c.what;
  }
}

// As `lctune --designer` starts: both windows, the designer in front.
TEST_F(DesignerOpening, StartingWithTheOptionShowsBothTheDesignerInFront) {
  app_.reset();
  ASSERT_EQ(Designer(), nullptr);
  const QString executable = MakeExecutable(dir_);
  const std::string option =
      app::qt::OwnedWindowOption({executable, ToQt(window::kDesignerOption)});
  ASSERT_EQ(option, window::kDesignerOption);
  EXPECT_EQ(app::qt::OwnedWindowOption({executable, "--designers"}), "");
  EXPECT_EQ(app::qt::OwnedWindowOption({executable}), "");
  EXPECT_EQ(app::qt::OwnedWindowOption({ToQt(window::kDesignerOption)}), "");  // the program's name
  Answering([&] {
    app_ = app::qt::MakeCalculator(executable);
    app_->StartWith(option);
  });
  QApplication::processEvents();
  EXPECT_TRUE(seen_.empty());
  EXPECT_TRUE(Form().isVisible());
  ASSERT_NE(Designer(), nullptr);
  EXPECT_TRUE(Designer()->isVisible());
  EXPECT_EQ(QApplication::activeWindow(), Designer());
  EXPECT_EQ(Shown("MinFEdit").toStdString(), scenarios::designer::kBB135.minF);
}

// It opens with the focus on its first box, and Tab goes round its controls
// in the described order, through the read-only boxes and the memos too.
TEST_F(DesignerOpening, TabVisitsItsControlsInOrder) {
  OpenDesigner();
  const auto order = window::DesignerWindow().tabOrder;
  const auto name = [](QWidget* focus) {
    if (qobject_cast<QComboBox*>(focus->parentWidget())) focus = focus->parentWidget();
    return focus->objectName().toStdString();
  };
  ASSERT_NE(QApplication::focusWidget(), nullptr);
  EXPECT_EQ(name(QApplication::focusWidget()), window::FirstFocus(window::DesignerWindow()).name);
  std::vector<std::string> visited, expected;
  for (std::size_t i = 1; i <= order.size(); ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    visited.push_back(name(QApplication::focusWidget()));
    expected.emplace_back(order[i % order.size()]->name);
  }
  EXPECT_EQ(visited, expected);
}

// Read-only boxes take no typing; every control a screen reader reaches
// has a name, the buttons their captions.
TEST_F(DesignerOpening, ReadOnlyBoxesTakeNoTypingAndEveryControlIsNamed) {
  OpenDesigner();
  const int drawings = Picture().Drawings();
  for (std::string_view box : window::DesignerWindow().readOnly) {
    const QString before = Shown(box);
    QWidget* widget = Designer()->Control(box);
    widget->setFocus();
    QTest::keyClicks(widget, "9");
    QTest::keyClick(widget, Qt::Key_Backspace);
    EXPECT_EQ(Shown(box), before) << box;
  }
  EXPECT_EQ(Picture().Drawings(), drawings);
  for (const window::ControlEntry* entry : window::DesignerWindow().tabOrder) {
    QWidget* widget = Designer()->Control(entry->name);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    ASSERT_NE(accessible, nullptr) << entry->name;
    const std::string_view name = window::AccessibleNameOf(window::DesignerWindow(), entry->name);
    EXPECT_EQ(accessible->text(QAccessible::Name).toStdString(),
              name.empty() ? entry->caption : name)
        << entry->name;
  }
}

// The measure window by its own shortcut, the figures of its example read
// from its widgets, its picture drawn, the designer left closed.
TEST_F(DesignerOpening, TheMeasureWindowOpensByItsShortcut) {
  PressShortcut(Edit(1), window::kOpenMeasureShortcut);
  QWidget* opened = Opened(window::kMeasure.caption);
  ASSERT_NE(opened, nullptr);
  auto* measure = static_cast<toolkit::qt::QtOwnedWindow*>(opened);
  const auto text = [&](std::string_view name) {
    return qobject_cast<QLineEdit*>(measure->Control(name))->text().toStdString();
  };
  // 1/f^2 0.25 and 1 at 18 and 81 pF: L 301.551 uH, 3 pF, sqrt(28) MHz.
  EXPECT_EQ(text("LEdit"), "301.551");
  EXPECT_EQ(text("StrayResultEdit"), "3.00000");
  EXPECT_EQ(text("SrfEdit"), "5.29150");
  auto* picture = dynamic_cast<toolkit::qt::QtPlotBox*>(measure->Control("MeasurePicture"));
  ASSERT_NE(picture, nullptr);
  EXPECT_TRUE(picture->Plot());
  EXPECT_EQ(Opened(window::kDesigner.caption), nullptr);
  measure->close();
}

}  // namespace
}  // namespace lctune::qt_tests
