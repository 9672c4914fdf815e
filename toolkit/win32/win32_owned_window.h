// A window the main window opens, on the Win32 API: a top-level window of its
// own built from its description as the main window is, beside it and
// modeless. Closing it only hides it; its keys, its fonts and its locale are
// the main window's.
#pragma once

#include <string>
#include <string_view>

#include "toolkit/dispatcher.h"
#include "toolkit/win32/win32_form.h"
#include "toolkit/win32/win32_window.h"
#include "window/owned_window.h"
#include "window/window_description.h"

namespace lctune::toolkit::win32 {

class Win32OwnedWindow : public window::OwnedForm, public Dispatcher {
 public:
  // Throws std::runtime_error when the window cannot be built.
  Win32OwnedWindow(Win32Form& main, const window::WindowDescription& description);
  Win32OwnedWindow(const Win32OwnedWindow&) = delete;
  Win32OwnedWindow& operator=(const Win32OwnedWindow&) = delete;

  HWND Window() const { return built_.Frame(); }
  HWND Control(std::string_view name) const { return built_.Control(name); }

  std::string Text(std::string_view control) const override { return built_.Text(control); }
  void SetText(std::string_view control, std::string_view text) override;
  void SetColour(std::string_view control, window::Colour colour) override;
  int SelectedIndex(std::string_view control) const override;
  void ShowMessage(std::string_view text, std::string_view caption,
                   window::MessageIcon icon) override;
  char DecimalSeparator() const override { return main_.DecimalSeparator(); }
  void SetPlot(std::string_view control, const window::Chart& plot,
               std::string_view alternative) override;
  bool CopyToClipboard(std::string_view text) override;
  void Show() override;
  bool IsShown() const override;

 private:
  Win32Form& main_;
  BuiltWindow built_;
};

}  // namespace lctune::toolkit::win32
