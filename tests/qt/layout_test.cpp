// The window as laid out: every control where the description puts it, no
// caption clipped or covered, and the client area scrolling rather than
// squeezing when the window is smaller.
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>
#include <string>
#include <vector>

#include "support/skip.h"
#include "window/form_description.h"
#include "window_fixture.h"

namespace lctune::qt_tests {
namespace {

using window::ControlClass;

TEST_F(WindowTest, EveryControlStandsWhereTheDescriptionPutsIt) {
  for (const window::ControlEntry& entry : window::kControls) {
    QWidget* widget = Form().Control(entry.name);
    ASSERT_NE(widget, nullptr) << entry.name;
    const QRect place = widget->geometry();
    EXPECT_EQ(place.topLeft(), QPoint(entry.left, entry.top)) << entry.name;
    if (entry.cls != ControlClass::TLabel) {
      EXPECT_EQ(place.size(), QSize(entry.width, entry.height)) << entry.name;
    }
  }
}

TEST_F(WindowTest, LabelsShowTheirWholeCaptions) {
  for (const window::ControlEntry& entry : window::kControls) {
    if (entry.cls != ControlClass::TLabel) continue;
    auto* label = Widget<QLabel>(std::string(entry.name));
    EXPECT_EQ(label->text().toStdString(), entry.caption) << entry.name;
    EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text())) << entry.name;
    // One line of the window's text, as high as designed.
    EXPECT_EQ(label->height(), entry.height) << entry.name;
    // No label reaches past the client area, or into a box or button that
    // its designed place keeps clear of.
    EXPECT_LE(label->geometry().right(), window::kForm1.clientWidth) << entry.name;
    const QRect designed(entry.left, entry.top, entry.width, entry.height);
    for (const window::ControlEntry& other : window::kControls) {
      if (other.cls == ControlClass::TLabel) continue;
      const QRect box(other.left, other.top, other.width, other.height);
      if (designed.intersects(box)) continue;
      EXPECT_FALSE(label->geometry().intersects(box)) << entry.name << " runs into " << other.name;
    }
  }
}

TEST_F(WindowTest, UsesTheWindowFont) {
  const QFontInfo info(Form().font());
  if (info.family() != "MS Sans Serif") {
    LCTUNE_SKIP("no MS Sans Serif here: " << info.family().toStdString());
  }
  // The metric clone measures as the original does, to a few pixels.
  auto width = [&](const char* name) {
    auto* label = Widget<QLabel>(name);
    return label->fontMetrics().horizontalAdvance(label->text());
  };
  EXPECT_NEAR(width("Label3"), 86, 2);
  EXPECT_NEAR(width("Label29"), 346, 4);
  EXPECT_NEAR(width("Label23"), 272, 2);
}

// How far the ink of a caption's upper half stands right of its lower half's,
// in pixels; slanting the caption adds a pixel or more. Each pixel counts by
// how much darker than the background it is.
double Lean(const QImage& image) {
  const int background = qGray(image.pixel(0, 0));
  const auto ink = [&](int x, int y) { return std::max(0, background - qGray(image.pixel(x, y))); };
  int top = image.height(), bottom = -1;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (ink(x, y) == 0) continue;
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  double sum[2] = {0, 0}, weight[2] = {0, 0};
  for (int y = top; y <= bottom; ++y) {
    const int half = 2 * y < top + bottom ? 0 : 1;
    for (int x = 0; x < image.width(); ++x) {
      sum[half] += ink(x, y) * x;
      weight[half] += ink(x, y);
    }
  }
  if (weight[0] == 0 || weight[1] == 0) return 0;
  return sum[0] / weight[0] - sum[1] / weight[1];
}

// Each caption as painted beside an upright twin of itself: the italic ones
// lean right of theirs, the others are their twins pixel for pixel.
TEST_F(WindowTest, LabelsShowSlantedExactlyTheItalicCaptions) {
  for (const window::ControlEntry& entry : window::kControls) {
    if (entry.cls != ControlClass::TLabel) continue;
    auto* label = Widget<QLabel>(std::string(entry.name));
    QLabel upright(label->text(), label->parentWidget());
    QFont font = label->font();
    font.setItalic(false);
    upright.setFont(font);
    upright.resize(label->size());
    const QImage shown = label->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage twin = upright.grab().toImage().convertToFormat(QImage::Format_RGB32);
    if (entry.italic) {
      EXPECT_GT(Lean(shown), Lean(twin) + 0.5) << entry.name;
    } else {
      EXPECT_EQ(shown, twin) << entry.name;
    }
  }
}

