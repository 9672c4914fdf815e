// A window the main window opens, on Qt 6 Widgets: a top-level window of its
// own built from its description by the main window's code, beside the main
// window and modeless. Closing it only hides it; the main window's closing
// ends the program whether it shows or not.
#pragma once

#include "toolkit/qt/qt_form.h"
#include "toolkit/qt/qt_plot.h"
#include "window/owned_window.h"

namespace lctune::toolkit::qt {

extern template class QtWindow<window::OwnedForm>;

class QtOwnedWindow : public QtWindow<window::OwnedForm> {
 public:
  // Made from the main window, whose icon it carries, at the place its
  // description starts it.
  QtOwnedWindow(QtForm& mainWindow, const window::WindowDescription& description);

  // The paint box a picture of the description is drawn in, or nullptr.
  QtPlotBox* Picture(std::string_view name) const;

  void SetPlot(std::string_view control, const window::Chart& plot,
               std::string_view alternative) override;
  // The system clipboard; false when it does not then hold the text (the
  // system refused it, or another program took the clipboard at once).
  bool CopyToClipboard(std::string_view text) override;
  void Show() override;
  bool IsShown() const override { return isVisible(); }
};

}  // namespace lctune::toolkit::qt
