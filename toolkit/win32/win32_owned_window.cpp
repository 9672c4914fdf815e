/*
 * Implements the owned window's form operations mostly by handing each control operation to the
 * BuiltWindow it holds, which is built with the main window's instance, resolution and fonts. It
 * adds its own message box, a clipboard copy that retries while another program holds the
 * clipboard, and showing that raises the window each time.
 */
#include "toolkit/win32/win32_owned_window.h"

#include <cstring>

#include "toolkit/win32/win32_plot.h"
#include "window/window_description.h"

namespace lctune::toolkit::win32 {
namespace {

// Another program may hold the clipboard for a moment.
constexpr int kClipboardTries = 5;
constexpr DWORD kClipboardWait = 20;  // ms

// Plain text as the clipboard takes it: UTF-16, lines ended by CR LF.
std::wstring ClipboardText(std::string_view text) {
  // Puts a CR before every LF, so "a\nb" becomes "a\r\nb"; other characters pass as they are.
  std::string crlf;
  for (const char c : text) {
    if (c == '\n') crlf += '\r';
    crlf += c;
  }
  return Wide(crlf);
}

bool OpenClipboardOf(HWND owner) {
  // Sleeps after each failure, the last one too, so giving up takes about 5 × 20 = 100 ms.
  for (int i = 0; i < kClipboardTries; ++i) {
    if (OpenClipboard(owner)) return true;
    Sleep(kClipboardWait);
  }
  return false;
}

}  // namespace

// The window itself is passed as the Dispatcher that its controls' notifications are routed
// through.
Win32OwnedWindow::Win32OwnedWindow(Win32Form& main, const window::WindowDescription& description)
    : main_(main), built_(main.Instance(), description, main.Dpi(), main.Fonts(), {}, *this, {}) {}

void Win32OwnedWindow::SetText(std::string_view control, std::string_view text) {
  built_.SetText(control, text);
}

void Win32OwnedWindow::SetColour(std::string_view control, window::Colour colour) {
  built_.SetColour(control, colour);
}

int Win32OwnedWindow::SelectedIndex(std::string_view control) const {
  return built_.SelectedIndex(control);
}

void Win32OwnedWindow::ShowMessage(std::string_view text, std::string_view caption,
                                   window::MessageIcon icon) {
  // Only Stop gets an icon; every other MessageIcon shows a plain box.
  const UINT type = MB_OK | (icon == window::MessageIcon::Stop ? MB_ICONHAND : 0);
  MessageBoxW(Window(), Wide(text).c_str(), Wide(caption).c_str(), type);
}

void Win32OwnedWindow::SetPlot(std::string_view control, const window::Chart& plot,
                               std::string_view alternative) {
  // A name with no control gives a null handle, and the call then does nothing.
  if (HWND box = Control(control)) win32::SetPlot(box, plot, alternative, built_.Notes());
}

bool Win32OwnedWindow::CopyToClipboard(std::string_view text) {
  const std::wstring wide = ClipboardText(text);
  // Counts the terminating null too: 3 characters take (3 + 1) × 2 = 8 bytes.
  const std::size_t bytes = (wide.size() + 1) * sizeof(wchar_t);
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
  if (memory == nullptr) return false;
  std::memcpy(GlobalLock(memory), wide.c_str(), bytes);
  GlobalUnlock(memory);
  if (!OpenClipboardOf(Window())) {
    GlobalFree(memory);
    return false;
  }
  // Once SetClipboardData succeeds the memory belongs to the system and must not be freed here.
  const bool taken = EmptyClipboard() && SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
  CloseClipboard();
  if (!taken) GlobalFree(memory);  // the system's once taken
  return taken;
}

// The first time at its designed place, the focus in its first box; after
// that only to the front.
void Win32OwnedWindow::Show() {
  if (!IsShown()) {
    ShowWindow(Window(), SW_SHOWNORMAL);
    UpdateWindow(Window());
    built_.FocusFirst();
  }
  SetForegroundWindow(Window());
  BringWindowToTop(Window());
}

bool Win32OwnedWindow::IsShown() const {
  return IsWindowVisible(Window()) != 0;
}

}  // namespace lctune::toolkit::win32
