#include "toolkit/win32/win32_window.h"

#include <algorithm>
#include <stdexcept>

#include "toolkit/win32/win32_classes.h"
#include "toolkit/win32/win32_memo.h"
#include "toolkit/win32/win32_plot.h"

namespace lctune::toolkit::win32 {
namespace {

using window::ControlClass;
using window::ControlEntry;
using window::Rgb;

// Pixels a combo box's dropped list adds beside its rows: its border.
constexpr int kListBorder = 2;

COLORREF ToColorRef(Rgb rgb) {
  return RGB(rgb.red, rgb.green, rgb.blue);
}

Rgb SystemWindowColour() {
  const COLORREF c = GetSysColor(COLOR_WINDOW);
  return {GetRValue(c), GetGValue(c), GetBValue(c)};
}

std::string Replaced(std::string_view text, std::string_view from, std::string_view to) {
  std::string out;
  for (std::size_t at = 0;;) {
    const std::size_t next = text.find(from, at);
    out.append(text.substr(at, next - at));
    if (next == std::string_view::npos) return out;
    out.append(to);
    at = next + from.size();
  }
}

UniqueBrush SolidBrush(Rgb rgb) {
  UniqueBrush brush(CreateSolidBrush(ToColorRef(rgb)));
  if (!brush) throw Failed("CreateSolidBrush");
  return brush;
}

// The windows built in this thread, for the one event loop.
std::vector<BuiltWindow*>& Built() {
  static std::vector<BuiltWindow*> built;
  return built;
}

}  // namespace

int ControlId(const window::WindowDescription& window, std::string_view name) {
  if (const ControlEntry* entry = window::FindControl(window, name))
    return kFirstControlId + static_cast<int>(entry - window.controls.data());
  for (std::size_t i = 0; i < window.pictures.size(); ++i) {
    if (window.pictures[i].name == name)
      return kFirstControlId + static_cast<int>(window.controls.size() + i);
  }
  return -1;
}

BuiltWindow::BuiltWindow(HINSTANCE instance, const window::WindowDescription& description, int dpi,
                         const WindowFonts& fonts, KeyButtons keys, Dispatcher& events,
                         MessageHook hook)
    : instance_(instance),
      description_(description),
      dpi_(dpi),
      fonts_(fonts),
      keys_(keys),
      events_(events),
      hook_(std::move(hook)),
      aqua_(SolidBrush(window::kAqua)),
      yellow_(SolidBrush(window::kYellow)),
      made_(description.controls.size() + description.pictures.size()) {
  RegisterClasses(instance_, Wide(description_.form->cls).c_str(), &BuiltWindow::FrameProc,
                  &BuiltWindow::ClientProc);
  if (!description_.pictures.empty()) RegisterPlotClass(instance_);
  MakeFrame();
  Built().push_back(this);
  BuildControls();
  NameForScreenReaders();
}

BuiltWindow::~BuiltWindow() {
  std::erase(Built(), this);
  if (frame_ != nullptr && IsWindow(frame_)) DestroyWindow(frame_);
}

void BuiltWindow::MakeFrame() {
  const window::FormEntry& form = *description_.form;
  // The outer size that gives the client area the controls reach.
  // The scroll bars appear only when the client area is smaller than this.
  const SIZE content = {Scaled(form.clientWidth), Scaled(form.clientHeight)};
  RECT outer = {0, 0, content.cx, content.cy};
  AdjustWindowRectEx(&outer, kFormStyle, FALSE, WS_EX_CONTROLPARENT);
  frame_ =
      CreateWindowExW(WS_EX_CONTROLPARENT, Wide(form.cls).c_str(), Wide(form.caption).c_str(),
                      kFormStyle, form.designedLeft, form.designedTop, outer.right - outer.left,
                      outer.bottom - outer.top, nullptr, nullptr, instance_, this);
  if (frame_ == nullptr) throw Failed("CreateWindowEx(" + std::string(form.cls) + ")");
  client_ = CreateWindowExW(WS_EX_CONTROLPARENT, kClientClass, L"", kChildStyle, 0, 0, content.cx,
                            content.cy, frame_, nullptr, instance_, this);
  if (client_ == nullptr) throw Failed("CreateWindowEx(client)");
  // An arrow of a scroll bar moves a row of the design's text.
  scroll_.Attach(frame_, client_, content, Scaled(form.listRowHeight));
}

void BuiltWindow::BuildControls() {
  HDC dc = GetDC(client_);
  // Creation order is tab order for the dialog keys: the tab stops first, in
  // their order, then the labels, then the pictures, which take no focus.
  for (const ControlEntry* entry : description_.tabOrder)
    controls_.Add(entry->name, CreateControl(*entry, dc));
  for (const ControlEntry& entry : description_.controls) {
    if (entry.tabOrder < 0) controls_.Add(entry.name, CreateControl(entry, dc));
  }
  ReleaseDC(client_, dc);
  for (const window::PaintBoxEntry& picture : description_.pictures) {
    const int id = ControlId(description_, picture.name);
    const RECT place = {Scaled(picture.left), Scaled(picture.top),
                        Scaled(picture.left + picture.width), Scaled(picture.top + picture.height)};
    controls_.Add(picture.name, CreatePlotBox(instance_, client_, id, place, dpi_, fonts_));
  }
  scroll_.Fit();
}

// A label's size from its caption where labels size to their captions; one
// made empty, whose text comes later (a status line), keeps its designed
// size. A combo box's with its list dropped.
SIZE BuiltWindow::ControlSize(const ControlEntry& entry, HDC dc) const {
  SIZE size = {Scaled(entry.width), Scaled(entry.height)};
  if (entry.cls == ControlClass::TLabel && window::kLabelsSizeToCaption && !entry.caption.empty()) {
    const SIZE caption = fonts_.CaptionSize(dc, entry);
    size = {caption.cx, std::max(caption.cy, size.cy)};
  }
  if (entry.cls == ControlClass::TComboBox) {
    size.cy +=
        description_.form->listMaxRows * Scaled(description_.form->listRowHeight) + kListBorder;
  }
  return size;
}

// A box the user only reads takes no typing; a memo of them scrolls.
DWORD BuiltWindow::StyleFor(const ControlEntry& entry) const {
  const ClassStyle& kind = StyleOf(entry.cls);
  DWORD style = kChildStyle | kind.style | (dpi_ == kDesignedDpi ? 0 : kind.scaledStyle);
  if (entry.cls == ControlClass::TButton && !keys_.ok.empty() && entry.name == keys_.ok)
    style |= BS_DEFPUSHBUTTON;
  if (window::IsReadOnly(description_, entry.name)) {
    style |= ES_READONLY;
    if (entry.cls == ControlClass::TMemo)
      style = (style & ~ES_WANTRETURN) | WS_VSCROLL | WS_HSCROLL | ES_AUTOHSCROLL;
  }
  return style;
}

HWND BuiltWindow::CreateControl(const ControlEntry& entry, HDC dc) {
  const ClassStyle& kind = StyleOf(entry.cls);
  const std::string text(entry.cls == ControlClass::TMemo ? window::MemoText(entry, "\r\n")
                                                          : std::string(entry.caption));
  const int id = ControlId(description_, entry.name);
  const SIZE size = ControlSize(entry, dc);
  const bool readOnly = window::IsReadOnly(description_, entry.name);
  const bool readOnlyMemo = entry.cls == ControlClass::TMemo && readOnly;
  HWND control = CreateWindowExW(
      kind.exStyle, readOnlyMemo ? ReadOnlyMemoClass() : kind.windowClass, Wide(text).c_str(),
      StyleFor(entry), Scaled(entry.left), Scaled(entry.top), size.cx, size.cy, client_,
      reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance_, nullptr);
  if (control == nullptr) throw Failed("CreateWindowEx(" + std::string(entry.name) + ")");
  SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(fonts_.For(entry)), FALSE);
  if (entry.cls == ControlClass::TMemo) HookMemo(control, readOnly);
  if (entry.cls == ControlClass::TComboBox)
    FillList(control, entry, text, Scaled(description_.form->listRowHeight));
  *Made(id) = {entry.cls, entry.onEvent, window::Colour::clWindow, readOnly};
  return control;
}

