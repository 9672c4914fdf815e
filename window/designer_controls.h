// What the tuning designer needs from a toolkit beyond the main window's
// controls: a picture to draw and the clipboard. Controls are named as in
// window/designer_description.h.
#pragma once

#include <string_view>

#include "window/controls.h"
#include "window/tuning_plot.h"

namespace lctune::window {

class DesignerControls : public Controls {
 public:
  // Draws `plot` into the paint box `control` and keeps it until the next
  // call; `alternative` is what a screen reader reads for the picture.
  virtual void SetPlot(std::string_view control, const TuningPlot& plot,
                       std::string_view alternative) = 0;
  // Puts plain text (lines ended by "\n") on the clipboard; false where the
  // system would not take it.
  virtual bool CopyToClipboard(std::string_view text) = 0;
};

// The designer as a window of its own, beside the main window.
class DesignerForm : public DesignerControls {
 public:
  // Shows the window, or brings it to the front where it shows already.
  virtual void Show() = 0;
  virtual bool IsShown() const = 0;
};

}  // namespace lctune::window
