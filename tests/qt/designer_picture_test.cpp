// The designer's picture as painted: the paint box grabbed at the screen's
// own pixels (run at device pixel ratios 1, 1.25 and 2), the curves found
// where the oracle's f(V) and Kvco(V) put them, the tick labels at the ticks
// of that same mapping, the band shaded, and after a fit the snapped curve
// apart from the exact one.
#include <QAccessible>

#include <cmath>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "designer_fixture.h"
#include "scenarios/designer_scenarios.h"

namespace lctune::qt_tests {
namespace {

namespace table = scenarios::designer;
using window::Chart;
using window::Scale;

// The oracle's table rows: V, C, f, Kvco.
struct Row {
  double V, C, f, kvco;
};

std::vector<Row> Rows(const table::OracleDesign& design) {
  std::vector<Row> rows;
  std::istringstream in{std::string(design.table)};
  std::string header;
  std::getline(in, header);
  for (Row row{}; in >> row.V >> row.C >> row.f >> row.kvco;) rows.push_back(row);
  return rows;
}

// A scale as a straight line from its span onto its pixels.
double Map(const Scale& scale, double value) {
  return scale.pixelMin +
         (value - scale.min) / (scale.max - scale.min) * (scale.pixelMax - scale.pixelMin);
}
double Unmap(const Scale& scale, double pixel) {
  return scale.min +
         (pixel - scale.pixelMin) / (scale.pixelMax - scale.pixelMin) * (scale.max - scale.min);
}

// How much of a curve's colour a pixel holds, 0 where none: the blue of f
// has more blue than red, the orange of Kvco more red than blue; white, the
// greys, black and the band's pale green have neither by much.
double Blue(QRgb p) {
  return std::max(0, qBlue(p) - qRed(p) - 20);
}
double Orange(QRgb p) {
  return std::max(0, qRed(p) - qBlue(p) - 20);
}

class DesignerPicture : public DesignerTest {
 protected:
  void Open() {
    OpenDesigner();
    ASSERT_NE(Designer(), nullptr);
    Grab();
  }
  void Grab() {
    QApplication::processEvents();
    ASSERT_TRUE(Picture().Plot());
    plot_ = *Picture().Plot();
    image_ = Picture().grab().toImage().convertToFormat(QImage::Format_RGB32);
    ratio_ = image_.devicePixelRatio();
  }

  // The centre, in window pixels, of the ink of `weight` in the device
  // column holding window x, between window rows top and bottom.
  std::optional<double> InkAt(double x, double top, double bottom,
                              const std::function<double(QRgb)>& weight,
                              double* amount = nullptr) const {
    const int column = static_cast<int>(std::floor(x * ratio_));
    double sum = 0, total = 0;
    for (int y = std::max(0, static_cast<int>(top * ratio_));
         y <= std::min(image_.height() - 1, static_cast<int>(bottom * ratio_)); ++y) {
      const double w = weight(image_.pixel(column, y));
      sum += w * (y + 0.5);
      total += w;
    }
    if (amount != nullptr) *amount = total;
    if (total == 0) return std::nullopt;
    return sum / total / ratio_;
  }
  // The window x of a device column's centre near x.
  double ColumnCentre(double x) const { return (std::floor(x * ratio_) + 0.5) / ratio_; }

  // The curve of `weight` on `scale` passes within a device pixel of
  // value + slope * (V - at) in the device column at x, or for a dashed curve
  // (columns > 1) in each of that many columns from x on where a dash
  // crosses whole: a dash's end is cut across the line, and a column through
  // it holds only part of the line's width.
  void ExpectCurve(const std::function<double(QRgb)>& weight, const Scale& scale, double at,
                   double value, double slope, double x, int columns, const std::string& what) {
    struct Seen {
      double V, want, ink, amount;
    };
    std::vector<Seen> seen;
    double most = 0;
    for (int k = 0; k < columns; ++k) {
      const double centre = ColumnCentre(x + k / ratio_);
      const double V = Unmap(plot_.x, centre);
      const double want = Map(scale, value + slope * (V - at));
      double amount = 0;
      const auto ink = InkAt(centre, want - 8, want + 8, weight, &amount);
      if (!ink) continue;
      seen.push_back({V, want, *ink, amount});
      most = std::max(most, amount);
    }
    ASSERT_FALSE(seen.empty()) << what << ": no ink near " << Map(scale, value);
    for (const Seen& s : seen) {
      if (s.amount < 0.8 * most) continue;
      EXPECT_NEAR(s.ink * ratio_, s.want * ratio_, 1.0) << what << " at " << s.V << " V";
    }
  }