BuiltWindow::MadeControl* BuiltWindow::Made(int id) {
  const int index = id - kFirstControlId;
  if (index < 0 || index >= static_cast<int>(made_.size())) return nullptr;
  return &made_[static_cast<std::size_t>(index)];
}

// Only the client's own children: a combo box's field is not one.
BuiltWindow::MadeControl* BuiltWindow::Made(HWND control) {
  if (control == nullptr || GetParent(control) != client_) return nullptr;
  return Made(GetDlgCtrlID(control));
}

// Screen readers take a control's name from this annotation; without it an
// edit box has none.
void BuiltWindow::NameForScreenReaders() {
  for (const window::AccessibleName& named : description_.accessibleNames)
    notes_.Name(Control(named.control), named.name);
  for (const window::PaintBoxEntry& picture : description_.pictures)
    notes_.Name(Control(picture.name), picture.accessibleName);
}

void BuiltWindow::FocusFirst() {
  HWND first = Control(window::FirstFocus(description_).name);
  SetFocus(first);
  SendMessageW(first, EM_SETSEL, 0, -1);
}

bool BuiltWindow::PreTranslateAny(MSG& message) {
  return std::ranges::any_of(Built(),
                             [&](BuiltWindow* built) { return built->PreTranslate(message); });
}

// Enter and Esc on a button press the window's default and cancel buttons,
// not the button; elsewhere the dialog keys bring IDOK and IDCANCEL.
bool BuiltWindow::PreTranslate(MSG& message) {
  if (message.hwnd != frame_ && !IsChild(frame_, message.hwnd)) return false;
  const bool key = message.message == WM_KEYDOWN || message.message == WM_CHAR;
  if (key && (message.wParam == VK_RETURN || message.wParam == VK_ESCAPE)) {
    const MadeControl* made = Made(message.hwnd);
    if (made != nullptr && made->cls == ControlClass::TButton) {
      if (message.message == WM_KEYDOWN)
        PressKeyButton(message.wParam == VK_RETURN ? IDOK : IDCANCEL);
      return true;
    }
  }
  return IsDialogMessageW(frame_, &message) != 0;
}

