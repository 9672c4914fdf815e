#include "toolkit/win32/win32_form.h"

#include <initguid.h>
#include <oleacc.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace lctune::toolkit::win32 {
namespace {

using window::ControlClass;
using window::ControlEntry;
using window::kForm1;
using window::Rgb;

constexpr const char* kOriginalProc = "lctune.proc";

COLORREF ToColorRef(Rgb rgb) {
  return RGB(rgb.red, rgb.green, rgb.blue);
}

Rgb SystemWindowColour() {
  const COLORREF c = GetSysColor(COLOR_WINDOW);
  return {GetRValue(c), GetGValue(c), GetBValue(c)};
}

std::runtime_error Failed(const std::string& what) {
  return std::runtime_error(what + " failed (error " + std::to_string(GetLastError()) + ")");
}

std::string WindowText(HWND window) {
  const int length = GetWindowTextLengthA(window);
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  const int got = GetWindowTextA(window, text.data(), length + 1);
  text.resize(static_cast<std::size_t>(std::max(got, 0)));
  return text;
}

// The memo takes Enter for new lines but lets Tab move on.
LRESULT CALLBACK MemoProc(HWND window, UINT message, WPARAM w, LPARAM l) {
  auto original = reinterpret_cast<WNDPROC>(GetPropA(window, kOriginalProc));
  LRESULT result = CallWindowProcA(original, window, message, w, l);
  if (message == WM_GETDLGCODE) {
    result &= ~DLGC_WANTTAB;
    const auto* key = reinterpret_cast<const MSG*>(l);
    if (key != nullptr && (key->message == WM_KEYDOWN || key->message == WM_CHAR) &&
        key->wParam == VK_TAB) {
      result &= ~DLGC_WANTALLKEYS;
    }
  }
  return result;
}

LOGFONTA WindowLogFont(const char* family, int height) {
  LOGFONTA font{};
  font.lfHeight = -height;
  font.lfWeight = FW_NORMAL;
  font.lfCharSet = DEFAULT_CHARSET;
  font.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
  lstrcpynA(font.lfFaceName, family, LF_FACESIZE);
  return font;
}

// Whether every caption and memo line fits its scaled width in the font in dc.
bool TextsFit(HDC dc, int dpi) {
  auto fits = [&](std::string_view text, int width) {
    SIZE extent{};
    GetTextExtentPoint32A(dc, text.data(), static_cast<int>(text.size()), &extent);
    return extent.cx <= MulDiv(width, dpi, 96);
  };
  for (const window::ControlEntry& entry : window::kControls) {
    if (entry.cls == ControlClass::TLabel && !fits(entry.caption, entry.width)) return false;
    // The memo's lines as long as they are at 96 dpi, inside its border and margins.
    for (std::string_view line : entry.lines) {
      if (entry.cls == ControlClass::TMemo && !fits(line, entry.width - 12)) return false;
    }
  }
  return true;
}

// The window font, and the height of the memo's.
struct WindowFonts {
  LOGFONTA font;
  int memoHeight = 0;
};

// The window font at the system's resolution:
// "MS Sans Serif" at 96 dpi. Its bitmaps are drawn for 96 dpi, so elsewhere
// the window takes its TrueType twin, or Tahoma, at the scaled height,
// narrowed where need be until every caption and memo line fits its scaled
// width.
WindowFonts ChooseWindowFonts(int dpi) {
  WindowFonts fonts{};
  LOGFONTA font = WindowLogFont(std::string(kForm1.fontFamily).c_str(),
                                MulDiv(kForm1.fontPixelHeight, dpi, 96));
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = GetCurrentObject(dc, OBJ_FONT);
  for (const char* family : {"Microsoft Sans Serif", "Tahoma"}) {
    if (dpi == 96) break;
    LOGFONTA twin = WindowLogFont(family, -font.lfHeight);
    HFONT trial = nullptr;
    TEXTMETRICA metrics{};
    auto remake = [&] {
      HFONT made = CreateFontIndirectA(&twin);
      SelectObject(dc, made != nullptr ? made : old);
      if (trial != nullptr) DeleteObject(trial);
      trial = made;
      GetTextMetricsA(dc, &metrics);
    };
    remake();
    char face[LF_FACESIZE] = {};
    GetTextFaceA(dc, LF_FACESIZE, face);
    if (trial != nullptr && lstrcmpiA(face, family) == 0) {
      // Narrower by a pixel of average width at a time, down to three quarters.
      // A width given draws from the outlines, never from a bitmap strike
      // the face may hold for its size.
      const LONG widest = metrics.tmAveCharWidth;
      twin.lfWidth = widest;
      remake();
      while (!TextsFit(dc, dpi) && metrics.tmAveCharWidth > 3 * widest / 4) {
        twin.lfWidth = metrics.tmAveCharWidth - 1;
        remake();
      }
      font = twin;
      // The memo's lines no taller than the design's text height, so that it
      // shows all of them.
      const int lineHeight = MulDiv(kForm1.listRowHeight, dpi, 96);
      while (metrics.tmHeight > lineHeight && twin.lfHeight < -kForm1.fontPixelHeight) {
        ++twin.lfHeight;
        remake();
      }
      fonts.memoHeight = -twin.lfHeight;
    }
    SelectObject(dc, old);
    if (trial != nullptr) DeleteObject(trial);
    if (lstrcmpiA(font.lfFaceName, family) == 0) break;
  }
  ReleaseDC(nullptr, dc);
  fonts.font = font;
  if (fonts.memoHeight == 0) fonts.memoHeight = -font.lfHeight;
  return fonts;
}

// The resolution the system draws at; 96 where it scales the window itself.
int SystemDpi() {
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return dpi > 0 ? dpi : 96;
}

void RegisterClasses(HINSTANCE instance, WNDPROC formProc, WNDPROC clientProc) {
  // A second window in the same process finds the classes registered.
  WNDCLASSEXA known{};
  known.cbSize = sizeof known;
  if (GetClassInfoExA(instance, kFormClass, &known)) return;

  WNDCLASSEXA form{};
  form.cbSize = sizeof form;
  form.lpfnWndProc = formProc;
  form.hInstance = instance;
  form.hIcon = LoadIconA(instance, "MAINICON");
  if (form.hIcon == nullptr) form.hIcon = LoadIconA(nullptr, MAKEINTRESOURCEA(32512));
  form.hCursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(32512));
  form.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  form.lpszClassName = kFormClass;
  if (RegisterClassExA(&form) == 0) throw Failed("RegisterClassEx(TForm1)");