  // The x of voltage V, moved a few pixels in from the ends of a curve that
  // runs from V0 to V1: the end cuts its line across, and the frame's line
  // may cover it.
  double Inside(double V, double V0, double V1) const {
    const double lo = std::max(plot_.frame.left, Map(plot_.x, V0)) + 3;
    const double hi = std::min(plot_.frame.right, Map(plot_.x, V1)) - 3;
    return std::clamp(Map(plot_.x, V), lo, hi);
  }

  bool Dark(int x, int y) const { return qGray(image_.pixel(x, y)) < 100; }

  Chart plot_{};
  QImage image_;
  qreal ratio_ = 1;
};

// BB135 on 1 uH with 5 pF, as the main window opens it.
TEST_F(DesignerPicture, CurvesPassWhereTheOracleSaysAtBothEndsAndBetween) {
  Open();
  EXPECT_EQ(image_.size(), QSize(qRound(window::kPicture.width * ratio_),
                                 qRound(window::kPicture.height * ratio_)));
  const std::vector<Row> rows = Rows(table::kBB135);
  ASSERT_EQ(rows.size(), 5u);
  ASSERT_EQ(rows.front().V, table::kBB135.V0);
  ASSERT_EQ(rows.back().V, table::kBB135.V1);
  for (const Row& row : rows) {
    const double x = Inside(row.V, rows.front().V, rows.back().V);
    ExpectCurve(Blue, plot_.left, row.V, row.f, row.kvco, x, 1, "f");
  }
  // Kvco between the ends, where its own slope over half a pixel is nothing.
  for (std::size_t i = 1; i + 1 < rows.size(); ++i) {
    ExpectCurve(Orange, *plot_.right, rows[i].V, rows[i].kvco, 0, Map(plot_.x, rows[i].V), 1,
                "Kvco");
  }
}

// Each numeric label stands at a tick mark of the straight-line mapping, and
// is painted there.
TEST_F(DesignerPicture, TickLabelsStandAtTheTicksOfTheSameMapping) {
  Open();
  const window::PixelRect& f = plot_.frame;
  const char separator = Designer()->DecimalSeparator();
  int volts = 0, megahertz = 0;
  for (const window::PlotText& text : plot_.texts) {
    std::string number = text.text;
    for (char& c : number) {
      if (c == separator) c = '.';
    }
    std::size_t used = 0;
    double value = 0;
    try {
      value = std::stod(number, &used);
    } catch (const std::exception&) {
      continue;
    }
    if (used != number.size()) continue;
    const QString what = ToQt(text.text);
    if (text.at.y > f.bottom && text.anchor == window::Anchor::Middle) {
      ++volts;
      // A tick mark below the frame at the label's value.
      const double x = Map(plot_.x, value);
      const int row = static_cast<int>((f.bottom + 3) * ratio_);
      int from = static_cast<int>(x * ratio_) - 3, to = from + 6, first = -1, last = -1;
      for (int c = std::max(0, from); c <= std::min(image_.width() - 1, to); ++c) {
        if (!Dark(c, row)) continue;
        if (first < 0) first = c;
        last = c;
      }
      ASSERT_GE(first, 0) << "no tick under " << what.toStdString();
      EXPECT_NEAR((first + last + 1) / 2.0, x * ratio_, 1.0) << what.toStdString();
      // The label's ink, centred on it.
      double sum = 0, count = 0;
      for (int y = static_cast<int>((text.at.y - plot_.fontPixels) * ratio_);
           y <= static_cast<int>((text.at.y + 1) * ratio_); ++y) {
        for (int c = static_cast<int>((x - 25) * ratio_); c <= static_cast<int>((x + 25) * ratio_);
             ++c) {
          if (c < 0 || c >= image_.width() || !Dark(c, y)) continue;
          sum += c + 0.5;
          ++count;
        }
      }
      ASSERT_GT(count, 0) << "label " << what.toStdString() << " not painted";
      EXPECT_NEAR(sum / count / ratio_, x, 1.5) << what.toStdString();
    } else if (text.at.x < f.left && text.anchor == window::Anchor::End) {
      ++megahertz;
      const double y = Map(plot_.left, value);
      const int column = static_cast<int>((f.left - 3) * ratio_);
      int first = -1, last = -1;
      for (int r = static_cast<int>(y * ratio_) - 3; r <= static_cast<int>(y * ratio_) + 3; ++r) {
        if (r < 0 || r >= image_.height() || !Dark(column, r)) continue;
        if (first < 0) first = r;
        last = r;
      }
      ASSERT_GE(first, 0) << "no tick beside " << what.toStdString();
      EXPECT_NEAR((first + last + 1) / 2.0, y * ratio_, 1.0) << what.toStdString();
      // Its digits' ink centred on the tick's row, right of it the frame.
      double sum = 0, count = 0;
      for (int r = static_cast<int>((y - 8) * ratio_); r <= static_cast<int>((y + 8) * ratio_);
           ++r) {
        for (int c = 0; c < static_cast<int>((f.left - 6) * ratio_); ++c) {
          if (r < 0 || r >= image_.height() || !Dark(c, r)) continue;
          sum += r + 0.5;
          ++count;
        }
      }
      ASSERT_GT(count, 0) << "label " << what.toStdString() << " not painted";
      EXPECT_NEAR(sum / count / ratio_, y, 1.5) << what.toStdString();
    }
  }
  EXPECT_GE(volts, 3);
  EXPECT_GE(megahertz, 3);
}

// Lines of one window pixel cover whole device pixels: the frame's bottom
// edge is round(ratio) rows of black, with no grey smeared beside them.
TEST_F(DesignerPicture, FrameLinesAreSharpAtEveryRatio) {
  Open();
  const window::PixelRect& f = plot_.frame;
  const int thick = std::max(1, qRound(ratio_));
  const QRgb black = qRgb(0, 0, 0), white = qRgb(255, 255, 255), grid = qRgb(225, 225, 225);
  int columns = 0;
  for (double x = f.left + 4; x < f.right - 4; x += 7) {
    bool nearTick = false;
    for (const window::Tick& tick : plot_.x.ticks) nearTick |= std::abs(tick.pixel - x) < 3;
    if (nearTick) continue;  // its tick mark runs on below the frame
    const int c = static_cast<int>(x * ratio_);
    const int centre = static_cast<int>(f.bottom * ratio_);
    std::vector<int> rows;
    for (int r = centre - 4; r <= centre + 4; ++r) {
      const QRgb p = image_.pixel(c, r);
      if (p == black) rows.push_back(r);
      EXPECT_TRUE(p == black || p == white || p == grid)
          << "smeared " << QColor(p).name().toStdString() << " at " << c << "," << r;
    }
    ASSERT_FALSE(rows.empty()) << "no frame at column " << c;
    EXPECT_EQ(static_cast<int>(rows.size()), thick) << "column " << c;
    EXPECT_EQ(rows.back() - rows.front() + 1, thick) << "column " << c;
    ++columns;
  }
  EXPECT_GT(columns, 10);
}

// The wanted band 7 to 7.2 MHz on 10 uH: its colour fills the rows between
// the two frequencies' pixels, and only those.
TEST_F(DesignerPicture, BandIsShadedBetweenItsFrequencies) {
  TypeMainText(1, "10");
  Open();
  TypeInto("BandEdit", "7..7.2M");
  Grab();
  ASSERT_EQ(plot_.bands.size(), 1u);
  const window::Rgb colour = std::get<window::FillShape>(plot_.shapes.front().shape).colour;
  const QRgb band = qRgb(colour.red, colour.green, colour.blue);
  const double top = Map(plot_.left, table::kFitFmax);
  const double bottom = Map(plot_.left, table::kFitFmin);
  const window::PixelRect& f = plot_.frame;
  int checked = 0;
  // Columns half-way between the volts grid lines, clear of them.
  for (std::size_t i = 0; i + 1 < plot_.x.ticks.size(); ++i) {
    const double x = (plot_.x.ticks[i].pixel + plot_.x.ticks[i + 1].pixel) / 2;
    const int column = static_cast<int>(x * ratio_);
    int inside = 0, rowsInside = 0, outside = 0;
    for (int r = static_cast<int>((f.top + 2) * ratio_);
         r < static_cast<int>((f.bottom - 2) * ratio_); ++r) {
      const double y = (r + 0.5) / ratio_;
      const bool shaded = image_.pixel(column, r) == band;
      if (y > top + 1 && y < bottom - 1) {
        ++rowsInside;
        inside += shaded;
      } else if (y < top - 1 || y > bottom + 1) {
        outside += shaded;
      }
    }
    // The f curve, the grid's lines and Kvco cross it on a few rows.
    EXPECT_GT(inside, rowsInside * 3 / 4) << "column " << column;
    EXPECT_EQ(outside, 0) << "column " << column;
    ++checked;
  }
  EXPECT_GE(checked, 3);
}

// A fit on 10 uH: the exact parts' curve reaches the band's ends, the
// snapped parts' dashed curve the oracle's frequencies for them, far apart.
TEST_F(DesignerPicture, AfterAFitTheSnappedCurveShowsApartFromTheExactOne) {
  TypeMainText(1, "10");
  Open();
  TypeInto("BandEdit", "7..7.2M");
  ClickIn("FitButton");
  Grab();
  const table::OracleDesign& snapped = table::kBB135Fitted;
  ASSERT_EQ(Shown("TrimmerEdit").toStdString(), table::kFitTrimmer);
  ASSERT_EQ(Shown("PadderEdit").toStdString(), table::kFitPadder);
  const double f0 = std::stod(std::string(snapped.minF)), f1 = std::stod(std::string(snapped.maxF));
  const double kvcoAtV0 = std::stod(std::string(snapped.kvcoMax));
  const double kvcoAtV1 = std::stod(std::string(snapped.kvcoMin));
  // The exact parts differ from the snapped by a few per cent, their slopes
  // as little: over a few pixels the snapped slope stands for both.
  ExpectCurve(Blue, plot_.left, snapped.V0, table::kFitFmin, kvcoAtV0,
              Inside(snapped.V0, snapped.V0, snapped.V1), 1, "exact f at V0");
  ExpectCurve(Blue, plot_.left, snapped.V1, table::kFitFmax, kvcoAtV1,
              Inside(snapped.V1, snapped.V0, snapped.V1), 1, "exact f at V1");
  ExpectCurve(Blue, plot_.left, snapped.V0, f0, kvcoAtV0,
              Inside(snapped.V0, snapped.V0, snapped.V1), 12, "snapped f at V0");
  ExpectCurve(Blue, plot_.left, snapped.V1, f1, kvcoAtV1,
              Inside(snapped.V1, snapped.V0, snapped.V1) - 12 / ratio_, 12, "snapped f at V1");
  EXPECT_GT(Map(plot_.left, f0) - Map(plot_.left, table::kFitFmin), 8);
}

// A screen reader reads the picture as a graphic named as described, its
// figures as its description.
TEST_F(DesignerPicture, ScreenReadersReadItsNameAndItsFigures) {
  Open();
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&Picture());
  ASSERT_NE(accessible, nullptr);
  EXPECT_EQ(accessible->role(), QAccessible::Graphic);
  EXPECT_EQ(accessible->text(QAccessible::Name).toStdString(), window::kPicture.accessibleName);
  const QString figures = accessible->text(QAccessible::Description);
  const table::OracleDesign& d = table::kBB135;
  for (const std::string& figure :
       {std::string(d.minF) + " MHz to " + std::string(d.maxF) + " MHz",
        std::string(d.kvcoMin) + " to " + std::string(d.kvcoMax) + " MHz/V"}) {
    EXPECT_TRUE(figures.contains(ToQt(figure))) << figures.toStdString() << " lacks " << figure;
  }
  EXPECT_EQ(Picture().focusPolicy(), Qt::NoFocus);
}

}  // namespace
}  // namespace lctune::qt_tests
