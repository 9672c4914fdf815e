// A paint box that draws a Plot with QPainter: vector calls at the
// screen's own pixels, so that the picture is as sharp at a device pixel
// ratio of 1.25 or 2 as at 1. It takes no focus; a screen reader reads its
// name and the text alternative that came with the plot.
#pragma once

#include <QWidget>

#include <optional>
#include <string_view>

#include "window/chart.h"

namespace lctune::toolkit::qt {

class QtPlotBox : public QWidget {
 public:
  explicit QtPlotBox(QWidget* parent);

  void SetPlot(const window::Chart& plot, std::string_view alternative);
  const std::optional<window::Chart>& Plot() const { return plot_; }
  // How many plots it has been given: each one is drawn anew.
  int Drawings() const { return drawings_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::optional<window::Chart> plot_;
  int drawings_ = 0;
};

}  // namespace lctune::toolkit::qt
