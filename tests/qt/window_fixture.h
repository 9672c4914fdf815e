// A started calculator window and the means to drive it as a user does:
// typing, clicking, picking units, and answering the modal boxes it opens.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QFile>
#include <QLineEdit>
#include <QListView>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/qt/calculator_app.h"

namespace lctune::qt_tests {

// What a modal box showed, and the boxes' painted colours meanwhile.
struct SeenBox {
  QString text, title;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  std::vector<QColor> colours;  // Edit1 ... Edit6
};

// The colour painted inside a box: the commonest inside its frame, so that
// text reaching the edge does not hide it.
inline QColor PaintedColour(QWidget* box) {
  const QImage image = box->grab().toImage();
  std::map<QRgb, int> counts;
  const int inset = static_cast<int>(3 * image.devicePixelRatio());
  for (int y = inset; y < image.height() - inset; ++y) {
    for (int x = inset; x < image.width() - inset; ++x) ++counts[image.pixel(x, y)];
  }
  const auto commonest = std::max_element(counts.begin(), counts.end(),
                                          [](auto& a, auto& b) { return a.second < b.second; });
  return commonest == counts.end() ? QColor() : QColor(commonest->first);
}

// While it lives, answers every message box from the box's own Show event:
// `look` reads the box once it is laid out and its modal loop runs, then OK
// is clicked. No timer polls for the box, so none can miss it or click it
// before its loop can end.
class BoxAnswerer : public QObject {
 public:
  explicit BoxAnswerer(std::function<void(QMessageBox*)> look) : look_(std::move(look)) {
    QApplication::instance()->installEventFilter(this);
  }
  ~BoxAnswerer() override { QApplication::instance()->removeEventFilter(this); }

  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* box = qobject_cast<QMessageBox*>(watched);
    if (box != nullptr && event->type() == QEvent::Show && !event->spontaneous()) {
      Answer(box, QThread::currentThread()->loopLevel());
    }
    return false;
  }

 private:
  // The Show event comes from inside exec(), before its loop starts; the
  // answer waits, posted to the box, until a deeper loop than the one that
  // showed the box delivers it. Ending the box earlier would leave exec()
  // waiting for ever.
  void Answer(QMessageBox* box, int shownAt) {
    QMetaObject::invokeMethod(
        box,
        [this, box, shownAt] {
          if (QThread::currentThread()->loopLevel() <= shownAt) return Answer(box, shownAt);
          look_(box);
          QAbstractButton* ok = box->button(QMessageBox::Ok);
          if (ok == nullptr) {
            ADD_FAILURE() << "a box without an OK button: " << box->text().toStdString();
            box->reject();
            return;
          }
          ok->click();
        },
        Qt::QueuedConnection);
  }

  std::function<void(QMessageBox*)> look_;
};

inline const QColor kAqua(0, 255, 255);
inline const QColor kYellow(255, 255, 0);

class WindowTest : public testing::Test {
 protected:
  // The program's file, named as a user might and dated 5 March 2011.
  static QString MakeExecutable(QTemporaryDir& dir, std::optional<QDate> date = QDate(2011, 3, 5)) {
    const QString path = dir.filePath(QStringLiteral("MYCALC.V2.EXE"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    if (date) file.setFileTime(QDateTime(*date, QTime(12, 0)), QFileDevice::FileModificationTime);
    return path;
  }

  void SetUp() override {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    StartWith(MakeExecutable(dir_));
  }

  void TearDown() override {
    app_.reset();
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  }

  // Starts the calculator; boxes it opens while starting are answered and kept.
  void StartWith(const QString& executable) {
    app_.reset();
    seen_.clear();
    Answering([&] {
      app_ = app::qt::MakeCalculator(executable);
      app_->Start();
    });
    startBoxes_ = seen_;
    seen_.clear();
    QApplication::processEvents();
  }

  toolkit::qt::QtForm& Form() { return app_->Form(); }
  QLineEdit* Edit(int n) { return Widget<QLineEdit>("Edit" + std::to_string(n)); }
  QComboBox* Units() { return Widget<QComboBox>("ComboBox1"); }

  template <typename W>
  W* Widget(const std::string& name) {
    auto* widget = qobject_cast<W*>(Form().Control(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
  }

  // Runs an action, answering every modal box it opens with OK; a box that
  // cannot be answered fails the test instead of hanging it.
  void Answering(const std::function<void()>& action) {
    BoxAnswerer answerer([&](QMessageBox* box) {
      SeenBox seen{box->text(), box->windowTitle(), box->icon(), {}};
      if (app_) {
        for (int n = 1; n <= 6; ++n) seen.colours.push_back(PaintedColour(Edit(n)));
      }
      seen_.push_back(seen);
    });
    action();
  }

  void Click(const std::string& button) {
    Answering([&] { QTest::mouseClick(Widget<QPushButton>(button), Qt::LeftButton); });
  }

  // Picks a unit from the selector's list, as with the mouse.
  void Pick(int index) {
    Answering([&] {
      QComboBox* units = Units();
      units->showPopup();
      auto* view = units->view();
      const QRect row = view->visualRect(view->model()->index(index, 0));
      QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, row.center());
      QApplication::processEvents();
    });
  }

  void TypeUnit(const QString& text) {
    Answering([&] {
      Units()->lineEdit()->selectAll();
      QTest::keyClicks(Units()->lineEdit(), text);
    });
  }

  std::string Texts() {
    std::string all;
    for (int n = 1; n <= 6; ++n) all += (n > 1 ? "|" : "") + Edit(n)->text().toStdString();
    return all;
  }

  // W window, A aqua, Y yellow, per box, from the painted pixels.
  std::string Colours() {
    std::string pattern;
    for (int n = 1; n <= 6; ++n) pattern += Letter(PaintedColour(Edit(n)));
    return pattern;
  }
  static std::string Colours(const SeenBox& seen) {
    std::string pattern;
    for (const QColor& c : seen.colours) pattern += Letter(c);
    return pattern;
  }
  static char Letter(const QColor& c) {
    if (c == kAqua) return 'A';
    if (c == kYellow) return 'Y';
    if (c == QApplication::palette().color(QPalette::Base)) return 'W';
    return '?';
  }

  QTemporaryDir dir_;
  std::unique_ptr<app::qt::QtCalculator> app_;
  std::vector<SeenBox> seen_;
  std::vector<SeenBox> startBoxes_;
};

}  // namespace lctune::qt_tests
