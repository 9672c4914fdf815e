// The window's text on high-resolution screens. Every text the window paints
// (captions, memo lines, list rows, box texts, message boxes) is measured from
// its pixels: how wide its ink reaches and how wide the blank columns between
// its letters are. At a device pixel ratio f each must be f times as wide as
// at a ratio of 1, to a few percent, and no letter gap wider than f times the
// widest at 1 plus a pixel: glyphs drawn at one size and spaced at another
// fail ("B o x  c o l o u r s").
//
// A ratio is process-wide, so the run at 1 (TextAtOne) writes what it saw to
// the file named by LCTUNE_TEXT_AT_ONE and the runs under QT_SCALE_FACTOR
// (TextScaled) compare with it. TextMoving starts on a screen at 1 and moves
// the window to one at 2, on the offscreen platform's two-screen setup.
#include <QAbstractItemView>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTextBlock>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <vector>

#include "window/form_description.h"
#include "window_fixture.h"

namespace lctune::qt_tests {
namespace {

using window::ControlClass;

// How far a text's ink reaches, and the widest blank run between two
// letters or digits of a word, in device pixels.
struct Ink {
  int width = 0;
  int letterGap = 0;
};

bool Letter(QChar c) {
  return c.isLetterOrNumber();
}

// Dark text on a light ground, which may shade from row to row (a button's
// face). The ink reaches as far as a column with a pixel darker than its row's
// ground (the row's lightest grey) by half the text's contrast; a gap is a run
// of columns with no pixel darker by even a quarter. A gap is
// put between the two characters whose boundary, laid out in the font that
// painted them from where the ink begins, lies nearest its middle.
Ink InkOf(const QImage& image, const QRect& region, const QString& text, const QFont& font,
          qreal ratio) {
  std::vector<int> ground;
  int lightest = 0;
  int darkest = 255;
  for (int y = region.top(); y <= region.bottom(); ++y) {
    int row = 0;
    for (int x = region.left(); x <= region.right(); ++x) {
      row = std::max(row, qGray(image.pixel(x, y)));
      darkest = std::min(darkest, qGray(image.pixel(x, y)));
    }
    ground.push_back(row);
    lightest = std::max(lightest, row);
  }
  std::vector<bool> inked;    // half the contrast: where the ink's edges lie
  std::vector<bool> visible;  // a quarter: a column a gap does not pass through
  for (int x = region.left(); x <= region.right(); ++x) {
    int deepest = 0;
    for (int y = region.top(); y <= region.bottom(); ++y) {
      deepest = std::max(
          deepest, ground[static_cast<std::size_t>(y - region.top())] - qGray(image.pixel(x, y)));
    }
    inked.push_back(2 * deepest > lightest - darkest);
    visible.push_back(4 * deepest > lightest - darkest);
  }
  Ink result;
  const auto first = std::find(inked.begin(), inked.end(), true);
  const auto start = std::find_if(text.begin(), text.end(), [](QChar c) { return c != u' '; });
  if (first == inked.end() || start == text.end()) return result;
  const auto last = std::find(inked.rbegin(), inked.rend(), true).base();
  result.width = static_cast<int>(last - first);

  const QFontMetricsF metrics(font);
  const qsizetype lead = start - text.begin();
  const qreal origin = metrics.horizontalAdvance(text.left(lead)) + metrics.leftBearing(*start);
  std::vector<qreal> boundaries;  // device pixels from the first inked column
  for (qsizetype i = lead + 1; i < text.size(); ++i) {
    boundaries.push_back(ratio * (metrics.horizontalAdvance(text.left(i)) - origin));
  }
  int run = 0;
  const auto begin = first - inked.begin();
  for (auto x = begin; x != last - inked.begin(); ++x) {
    if (!visible[static_cast<std::size_t>(x)]) {
      ++run;
      continue;
    }
    if (run > 0 && !boundaries.empty()) {
      const qreal middle = static_cast<qreal>(x - begin) - run / 2.0;
      const auto nearest = std::min_element(
          boundaries.begin(), boundaries.end(),
          [&](qreal a, qreal b) { return std::abs(a - middle) < std::abs(b - middle); });
      const qsizetype after = lead + 1 + (nearest - boundaries.begin());
      if (Letter(text[after - 1]) && Letter(text[after])) {
        result.letterGap = std::max(result.letterGap, run);
      }
    }
    run = 0;
  }
  return result;
}

// A widget's pixels as they show on the window's background.
QImage Grab(QWidget* widget) {
  QImage image(widget->grab().toImage());
  QImage shown(image.size(), QImage::Format_RGB32);
  shown.fill(widget->palette().color(QPalette::Window));
  shown.setDevicePixelRatio(image.devicePixelRatio());
  QPainter(&shown).drawImage(QPoint(0, 0), image);
  return shown;
}

// A rectangle in a widget's pixels, given in its device-independent ones.
QRect Device(const QRect& logical, qreal ratio, const QImage& image) {
  const QRect device(qRound(logical.left() * ratio), qRound(logical.top() * ratio),
                     qRound(logical.width() * ratio), qRound(logical.height() * ratio));
  return device.intersected(image.rect());
}

using Measures = std::map<std::string, Ink>;

// The font a list row is drawn in: its own, or the list's.
QFont RowFont(QAbstractItemView* list, int row) {
  const QVariant own = list->model()->index(row, 0).data(Qt::FontRole);
  return own.isValid() ? qvariant_cast<QFont>(own) : list->font();
}

class TextScalingTest : public WindowTest {
 protected:
  qreal Ratio() { return Form().devicePixelRatioF(); }

