// A window built by walking its description: a frame of the form's class, a
// client window the frame scrolls, the controls in tab order and the
// pictures; a control's event reaches the dispatcher by its handler's name.
// The main window and the tuning designer are each one of these.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/dispatcher.h"
#include "toolkit/named_controls.h"
#include "toolkit/win32/win32_accessible.h"
#include "toolkit/win32/win32_font.h"
#include "toolkit/win32/win32_gdi.h"
#include "toolkit/win32/win32_scroll.h"
#include "toolkit/win32/win32_text.h"
#include "window/controls.h"
#include "window/window_description.h"

namespace lctune::toolkit::win32 {

// The control ID of a control of a window: its place in the description's
// controls, then its pictures, plus kFirstControlId, clear of IDOK and
// IDCANCEL; -1 for an unknown name.
inline constexpr int kFirstControlId = 100;
int ControlId(const window::WindowDescription& window, std::string_view name);

// Where a message came to: the frame or the client that holds the controls.
enum class Part { Frame, Client };
// A window's own answer to a message before the builder's; none: the builder's.
using MessageHook =
    std::function<std::optional<LRESULT>(Part part, UINT message, WPARAM w, LPARAM l)>;

// The buttons Enter and Esc press; empty: none.
struct KeyButtons {
  std::string_view ok, cancel;
};

class BuiltWindow {
 public:
  // Throws std::runtime_error when the window cannot be built.
  BuiltWindow(HINSTANCE instance, const window::WindowDescription& description, int dpi,
              const WindowFonts& fonts, KeyButtons keys, Dispatcher& events, MessageHook hook);
  ~BuiltWindow();
  BuiltWindow(const BuiltWindow&) = delete;
  BuiltWindow& operator=(const BuiltWindow&) = delete;

  HWND Frame() const { return frame_; }
  HWND Client() const { return client_; }
  HWND Control(std::string_view name) const { return controls_.Find(name); }
  const window::WindowDescription& Description() const { return description_; }
  ScreenReaderNotes& Notes() { return notes_; }

  // A memo's lines are "\n" apart here, "\r\n" in the control.
  std::string Text(std::string_view control) const;
  // Raises no change event: only the user's edits do.
  void SetText(std::string_view control, std::string_view text);
  void SetColour(std::string_view control, window::Colour colour);
  int SelectedIndex(std::string_view control) const;

  // The first control of the tab order takes the focus, its text selected.
  void FocusFirst();
  // The dialog keys, Enter and Esc on a button; true where the message is
  // taken. Every window of the thread, for the one event loop.
  static bool PreTranslateAny(MSG& message);

 private:
  struct MadeControl {
    window::ControlClass cls = window::ControlClass::TLabel;
    std::string_view handler;  // empty: none
    window::Colour colour = window::Colour::clWindow;
    bool readOnly = false;
  };

  static BuiltWindow* Of(HWND window, UINT message, LPARAM l);
  static LRESULT CALLBACK FrameProc(HWND window, UINT message, WPARAM w, LPARAM l);
  static LRESULT CALLBACK ClientProc(HWND window, UINT message, WPARAM w, LPARAM l);
  LRESULT OnFrameMessage(UINT message, WPARAM w, LPARAM l);
  LRESULT OnClientMessage(UINT message, WPARAM w, LPARAM l);
  LRESULT OnColour(HDC dc, HWND control);
  void OnCommand(int id, int code, HWND control);
  bool PreTranslate(MSG& message);
  void PressKeyButton(int command);
  void MakeFrame();
  void BuildControls();
  HWND CreateControl(const window::ControlEntry& entry, HDC dc);
  DWORD StyleFor(const window::ControlEntry& entry) const;
  SIZE ControlSize(const window::ControlEntry& entry, HDC dc) const;
  MadeControl* Made(int id);
  MadeControl* Made(HWND control);
  void NameForScreenReaders();
  int Scaled(int pixels) const { return win32::Scaled(pixels, dpi_); }

  HINSTANCE instance_;
  const window::WindowDescription& description_;
  int dpi_;
  const WindowFonts& fonts_;
  KeyButtons keys_;
  Dispatcher& events_;
  MessageHook hook_;
  ScreenReaderNotes notes_;
  UniqueBrush aqua_;
  UniqueBrush yellow_;
  HWND frame_ = nullptr;
  HWND client_ = nullptr;
  ScrollArea scroll_;
  NamedControls<HWND> controls_;
  std::vector<MadeControl> made_;  // by ID less kFirstControlId
  bool settingText_ = false;       // the program's own SetText, not the user's typing
};

}  // namespace lctune::toolkit::win32
