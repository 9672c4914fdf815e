/*
 * Builds the program's main window on Win32 and runs its message loop. The constructor reads the
 * screen's dpi, makes the fonts at that dpi, builds the window from its description with OnMessage
 * as the message hook, and makes the accelerator table. Every registered window gets the command
 * id OpenCommand(i). Its shortcut, its system-menu item and its context-menu item all carry that
 * id. OpenedByCommand maps the id back to the index, and Open dispatches that opener's handler.
 * Run calls firstIdle once, when the queue first runs empty, then keeps handling messages until
 * WM_QUIT.
 */
#include "toolkit/win32/win32_form.h"

#include <iterator>
#include <stdexcept>
#include <vector>

#include "window/window_description.h"
#include "window/window_registry.h"

namespace lctune::toolkit::win32 {
namespace {

using window::kForm1;

// The resolution the system draws at; 96 where it scales the window itself.
int SystemDpi() {
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  // A zero or negative answer means the screen DC gave no resolution, so the designed dpi is used.
  return dpi > 0 ? dpi : kDesignedDpi;
}

const window::Opener& OpenerOf(std::size_t index) {
  // The opener is dereferenced unchecked, so every registry entry must have one.
  return *window::Registry()[index].description().opener;
}

// Every registered window's shortcut.
HACCEL OpenShortcuts() {
  std::vector<ACCEL> keys;
  for (std::size_t i = 0; i < window::Registry().size(); ++i) {
    const window::Shortcut& key = OpenerOf(i).shortcut;
    ACCEL accel{};
    accel.fVirt =
        static_cast<BYTE>(FVIRTKEY | (key.control ? FCONTROL : 0) | (key.shift ? FSHIFT : 0));
    accel.key = static_cast<WORD>(key.key);
    // The accelerator sends this id as WM_COMMAND, which OnMessage gives to OpenedByCommand.
    accel.cmd = static_cast<WORD>(OpenCommand(static_cast<int>(i)));
    keys.push_back(accel);
  }
  HACCEL table = CreateAcceleratorTableW(keys.data(), static_cast<int>(keys.size()));
  if (table == nullptr) throw Failed("CreateAcceleratorTable");
  return table;
}

// The registry's items with their shortcuts, as a menu shows them.
void AppendOpenItems(HMENU menu) {
  for (std::size_t i = 0; i < window::Registry().size(); ++i) {
    const window::Opener& opener = OpenerOf(i);
    const std::wstring item = Wide(opener.item) + L"\t" + Wide(opener.shortcut.text);
    AppendMenuW(menu, MF_STRING, OpenCommand(static_cast<int>(i)), item.c_str());
  }
}

}  // namespace

int ControlId(std::string_view name) {
  return ControlId(window::MainWindow(), name);
}

int OpenedByCommand(UINT command) {
  // Ids stand 16 apart from kFirstOpenCommand, so their low four bits stay zero and survive
  // WM_SYSCOMMAND's masking. kFirstOpenCommand+32 gives index 2, and kFirstOpenCommand+33 gives
  // -1. The first test comes before the unsigned subtraction, so the subtraction cannot wrap.
  if (command < kFirstOpenCommand || (command - kFirstOpenCommand) % 16 != 0) return -1;
  const UINT index = (command - kFirstOpenCommand) / 16;
  return index < window::Registry().size() ? static_cast<int>(index) : -1;
}

Win32Form::Win32Form(HINSTANCE instance, std::string executablePath, int showCommand)
    : instance_(instance),
      dpi_(SystemDpi()),
      executablePath_(std::move(executablePath)),
      showCommand_(showCommand),
      fonts_(dpi_),
      built_(instance_, window::MainWindow(), dpi_, fonts_,
             {window::kDefaultButton, window::kCancelButton}, *this,
             [this](Part part, UINT message, WPARAM w, LPARAM l) {
               return OnMessage(part, message, w, l);
             }),
      accelerators_(OpenShortcuts()) {
  // The decimal separator is read before the window handles any input. The system menu can be
  // changed only once built_ has made the window.
  ReadLocale();
  AddToSystemMenu();
}

// As Windows utilities add theirs: a line, then the item.
void Win32Form::AddToSystemMenu() {
  HMENU menu = GetSystemMenu(Window(), FALSE);
  if (menu == nullptr) return;
  AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
  AppendOpenItems(menu);
}

std::optional<LRESULT> Win32Form::OnMessage(Part part, UINT message, WPARAM w, LPARAM l) {
  if (part == Part::Client) {
    // From the client area only the context menu is taken, and only when OnContextMenu handles it.
    if (message == WM_CONTEXTMENU && OnContextMenu(reinterpret_cast<HWND>(w), l)) return 0;
    return std::nullopt;
  }
  switch (message) {
    case WM_SETTINGCHANGE:
      // Settings changes re-read the separator. The message still goes on as unhandled.
      ReadLocale();
      break;
    case WM_COMMAND:  // a shortcut
      // Ids that open nothing break out, so the controls' own commands are left to the rest of the
      // handling.
      if (!Open(OpenedByCommand(LOWORD(w)))) break;
      return 0;
    case WM_SYSCOMMAND:
      // Windows keeps the low four bits of WM_SYSCOMMAND for its own use, so they are masked off
      // before the id is matched.
      if (!Open(OpenedByCommand(static_cast<UINT>(w & 0xFFF0)))) break;
      return 0;
    default:
      break;
  }
  return std::nullopt;
}

// On the background and the labels, which take no click of their own; the
// boxes keep the system's menu for their text.
bool Win32Form::OnContextMenu(HWND clicked, LPARAM at) {
  // Sixteen characters hold "Static". A longer class name is cut short and fails to match.
  wchar_t cls[16] = {};
  GetClassNameW(clicked, cls, static_cast<int>(std::size(cls)));
  if (clicked != built_.Client() && lstrcmpiW(cls, L"Static") != 0) return false;
  // The short casts keep coordinates negative on monitors left of or above the primary one.
  POINT point = {static_cast<short>(LOWORD(at)), static_cast<short>(HIWORD(at))};
  if (at == -1) {  // from the keyboard: at the window's corner
    point = {0, 0};
    ClientToScreen(built_.Client(), &point);
  }
  HMENU menu = CreatePopupMenu();
  if (menu == nullptr) return false;
  AppendOpenItems(menu);
  // TPM_RETURNCMD returns the chosen id instead of posting it. A dismissed menu yields 0, and Open
  // ignores any id that OpenedByCommand rejects.
  const BOOL picked = TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, point.x,
                                     point.y, 0, Window(), nullptr);
  DestroyMenu(menu);
  Open(OpenedByCommand(static_cast<UINT>(picked)));
  // The click counts as handled even when nothing was chosen.
  return true;
}

