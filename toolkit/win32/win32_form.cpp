#include "toolkit/win32/win32_form.h"

#include <initguid.h>
#include <oleacc.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "toolkit/win32/win32_classes.h"

namespace lctune::toolkit::win32 {
namespace {

using window::ControlClass;
using window::ControlEntry;
using window::kForm1;
using window::Rgb;

constexpr DWORD kFormStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
// Pixels the unit selector's dropped list adds beside its rows: its border.
constexpr int kListBorder = 2;

COLORREF ToColorRef(Rgb rgb) {
  return RGB(rgb.red, rgb.green, rgb.blue);
}

Rgb SystemWindowColour() {
  const COLORREF c = GetSysColor(COLOR_WINDOW);
  return {GetRValue(c), GetGValue(c), GetBValue(c)};
}

std::string WindowText(HWND window) {
  const int length = GetWindowTextLengthA(window);
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  const int got = GetWindowTextA(window, text.data(), length + 1);
  text.resize(static_cast<std::size_t>(std::max(got, 0)));
  return text;
}

// The resolution the system draws at; 96 where it scales the window itself.
int SystemDpi() {
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return dpi > 0 ? dpi : kDesignedDpi;
}

UniqueBrush SolidBrush(Rgb rgb) {
  UniqueBrush brush(CreateSolidBrush(ToColorRef(rgb)));
  if (!brush) throw Failed("CreateSolidBrush");
  return brush;
}

std::wstring Wide(std::string_view text) {
  const int size = static_cast<int>(text.size());
  std::wstring wide(
      static_cast<std::size_t>(MultiByteToWideChar(CP_ACP, 0, text.data(), size, nullptr, 0)),
      L'\0');
  MultiByteToWideChar(CP_ACP, 0, text.data(), size, wide.data(), static_cast<int>(wide.size()));
  return wide;
}

}  // namespace

int ControlId(std::string_view name) {
  const ControlEntry* entry = window::FindControl(name);
  if (entry == nullptr) return -1;
  return kFirstControlId + static_cast<int>(entry - window::kControls.data());
}

Win32Form::Win32Form(HINSTANCE instance, std::string executablePath, int showCommand)
    : instance_(instance),
      dpi_(SystemDpi()),
      executablePath_(std::move(executablePath)),
      showCommand_(showCommand),
      fonts_(dpi_),
      aqua_(SolidBrush(window::kAqua)),
      yellow_(SolidBrush(window::kYellow)) {
  RegisterClasses(instance_, &Win32Form::FormProc, &Win32Form::ClientProc);
  ReadLocale();

  // The outer size that gives the client area the controls reach.
  // The scroll bars appear only when the client area is smaller than this.
  const SIZE content = {Scaled(kForm1.clientWidth), Scaled(kForm1.clientHeight)};
  RECT outer = {0, 0, content.cx, content.cy};
  AdjustWindowRectEx(&outer, kFormStyle, FALSE, WS_EX_CONTROLPARENT);
  window_ = CreateWindowExA(WS_EX_CONTROLPARENT, std::string(kForm1.cls).c_str(),
                            std::string(kForm1.caption).c_str(), kFormStyle, kForm1.designedLeft,
                            kForm1.designedTop, outer.right - outer.left, outer.bottom - outer.top,
                            nullptr, nullptr, instance_, this);
  if (window_ == nullptr) throw Failed("CreateWindowEx(" + std::string(kForm1.cls) + ")");
  client_ = CreateWindowExA(WS_EX_CONTROLPARENT, kClientClass, "", kChildStyle, 0, 0, content.cx,
                            content.cy, window_, nullptr, instance_, this);
  if (client_ == nullptr) throw Failed("CreateWindowEx(client)");
  BuildControls();
  NameForScreenReaders();
  // An arrow of a scroll bar moves a row of the design's text.
  scroll_.Attach(window_, client_, content, Scaled(kForm1.listRowHeight));
  scroll_.Fit();
}

Win32Form::~Win32Form() {
  if (window_ != nullptr && IsWindow(window_)) DestroyWindow(window_);
}

void Win32Form::BuildControls() {
  HDC dc = GetDC(client_);
  // Creation order is tab order for the dialog keys: the tab stops first, in
  // their order, then the labels.
  for (const ControlEntry* entry : window::TabOrder())
    controls_.Add(entry->name, CreateControl(*entry, dc));
  for (const ControlEntry& entry : window::kControls) {
    if (entry.tabOrder < 0) controls_.Add(entry.name, CreateControl(entry, dc));
  }
  ReleaseDC(client_, dc);
}

// A label's size from its caption where labels size to their captions; a
// combo box's with its list dropped.
SIZE Win32Form::ControlSize(const ControlEntry& entry, HDC dc) const {
  SIZE size = {Scaled(entry.width), Scaled(entry.height)};
  if (entry.cls == ControlClass::TLabel && window::kLabelsSizeToCaption) {
    const SIZE caption = fonts_.CaptionSize(dc, entry);
    size = {caption.cx, std::max(caption.cy, size.cy)};
  }
  if (entry.cls == ControlClass::TComboBox) {
    size.cy += kForm1.listMaxRows * Scaled(kForm1.listRowHeight) + kListBorder;
  }
  return size;
}

HWND Win32Form::CreateControl(const ControlEntry& entry, HDC dc) {
  const ClassStyle& kind = StyleOf(entry.cls);
  const std::string text(entry.cls == ControlClass::TMemo ? window::MemoText(entry, "\r\n")
                                                          : std::string(entry.caption));
  const int id = ControlId(entry.name);
  DWORD style = kChildStyle | kind.style | (dpi_ == kDesignedDpi ? 0 : kind.scaledStyle);
  if (entry.cls == ControlClass::TButton && entry.name == window::kDefaultButton)
    style |= BS_DEFPUSHBUTTON;
  const SIZE size = ControlSize(entry, dc);
  HWND control =
      CreateWindowExA(kind.exStyle, kind.windowClass, text.c_str(), style, Scaled(entry.left),
                      Scaled(entry.top), size.cx, size.cy, client_,
                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance_, nullptr);
  if (control == nullptr) throw Failed("CreateWindowEx(" + std::string(entry.name) + ")");
  SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(fonts_.For(entry)), FALSE);
  if (entry.cls == ControlClass::TMemo) SubclassMemo(control);
  if (entry.cls == ControlClass::TComboBox)
    FillList(control, entry, text, Scaled(kForm1.listRowHeight));
  *Made(id) = {entry.cls, entry.onEvent};
  return control;
}