// IDOK presses the default button, IDCANCEL the cancel button: nothing where
// the window has none.
void BuiltWindow::PressKeyButton(int command) {
  const std::string_view name = command == IDOK ? keys_.ok : keys_.cancel;
  if (name.empty()) return;
  if (HWND button = Control(name)) SendMessageW(button, BM_CLICK, 0, 0);
}

std::string BuiltWindow::Text(std::string_view control) const {
  HWND window = Control(control);
  if (window == nullptr) return {};
  const ControlEntry* entry = window::FindControl(description_, control);
  const std::string text = WindowText(window);
  // Lines end in CR LF; a lone CR, a rich edit's own paragraph mark, ends
  // one too.
  return entry != nullptr && entry->cls == ControlClass::TMemo
             ? Replaced(Replaced(text, "\r\n", "\n"), "\r", "\n")
             : text;
}

void BuiltWindow::SetText(std::string_view control, std::string_view text) {
  HWND window = Control(control);
  if (window == nullptr) return;
  const ControlEntry* entry = window::FindControl(description_, control);
  const std::string shown = entry != nullptr && entry->cls == ControlClass::TMemo
                                ? Replaced(text, "\n", "\r\n")
                                : std::string(text);
  // A box the user cannot type in is written only where its text changes: a
  // redraw then repaints only what changed.
  const MadeControl* made = Made(ControlId(description_, control));
  if (made != nullptr && (made->cls == ControlClass::TLabel || made->readOnly) &&
      Text(control) == text) {
    return;
  }
  settingText_ = true;
  SetWindowTextW(window, Wide(shown).c_str());
  settingText_ = false;
}

void BuiltWindow::SetColour(std::string_view control, window::Colour colour) {
  HWND window = Control(control);
  MadeControl* made = Made(ControlId(description_, control));
  if (window == nullptr || made == nullptr || made->colour == colour) return;
  made->colour = colour;
  InvalidateRect(window, nullptr, TRUE);
}

int BuiltWindow::SelectedIndex(std::string_view control) const {
  HWND window = Control(control);
  return window == nullptr ? -1 : static_cast<int>(SendMessageW(window, CB_GETCURSEL, 0, 0));
}

