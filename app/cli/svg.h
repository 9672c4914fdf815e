// The tuning plot's model written as an SVG picture.
#pragma once

#include <ostream>

#include "window/tuning_plot.h"

namespace lctune::cli {

// Each curve is a <polyline class="curve ROLE">, the band a
// <rect class="band">.
void WriteSvg(const window::TuningPlot& plot, std::ostream& out);

}  // namespace lctune::cli