Win32Form::MadeControl* Win32Form::Made(int id) {
  const int index = id - kFirstControlId;
  if (index < 0 || index >= static_cast<int>(made_.size())) return nullptr;
  return &made_[static_cast<std::size_t>(index)];
}

// Only the client's own children: a combo box's field is not one.
Win32Form::MadeControl* Win32Form::Made(HWND control) {
  if (control == nullptr || GetParent(control) != client_) return nullptr;
  return Made(GetDlgCtrlID(control));
}

// Screen readers take a control's name from this annotation; without it an
// edit box has none. Where the service is missing the window works unnamed.
void Win32Form::NameForScreenReaders() {
  if (FAILED(CoInitialize(nullptr))) return;
  IAccPropServices* services = nullptr;
  if (SUCCEEDED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                                 IID_IAccPropServices, reinterpret_cast<void**>(&services)))) {
    for (const window::AccessibleName& named : window::kAccessibleNames) {
      HWND control = Control(named.control);
      const std::wstring name = Wide(named.name);
      if (control != nullptr) {
        services->SetHwndPropStr(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                                 PROPID_ACC_NAME, name.c_str());
      }
    }
    services->Release();
  }
}

HWND Win32Form::Control(std::string_view name) const {
  return controls_.Find(name);
}

void Win32Form::Show() {
  ShowWindow(window_, showCommand_);
  UpdateWindow(window_);
  HWND first = Control(window::FirstFocus().name);
  SetFocus(first);
  SendMessageA(first, EM_SETSEL, 0, -1);
}

void Win32Form::Run() {
  MSG message;
  while (GetMessageA(&message, nullptr, 0, 0) > 0) {
    if (OnButtonKey(message)) continue;
    if (IsDialogMessageA(window_, &message)) continue;
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
}

// Enter and Esc on a button press the description's default and cancel
// buttons, not the button; elsewhere the dialog keys bring IDOK and IDCANCEL.
bool Win32Form::OnButtonKey(const MSG& message) {
  if (message.message != WM_KEYDOWN && message.message != WM_CHAR) return false;
  if (message.wParam != VK_RETURN && message.wParam != VK_ESCAPE) return false;
  const MadeControl* made = Made(message.hwnd);
  if (made == nullptr || made->cls != ControlClass::TButton) return false;
  if (message.message == WM_KEYDOWN) PressKeyButton(message.wParam == VK_RETURN ? IDOK : IDCANCEL);
  return true;
}

// IDOK presses the default button, IDCANCEL the cancel button: nothing where
// the description names none.
void Win32Form::PressKeyButton(int command) {
  const std::string_view name = command == IDOK ? window::kDefaultButton : window::kCancelButton;
  if (HWND button = Control(name)) SendMessageA(button, BM_CLICK, 0, 0);
}

std::string Win32Form::Text(std::string_view control) const {
  HWND window = Control(control);
  return window == nullptr ? std::string() : WindowText(window);
}

void Win32Form::SetText(std::string_view control, std::string_view text) {
  if (HWND window = Control(control)) SetWindowTextA(window, std::string(text).c_str());
}

void Win32Form::SetColour(std::string_view control, Colour colour) {
  HWND window = Control(control);
  MadeControl* made = Made(ControlId(control));
  if (window == nullptr || made == nullptr) return;
  made->colour = colour;
  InvalidateRect(window, nullptr, TRUE);
}

int Win32Form::SelectedIndex(std::string_view control) const {
  HWND window = Control(control);
  return window == nullptr ? -1 : static_cast<int>(SendMessageA(window, CB_GETCURSEL, 0, 0));
}

void Win32Form::ShowMessage(std::string_view text, std::string_view caption, MessageIcon icon) {
  const UINT type = MB_OK | (icon == MessageIcon::Stop ? MB_ICONHAND : 0);
  MessageBoxA(window_, std::string(text).c_str(), std::string(caption).c_str(), type);
}

void Win32Form::MoveTo(int left, int top) {
  SetWindowPos(window_, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32Form::SetCaption(std::string_view caption) {
  SetWindowTextA(window_, std::string(caption).c_str());
}

std::optional<CalendarDate> Win32Form::ExecutableDate() const {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExA(executablePath_.c_str(), GetFileExInfoStandard, &data)) {
    return std::nullopt;
  }
  FILETIME local{};
  SYSTEMTIME time{};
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
  char locale[80] = {};
  if (GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SSHORTDATE, locale, sizeof locale) == 0) {
    locale[0] = '\0';
  }
  const std::string pattern(window::ShortDatePattern(locale));
  char text[80] = {};
  GetDateFormatA(LOCALE_USER_DEFAULT, 0, &time, pattern.c_str(), text, sizeof text);
  return text;
}

void Win32Form::Quit() {
  PostQuitMessage(0);
}

void Win32Form::ReadLocale() {
  char point[8] = {};
  const int length = GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, point, sizeof point);
  separator_ = length == 2 ? point[0] : '.';  // the length counts the terminating zero
}

