// The calculator's window on the Win32 API: built by walking the window's
// description, it offers the form operations of window/controls.h and routes
// every control notification, by handler name, through one dispatcher that
// catches whatever a handler throws.
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <map>
#include <string>
#include <string_view>

#include "toolkit/dispatcher.h"
#include "toolkit/named_controls.h"
#include "window/controls.h"
#include "window/form_description.h"

namespace lctune::toolkit::win32 {

inline constexpr const char* kFormClass = "TForm1";
inline constexpr const char* kClientClass = "LctuneClient";

// The control ID of a control of the description: its place in the table
// plus 100, clear of IDOK and IDCANCEL.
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
  static Win32Form* FormOf(HWND window, UINT message, LPARAM l);
  static LRESULT CALLBACK FormProc(HWND window, UINT message, WPARAM w, LPARAM l);
  static LRESULT CALLBACK ClientProc(HWND window, UINT message, WPARAM w, LPARAM l);
  LRESULT OnFormMessage(UINT message, WPARAM w, LPARAM l);
  LRESULT OnClientMessage(UINT message, WPARAM w, LPARAM l);
  void BuildControls();
  HWND CreateControl(const window::ControlEntry& entry, HDC dc);
  void NameForScreenReaders();
  void ReadLocale();
  void UpdateScrollBars();
  // A length of the description, in pixels at the system's resolution.
  int Scaled(int pixels) const { return MulDiv(pixels, dpi_, 96); }
  void Scroll(int bar, WPARAM request);

  HINSTANCE instance_;
  int dpi_ = 96;
  std::string executablePath_;
  HWND window_ = nullptr;
  HWND client_ = nullptr;
  HFONT font_ = nullptr;
  HFONT italicFont_ = nullptr;
  HFONT memoFont_ = nullptr;  // the window font, or one short enough for the memo's lines
  HBRUSH aqua_ = nullptr;
  HBRUSH yellow_ = nullptr;
  int showCommand_;
  NamedControls<HWND> controls_;
  std::map<HWND, Colour> colours_;
  std::map<int, std::string> handlers_;  // control ID -> handler name
  char separator_ = '.';
  POINT scroll_ = {0, 0};
};

}  // namespace lctune::toolkit::win32