  void Add(Measures& measures, const std::string& key, QWidget* widget, const QRect& logical,
           const QString& text, const QFont& font) {
    const QImage image = Grab(widget);
    measures[key] = InkOf(image, Device(logical, Ratio(), image), text, font, Ratio());
  }

  // Everything the window shows as text, after "Calc MinF + MaxF" has filled
  // the boxes, with the unit selector's list open, and the two message boxes.
  Measures MeasureAll() {
    Measures measures;
    Click("Button1");
    for (const window::ControlEntry& entry : window::kControls) {
      const std::string name(entry.name);
      QWidget* widget = Form().Control(entry.name);
      const QRect all = widget->rect();
      switch (entry.cls) {
        case ControlClass::TLabel:
          Add(measures, name, widget, all, qobject_cast<QLabel*>(widget)->text(), widget->font());
          break;
        case ControlClass::TButton:  // inside its bevel
          Add(measures, name, widget, all.adjusted(3, 2, -3, -2),
              qobject_cast<QPushButton*>(widget)->text(), widget->font());
          break;
        case ControlClass::TEdit:  // inside its frame
          if (name != "Edit1")     // which holds the focus and its selection
            Add(measures, name, widget, all.adjusted(3, 3, -3, -3),
                qobject_cast<QLineEdit*>(widget)->text(), widget->font());
          break;
        case ControlClass::TMemo: {
          auto* memo = qobject_cast<QPlainTextEdit*>(widget);
          for (QTextBlock block = memo->document()->begin(); block.isValid();
               block = block.next()) {
            const QRect line = memo->cursorRect(QTextCursor(block));
            Add(measures, name + " line " + std::to_string(block.blockNumber() + 1),
                memo->viewport(), QRect(0, line.top(), memo->viewport()->width(), line.height()),
                block.text(), memo->font());
          }
          break;
        }
        case ControlClass::TComboBox: {
          auto* combo = qobject_cast<QComboBox*>(widget);
          Add(measures, name, combo->lineEdit(), combo->lineEdit()->rect(), combo->currentText(),
              combo->lineEdit()->font());
          combo->showPopup();
          QApplication::processEvents();
          QAbstractItemView* list = combo->view();
          for (int row = 0; row < combo->count(); ++row) {
            Add(measures, name + " row " + std::to_string(row), list->viewport(),
                list->visualRect(list->model()->index(row, 0)), combo->itemText(row),
                RowFont(list, row));
          }
          combo->hidePopup();
          break;
        }
      }
    }
    QTest::mouseClick(Widget<QPushButton>("Button6"), Qt::LeftButton);  // clears every box
    int n = 1;
    MeasureBox(measures, "Data Error box", "Button5");
    for (const char* text : {"abc", "5", "415", "10"}) Edit(n++)->setText(text);
    MeasureBox(measures, "error box", "Button1");
    return measures;
  }

  // The text of the box a button opens, measured before it is answered.
  void MeasureBox(Measures& measures, const std::string& key, const std::string& button) {
    BoxAnswerer answerer([&](QMessageBox* box) {
      auto* label = box->findChild<QLabel*>("qt_msgbox_label");
      if (label != nullptr)
        Add(measures, key, label, label->contentsRect(), label->text(), label->font());
    });
    QTest::mouseClick(Widget<QPushButton>(button), Qt::LeftButton);
    EXPECT_TRUE(measures.count(key)) << key << ": no box";
  }

