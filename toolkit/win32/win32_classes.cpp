#include "toolkit/win32/win32_classes.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "toolkit/win32/win32_text.h"

namespace lctune::toolkit::win32 {
namespace {

using window::ControlClass;

// The program's icon resource, and the system's stand-ins (integer
// resources, the same for the A and the W functions).
constexpr const wchar_t* kIconResource = L"MAINICON";
const auto kStockIcon = reinterpret_cast<LPCWSTR>(IDI_APPLICATION);
const auto kArrowCursor = reinterpret_cast<LPCWSTR>(IDC_ARROW);

// A label is one line, never wrapped where scaled: where a scaled font
// measures a caption a little short of what it draws, its last word stays.
constexpr std::array kClassStyles = {
    ClassStyle{ControlClass::TLabel, L"STATIC", SS_LEFT | SS_NOPREFIX, 0, SS_LEFTNOWORDWRAP},
    ClassStyle{ControlClass::TEdit, L"EDIT", WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, 0},
    ClassStyle{ControlClass::TButton, L"BUTTON", WS_TABSTOP | BS_PUSHBUTTON, 0, 0},
    ClassStyle{ControlClass::TMemo, L"EDIT",
               WS_TABSTOP | ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL, WS_EX_CLIENTEDGE, 0},
    ClassStyle{ControlClass::TComboBox, L"COMBOBOX",
               WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL, 0, 0},
};

}  // namespace

void RegisterClasses(HINSTANCE instance, const wchar_t* formClass, WNDPROC formProc,
                     WNDPROC clientProc) {
  // A second window of a class finds it registered.
  WNDCLASSEXW known{};
  known.cbSize = sizeof known;
  WNDCLASSEXW form{};
  form.cbSize = sizeof form;
  form.lpfnWndProc = formProc;
  form.hInstance = instance;
  form.hIcon = LoadIconW(instance, kIconResource);
  if (form.hIcon == nullptr) form.hIcon = LoadIconW(nullptr, kStockIcon);
  form.hCursor = LoadCursorW(nullptr, kArrowCursor);
  form.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  form.lpszClassName = formClass;
  if (!GetClassInfoExW(instance, formClass, &known) && RegisterClassExW(&form) == 0)
    throw Failed("RegisterClassEx(" + Utf8(formClass) + ")");

  WNDCLASSEXW client = form;
  client.lpfnWndProc = clientProc;
  client.hIcon = nullptr;
  client.lpszClassName = kClientClass;
  if (!GetClassInfoExW(instance, kClientClass, &known) && RegisterClassExW(&client) == 0)
    throw Failed("RegisterClassEx(client)");
}

const ClassStyle& StyleOf(ControlClass cls) {
  return *std::ranges::find(kClassStyles, cls, &ClassStyle::cls);
}

void FillList(HWND combo, const window::ControlEntry& entry, const std::string& text,
              int rowHeight) {
  for (const std::string_view item : entry.lines)
    SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(item).c_str()));
  SendMessageW(combo, CB_SETITEMHEIGHT, 0, rowHeight);
  SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
  SetWindowTextW(combo, Wide(text).c_str());
}

}  // namespace lctune::toolkit::win32
