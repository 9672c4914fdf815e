// The tuning designer in the web page, beside the calculator's window: its
// elements written into the page with the main window's (window_markup.h),
// hidden until it first opens, and taken over by a program of its own (the
// calculator's program holds no designer); its picture a <canvas> drawn at
// the screen's device pixels; the clipboard written through the browser's.
#pragma once

#include <string>
#include <string_view>

#include "toolkit/dispatcher.h"
#include "toolkit/web/web_form.h"
#include "window/designer_controls.h"

namespace lctune::toolkit::web {

class WebDesigner : public OnPage<window::DesignerForm> {
 public:
  // Throws std::runtime_error as WindowOnPage does.
  WebDesigner();

  void SetPlot(std::string_view control, const window::TuningPlot& plot,
               std::string_view alternative) override {
    page_.SetPlot(control, plot, alternative);
  }
  bool CopyToClipboard(std::string_view text) override { return page_.CopyToClipboard(text); }
  bool IsShown() const override { return page_.IsShown(); }
};

}  // namespace lctune::toolkit::web