bool Win32Form::Open(int registered) {
  if (registered < 0) return false;
  Dispatch(OpenerOf(static_cast<std::size_t>(registered)).handler);
  return true;
}

void Win32Form::Show() {
  ShowWindow(Window(), showCommand_);
  UpdateWindow(Window());
  built_.FocusFirst();
}

void Win32Form::Run(const std::function<void()>& firstIdle) {
  MSG message;
  // Without a callback, idled starts true and the idle step is skipped.
  bool idled = !firstIdle;
  for (;;) {
    // A window with a region to paint keeps its WM_PAINT in the queue.
    if (!idled && PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE) == 0) {
      idled = true;
      firstIdle();
    }
    // GetMessage returns 0 for WM_QUIT and -1 on error; both end the loop.
    if (GetMessageW(&message, nullptr, 0, 0) <= 0) break;
    // The shortcut anywhere in this window, not in another.
    const bool here = message.hwnd == Window() || IsChild(Window(), message.hwnd);
    if (here && TranslateAcceleratorW(Window(), accelerators_.get(), &message)) continue;
    if (BuiltWindow::PreTranslateAny(message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

void Win32Form::SetText(std::string_view control, std::string_view text) {
  built_.SetText(control, text);
}

void Win32Form::SetColour(std::string_view control, Colour colour) {
  built_.SetColour(control, colour);
}

int Win32Form::SelectedIndex(std::string_view control) const {
  return built_.SelectedIndex(control);
}

void Win32Form::ShowMessage(std::string_view text, std::string_view caption, MessageIcon icon) {
  // Stop shows the hand icon; any other value shows no icon.
  const UINT type = MB_OK | (icon == MessageIcon::Stop ? MB_ICONHAND : 0);
  MessageBoxW(Window(), Wide(text).c_str(), Wide(caption).c_str(), type);
}

void Win32Form::MoveTo(int left, int top) {
  // The flags keep the window's size and z-order, and do not activate it.
  SetWindowPos(Window(), nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32Form::SetCaption(std::string_view caption) {
  SetWindowTextW(Window(), Wide(caption).c_str());
}

std::optional<CalendarDate> Win32Form::ExecutableDate() const {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExW(Wide(executablePath_).c_str(), GetFileExInfoStandard, &data)) {
    return std::nullopt;
  }
  FILETIME local{};
  SYSTEMTIME time{};
  // The write time is taken to local time before it is split, so the date matches the user's
  // clock.
  if (!FileTimeToLocalFileTime(&data.ftLastWriteTime, &local) ||
      !FileTimeToSystemTime(&local, &time)) {
    return std::nullopt;
  }
  return CalendarDate{time.wYear, time.wMonth, time.wDay};
}

std::string Win32Form::ShortDate(CalendarDate date) const {
  SYSTEMTIME time{};
  time.wYear = static_cast<WORD>(date.year);
  time.wMonth = static_cast<WORD>(date.month);
  time.wDay = static_cast<WORD>(date.day);
  wchar_t locale[80] = {};
  if (GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SSHORTDATE, locale,
                     static_cast<int>(std::size(locale))) == 0) {
    // When the locale lookup fails, ShortDatePattern gets an empty pattern.
    locale[0] = L'\0';
  }
  const std::wstring pattern = Wide(window::ShortDatePattern(Utf8(locale)));
  wchar_t text[80] = {};
  if (GetDateFormatW(LOCALE_USER_DEFAULT, 0, &time, pattern.c_str(), text,
                     static_cast<int>(std::size(text))) == 0) {
    // When formatting fails, the result is an empty string.
    text[0] = L'\0';
  }
  return Utf8(text);
}

void Win32Form::Quit() {
  // The posted WM_QUIT makes GetMessage return 0, which ends Run.
  PostQuitMessage(0);
}

void Win32Form::ReadLocale() {
  wchar_t point[8] = {};
  // For "," the length is 2, so the separator becomes ','. A failed lookup (0), a longer separator
  // or a non-ASCII one falls back to '.'.
  const int length = GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, point,
                                    static_cast<int>(std::size(point)));
  // One character, counted with the terminating zero; the program reads
  // numbers in ASCII only.
  separator_ = length == 2 && point[0] < 0x80 ? static_cast<char>(point[0]) : '.';
}

}  // namespace lctune::toolkit::win32
