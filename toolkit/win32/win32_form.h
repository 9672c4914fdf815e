// The calculator's window on the Win32 API: built by walking the window's
// description, it offers the form operations of window/controls.h and routes
// every control notification, by handler name, through one dispatcher that
// catches whatever a handler throws.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "toolkit/dispatcher.h"
#include "toolkit/named_controls.h"
#include "toolkit/win32/win32_font.h"
#include "toolkit/win32/win32_gdi.h"
#include "toolkit/win32/win32_scroll.h"
#include "window/controls.h"
#include "window/form_description.h"

namespace lctune::toolkit::win32 {

// The control ID of a control of the description: its place in the table
// plus kFirstControlId, clear of IDOK and IDCANCEL; -1 for an unknown name.
inline constexpr int kFirstControlId = 100;
int ControlId(std::string_view name);

using window::CalendarDate;
using window::Colour;
using window::MessageIcon;

class Win32Form : public window::Form, public Dispatcher {
 public:
  // executablePath: the file whose last-write date the caption shows;
  // showCommand: how the process was asked to show its window. Throws
  // std::runtime_error when the window cannot be built.
  Win32Form(HINSTANCE instance, std::string executablePath, int showCommand);
  ~Win32Form() override;
  Win32Form(const Win32Form&) = delete;
  Win32Form& operator=(const Win32Form&) = delete;

  HWND Window() const { return window_; }
  HWND Control(std::string_view name) const;

  // The event loop, with the dialog keyboard interface; returns when Quit()
  // is taken from the queue or the window is closed.
  void Run();

  std::string Text(std::string_view control) const override;
  void SetText(std::string_view control, std::string_view text) override;
  void SetColour(std::string_view control, Colour colour) override;
  int SelectedIndex(std::string_view control) const override;
  void ShowMessage(std::string_view text, std::string_view caption, MessageIcon icon) override;
  char DecimalSeparator() const override { return separator_; }
  void MoveTo(int left, int top) override;
  void SetCaption(std::string_view caption) override;
  std::optional<CalendarDate> ExecutableDate() const override;
  std::string ShortDate(CalendarDate date) const override;
  void Show() override;
  void Quit() override;

 private:
  // A control as it was made, kept by its ID.
  struct MadeControl {
    window::ControlClass cls = window::ControlClass::TLabel;
    std::string_view handler;  // empty: none
    Colour colour = Colour::clWindow;
  };

  static Win32Form* FormOf(HWND window, UINT message, LPARAM l);
  static LRESULT CALLBACK FormProc(HWND window, UINT message, WPARAM w, LPARAM l);
  static LRESULT CALLBACK ClientProc(HWND window, UINT message, WPARAM w, LPARAM l);
  LRESULT OnFormMessage(UINT message, WPARAM w, LPARAM l);
  LRESULT OnClientMessage(UINT message, WPARAM w, LPARAM l);
  LRESULT OnColour(HDC dc, HWND control);
  void OnCommand(int id, int code, HWND control);
  bool OnButtonKey(const MSG& message);
  void PressKeyButton(int command);
  void BuildControls();
  HWND CreateControl(const window::ControlEntry& entry, HDC dc);
  SIZE ControlSize(const window::ControlEntry& entry, HDC dc) const;
  MadeControl* Made(int id);
  MadeControl* Made(HWND control);
  void NameForScreenReaders();
  void ReadLocale();
  // A length of the description, in pixels at the system's resolution.
  int Scaled(int pixels) const { return win32::Scaled(pixels, dpi_); }

  HINSTANCE instance_;
  int dpi_;
  std::string executablePath_;
  int showCommand_;
  WindowFonts fonts_;  // at dpi_, so made after it
  UniqueBrush aqua_;
  UniqueBrush yellow_;
  HWND window_ = nullptr;
  HWND client_ = nullptr;
  ScrollArea scroll_;
  NamedControls<HWND> controls_;
  std::array<MadeControl, window::kControls.size()> made_{};  // by ID less kFirstControlId
  char separator_ = '.';
};

}  // namespace lctune::toolkit::win32
