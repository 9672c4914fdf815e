#include "toolkit/win32/win32_memo.h"

#include <richedit.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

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
  bool wrapSet = false, wrapped = false;
};
constexpr const wchar_t* kHookProperty = L"LctuneMemoHook";

// The memo's own character format, its size in the half points RTF states:
// a table is written and measured in it.
CHARFORMAT2W TableFormat(HWND memo) {
  CHARFORMAT2W format{};
  format.cbSize = sizeof format;
  SendMessageW(memo, EM_GETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&format));
  format.yHeight = (format.yHeight + 5) / 10 * 10;
  return format;
}

bool IsBold(const CHARFORMAT2W& format) {
  return (format.dwMask & CFM_WEIGHT) != 0 ? format.wWeight >= FW_BOLD
                                           : (format.dwEffects & CFE_BOLD) != 0;
}

// The font the rich edit draws a format in, which at a scaled resolution is
// not the font it was given.
UniqueFont DrawnFont(const CHARFORMAT2W& format, int dpi) {
  LOGFONTW font{};
  font.lfHeight = -MulDiv(format.yHeight, dpi, kTwipsPerInch);
  font.lfWeight = IsBold(format) ? FW_BOLD : FW_NORMAL;
  font.lfItalic = (format.dwEffects & CFE_ITALIC) != 0;
  font.lfCharSet = format.bCharSet;
  font.lfPitchAndFamily = format.bPitchAndFamily;
  lstrcpynW(font.lfFaceName, format.szFaceName, LF_FACESIZE);
  return UniqueFont(CreateFontIndirectW(&font));
}

// A table's stops, every TableTabStop apart, in twips.
std::vector<int> TabStops(HWND memo, std::string_view text, const CHARFORMAT2W& format) {
  HDC dc = GetDC(memo);
  const int dpi = GetDeviceCaps(dc, LOGPIXELSX);
  const UniqueFont font = DrawnFont(format, dpi);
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
  std::vector<int> stops;
  for (int i = 1; stop > 0 && i <= MAX_TAB_STOPS; ++i)
    stops.push_back(MulDiv(i * stop, kTwipsPerInch, dpi));
  return stops;
}

// RTF's escapes for a UTF-16 text; a line's end, whichever, one paragraph.
void AppendRtfText(std::string& rtf, std::wstring_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const wchar_t c = text[i];
    if (c == L'\r' || c == L'\n') {
      if (c == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n') ++i;
      rtf += "\\par ";
    } else if (c == L'\t') {
      rtf += "\\tab ";
    } else if (c == L'\\' || c == L'{' || c == L'}') {
      rtf += '\\';
      rtf += static_cast<char>(c);
    } else if (c >= 0x20 && c < 0x7f) {
      rtf += static_cast<char>(c);
    } else {  // a signed 16-bit unit, with ? for a reader that lacks it
      rtf += "\\u" + std::to_string(static_cast<short>(c)) + "?";
    }
  }
}

// A table and its stops in one RTF text, laid out once. Stops set after a
// plain text lay it all out again (Wine drops them with every text), and a
// redraw held over both costs that again when released: 10 ms a change.
LRESULT SetTable(HWND memo, WNDPROC next, std::wstring_view wide, std::string_view text) {
  const CHARFORMAT2W format = TableFormat(memo);
  std::string rtf =
      "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fcharset" + std::to_string(format.bCharSet) + " ";
  AppendRtfText(rtf, format.szFaceName);
  rtf += ";}}\\pard";
  for (const int stop : TabStops(memo, text, format)) rtf += "\\tx" + std::to_string(stop);
  rtf += "\\f0\\fs" + std::to_string(format.yHeight / 10);
  if (IsBold(format)) rtf += "\\b";
  if ((format.dwEffects & CFE_ITALIC) != 0) rtf += "\\i";
  rtf += ' ';
  AppendRtfText(rtf, wide);
  // The reader takes a last \par for the text's own end: an empty last line
  // needs one more.
  if (!wide.empty() && (wide.back() == L'\n' || wide.back() == L'\r')) rtf += "\\par ";
  rtf += '}';
  SETTEXTEX how = {ST_DEFAULT, CP_ACP};
  return CallWindowProcW(next, memo, EM_SETTEXTEX, reinterpret_cast<WPARAM>(&how),
                         reinterpret_cast<LPARAM>(rtf.c_str())) != 0;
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
        const auto* given = reinterpret_cast<const wchar_t*>(l);
        const std::wstring_view wide = given == nullptr ? L"" : given;
        const std::string text = Utf8(wide);
        // Wrapping set first: the text is then laid out once as it goes in.
        const MemoLayout layout = window::MemoLayoutOf(text);
        Wrap(memo, layout == MemoLayout::Prose, *hook);
        if (layout == MemoLayout::Table) return SetTable(memo, next, wide, text);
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
  const bool table = window::MemoLayoutOf(text) == MemoLayout::Table;
  MemoHook& made = *static_cast<MemoHook*>(GetPropW(memo, kHookProperty));
  Wrap(memo, !table, made);
  if (table) SetTable(memo, made.next, Wide(text), text);
}

}  // namespace lctune::toolkit::win32