// The window a frame or client belongs to, taken from its creation
// parameters the first time the window is seen.
BuiltWindow* BuiltWindow::Of(HWND window, UINT message, LPARAM l) {
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(l);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  return reinterpret_cast<BuiltWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

LRESULT CALLBACK BuiltWindow::FrameProc(HWND window, UINT message, WPARAM w, LPARAM l) {
  BuiltWindow* self = Of(window, message, l);
  if (self == nullptr || self->frame_ != window) return DefWindowProcW(window, message, w, l);
  if (self->hook_) {
    if (const auto answer = self->hook_(Part::Frame, message, w, l)) return *answer;
  }
  return self->OnFrameMessage(message, w, l);
}

LRESULT CALLBACK BuiltWindow::ClientProc(HWND window, UINT message, WPARAM w, LPARAM l) {
  BuiltWindow* self = Of(window, message, l);
  if (self == nullptr || self->client_ != window) return DefWindowProcW(window, message, w, l);
  if (self->hook_) {
    if (const auto answer = self->hook_(Part::Client, message, w, l)) return *answer;
  }
  return self->OnClientMessage(message, w, l);
}

LRESULT BuiltWindow::OnFrameMessage(UINT message, WPARAM w, LPARAM l) {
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
    case WM_COMMAND:  // from the dialog keys
      if (LOWORD(w) == IDOK || LOWORD(w) == IDCANCEL) PressKeyButton(LOWORD(w));
      return 0;
    case WM_CLOSE:  // a window that does not end the program only hides
      if (description_.endsProgram) break;
      ShowWindow(frame_, SW_HIDE);
      return 0;
    case WM_DESTROY:
      if (description_.endsProgram) PostQuitMessage(0);
      return 0;
    default:
      break;
  }
  return DefWindowProcW(frame_, message, w, l);
}

LRESULT BuiltWindow::OnClientMessage(UINT message, WPARAM w, LPARAM l) {
  switch (message) {
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:  // a read-only box asks as a label does
      if (const LRESULT brush = OnColour(reinterpret_cast<HDC>(w), reinterpret_cast<HWND>(l)))
        return brush;
      break;
    case WM_COMMAND:
      OnCommand(LOWORD(w), HIWORD(w), reinterpret_cast<HWND>(l));
      return 0;
    default:
      break;
  }
  return DefWindowProcW(client_, message, w, l);
}

// A box's brush where it shows a colour of its own, or where it is read-only
// (which the system would paint as a label); 0 where it shows the system's.
LRESULT BuiltWindow::OnColour(HDC dc, HWND control) {
  const MadeControl* made = Made(control);
  if (made == nullptr || made->cls == ControlClass::TLabel) return 0;
  if (made->colour == window::Colour::clWindow) {
    if (!made->readOnly) return 0;
    SetBkColor(dc, GetSysColor(COLOR_WINDOW));
    return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
  }
  SetBkColor(dc, ToColorRef(window::BoxColour(made->colour, SystemWindowColour())));
  return reinterpret_cast<LRESULT>(made->colour == window::Colour::clAqua ? aqua_.get()
                                                                          : yellow_.get());
}

void BuiltWindow::OnCommand(int id, int code, HWND control) {
  const MadeControl* made = Made(id);
  if (made == nullptr || made->handler.empty()) return;
  switch (made->cls) {
    case ControlClass::TButton:
      if (code == BN_CLICKED) events_.Dispatch(made->handler);
      return;
    case ControlClass::TEdit:
      if (code == EN_CHANGE && !settingText_) events_.Dispatch(made->handler);
      return;
    case ControlClass::TComboBox:
      break;
    default:
      return;
  }
  if (code == CBN_SELCHANGE) {
    // A pick puts the item's text into the field before the change.
    const auto index = SendMessageW(control, CB_GETCURSEL, 0, 0);
    const auto length = index >= 0 ? SendMessageW(control, CB_GETLBTEXTLEN, index, 0) : CB_ERR;
    if (length >= 0) {
      std::vector<wchar_t> item(static_cast<std::size_t>(length) + 1);
      SendMessageW(control, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(item.data()));
      SetWindowTextW(control, item.data());
    }
  }
  if ((code == CBN_SELCHANGE || code == CBN_EDITCHANGE) && !settingText_)
    events_.Dispatch(made->handler);
}

}  // namespace lctune::toolkit::win32
