// The tuning designer in the web page, beside the calculator's window: its
// elements written into the page with the main window's (window_markup.h),
// hidden until it first opens; its picture a <canvas> drawn at the screen's
// device pixels; the clipboard written through the browser's.
#pragma once

#include <string>
#include <string_view>

#include "toolkit/dispatcher.h"
#include "toolkit/web/web_form.h"
#include "window/designer_controls.h"

namespace lctune::toolkit::web {

class WebDesigner : public window::DesignerForm, public Dispatcher {
 public:
  // Made from the main window, which it stands below in the page.
  explicit WebDesigner(WebForm& mainWindow);

  std::string Text(std::string_view control) const override { return page_.Text(control); }
  void SetText(std::string_view control, std::string_view text) override {
    page_.SetText(control, text);
  }
  void SetColour(std::string_view control, Colour colour) override {
    page_.SetColour(control, colour);
  }
  int SelectedIndex(std::string_view control) const override {
    return page_.SelectedIndex(control);
  }
  void ShowMessage(std::string_view text, std::string_view caption, MessageIcon icon) override {
    page_.ShowMessage(text, caption, icon);
  }
  char DecimalSeparator() const override { return page_.DecimalSeparator(); }
  void SetPlot(std::string_view control, const window::TuningPlot& plot,
               std::string_view alternative) override {
    page_.SetPlot(control, plot, alternative);
  }
  bool CopyToClipboard(std::string_view text) override { return page_.CopyToClipboard(text); }
  void Show() override { page_.Show(); }
  bool IsShown() const override { return page_.IsShown(); }

 private:
  WindowOnPage page_;
};

}  // namespace lctune::toolkit::web
