// The calculator's window on the Win32 API: built by walking the window's
// description, it offers the form operations of window/controls.h and routes
// every control notification, by handler name, through one dispatcher that
// catches whatever a handler throws. Its context menu, its system menu and
// a shortcut open the tuning designer.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "toolkit/dispatcher.h"
#include "toolkit/win32/win32_font.h"
#include "toolkit/win32/win32_gdi.h"
#include "toolkit/win32/win32_window.h"
#include "window/controls.h"
#include "window/form_description.h"

namespace lctune::toolkit::win32 {

// The control ID of a control of the main window; -1 for an unknown name.
int ControlId(std::string_view name);

// The command that opens the registry's window `index`, from the context
// menu, the shortcut and the system menu; below 0xF000 and a multiple of 16,
// as the system menu's own are. -1 for a command that opens none.
inline constexpr UINT kFirstOpenCommand = 0x0E00;
constexpr UINT OpenCommand(int index) {
  return kFirstOpenCommand + 16 * static_cast<UINT>(index);
}
int OpenedByCommand(UINT command);

using window::CalendarDate;
using window::Colour;
using window::MessageIcon;

class Win32Form : public window::Form, public Dispatcher {
 public:
  // executablePath: the file whose last-write date the caption shows;
  // showCommand: how the process was asked to show its window. Throws
  // std::runtime_error when the window cannot be built.
  Win32Form(HINSTANCE instance, std::string executablePath, int showCommand);
  Win32Form(const Win32Form&) = delete;
  Win32Form& operator=(const Win32Form&) = delete;

  HWND Window() const { return built_.Frame(); }
  HWND Control(std::string_view name) const { return built_.Control(name); }
  // What a second window of the program is built with.
  HINSTANCE Instance() const { return instance_; }
  int Dpi() const { return dpi_; }
  const WindowFonts& Fonts() const { return fonts_; }

  // The event loop, with the dialog keyboard interface of every window the
  // program built; returns when Quit() is taken from the queue or the window
  // is closed. firstIdle runs once, the first time the queue is empty (the
  // window shown and painted).
  void Run(const std::function<void()>& firstIdle = {});

  std::string Text(std::string_view control) const override { return built_.Text(control); }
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
  struct AcceleratorsDeleter {
    void operator()(HACCEL table) const { DestroyAcceleratorTable(table); }
  };

  std::optional<LRESULT> OnMessage(Part part, UINT message, WPARAM w, LPARAM l);
  bool OnContextMenu(HWND clicked, LPARAM at);
  // Raises the opener's handler of the registry's window; false for -1.
  bool Open(int registered);
  void AddToSystemMenu();
  void ReadLocale();

  HINSTANCE instance_;
  int dpi_;
  std::string executablePath_;
  int showCommand_;
  char separator_ = '.';
  WindowFonts fonts_;  // at dpi_, so made after it
  BuiltWindow built_;
  std::unique_ptr<std::remove_pointer_t<HACCEL>, AcceleratorsDeleter> accelerators_;
};

}  // namespace lctune::toolkit::win32
