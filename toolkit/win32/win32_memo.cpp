#include "toolkit/win32/win32_memo.h"

#include <richedit.h>

#include <memory>
#include <string>
#include <string_view>

#include "toolkit/win32/win32_text.h"
#include "window/memo_layout.h"

namespace lctune::toolkit::win32 {
namespace {

using window::MemoLayout;

constexpr int kTwipsPerInch = 1440;

// A memo's procedure before HookMemo, and whether it is laid out, kept in a
// property of the memo. Subclassed by hand: comctl32's SetWindowSubclass
// would load that library at start for the main window's memo, most of what
// the program took beyond a bare window at its first frame under Wine.
struct MemoHook {
  WNDPROC next;
  bool layOut;
  int stop = -1;  // the tab stops' distance last set, device pixels
  bool wrapSet = false, wrapped = false;
};
constexpr const wchar_t* kHookProperty = L"LctuneMemoHook";

// The font the rich edit draws its text in: its own character format, made
// from the font it was given less that font's width.
UniqueFont DrawnFont(HWND memo, int dpi) {
  CHARFORMAT2W format{};
  format.cbSize = sizeof format;
  SendMessageW(memo, EM_GETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&format));
  LOGFONTW font{};
  font.lfHeight = -MulDiv(format.yHeight, dpi, kTwipsPerInch);
  font.lfWeight = (format.dwMask & CFM_WEIGHT) != 0    ? format.wWeight
                  : (format.dwEffects & CFE_BOLD) != 0 ? FW_BOLD
                                                       : FW_NORMAL;
  font.lfItalic = (format.dwEffects & CFE_ITALIC) != 0;
  font.lfCharSet = format.bCharSet;
  font.lfPitchAndFamily = format.bPitchAndFamily;
  lstrcpynW(font.lfFaceName, format.szFaceName, LF_FACESIZE);
  return UniqueFont(CreateFontIndirectW(&font));
}

// A table's stops, every TableTabStop apart over the whole text, in the
// memo's device pixels. Prose has no tab to stop. Set only where the
// distance changes: a paragraph format over the whole text lays it all out
// again, most of a redraw's time under Wine; a table that replaces a table
// keeps the format.
void SetTabStops(HWND memo, std::string_view text, MemoHook& hook) {
  HDC dc = GetDC(memo);
  const int dpi = GetDeviceCaps(dc, LOGPIXELSX);
  const UniqueFont font = DrawnFont(memo, dpi);
  const HGDIOBJ old = SelectObject(dc, font.get());
  const auto width = [dc](std::string_view cell) {
    const std::wstring wide = Wide(cell);
    SIZE extent{};
    GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &extent);
    return extent.cx;
  };
  const int stop = window::TableTabStop(text, width, Scaled(window::kTableColumnGap, dpi));
  SelectObject(dc, old);
  ReleaseDC(memo, dc);
  hook.stop = stop;

  PARAFORMAT2 format{};
  format.cbSize = sizeof format;
  format.dwMask = PFM_TABSTOPS;
  format.cTabCount = stop > 0 ? MAX_TAB_STOPS : 0;
  for (int i = 0; i < format.cTabCount; ++i)
    format.rgxTabs[i] = MulDiv((i + 1) * stop, kTwipsPerInch, dpi);
  // A paragraph format reaches the selected paragraphs: all of them, then
  // the caret back at the start, where a new text leaves it.
  SendMessageW(memo, EM_SETSEL, 0, -1);
  SendMessageW(memo, EM_SETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&format));
  SendMessageW(memo, EM_SETSEL, 0, 0);
}

// Wrapped at the box's width, or each line as long as it is.
void Wrap(HWND memo, bool wrapped, MemoHook& hook) {
  if (hook.wrapSet && hook.wrapped == wrapped) return;
  hook.wrapSet = true;
  hook.wrapped = wrapped;
  SendMessageW(memo, EM_SETTARGETDEVICE, 0, wrapped ? 0 : 1);
}

// Enter stays the memo's, Tab goes to the dialog keys.
LRESULT WithoutTab(LRESULT codes, LPARAM l) {
  codes &= ~DLGC_WANTTAB;
  const auto* key = reinterpret_cast<const MSG*>(l);
  if (key != nullptr && (key->message == WM_KEYDOWN || key->message == WM_CHAR) &&
      key->wParam == VK_TAB) {
    codes &= ~DLGC_WANTALLKEYS;
  }
  return codes;
}

LRESULT CALLBACK MemoProc(HWND memo, UINT message, WPARAM w, LPARAM l) {
  auto* hook = static_cast<MemoHook*>(GetPropW(memo, kHookProperty));
  if (hook == nullptr) return DefWindowProcW(memo, message, w, l);
  const WNDPROC next = hook->next;
  switch (message) {
    case WM_GETDLGCODE:
      return WithoutTab(CallWindowProcW(next, memo, message, w, l), l);
    case WM_SETTEXT:
      if (hook->layOut) {
        const auto* wide = reinterpret_cast<const wchar_t*>(l);
        const std::string text = Utf8(wide == nullptr ? L"" : wide);
        const MemoLayout layout = window::MemoLayoutOf(text);
        // Wrapping set first: the text is then laid out once as it goes in;
        // painted once, with its stops.
        CallWindowProcW(next, memo, WM_SETREDRAW, FALSE, 0);
        Wrap(memo, layout == MemoLayout::Prose, *hook);
        const LRESULT result = CallWindowProcW(next, memo, message, w, l);
        if (layout == MemoLayout::Table) SetTabStops(memo, text, *hook);
        CallWindowProcW(next, memo, WM_SETREDRAW, TRUE, 0);
        InvalidateRect(memo, nullptr, FALSE);
        return result;
      }
      break;
    case WM_NCDESTROY:
      SetWindowLongPtrW(memo, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(next));
      RemovePropW(memo, kHookProperty);
      delete hook;
      break;
    default:
      break;
  }
  return CallWindowProcW(next, memo, message, w, l);
}

}  // namespace

const wchar_t* ReadOnlyMemoClass() {
  static const HMODULE library = LoadLibraryW(L"msftedit.dll");
  if (library == nullptr) throw Failed("LoadLibrary(msftedit.dll)");
  return MSFTEDIT_CLASS;
}

void HookMemo(HWND memo, bool readOnly) {
  auto hook = std::make_unique<MemoHook>(MemoHook{nullptr, readOnly});
  if (!SetPropW(memo, kHookProperty, hook.get())) throw Failed("SetProp(memo)");
  SetLastError(0);
  hook->next = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(memo, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&MemoProc)));
  if (hook->next == nullptr) {
    RemovePropW(memo, kHookProperty);
    throw Failed("SetWindowLongPtr(memo)");
  }
  hook.release();  // the memo's now, deleted as it goes
  if (!readOnly) return;
  const std::string text = WindowText(memo);
  const MemoLayout layout = window::MemoLayoutOf(text);
  MemoHook& made = *static_cast<MemoHook*>(GetPropW(memo, kHookProperty));
  Wrap(memo, layout == MemoLayout::Prose, made);
  if (layout == MemoLayout::Table) SetTabStops(memo, text, made);
}

}  // namespace lctune::toolkit::win32
