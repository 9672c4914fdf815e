#include "toolkit/win32/win32_classes.h"

#include <commctrl.h>

#include <algorithm>
#include <array>
#include <string_view>

namespace lctune::toolkit::win32 {
namespace {

using window::ControlClass;

// The program's icon resource, and the system's stand-ins.
constexpr const char* kIconResource = "MAINICON";
const LPCSTR kStockIcon = IDI_APPLICATION;
const LPCSTR kArrowCursor = IDC_ARROW;

constexpr UINT_PTR kMemoSubclass = 1;

// A label is one line, never wrapped where scaled: where a scaled font
// measures a caption a little short of what it draws, its last word stays.
constexpr std::array kClassStyles = {
    ClassStyle{ControlClass::TLabel, "STATIC", SS_LEFT | SS_NOPREFIX, 0, SS_LEFTNOWORDWRAP},
    ClassStyle{ControlClass::TEdit, "EDIT", WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, 0},
    ClassStyle{ControlClass::TButton, "BUTTON", WS_TABSTOP | BS_PUSHBUTTON, 0, 0},
    ClassStyle{ControlClass::TMemo, "EDIT",
               WS_TABSTOP | ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL, WS_EX_CLIENTEDGE, 0},
    ClassStyle{ControlClass::TComboBox, "COMBOBOX",
               WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL, 0, 0},
};

LRESULT CALLBACK MemoProc(HWND window, UINT message, WPARAM w, LPARAM l, UINT_PTR, DWORD_PTR) {
  if (message == WM_NCDESTROY) RemoveWindowSubclass(window, &MemoProc, kMemoSubclass);
  LRESULT result = DefSubclassProc(window, message, w, l);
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

}  // namespace

void RegisterClasses(HINSTANCE instance, const char* formClass, WNDPROC formProc,
                     WNDPROC clientProc) {
  // A second window of a class finds it registered.
  WNDCLASSEXA known{};
  known.cbSize = sizeof known;
  WNDCLASSEXA form{};
  form.cbSize = sizeof form;
  form.lpfnWndProc = formProc;
  form.hInstance = instance;
  form.hIcon = LoadIconA(instance, kIconResource);
  if (form.hIcon == nullptr) form.hIcon = LoadIconA(nullptr, kStockIcon);
  form.hCursor = LoadCursorA(nullptr, kArrowCursor);
  form.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  form.lpszClassName = formClass;
  if (!GetClassInfoExA(instance, formClass, &known) && RegisterClassExA(&form) == 0)
    throw Failed("RegisterClassEx(" + std::string(formClass) + ")");

  WNDCLASSEXA client = form;
  client.lpfnWndProc = clientProc;
  client.hIcon = nullptr;
  client.lpszClassName = kClientClass;
  if (!GetClassInfoExA(instance, kClientClass, &known) && RegisterClassExA(&client) == 0)
    throw Failed("RegisterClassEx(client)");
}

const ClassStyle& StyleOf(ControlClass cls) {
  return *std::ranges::find(kClassStyles, cls, &ClassStyle::cls);
}

const char* ReadOnlyMemoClass() {
  static const HMODULE library = LoadLibraryA("msftedit.dll");
  if (library == nullptr) throw Failed("LoadLibrary(msftedit.dll)");
  return "RICHEDIT50W";
}

void SubclassMemo(HWND memo) {
  if (!SetWindowSubclass(memo, &MemoProc, kMemoSubclass, 0)) throw Failed("SetWindowSubclass");
}

void FillList(HWND combo, const window::ControlEntry& entry, const std::string& text,
              int rowHeight) {
  for (const std::string_view item : entry.lines) {
    SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(std::string(item).c_str()));
  }
  SendMessageA(combo, CB_SETITEMHEIGHT, 0, rowHeight);
  SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
  SetWindowTextA(combo, text.c_str());
}

}  // namespace lctune::toolkit::win32