  WNDCLASSEXA client = form;
  client.lpfnWndProc = clientProc;
  client.hIcon = nullptr;
  client.lpszClassName = kClientClass;
  if (RegisterClassExA(&client) == 0) throw Failed("RegisterClassEx(client)");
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
  for (std::size_t i = 0; i < window::kControls.size(); ++i) {
    if (window::kControls[i].name == name) return 100 + static_cast<int>(i);
  }
  return -1;
}

Win32Form::Win32Form(HINSTANCE instance, std::string executablePath, int showCommand)
    : instance_(instance), executablePath_(std::move(executablePath)), showCommand_(showCommand) {
  RegisterClasses(instance_, &Win32Form::FormProc, &Win32Form::ClientProc);
  dpi_ = SystemDpi();
  const WindowFonts fonts = ChooseWindowFonts(dpi_);
  LOGFONTA font = fonts.font;
  font_ = CreateFontIndirectA(&font);
  font.lfItalic = TRUE;
  italicFont_ = CreateFontIndirectA(&font);
  font.lfItalic = FALSE;
  font.lfHeight = -fonts.memoHeight;
  memoFont_ = fonts.memoHeight == -fonts.font.lfHeight ? font_ : CreateFontIndirectA(&font);
  aqua_ = CreateSolidBrush(ToColorRef(window::kAqua));
  yellow_ = CreateSolidBrush(ToColorRef(window::kYellow));
  if (font_ == nullptr || italicFont_ == nullptr || memoFont_ == nullptr)
    throw Failed("CreateFont");
  if (aqua_ == nullptr || yellow_ == nullptr) throw Failed("CreateSolidBrush");
  ReadLocale();

  // The outer size that gives the client area the controls reach.
  // The scroll bars appear only when the client area is smaller than this.
  constexpr DWORD kStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
  RECT outer = {0, 0, Scaled(kForm1.clientWidth), Scaled(kForm1.clientHeight)};
  AdjustWindowRectEx(&outer, kStyle, FALSE, WS_EX_CONTROLPARENT);
  window_ =
      CreateWindowExA(WS_EX_CONTROLPARENT, kFormClass, std::string(kForm1.caption).c_str(), kStyle,
                      kForm1.designedLeft, kForm1.designedTop, outer.right - outer.left,
                      outer.bottom - outer.top, nullptr, nullptr, instance_, this);
  if (window_ == nullptr) throw Failed("CreateWindowEx(TForm1)");
  client_ = CreateWindowExA(
      WS_EX_CONTROLPARENT, kClientClass, "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0, 0,
      Scaled(kForm1.clientWidth), Scaled(kForm1.clientHeight), window_, nullptr, instance_, this);
  if (client_ == nullptr) throw Failed("CreateWindowEx(client)");
  BuildControls();
  NameForScreenReaders();
  UpdateScrollBars();
}