// The form a window belongs to, taken from its creation parameters the first
// time the window is seen.
Win32Form* Win32Form::FormOf(HWND window, UINT message, LPARAM l) {
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTA*>(l);
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  return reinterpret_cast<Win32Form*>(GetWindowLongPtrA(window, GWLP_USERDATA));
}

LRESULT CALLBACK Win32Form::FormProc(HWND window, UINT message, WPARAM w, LPARAM l) {
  Win32Form* self = FormOf(window, message, l);
  if (self == nullptr || self->window_ != window) return DefWindowProcA(window, message, w, l);
  return self->OnFormMessage(message, w, l);
}

LRESULT CALLBACK Win32Form::ClientProc(HWND window, UINT message, WPARAM w, LPARAM l) {
  Win32Form* self = FormOf(window, message, l);
  if (self == nullptr || self->client_ != window) return DefWindowProcA(window, message, w, l);
  return self->OnClientMessage(message, w, l);
}

LRESULT Win32Form::OnFormMessage(UINT message, WPARAM w, LPARAM l) {
  switch (message) {
    case WM_SIZE:
      scroll_.Fit();
      return 0;
    case WM_HSCROLL:
      scroll_.Scroll(SB_HORZ, w);
      return 0;
    case WM_VSCROLL:
      scroll_.Scroll(SB_VERT, w);
      return 0;
    case WM_SETTINGCHANGE:
      ReadLocale();
      break;
    case WM_COMMAND:  // from the dialog keys
      if (LOWORD(w) == IDOK || LOWORD(w) == IDCANCEL) PressKeyButton(LOWORD(w));
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      break;
  }
  return DefWindowProcA(window_, message, w, l);
}

LRESULT Win32Form::OnClientMessage(UINT message, WPARAM w, LPARAM l) {
  switch (message) {
    case WM_CTLCOLOREDIT:
      if (const LRESULT brush = OnColour(reinterpret_cast<HDC>(w), reinterpret_cast<HWND>(l)))
        return brush;
      break;
    case WM_COMMAND:
      OnCommand(LOWORD(w), HIWORD(w), reinterpret_cast<HWND>(l));
      return 0;
    default:
      break;
  }
  return DefWindowProcA(client_, message, w, l);
}

// A box's brush where it shows a colour of its own; 0 where it shows the
// system's.
LRESULT Win32Form::OnColour(HDC dc, HWND control) {
  const MadeControl* made = Made(control);
  if (made == nullptr || made->colour == Colour::clWindow) return 0;
  SetBkColor(dc, ToColorRef(window::BoxColour(made->colour, SystemWindowColour())));
  return reinterpret_cast<LRESULT>(made->colour == Colour::clAqua ? aqua_.get() : yellow_.get());
}

void Win32Form::OnCommand(int id, int code, HWND control) {
  const MadeControl* made = Made(id);
  if (made == nullptr || made->handler.empty()) return;
  if (made->cls != ControlClass::TComboBox) {
    if (code == BN_CLICKED) Dispatch(made->handler);
    return;
  }
  if (code == CBN_SELCHANGE) {
    // A pick puts the item's text into the field before the change.
    const auto index = SendMessageA(control, CB_GETCURSEL, 0, 0);
    if (index >= 0) {
      std::vector<char> item(
          static_cast<std::size_t>(SendMessageA(control, CB_GETLBTEXTLEN, index, 0)) + 1);
      SendMessageA(control, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(item.data()));
      SetWindowTextA(control, item.data());
    }
  }
  if (code == CBN_SELCHANGE || code == CBN_EDITCHANGE) Dispatch(made->handler);
}

}  // namespace lctune::toolkit::win32
