// The tuning plot's model written as an SVG picture.
#pragma once

#include <ostream>
#include <string>

#include "window/tuning_plot.h"

namespace lctune::cli {

// Each curve is a <polyline class="curve ROLE">, the band a
// <rect class="band">.
void WriteSvg(const window::Plot& plot, std::ostream& out);

// Points of the curve a picture draws, whatever the table holds.
inline constexpr int kPlotPoints = 201;

// The plot of `input` into the file at `path`; core::CalcError where it
// cannot be written.
void WritePlotFile(const std::string& path, const window::PlotInput& input);

}  // namespace lctune::cli