// Where a label and a box or button overlap, the window shows the box or
// button there just as it paints alone: Label8 lies wholly under Edit3.
TEST_F(WindowTest, LabelsShowBeneathTheBoxesAndButtonsOverThem) {
  QWidget* client = Form().ScrollArea()->widget();
  const QImage window = client->grab().toImage();
  const qreal ratio = window.devicePixelRatio();
  const auto device = [ratio](const QRect& r) {
    return QRect(qRound(r.x() * ratio), qRound(r.y() * ratio), qRound(r.width() * ratio),
                 qRound(r.height() * ratio));
  };
  std::vector<std::string> overlaps;
  for (auto* label : client->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
    for (auto* control : client->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (qobject_cast<QLabel*>(control) != nullptr) continue;
      const QRect overlap = label->geometry() & control->geometry();
      if (overlap.isEmpty()) continue;
      overlaps.push_back(label->objectName().toStdString() + " under " +
                         control->objectName().toStdString());
      const QImage alone = control->grab().toImage();
      const QRect shown = device(overlap);
      const QPoint offset = device(QRect(control->pos(), QSize(1, 1))).topLeft();
      int differing = 0;
      for (int y = shown.top(); y <= shown.bottom(); ++y) {
        for (int x = shown.left(); x <= shown.right(); ++x) {
          differing += window.pixel(x, y) != alone.pixel(x - offset.x(), y - offset.y());
        }
      }
      EXPECT_EQ(differing, 0) << overlaps.back();
    }
  }
  EXPECT_NE(std::find(overlaps.begin(), overlaps.end(), "Label8 under Edit3"), overlaps.end());
  // There is a caption to hide: alone, Label8 paints it.
  const QImage label8 = Form().Control("Label8")->grab().toImage();
  int ink = 0;
  for (int y = 0; y < label8.height(); ++y) {
    for (int x = 0; x < label8.width(); ++x) ink += qGray(label8.pixel(x, y)) < 128;
  }
  EXPECT_GT(ink, 0);
}

TEST_F(WindowTest, SmallerWindowScrollsLargerLeavesRoomEmpty) {
  EXPECT_EQ(Form().size(), QSize(681, 273));
  QScrollArea* scroll = Form().ScrollArea();
  Form().resize(400, 200);
  QApplication::processEvents();
  EXPECT_TRUE(scroll->horizontalScrollBar()->isVisible());
  EXPECT_TRUE(scroll->verticalScrollBar()->isVisible());
  EXPECT_EQ(Edit(1)->geometry(), QRect(88, 24, 41, 21));

  Form().resize(1000, 600);
  QApplication::processEvents();
  EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible());
  EXPECT_FALSE(scroll->verticalScrollBar()->isVisible());
  EXPECT_EQ(scroll->widget()->geometry(), QRect(0, 0, 681, 273));
  EXPECT_EQ(Edit(1)->geometry(), QRect(88, 24, 41, 21));
}

// At a scale factor of 2 (run with QT_SCALE_FACTOR=2) the window scales as
// one: the same places in device-independent pixels, twice the pixels painted.
TEST_F(WindowTest, ScalesAsOne) {
  const qreal ratio = Form().devicePixelRatioF();
  const QImage image = Form().grab().toImage();
  EXPECT_EQ(image.width(), qRound(681 * ratio));
  EXPECT_EQ(Edit(3)->geometry(), QRect(88, 112, 41, 21));
  Click("Button1");
  // The yellow of Edit5, painted at the scaled place.
  const QImage window = Form().grab().toImage();
  EXPECT_EQ(window.pixelColor(qRound((88 + 60) * ratio), qRound((200 + 10) * ratio)), kYellow);
}

}  // namespace
}  // namespace lctune::qt_tests
