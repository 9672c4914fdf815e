// The tuning designer on Qt 6 Widgets: a second top-level window, built from
// window::DesignerWindow() by the main window's code, beside the main window
// and modeless. Closing it only hides it; the main window's closing ends the
// program whether it shows or not.
#pragma once

#include "toolkit/qt/qt_form.h"
#include "toolkit/qt/qt_plot.h"
#include "window/designer_controls.h"

namespace lctune::toolkit::qt {

extern template class QtWindow<window::DesignerForm>;

class QtDesigner : public QtWindow<window::DesignerForm> {
 public:
  // Made from the main window, whose icon it carries.
  explicit QtDesigner(QtForm& mainWindow);

  // The paint box a picture of the description is drawn in, or nullptr.
  QtPlotBox* Picture(std::string_view name) const;

  void SetPlot(std::string_view control, const window::TuningPlot& plot,
               std::string_view alternative) override;
  // The system clipboard; false when it does not then hold the text (the
  // system refused it, or another program took the clipboard at once).
  bool CopyToClipboard(std::string_view text) override;
  void Show() override;
  bool IsShown() const override { return isVisible(); }
};

}  // namespace lctune::toolkit::qt