Win32Form::~Win32Form() {
  if (window_ != nullptr && IsWindow(window_)) DestroyWindow(window_);
  DeleteObject(font_);
  DeleteObject(italicFont_);
  if (memoFont_ != font_) DeleteObject(memoFont_);
  DeleteObject(aqua_);
  DeleteObject(yellow_);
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

HWND Win32Form::CreateControl(const ControlEntry& entry, HDC dc) {
  const std::string caption(entry.cls == ControlClass::TMemo ? window::MemoText(entry, "\r\n")
                                                             : std::string(entry.caption));
  const int id = ControlId(entry.name);
  const char* cls = "STATIC";
  DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;
  DWORD exStyle = 0;
  int width = Scaled(entry.width);
  int height = Scaled(entry.height);
  HFONT font = entry.italic ? italicFont_ : entry.cls == ControlClass::TMemo ? memoFont_ : font_;
  switch (entry.cls) {
    case ControlClass::TLabel: {
      // One line, never wrapped: where a scaled font measures a caption a
      // little short of what it draws, its last word stays in place.
      style |= (dpi_ == 96 ? SS_LEFT : SS_LEFTNOWORDWRAP) | SS_NOPREFIX;
      HGDIOBJ old = SelectObject(dc, font);
      SIZE extent{};
      GetTextExtentPoint32A(dc, caption.c_str(), static_cast<int>(caption.size()), &extent);
      width = extent.cx;  // labels size to their captions
      // A scaled font's last glyph may reach past its advance, and a
      // slanted one leans past it.
      if (dpi_ != 96) {
        RECT drawn{};
        DrawTextA(dc, caption.c_str(), static_cast<int>(caption.size()), &drawn,
                  DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX | DT_EXPANDTABS);
        TEXTMETRICA metrics{};
        GetTextMetricsA(dc, &metrics);
        width = std::max<int>(width, drawn.right) + Scaled(1) +
                (entry.italic ? metrics.tmAscent / 5 : 0);
      }
      SelectObject(dc, old);
      height = std::max<int>(extent.cy, height);
      break;
    }
    case ControlClass::TEdit:
      cls = "EDIT";
      style |= WS_TABSTOP | ES_AUTOHSCROLL;
      exStyle = WS_EX_CLIENTEDGE;
      break;
    case ControlClass::TButton:
      cls = "BUTTON";
      style |= WS_TABSTOP | BS_PUSHBUTTON;
      break;
    case ControlClass::TMemo:
      cls = "EDIT";
      style |= WS_TABSTOP | ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL;
      exStyle = WS_EX_CLIENTEDGE;
      break;
    case ControlClass::TComboBox:
      cls = "COMBOBOX";
      style |= WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL;
      height += kForm1.listMaxRows * Scaled(kForm1.listRowHeight) + 2;
      break;
  }
  HWND control = CreateWindowExA(
      exStyle, cls, caption.c_str(), style, Scaled(entry.left), Scaled(entry.top), width, height,
      client_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance_, nullptr);
  if (control == nullptr) throw Failed("CreateWindowEx(" + std::string(entry.name) + ")");
  SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  if (entry.cls == ControlClass::TMemo) {
    SetPropA(control, kOriginalProc,
             reinterpret_cast<HANDLE>(
                 SetWindowLongPtrA(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&MemoProc))));
  }
  if (entry.cls == ControlClass::TComboBox) {
    for (std::string_view item : entry.lines) {
      SendMessageA(control, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(std::string(item).c_str()));
    }
    SendMessageA(control, CB_SETITEMHEIGHT, 0, Scaled(kForm1.listRowHeight));
    SendMessageA(control, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    SetWindowTextA(control, caption.c_str());
  }
  if (entry.cls == ControlClass::TEdit) colours_[control] = Colour::clWindow;
  if (!entry.onEvent.empty()) handlers_[id] = std::string(entry.onEvent);
  return control;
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
    // No button is the default or the cancel button: Enter and Esc on a
    // button press nothing.
    if ((message.message == WM_KEYDOWN || message.message == WM_CHAR) &&
        (message.wParam == VK_RETURN || message.wParam == VK_ESCAPE)) {
      char cls[16] = {};
      GetClassNameA(message.hwnd, cls, sizeof cls);
      if (lstrcmpiA(cls, "Button") == 0) continue;
    }
    if (IsDialogMessageA(window_, &message)) continue;
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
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
  if (window == nullptr) return;
  colours_[window] = colour;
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

void Win32Form::UpdateScrollBars() {
  RECT area{};
  GetClientRect(window_, &area);
  const int pageWidth = area.right - area.left;
  const int pageHeight = area.bottom - area.top;
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_RANGE | SIF_PAGE;
  info.nMin = 0;
  const int contentWidth = Scaled(kForm1.clientWidth);
  const int contentHeight = Scaled(kForm1.clientHeight);
  info.nMax = contentWidth - 1;
  info.nPage = static_cast<UINT>(std::max(pageWidth, 0));
  SetScrollInfo(window_, SB_HORZ, &info, TRUE);
  info.nMax = contentHeight - 1;
  info.nPage = static_cast<UINT>(std::max(pageHeight, 0));
  SetScrollInfo(window_, SB_VERT, &info, TRUE);
  // Keep the contents in view when the window grows back.
  scroll_.x = std::clamp<LONG>(scroll_.x, 0, std::max(0, contentWidth - pageWidth));
  scroll_.y = std::clamp<LONG>(scroll_.y, 0, std::max(0, contentHeight - pageHeight));
  SetScrollPos(window_, SB_HORZ, scroll_.x, TRUE);
  SetScrollPos(window_, SB_VERT, scroll_.y, TRUE);
  SetWindowPos(client_, nullptr, -scroll_.x, -scroll_.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

void Win32Form::Scroll(int bar, WPARAM request) {
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_ALL;
  GetScrollInfo(window_, bar, &info);
  int position = info.nPos;
  switch (LOWORD(request)) {
    case SB_LINEUP:
      position -= Scaled(13);
      break;
    case SB_LINEDOWN:
      position += Scaled(13);
      break;
    case SB_PAGEUP:
      position -= static_cast<int>(info.nPage);
      break;
    case SB_PAGEDOWN:
      position += static_cast<int>(info.nPage);
      break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
      position = info.nTrackPos;
      break;
    case SB_TOP:
      position = 0;
      break;
    case SB_BOTTOM:
      position = info.nMax;
      break;
    default:
      break;
  }
  (bar == SB_HORZ ? scroll_.x : scroll_.y) = position;
  UpdateScrollBars();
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
      UpdateScrollBars();
      return 0;
    case WM_HSCROLL:
      Scroll(SB_HORZ, w);
      return 0;
    case WM_VSCROLL:
      Scroll(SB_VERT, w);
      return 0;
    case WM_SETTINGCHANGE:
      ReadLocale();
      break;
    case WM_COMMAND:
      return 0;  // IDOK and IDCANCEL from the dialog keys press nothing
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
    case WM_CTLCOLOREDIT: {
      const auto it = colours_.find(reinterpret_cast<HWND>(l));
      if (it == colours_.end() || it->second == Colour::clWindow) break;
      auto dc = reinterpret_cast<HDC>(w);
      SetBkColor(dc, ToColorRef(window::BoxColour(it->second, SystemWindowColour())));
      return reinterpret_cast<LRESULT>(it->second == Colour::clAqua ? aqua_ : yellow_);
    }
    case WM_COMMAND: {
      const int id = LOWORD(w);
      const int code = HIWORD(w);
      const auto handler = handlers_.find(id);
      if (handler == handlers_.end()) return 0;
      auto* control = reinterpret_cast<HWND>(l);
      char cls[16] = {};
      GetClassNameA(control, cls, sizeof cls);
      if (lstrcmpiA(cls, "ComboBox") == 0) {
        if (code == CBN_SELCHANGE) {
          // A pick puts the item's text into the field before the change.
          const auto index = SendMessageA(control, CB_GETCURSEL, 0, 0);
          if (index >= 0) {
            std::vector<char> item(
                static_cast<std::size_t>(SendMessageA(control, CB_GETLBTEXTLEN, index, 0)) + 1);
            SendMessageA(control, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(item.data()));
            SetWindowTextA(control, item.data());
          }
          Dispatch(handler->second);
        } else if (code == CBN_EDITCHANGE) {
          Dispatch(handler->second);
        }
      } else if (code == BN_CLICKED) {
        Dispatch(handler->second);
      }
      return 0;
    }
    default:
      break;
  }
  return DefWindowProcA(client_, message, w, l);
}

}  // namespace lctune::toolkit::win32
