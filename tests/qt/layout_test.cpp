// The window as laid out: every control where the description puts it, no
// caption clipped or covered, and the client area scrolling rather than
// squeezing when the window is smaller.
#include <QFontInfo>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>

#include "support/skip.h"
#include "window/form_description.h"
#include "window_fixture.h"

namespace lctune::qt_tests {
namespace {

using window::ControlClass;

TEST_F(WindowTest, EveryControlStandsWhereTheDescriptionPutsIt) {
  for (const window::ControlSpec& entry : window::kControls) {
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
  for (const window::ControlSpec& entry : window::kControls) {
    if (entry.cls != ControlClass::TLabel) continue;
    auto* label = Widget<QLabel>(std::string(entry.name));
    EXPECT_EQ(label->text().toStdString(), entry.caption) << entry.name;
    EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text())) << entry.name;
    EXPECT_EQ(label->font().italic(), entry.italic) << entry.name;
    // No label reaches past the client area, or into a box or button that
    // its designed place keeps clear of.
    EXPECT_LE(label->geometry().right(), window::kForm1.clientWidth) << entry.name;
    const QRect designed(entry.left, entry.top, entry.width, entry.height);
    for (const window::ControlSpec& other : window::kControls) {
      if (other.cls == ControlClass::TLabel) continue;
      const QRect box(other.left, other.top, other.width, other.height);
      if (designed.intersects(box)) continue;
      EXPECT_FALSE(label->geometry().intersects(box)) << entry.name << " runs into " << other.name;
    }
  }
}

TEST_F(WindowTest, UsesTheWindowFont) {
  EXPECT_EQ(Form().font().pixelSize(), 11);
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

TEST_F(WindowTest, ItalicCaptionsAreDrawnSlanted) {
  auto* italic = Widget<QLabel>("Label19");
  QLabel upright(italic->text());
  upright.setFont(Form().font());
  upright.resize(italic->size());
  EXPECT_NE(italic->grab().toImage(), upright.grab().toImage());
}

TEST_F(WindowTest, LabelEightLiesUnderItsBox) {
  QWidget* label = Form().Control("Label8");
  QWidget* box = Edit(3);
  const QWidget* parent = box->parentWidget();
  EXPECT_LT(parent->children().indexOf(label), parent->children().indexOf(box));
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