  // Each text against its measure at 1.
  static void Compare(const Measures& atOne, const Measures& scaled, qreal ratio) {
    ASSERT_EQ(scaled.size(), atOne.size());
    for (const auto& [key, one] : atOne) {
      SCOPED_TRACE(key);
      ASSERT_TRUE(scaled.count(key));
      const Ink& ink = scaled.at(key);
      ASSERT_GT(one.width, 0);
      const double expected = ratio * one.width;
      EXPECT_NEAR(ink.width, expected, kWidthTolerance * expected + 1)
          << "ink " << ink.width << " px against " << one.width << " at 1";
      EXPECT_LE(ink.letterGap, ratio * one.letterGap + 1)
          << "letter gap " << ink.letterGap << " px against " << one.letterGap << " at 1";
    }
  }

  // A few percent: what a scalable face's other proportions and antialiased
  // edges leave.
  static constexpr double kWidthTolerance = 0.04;
};

QJsonObject ToJson(const Measures& measures) {
  QJsonObject all;
  for (const auto& [key, ink] : measures) {
    all[QString::fromStdString(key)] =
        QJsonObject{{"width", ink.width}, {"letterGap", ink.letterGap}};
  }
  return all;
}

Measures FromJson(const QJsonObject& all) {
  Measures measures;
  for (auto it = all.begin(); it != all.end(); ++it) {
    const QJsonObject one = it.value().toObject();
    const Ink ink{one["width"].toInt(), one["letterGap"].toInt()};
    measures[it.key().toStdString()] = ink;
  }
  return measures;
}

QString RecordFile() {
  return qEnvironmentVariable("LCTUNE_TEXT_AT_ONE");
}

using TextAtOne = TextScalingTest;
using TextScaled = TextScalingTest;
using TextMoving = TextScalingTest;

TEST_F(TextAtOne, RecordsEveryText) {
  ASSERT_EQ(Ratio(), 1.0) << "run without QT_SCALE_FACTOR";
  ASSERT_FALSE(RecordFile().isEmpty()) << "LCTUNE_TEXT_AT_ONE names no file";
  const Measures measures = MeasureAll();
  for (const auto& [key, ink] : measures) EXPECT_GT(ink.width, 0) << key;
  QFile file(RecordFile());
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(QJsonDocument(ToJson(measures)).toJson());
}

TEST_F(TextScaled, EveryTextScalesEvenly) {
  const qreal ratio = Ratio();
  ASSERT_NE(ratio, 1.0) << "run with QT_SCALE_FACTOR";
  QFile file(RecordFile());
  ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "no record from the run at 1";
  const Measures atOne = FromJson(QJsonDocument::fromJson(file.readAll()).object());
  Compare(atOne, MeasureAll(), ratio);
}

// Moved to a screen of another density, the window takes fonts for it; moved
// back, it looks as it did.
TEST_F(TextMoving, FollowsTheScreen) {
  QApplication::setCursorFlashTime(0);  // the same pixels at every grab
  StartWith(MakeExecutable(dir_));
  QScreen* standard = nullptr;
  QScreen* dense = nullptr;
  for (QScreen* screen : QGuiApplication::screens()) {
    (screen->devicePixelRatio() == 1 ? standard : dense) = screen;
  }
  ASSERT_TRUE(standard != nullptr && dense != nullptr) << "run on two_screens.json";
  // Where the window goes its list drops down too.
  auto moveTo = [&](QScreen* screen) {
    Form().move(screen->geometry().topLeft() + QPoint(20, 20));
    Form().windowHandle()->setScreen(screen);
    QApplication::processEvents();
  };
  moveTo(standard);
  ASSERT_EQ(Ratio(), 1.0);
  const QImage before = Grab(&Form());
  const Measures atOne = MeasureAll();

  StartWith(MakeExecutable(dir_));
  moveTo(standard);
  moveTo(dense);
  ASSERT_EQ(Ratio(), dense->devicePixelRatio());
  Compare(atOne, MeasureAll(), Ratio());

  StartWith(MakeExecutable(dir_));
  moveTo(dense);
  moveTo(standard);
  EXPECT_EQ(Grab(&Form()), before);
}

}  // namespace
}  // namespace lctune::qt_tests
