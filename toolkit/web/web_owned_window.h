// A window the main window opens, in the web page beside the calculator's
// window: its elements written into the page with the main window's
// (window_markup.h), hidden until it first opens, and taken over by a
// program of its own (the calculator's program holds none of these
// windows); its pictures <canvas> elements drawn at the screen's device
// pixels; the clipboard written through the browser's.
#pragma once

#include <string>
#include <string_view>

#include "toolkit/dispatcher.h"
#include "toolkit/web/web_form.h"
#include "window/owned_window.h"

namespace lctune::toolkit::web {

class WebOwnedWindow : public OnPage<window::OwnedForm> {
 public:
  // Throws std::runtime_error as WindowOnPage does, and for a window the
  // page does not hold.
  explicit WebOwnedWindow(const window::WindowDescription& description);

  void SetPlot(std::string_view control, const window::Chart& plot,
               std::string_view alternative) override {
    page_.SetPlot(control, plot, alternative);
  }
  bool CopyToClipboard(std::string_view text) override { return page_.CopyToClipboard(text); }
  bool IsShown() const override { return page_.IsShown(); }
};

}  // namespace lctune::toolkit::web
