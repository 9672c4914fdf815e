#include "toolkit/qt/qt_plot.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QStringList>
#include <QtMath>

#include <algorithm>
#include <cmath>
#include <variant>

#include "toolkit/qt/qt_font.h"

namespace lctune::toolkit::qt {
namespace {

using window::Anchor;
using window::PixelRect;
using window::Plot;
using window::Polyline;
using window::Rgb;
using window::Segment;

QString ToQt(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QColor ToQColor(Rgb rgb) {
  return QColor(rgb.red, rgb.green, rgb.blue);
}

// Screen readers take the picture for a graphic, not an empty pane.
QAccessibleInterface* PlotBoxFactory(const QString&, QObject* object) {
  auto* box = dynamic_cast<QtPlotBox*>(object);
  return box == nullptr ? nullptr : new QAccessibleWidget(box, QAccessible::Graphic);
}

// Everything but the texts is drawn in device pixels, where a line of one
// window pixel covers whole device pixels and so shows sharp, not smeared
// over two rows at half strength.
class DevicePainter {
 public:
  DevicePainter(QPainter& painter, qreal ratio)
      : painter_(painter), ratio_(ratio), line_(std::max<qreal>(1, std::round(ratio))) {
    painter_.save();
    painter_.scale(1 / ratio, 1 / ratio);
  }
  ~DevicePainter() { painter_.restore(); }
  DevicePainter(const DevicePainter&) = delete;
  DevicePainter& operator=(const DevicePainter&) = delete;

  void Paint(const window::PlotShape& painted) {
    const auto& shape = painted.shape;
    if (const auto* fill = std::get_if<window::FillShape>(&shape)) {
      Fill(fill->rect, ToQColor(fill->colour));
    } else if (const auto* lines = std::get_if<window::LinesShape>(&shape)) {
      Stroke(lines->segments, ToQColor(lines->colour));
    } else if (const auto* line = std::get_if<Polyline>(&shape)) {
      Stroke(*line);
    }
  }

 private:
  void Fill(const PixelRect& rect, const QColor& colour) {
    painter_.setRenderHint(QPainter::Antialiasing, false);
    const QPointF from(Edge(rect.left), Edge(rect.top)), to(Edge(rect.right), Edge(rect.bottom));
    painter_.fillRect(QRectF(from, to), colour);
  }

  // Lines along the axes as whole device pixels, square-ended so that the
  // frame's corners and the tick marks join it; any other slant smooth.
  void Stroke(const std::vector<Segment>& segments, const QColor& colour) {
    for (const Segment& s : segments) {
      if (s.from.x == s.to.x || s.from.y == s.to.y) {
        painter_.setRenderHint(QPainter::Antialiasing, false);
        const qreal left = LineEdge(std::min(s.from.x, s.to.x));
        const qreal top = LineEdge(std::min(s.from.y, s.to.y));
        const qreal right = LineEdge(std::max(s.from.x, s.to.x)) + line_;
        const qreal bottom = LineEdge(std::max(s.from.y, s.to.y)) + line_;
        painter_.fillRect(QRectF(QPointF(left, top), QPointF(right, bottom)), colour);
      } else {
        painter_.setRenderHint(QPainter::Antialiasing, true);
        painter_.setPen(QPen(colour, line_));
        painter_.drawLine(Device(s.from.x, s.from.y), Device(s.to.x, s.to.y));
      }
    }
  }

  void Stroke(const Polyline& line) {
    painter_.setRenderHint(QPainter::Antialiasing, true);
    QPen pen(ToQColor(line.colour), line.width * ratio_, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin);
    // Qt measures dashes in pen widths.
    if (line.dash.on > 0)
      pen.setDashPattern({line.dash.on / line.width, line.dash.off / line.width});
    painter_.setPen(pen);
    painter_.setBrush(Qt::NoBrush);
    QPolygonF points;
    points.reserve(static_cast<qsizetype>(line.points.size()));
    for (const window::PixelPoint& p : line.points) points << Device(p.x, p.y);
    painter_.drawPolyline(points);
  }

  QPointF Device(qreal x, qreal y) const { return {x * ratio_, y * ratio_}; }
  qreal Edge(qreal at) const { return std::round(at * ratio_); }
  // The first device pixel of a line centred on `at`.
  qreal LineEdge(qreal at) const { return std::round(at * ratio_ - line_ / 2); }

  QPainter& painter_;
  qreal ratio_;
  qreal line_;  // a window pixel's line, in device pixels
};

// A text turned to read upwards, in a font Qt cannot turn (a bitmap face):
// drawn upright into an image of device pixels, the image turned a quarter,
// which moves every pixel whole.
void DrawTurned(QPainter& painter, const QString& text, QPointF at, qreal start,
                const QColor& colour, qreal ratio) {
  const QFontMetricsF metrics(painter.font());
  const qreal width = metrics.horizontalAdvance(text);
  QImage upright(QSize(qCeil(width * ratio), qCeil(metrics.height() * ratio)),
                 QImage::Format_ARGB32_Premultiplied);
  upright.setDevicePixelRatio(ratio);
  upright.fill(Qt::transparent);
  {
    QPainter glyphs(&upright);
    glyphs.setFont(painter.font());
    glyphs.setPen(colour);
    glyphs.drawText(QPointF(0, metrics.ascent()), text);
  }
  QImage turned = upright.transformed(QTransform().rotate(-90));
  turned.setDevicePixelRatio(ratio);
  // The upright text's point (u, v) from its baseline start lands at
  // (at.x + v, at.y - u).
  const QPointF corner(at.x() - metrics.ascent(), at.y() - start - width);
  painter.drawImage(
      QPointF(std::round(corner.x() * ratio) / ratio, std::round(corner.y() * ratio) / ratio),
      turned);
}

bool Turns(const QFont& font) {
  const QFontInfo info(font);
  return QFontDatabase::isSmoothlyScalable(info.family(), info.styleName());
}

void DrawTexts(QPainter& painter, const Plot& plot, qreal ratio) {
  QStringList texts;
  for (const window::PlotText& text : plot.texts) texts << ToQt(text.text);
  // The window's font, fitted at this ratio as the controls' are.
  QFont font = FittedFont(ratio, texts);
  if (font.pixelSize() != qRound(plot.fontPixels)) font.setPixelSize(qRound(plot.fontPixels));
  painter.setFont(font);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  const QFontMetricsF metrics(font);
  const bool turns = Turns(font);
  for (const window::PlotText& text : plot.texts) {
    const QString shown = ToQt(text.text);
    const qreal width = metrics.horizontalAdvance(shown);
    qreal start = 0;
    if (text.anchor == Anchor::Middle) start = -width / 2;
    if (text.anchor == Anchor::End) start = -width;
    painter.setPen(ToQColor(text.colour));
    if (text.vertical && !turns) {
      DrawTurned(painter, shown, {text.at.x, text.at.y}, start, ToQColor(text.colour), ratio);
      continue;
    }
    painter.save();
    painter.translate(text.at.x, text.at.y);
    if (text.vertical) painter.rotate(-90);
    painter.drawText(QPointF(start, 0), shown);
    painter.restore();
  }
}

}  // namespace

QtPlotBox::QtPlotBox(QWidget* parent) : QWidget(parent) {
  static const bool factoryInstalled = (QAccessible::installFactory(&PlotBoxFactory), true);
  (void)factoryInstalled;
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void QtPlotBox::SetPlot(const window::Chart& plot, std::string_view alternative) {
  plot_ = plot;
  ++drawings_;
  setAccessibleDescription(ToQt(alternative));
  update();
}

void QtPlotBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (!plot_) {
    painter.fillRect(rect(), Qt::white);
    return;
  }
  const window::Plot& plot = *plot_;
  painter.fillRect(rect(), ToQColor(plot.background));
  const qreal ratio = devicePixelRatioF();
  {
    DevicePainter device(painter, ratio);
    for (const window::PlotShape& shape : plot.shapes) device.Paint(shape);
  }
  DrawTexts(painter, plot, ratio);
}

}  // namespace lctune::toolkit::qt
