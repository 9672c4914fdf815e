// The main window's boxes as the page hands them from the calculator's
// program to the one that holds the windows it opens: every box's text, the
// unit's picked item and the decimal separator, in one string. Each text is
// written with its length, so that no character a user types can break it.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "window/controls.h"

namespace lctune::toolkit::web {

std::string EncodeMainWindow(const window::Controls& mainWindow);

// The main window as the receiving program sees it: what was encoded, and
// nothing written to it. The receiving program gives its message box.
class MainWindowBoxes : public window::Controls {
 public:
  // A text that does not decode (it never comes from EncodeMainWindow)
  // gives empty boxes.
  explicit MainWindowBoxes(std::string_view encoded);

  std::string Text(std::string_view control) const override;
  void SetText(std::string_view, std::string_view) override {}
  void SetColour(std::string_view, window::Colour) override {}
  int SelectedIndex(std::string_view control) const override;
  char DecimalSeparator() const override { return separator_; }

 private:
  std::map<std::string, std::string, std::less<>> texts_;
  std::map<std::string, int, std::less<>> selected_;
  char separator_ = '.';
};

}  // namespace lctune::toolkit::web
