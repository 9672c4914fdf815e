// What a window the main window opens needs from a toolkit beyond the main
// window's controls: pictures to draw, the clipboard, showing beside the
// main window. Every back end implements it once for all such windows.
#pragma once

#include <string_view>

#include "window/chart.h"
#include "window/controls.h"

namespace lctune::window {

class WindowControls : public Controls {
 public:
  // Draws `plot` into the paint box `control` and keeps it until the next
  // call; `alternative` is what a screen reader reads for the picture.
  virtual void SetPlot(std::string_view control, const Chart& plot,
                       std::string_view alternative) = 0;
  // Puts plain text (lines ended by "\n") on the clipboard; false where the
  // system would not take it.
  virtual bool CopyToClipboard(std::string_view text) = 0;
};

// A window of its own, beside the main window and modeless.
class OwnedForm : public WindowControls {
 public:
  // Shows the window, or brings it to the front where it shows already.
  virtual void Show() = 0;
  virtual bool IsShown() const = 0;
};

}  // namespace lctune::window
