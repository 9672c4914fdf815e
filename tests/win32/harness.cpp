// Drives the real lctune.exe from outside, as a user's clicks and keys reach
// it: window messages to its controls, WM_GETTEXT and painted pixels back,
// and the modal boxes read and answered. Runs inside Wine (or on Windows).
// Usage: harness.exe path\to\lctune.exe, or harness.exe --layout dpi path\to\lctune.exe
// on a desktop scaled to dpi, or harness.exe --terminate path\to\terminate_probe.exe;
// the tuning designer with --designer path\to\lctune.exe, and its picture and
// the scenarios of another decimal separator on a desktop scaled to dpi with
// --designer-scaled dpi path\to\lctune.exe.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <tuple>
#include <vector>

#include "scenarios/designer_scenarios.h"
#include "scenarios/scenarios.h"
#include "toolkit/win32/win32_classes.h"
#include "toolkit/win32/win32_form.h"
#include "toolkit/win32/win32_owned_window.h"
#include "toolkit/win32/win32_plot.h"
#include "toolkit/win32/win32_text.h"
#include "window/designer_description.h"
#include "window/form_description.h"
#include "window/measure_description.h"
#include "window/memo_layout.h"
#include "window/tuning_plot.h"
#include "window/window_description.h"
#include "window/window_registry.h"

namespace {

using lctune::toolkit::win32::ControlId;
using lctune::toolkit::win32::Utf8;
using lctune::toolkit::win32::Wide;
using Clock = std::chrono::steady_clock;

int passed = 0;
int failed = 0;
std::string scenario;
// Set once a start has shown no window: the later starts would only wait as
// long again for the same fault, so they fail at once.
bool windowless = false;

bool Check(bool ok, const std::string& what, const std::string& detail = {}) {
  if (ok) {
    ++passed;
  } else {
    ++failed;
    std::printf("FAIL [%s] %s %s\n", scenario.c_str(), what.c_str(), detail.c_str());
  }
  return ok;
}

void CheckEq(const std::string& got, const std::string& want, const std::string& what) {
  Check(got == want, what, "got '" + got + "', want '" + want + "'");
}

// A window's text as it holds it, UTF-16.
std::wstring WideTextOf(HWND window) {
  DWORD_PTR length = 0;
  SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 5000, &length);
  std::wstring text(length + 1, L'\0');
  DWORD_PTR got = 0;
  SendMessageTimeoutW(window, WM_GETTEXT, length + 1, reinterpret_cast<LPARAM>(text.data()),
                      SMTO_ABORTIFHUNG, 5000, &got);
  text.resize(std::min<std::size_t>(got, length));
  return text;
}

// The same in UTF-8, as the tables write their texts.
std::string TextOf(HWND window) {
  return Utf8(WideTextOf(window));
}

std::string ClassOf(HWND window) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, static_cast<int>(std::size(name)));
  return Utf8(name);
}

std::string TitleOf(HWND window) {
  wchar_t title[256] = {};
  GetWindowTextW(window, title, static_cast<int>(std::size(title)));
  return Utf8(title);
}

// Typing as a keyboard does, over the box's selected text: each UTF-16 unit
// a WM_CHAR (a µ is 0x00B5), an empty text a Backspace.
void TypeKeys(HWND field, std::string_view text) {
  SendMessageW(field, EM_SETSEL, 0, -1);
  const std::wstring keys = Wide(text);
  if (keys.empty()) SendMessageW(field, WM_CHAR, VK_BACK, 1);
  for (const wchar_t key : keys) SendMessageW(field, WM_CHAR, key, 1);
}

// What a modal box showed, and the boxes' painted colours meanwhile.
struct SeenBox {
  std::string text, title;
  bool stopIcon = false, anyIcon = false;
  std::string colours;
};

class Calculator {
 public:
  // window: whether the program is to show its window (or only a box).
  // option: the command line's, after the program's name.
  explicit Calculator(const std::string& exe, bool window = true, const std::string& option = {}) {
    if (windowless) {
      Check(false, "not started", "(an earlier start showed no window)");
      return;
    }
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    std::string command = "\"" + exe + "\"" + (option.empty() ? "" : " " + option);
    if (!CreateProcessA(exe.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process_)) {
      Check(false, "start " + exe);
      return;
    }
    // The window exists before it is shown; a box may come first.
    const auto started = Clock::now();
    const auto deadline = started + std::chrono::seconds(15);
    while (Clock::now() < deadline) {
      if (SeenBox box; AnswerBox(box)) startBoxes.push_back(box);
      if (!window && !startBoxes.empty()) return;
      form = FindOwn("TForm1", true);
      if (form != nullptr) break;
      // A process that has ended shows nothing more.
      if (WaitForSingleObject(process_.hProcess, 0) == WAIT_OBJECT_0) break;
      Sleep(10);
    }
    if (form == nullptr && window) {
      windowless = true;
      const auto waited =
          std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - started).count();
      Check(false, "main window shown",
            "after " + std::to_string(waited) + " ms: " + State() + "; " + DesktopState());
    }
    if (form != nullptr)
      client = FindWindowExW(form, nullptr, lctune::toolkit::win32::kClientClass, nullptr);
  }

  // Whether the process runs or how it ended, and its top-level windows.
  std::string State() const {
    std::string state = "the process is running";
    DWORD code = 0;
    if (WaitForSingleObject(process_.hProcess, 0) == WAIT_OBJECT_0 &&
        GetExitCodeProcess(process_.hProcess, &code)) {
      char hex[16] = {};
      std::snprintf(hex, sizeof hex, "0x%08lX", static_cast<unsigned long>(code));
      state = "the process exited with code " + std::to_string(code) + " (" + hex + ")";
    }
    struct Own {
      DWORD pid;
      std::string list;
    } own{process_.dwProcessId, {}};
    EnumWindows(
        [](HWND window, LPARAM l) -> BOOL {
          auto* o = reinterpret_cast<Own*>(l);
          DWORD pid = 0;
          GetWindowThreadProcessId(window, &pid);
          if (pid != o->pid) return TRUE;
          o->list += std::string(o->list.empty() ? "" : ", ") + "class '" + ClassOf(window) +
                     "' title '" + TitleOf(window) + "' " +
                     (IsWindowVisible(window) ? "shown" : "hidden");
          return TRUE;
        },
        reinterpret_cast<LPARAM>(&own));
    return state + ", top-level windows: " + (own.list.empty() ? "none" : own.list);
  }

  // Whether this desktop takes a window at all: where Wine's desktop process
  // failed, no process in the prefix can make one.
  static std::string DesktopState() {
    SetLastError(0);
    HWND probe = CreateWindowExA(0, "STATIC", "probe", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                                 GetModuleHandleA(nullptr), nullptr);
    if (probe == nullptr) {
      return "the harness cannot make a window either (error " + std::to_string(GetLastError()) +
             ")";
    }
    DestroyWindow(probe);
    return "the harness can make a window";
  }

  ~Calculator() {
    if (process_.hProcess == nullptr) return;
    if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) {
      TerminateProcess(process_.hProcess, 9);
      WaitForSingleObject(process_.hProcess, 5000);
    }
    CloseHandle(process_.hThread);
    CloseHandle(process_.hProcess);
  }

  HWND Control(const char* name) const { return GetDlgItem(client, ControlId(name)); }
  HWND Edit(int n) const { return Control(("Edit" + std::to_string(n)).c_str()); }

  void SetText(int box, const std::string& text) {
    SendMessageW(Edit(box), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(Wide(text).c_str()));
  }

  // Typing into a box key by key, over its selected text.
  void Type(const char* box, const std::string& text) {
    HWND field = Control(box);
    Act([=] { TypeKeys(field, text); });
  }

  std::string Texts() {
    std::string all;
    for (int n = 1; n <= 6; ++n) all += (n > 1 ? "|" : "") + TextOf(Edit(n));
    return all;
  }

  // W window, A aqua, Y yellow, per box, as painted on the screen.
  std::string Colours() {
    std::string pattern;
    for (int n = 1; n <= 6; ++n) pattern += Letter(Painted(Edit(n)));
    return pattern;
  }

  // Waits for the painting to settle on the expected pattern.
  std::string ColoursSettled(const std::string& want) {
    std::string got;
    const auto deadline = Clock::now() + std::chrono::seconds(3);
    do {
      got = Colours();
      if (got == want) break;
      Sleep(10);
    } while (Clock::now() < deadline);
    return got;
  }

  // Runs an action that may open modal boxes; every box is read and answered.
  void Act(const std::function<void()>& action) {
    std::atomic<bool> done = false;
    std::thread worker([&] {
      action();
      done = true;
    });
    const auto deadline = Clock::now() + std::chrono::seconds(15);
    while (!done && Clock::now() < deadline) {
      if (SeenBox box; AnswerBox(box)) seen.push_back(box);
      Sleep(5);
    }
    if (!done) {
      Check(false, "action finished");
      TerminateProcess(process_.hProcess, 9);
    }
    worker.join();
  }

  void Click(const char* button) {
    HWND target = Control(button);
    Act([target] { SendMessageW(target, BM_CLICK, 0, 0); });
  }

  // A pick from the list, as the combo box reports it.
  void Pick(int index) {
    HWND combo = Control("ComboBox1");
    HWND parent = client;
    Act([=] {
      SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
      SendMessageW(parent, WM_COMMAND, MAKEWPARAM(ControlId("ComboBox1"), CBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(combo));
    });
  }

  // Typing into the unit field, key by key.
  void TypeUnit(const std::string& text) {
    HWND field = GetWindow(Control("ComboBox1"), GW_CHILD);
    Act([=] { TypeKeys(field, text); });
  }

  // Waits for the process to end; its exit code, or -1.
  int WaitForExit() {
    if (WaitForSingleObject(process_.hProcess, 10000) != WAIT_OBJECT_0) return -1;
    DWORD code = 0;
    GetExitCodeProcess(process_.hProcess, &code);
    return static_cast<int>(code);
  }

  HWND Focus() const {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    GetGUIThreadInfo(process_.dwThreadId, &info);
    return info.hwndFocus;
  }

  void Key(WPARAM key) {
    HWND target = Focus();
    PostMessageW(target, WM_KEYDOWN, key, 1);
    PostMessageW(target, WM_KEYUP, key, 0xC0000001);
    // Posted keys are handled in order; a sent no-op returns after them.
    Sleep(30);
    DWORD_PTR ignored = 0;
    SendMessageTimeoutW(form, WM_NULL, 0, 0, SMTO_NORMAL, 2000, &ignored);
  }

  HWND form = nullptr;
  HWND client = nullptr;
  std::vector<SeenBox> startBoxes;
  std::vector<SeenBox> seen;

  // A shown top-level window of the class, waited for up to `wait`.
  HWND WaitOwn(const char* cls, std::chrono::milliseconds wait) const {
    const auto deadline = Clock::now() + wait;
    HWND found = nullptr;
    while ((found = FindOwn(cls, true)) == nullptr && Clock::now() < deadline) Sleep(10);
    return found;
  }
  bool Running() const { return WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT; }

  struct Find {
    DWORD pid;
    const char* cls;
    bool visible;
    HWND found;
  };

  HWND FindOwn(const char* cls, bool visible) const {
    Find find{process_.dwProcessId, cls, visible, nullptr};
    EnumWindows(
        [](HWND window, LPARAM l) -> BOOL {
          auto* f = reinterpret_cast<Find*>(l);
          DWORD pid = 0;
          GetWindowThreadProcessId(window, &pid);
          if (pid != f->pid || ClassOf(window) != f->cls) return TRUE;
          if (f->visible && !IsWindowVisible(window)) return TRUE;
          f->found = window;
          return FALSE;
        },
        reinterpret_cast<LPARAM>(&find));
    return find.found;
  }

  bool AnswerBox(SeenBox& box) {
    HWND dialog = FindOwn("#32770", true);
    if (dialog == nullptr) return false;
    box.title = TitleOf(dialog);
    box.text = TextOf(GetDlgItem(dialog, 0xFFFF));
    HWND icon = GetDlgItem(dialog, 0x0440);
    const auto shown = icon != nullptr && IsWindowVisible(icon)
                           ? reinterpret_cast<HICON>(SendMessageW(icon, STM_GETICON, 0, 0))
                           : nullptr;
    box.anyIcon = shown != nullptr;
    // The stop icon is the red one; wait for the box to be painted.
    for (int i = 0; i < 100 && box.anyIcon && !box.stopIcon; ++i) {
      box.stopIcon = RedPixels(icon) > 8;
      if (!box.stopIcon) Sleep(10);
    }
    if (client != nullptr) {
      // The box may be up before the boxes behind it are repainted.
      for (int n = 1; n <= 6; ++n) UpdateWindow(Edit(n));
      Sleep(100);
      box.colours = Colours();
    }
    HWND ok = GetDlgItem(dialog, IDOK);
    if (ok == nullptr) {
      Check(false, "box has an OK button", box.text);
      PostMessageW(dialog, WM_CLOSE, 0, 0);
    } else {
      PostMessageW(ok, BM_CLICK, 0, 0);
    }
    // Wait for it to go before looking for the next one.
    for (int i = 0; i < 500 && IsWindow(dialog) && IsWindowVisible(dialog); ++i) Sleep(5);
    return true;
  }

 public:
  // The commonest colour inside a box, so that text reaching its edge does
  // not hide the background.
  static COLORREF Painted(HWND box) {
    RECT area{};
    GetClientRect(box, &area);
    HDC screen = GetDC(nullptr);
    std::map<COLORREF, int> counts;
    for (int y = 2; y < area.bottom - 2; y += 2) {
      for (int x = 2; x < area.right - 2; x += 2) {
        POINT point = {x, y};
        ClientToScreen(box, &point);
        ++counts[GetPixel(screen, point.x, point.y)];
      }
    }
    ReleaseDC(nullptr, screen);
    COLORREF commonest = CLR_INVALID;
    int most = 0;
    for (const auto& [colour, count] : counts) {
      if (count > most) std::tie(commonest, most) = std::tie(colour, count);
    }
    return commonest;
  }

  // Strongly red pixels on an 8 by 8 grid over a window.
  static int RedPixels(HWND window) {
    RECT area{};
    GetClientRect(window, &area);
    HDC screen = GetDC(nullptr);
    int red = 0;
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 8; ++x) {
        POINT point = {area.right * (2 * x + 1) / 16, area.bottom * (2 * y + 1) / 16};
        ClientToScreen(window, &point);
        const COLORREF c = GetPixel(screen, point.x, point.y);
        red += GetRValue(c) > 150 && GetGValue(c) < 100 && GetBValue(c) < 100;
      }
    }
    ReleaseDC(nullptr, screen);
    return red;
  }

 public:
  static char Letter(COLORREF c) {
    if (c == RGB(0, 255, 255)) return 'A';
    if (c == RGB(255, 255, 0)) return 'Y';
    if (c == GetSysColor(COLOR_WINDOW)) return 'W';
    return '?';
  }

 private:
  PROCESS_INFORMATION process_{};
};

const std::string kDataError =
    "Please put a value in all boxes highlighted in blue to allow this calculation.";

std::string ExpectedCaption(const std::string& exe) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  GetFileAttributesExA(exe.c_str(), GetFileExInfoStandard, &data);
  FILETIME local{};
  SYSTEMTIME time{};
  FileTimeToLocalFileTime(&data.ftLastWriteTime, &local);
  FileTimeToSystemTime(&local, &time);
  wchar_t date[80] = {};
  GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &time, nullptr, date,
                 static_cast<int>(std::size(date)));
  return "Fernwick - Quillmar 2011   Version date: " + Utf8(date);
}

std::string WindowCaption(HWND window) {
  return TitleOf(window);
}

// A copy of the program named MYCALC.V2.EXE and dated as given.
std::string CopyDated(const std::string& exe, WORD year) {
  char folder[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, folder);
  const std::string copy = std::string(folder) + "MYCALC.V2.EXE";
  CopyFileA(exe.c_str(), copy.c_str(), FALSE);
  SYSTEMTIME time{};
  time.wYear = year;
  time.wMonth = 6;
  time.wDay = 1;
  time.wHour = 12;
  FILETIME local{}, utc{};
  SystemTimeToFileTime(&time, &local);
  LocalFileTimeToFileTime(&local, &utc);
  HANDLE file =
      CreateFileA(copy.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  SetFileTime(file, nullptr, nullptr, &utc);
  CloseHandle(file);
  return copy;
}

// One scenario of the table on a freshly started lctune.exe.
void RunScenario(const std::string& exe, const lctune::scenarios::Scenario& table) {
  using lctune::scenarios::Act;
  scenario = std::string(table.name);
  Calculator c(exe);
  if (c.form == nullptr) return;
  int number = 0;
  for (const lctune::scenarios::Step& step : table.steps) {
    const std::string where = "step " + std::to_string(++number);
    const std::string target(step.target);
    const std::string value(step.value);
    switch (step.act) {
      case Act::Look:
        break;
      case Act::Type:
        c.Type(target.c_str(), value);
        break;
      case Act::Click:
        c.Click(target.c_str());
        break;
      case Act::Pick:
        c.Pick(std::stoi(value));
        break;
      case Act::TypeUnit:
        c.TypeUnit(value);
        break;
    }
    if (step.box.title.empty()) {
      Check(c.seen.empty(), where + ": no box", c.seen.empty() ? "" : c.seen[0].text);
    } else if (c.seen.size() != 1) {
      Check(false, where + ": one box", std::to_string(c.seen.size()) + " showed");
    } else {
      const SeenBox& box = c.seen[0];
      const bool appTitle = step.box.title == lctune::scenarios::kApplicationTitle;
      CheckEq(box.title, appTitle ? "lctune" : std::string(step.box.title), where + ": title");
      CheckEq(box.text, std::string(step.box.text), where + ": text");
      Check(box.stopIcon == step.box.stopIcon && box.anyIcon == step.box.stopIcon, where + ": icon",
            box.anyIcon ? "an icon" : "none");
      CheckEq(box.colours, std::string(step.box.colours), where + ": colours while shown");
    }
    c.seen.clear();
    if (!step.texts.empty()) CheckEq(c.Texts(), std::string(step.texts), where + ": texts");
    if (!step.colours.empty()) {
      const std::string want(step.colours);
      CheckEq(c.ColoursSettled(want), want, where + ": colours");
    }
    if (!step.unit.empty()) {
      CheckEq(TextOf(c.Control("ComboBox1")), std::string(step.unit), where + ": unit");
    }
  }
  c.Click("Button3");
  Check(c.WaitForExit() == 0, "exit code 0");
}

int ScreenDpi() {
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return dpi;
}

// A control's place in its parent's client pixels.
RECT PlaceOf(HWND control) {
  RECT place{};
  GetWindowRect(control, &place);
  MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&place), 2);
  return place;
}

// Whether a label shows text-coloured pixels in its two rightmost columns.
bool InkAtRightEdge(HWND label) {
  RECT area{};
  GetClientRect(label, &area);
  HDC screen = GetDC(nullptr);
  bool ink = false;
  for (int x = area.right - 2; x < area.right; ++x) {
    for (int y = 0; y < area.bottom; ++y) {
      POINT point = {x, y};
      ClientToScreen(label, &point);
      const COLORREF c = GetPixel(screen, point.x, point.y);
      ink = ink || GetRValue(c) + GetGValue(c) + GetBValue(c) < 3 * 128;
    }
  }
  ReleaseDC(nullptr, screen);
  return ink;
}

// The window laid out at the screen's resolution: the designed places times
// dpi / 96, every label clear of the boxes and buttons its designed place
// keeps clear of and, scaled, its caption not cut short; every memo line shown.
void CheckLayout(const Calculator& c, int dpi) {
  scenario = "layout at " + std::to_string(dpi) + " dpi";
  auto scaled = [&](int pixels) { return MulDiv(pixels, dpi, 96); };
  RECT area{};
  GetClientRect(c.form, &area);
  Check(area.right == scaled(681) && area.bottom == scaled(273), "client area",
        std::to_string(area.right) + "x" + std::to_string(area.bottom));
  for (const auto& entry : lctune::window::kControls) {
    const std::string name(entry.name);
    HWND control = c.Control(name.c_str());
    const RECT place = PlaceOf(control);
    Check(place.left == scaled(entry.left) && place.top == scaled(entry.top), name + " placed",
          std::to_string(place.left) + "," + std::to_string(place.top));
    if (entry.cls != lctune::window::ControlClass::TLabel) continue;
    // A caption cut short leaves ink on its label's last columns; at 96 dpi
    // a label is exactly as wide as its caption's advance.
    if (dpi != 96 && IsWindowVisible(control) && name != "Label8") {
      // Until the window has painted there, its pixels are the screen's.
      bool ink = InkAtRightEdge(control);
      for (int i = 0; ink && i < 40; ++i) {
        Sleep(50);
        ink = InkAtRightEdge(control);
      }
      Check(!ink, name + " caption whole",
            std::to_string(place.left) + ".." + std::to_string(place.right));
    }
    const RECT designed = {entry.left, entry.top, entry.left + entry.width,
                           entry.top + entry.height};
    for (const auto& other : lctune::window::kControls) {
      if (other.cls == lctune::window::ControlClass::TLabel) continue;
      const RECT box = {other.left, other.top, other.left + other.width, other.top + other.height};
      RECT overlap{};
      if (IntersectRect(&overlap, &designed, &box)) continue;
      const RECT drawn = PlaceOf(c.Control(std::string(other.name).c_str()));
      Check(!IntersectRect(&overlap, &place, &drawn),
            name + " clear of " + std::string(other.name));
    }
  }
  HWND memo = c.Control("Memo1");
  Check(SendMessageW(memo, EM_GETLINECOUNT, 0, 0) == 11, "memo lines unwrapped");
  const auto lastLine = SendMessageW(memo, EM_LINEINDEX, 10, 0);
  const auto last = static_cast<DWORD>(SendMessageW(memo, EM_POSFROMCHAR, lastLine, 0));
  RECT inside{};
  GetClientRect(memo, &inside);
  Check(static_cast<short>(HIWORD(last)) + scaled(13) <= inside.bottom + 1,
        "memo shows its last line",
        std::to_string(static_cast<short>(HIWORD(last))) + " of " + std::to_string(inside.bottom));
}

// The window as it starts, the keys on it, and its exit button.
void StartUp(const std::string& exe) {
  scenario = "start-up";
  Calculator c(exe);
  if (c.form == nullptr) return;
  CheckLayout(c, 96);
  scenario = "start-up";
  Check(c.startBoxes.empty(), "no box at start");
  RECT place{};
  GetWindowRect(c.form, &place);
  Check(place.left == 20 && place.top == 20, "window at 20, 20",
        std::to_string(place.left) + "," + std::to_string(place.top));
  CheckEq(WindowCaption(c.form), ExpectedCaption(exe), "caption");
  RECT area{};
  GetClientRect(c.form, &area);
  Check(area.right == 681 && area.bottom == 273, "client area 681 x 273",
        std::to_string(area.right) + "x" + std::to_string(area.bottom));
  CheckEq(c.Texts(), "1|5|415|10||", "initial texts");
  CheckEq(c.ColoursSettled("WWWWWW"), "WWWWWW", "initial colours");
  CheckEq(TextOf(c.Control("ComboBox1")), "uH", "unit text");
  Check(SendMessageW(c.Control("ComboBox1"), CB_GETCURSEL, 0, 0) == CB_ERR, "no unit selected");
  Check(c.Focus() == c.Edit(1), "focus in Edit1");

  scenario = "keyboard";
  c.SetText(1, "1");
  SetForegroundWindow(c.form);
  std::vector<std::string> visited;
  for (int i = 0; i < 15 && c.Focus() != c.Edit(1); ++i) c.Key(VK_TAB);
  Check(c.Focus() == c.Edit(1), "Tab reaches Edit1");
  for (std::size_t i = 0; i < lctune::scenarios::kTabOrder.size(); ++i) {
    c.Key(VK_TAB);
    HWND now = c.Focus();
    if (ClassOf(GetParent(now)) == "ComboBox") now = GetParent(now);
    const int id = GetDlgCtrlID(now);
    const int index = id - 100;
    visited.push_back(
        index >= 0 && index < static_cast<int>(lctune::window::kControls.size())
            ? std::string(lctune::window::kControls[static_cast<std::size_t>(index)].name)
            : ClassOf(now));
    if (ClassOf(now) == "Edit" && GetDlgCtrlID(now) != ControlId("Memo1")) {
      DWORD from = 0, to = 0;
      SendMessageW(now, EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
      Check(from == 0 && to == static_cast<DWORD>(TextOf(now).size()),
            "Tab selects " + visited.back());
    }
  }
  // From the stop after Edit1 round to Edit1 again.
  std::string order, expected;
  for (const auto& name : visited) order += name + " ";
  for (std::size_t i = 1; i <= lctune::scenarios::kTabOrder.size(); ++i) {
    expected +=
        std::string(lctune::scenarios::kTabOrder[i % lctune::scenarios::kTabOrder.size()]) + " ";
  }
  CheckEq(order, expected, "tab order");
  for (WPARAM key : {static_cast<WPARAM>(VK_RETURN), static_cast<WPARAM>(VK_ESCAPE)}) c.Key(key);
  Check(c.seen.empty() && IsWindowVisible(c.form), "Enter and Esc press nothing");

  scenario = "exit";
  c.Click("Button3");
  Check(c.WaitForExit() == 0, "exit code 0");
}

// A copy of the program whose date the window cannot encode.
void UnreadableDate(const std::string& exe) {
  scenario = "unreadable date";
  const std::string copy = CopyDated(exe, 1975);
  Calculator c(copy);
  if (c.form == nullptr) return;
  Check(c.startBoxes.size() == 1, "one box before the window");
  if (!c.startBoxes.empty()) {
    CheckEq(c.startBoxes[0].text, "Invalid argument to date encode.", "text");
    CheckEq(c.startBoxes[0].title, "Mycalc", "title");
    Check(c.startBoxes[0].stopIcon, "stop icon", c.startBoxes[0].anyIcon ? "another icon" : "none");
  }
  CheckEq(WindowCaption(c.form), "Fernwick - Quillmar 2011", "designed caption alone");
  RECT place{};
  GetWindowRect(c.form, &place);
  Check(place.left == 20 && place.top == 20, "window at 20, 20");
  c.Click("Button1");
  CheckEq(TextOf(c.Edit(5)), "7.766", "calculates");
  PostMessageW(c.form, WM_CLOSE, 0, 0);
  Check(c.WaitForExit() == 0, "closing ends with exit code 0");
  DeleteFileA(copy.c_str());
}

// A window's client area as the screen shows it.
struct Pixels {
  int width = 0, height = 0;
  std::vector<COLORREF> data;
  COLORREF At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return CLR_INVALID;
    return data[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                static_cast<std::size_t>(x)];
  }
};

Pixels Grab(HWND window) {
  RECT area{};
  GetClientRect(window, &area);
  POINT origin = {0, 0};
  ClientToScreen(window, &origin);
  Pixels p{area.right, area.bottom, {}};
  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), p.width, -p.height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, p.width, p.height, screen, origin.x, origin.y, SRCCOPY);
  GdiFlush();
  const auto* bgra = static_cast<const BYTE*>(bits);
  for (int i = 0; i < p.width * p.height; ++i)
    p.data.push_back(RGB(bgra[4 * i + 2], bgra[4 * i + 1], bgra[4 * i]));
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return p;
}

// --- the tuning designer ---------------------------------------------------

namespace table = lctune::scenarios::designer;

using lctune::window::DesignerWindow;

int DesignerControlId(std::string_view name) {
  return lctune::toolkit::win32::ControlId(DesignerWindow(), name);
}

// The decimal separator of the user's locale for as long as this lives, as a
// user sets it; the programs started meanwhile read it.
class Separator {
 public:
  explicit Separator(char separator) {
    char old[8] = {};
    GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, old, sizeof old);
    old_ = old;
    const char now[2] = {separator, '\0'};
    if (old_ != now) SetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, now);
  }
  ~Separator() { SetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, old_.c_str()); }
  Separator(const Separator&) = delete;
  Separator& operator=(const Separator&) = delete;

 private:
  std::string old_;
};

std::string Unix(std::string text) {
  for (std::size_t at; (at = text.find("\r\n")) != std::string::npos;) text.erase(at, 1);
  return text;
}

// The clipboard's plain text as it holds it; empty where it holds none.
std::string ClipboardText() {
  std::string text;
  for (int i = 0; i < 50 && !OpenClipboard(nullptr); ++i) Sleep(10);
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* wide = static_cast<const wchar_t*>(GlobalLock(data))) text = Utf8(wide);
    GlobalUnlock(data);
  }
  CloseClipboard();
  return text;
}

// Lines ended as the clipboard ends them: CR LF.
std::string Crlf(std::string_view text) {
  std::string crlf;
  for (const char c : text) crlf += c == '\n' ? "\r\n" : std::string(1, c);
  return crlf;
}

void EmptyTheClipboard() {
  for (int i = 0; i < 50 && !OpenClipboard(nullptr); ++i) Sleep(10);
  EmptyClipboard();
  CloseClipboard();
}

// The designer's window of a running lctune.exe, driven as a user does.
class Designer {
 public:
  Designer(Calculator& c, HWND window)
      : c_(c),
        window_(window),
        client_(FindWindowExW(window, nullptr, lctune::toolkit::win32::kClientClass, nullptr)) {}

  HWND Window() const { return window_; }
  HWND Control(std::string_view name) const { return GetDlgItem(client_, DesignerControlId(name)); }
  std::string Text(std::string_view name) const { return Unix(TextOf(Control(name))); }

  // Typing key by key: into an edit, or into a combo box's field, which the
  // combo box reports as its own change.
  void Type(std::string_view box, const std::string& text) {
    HWND target = Control(box);
    HWND field = ClassOf(target) == "ComboBox" ? GetWindow(target, GW_CHILD) : target;
    c_.Act([=] { TypeKeys(field, text); });
  }

  // A pick from the list, as the combo box reports it.
  void Pick(std::string_view combo, std::string_view item) {
    const auto& lines = lctune::window::FindControl(DesignerWindow(), combo)->lines;
    const auto found = std::find(lines.begin(), lines.end(), item);
    if (!Check(found != lines.end(), std::string(item) + " is an item of " + std::string(combo)))
      return;
    const auto index = static_cast<WPARAM>(found - lines.begin());
    HWND target = Control(combo);
    const int id = DesignerControlId(combo);
    HWND parent = client_;
    c_.Act([=] {
      SendMessageW(target, CB_SETCURSEL, index, 0);
      SendMessageW(parent, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(target));
    });
  }

  void Click(std::string_view button) {
    HWND target = Control(button);
    c_.Act([target] { SendMessageW(target, BM_CLICK, 0, 0); });
  }

  // How many pictures the paint box has drawn.
  INT_PTR Plots() const {
    static const std::wstring property = Wide(lctune::toolkit::win32::kPlotsDrawnProperty);
    return reinterpret_cast<INT_PTR>(GetPropW(Control("Picture"), property.c_str()));
  }

  // The colour a box is painted in, by the table's name for it, waited for.
  std::string ColourSettled(std::string_view box, std::string_view want) {
    std::string got;
    const auto deadline = Clock::now() + std::chrono::seconds(3);
    do {
      const char letter = Calculator::Letter(Calculator::Painted(Control(box)));
      got = letter == 'A'   ? "clAqua"
            : letter == 'Y' ? "clYellow"
            : letter == 'W' ? "clWindow"
                            : "?";
      if (got == want) break;
      Sleep(10);
    } while (Clock::now() < deadline);
    return got;
  }

 private:
  Calculator& c_;
  HWND window_;
  HWND client_;
};

// The main window's texts "Edit1|ComboBox1|Edit2", as a user leaves them.
void SetMainTexts(Calculator& c, std::string_view texts) {
  std::string rest(texts);
  for (const char* box : {"Edit1", "ComboBox1", "Edit2"}) {
    const std::size_t bar = rest.find('|');
    const std::string text = rest.substr(0, bar);
    rest = bar == std::string::npos ? "" : rest.substr(bar + 1);
    SendMessageW(c.Control(box), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(Wide(text).c_str()));
  }
}

// The item of the system menu that opens the designer, as it reaches the
// window: the command the program gives it.
void OpenBySystemMenu(Calculator& c) {
  PostMessageW(c.form, WM_SYSCOMMAND,
               lctune::toolkit::win32::OpenCommand(
                   lctune::window::RegisteredOpenedBy(lctune::window::kOpenDesignerHandler)),
               0);
}

HWND WaitDesigner(Calculator& c) {
  return c.WaitOwn(lctune::window::kDesigner.cls.data(), std::chrono::seconds(10));
}

bool HasLine(const std::string& text, std::string_view line) {
  std::size_t at = 0;
  for (std::size_t next; (next = text.find('\n', at)) != std::string::npos; at = next + 1) {
    if (text.compare(at, next - at, line) == 0) return true;
  }
  return text.compare(at, std::string::npos, line) == 0;
}

// --- what a label and a memo show, in pixels ---------------------------------

// Whether a window shows anything but its background in the part of it on
// the screen, waited for while it paints: its commonest colour is the
// background, as in Calculator::Painted.
bool Inked(HWND window) {
  const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
  const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
  POINT origin = {0, 0};
  ClientToScreen(window, &origin);
  for (int i = 0; i < 40; ++i) {
    const Pixels p = Grab(window);
    std::map<COLORREF, int> counts;
    for (int y = 0; y < p.height && origin.y + y < screenHeight; ++y) {
      for (int x = 0; x < p.width && origin.x + x < screenWidth; ++x) {
        if (origin.x + x >= 0 && origin.y + y >= 0) ++counts[p.At(x, y)];
      }
    }
    if (counts.size() > 1) return true;
    Sleep(50);
  }
  return false;
}

// The fonts lctune.exe makes at dpi, made here as it makes them: a font
// handle does not cross processes (and Wine answers no WM_GETFONT from
// another one).
const lctune::toolkit::win32::WindowFonts& FontsAt(int dpi) {
  static std::map<int, std::unique_ptr<lctune::toolkit::win32::WindowFonts>> made;
  auto& fonts = made[dpi];
  if (!fonts) fonts = std::make_unique<lctune::toolkit::win32::WindowFonts>(dpi);
  return *fonts;
}

// A text's width in pixels in the font a control of the designer draws in.
int TextWidthIn(const lctune::window::ControlEntry& control, std::string_view text, int dpi) {
  HDC screen = GetDC(nullptr);
  const HGDIOBJ old = SelectObject(screen, FontsAt(dpi).For(control));
  const std::wstring wide = Wide(text);
  SIZE extent{};
  GetTextExtentPoint32W(screen, wide.c_str(), static_cast<int>(wide.size()), &extent);
  SelectObject(screen, old);
  ReleaseDC(nullptr, screen);
  return extent.cx;
}

// A label's text as a user sees it, not only as it reads back: the label
// shown, as wide as the text in its font, and drawn.
void CheckSeen(HWND label, std::string_view name, std::string_view text, const std::string& what,
               int dpi) {
  if (!Check(IsWindowVisible(label) != 0, what + " shown")) return;
  RECT area{};
  GetClientRect(label, &area);
  const int width = TextWidthIn(*lctune::window::FindControl(DesignerWindow(), name), text, dpi);
  Check(area.right >= width, what + " wide enough for its text",
        std::to_string(area.right) + " px for " + std::to_string(width));
  Check(area.right > 0 && Inked(label), what + " drawn");
}

// Where a rich edit draws a character, in its client pixels: EM_POSFROMCHAR
// with the index in wParam, answered packed (no pointer crosses processes).
POINT PositionOf(HWND memo, LRESULT index) {
  const auto packed = static_cast<DWORD>(SendMessageW(memo, EM_POSFROMCHAR, index, 0));
  return {static_cast<short>(LOWORD(packed)), static_cast<short>(HIWORD(packed))};
}

// A text's lines, whatever ends them: CR LF, CR or LF.
std::vector<std::wstring> LinesOf(std::wstring_view text) {
  std::vector<std::wstring> lines(1);
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == L'\r' || text[i] == L'\n') {
      if (text[i] == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n') ++i;
      lines.emplace_back();
    } else {
      lines.back() += text[i];
    }
  }
  return lines;
}

// The memo shows a table: every line as one line, and each cell k of every
// line starting at one x, clear of the cell before it by half the gap at
// least.
void CheckColumns(HWND memo, const std::string& what, int dpi) {
  const std::vector<std::wstring> lines = LinesOf(WideTextOf(memo));
  const auto shown = SendMessageW(memo, EM_GETLINECOUNT, 0, 0);
  if (!Check(shown == static_cast<LRESULT>(lines.size()), what + " has its lines unwrapped",
             std::to_string(shown) + " shown of " + std::to_string(lines.size()))) {
    return;
  }
  const int minimumGap = MulDiv(lctune::window::kTableColumnGap, dpi, 96) / 2;
  std::map<int, int> columnX;  // by cell number, from the first line that has it
  std::string misplaced, crowded;
  int cells = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const auto start = SendMessageW(memo, EM_LINEINDEX, i, 0);
    int cell = 0;
    for (std::size_t tab = lines[i].find(L'\t'); tab != std::wstring::npos;
         tab = lines[i].find(L'\t', tab + 1)) {
      const auto at = start + static_cast<LRESULT>(tab);
      const int ends = PositionOf(memo, at).x;  // the cell before the tab
      const int x = PositionOf(memo, at + 1).x;
      const auto [known, first] = columnX.emplace(++cell, x);
      ++cells;
      const std::string place =
          "line " + std::to_string(i + 1) + " cell " + std::to_string(cell + 1) + ": ";
      if (!first && known->second != x && misplaced.empty())
        misplaced = place + "x " + std::to_string(x) + ", above " + std::to_string(known->second);
      if (x - ends < minimumGap && crowded.empty())
        crowded =
            place + "from " + std::to_string(x) + ", the cell before to " + std::to_string(ends);
    }
  }
  if (!Check(cells > 0, what + " has tab-separated cells")) return;
  Check(misplaced.empty(), what + " columns each at one x", misplaced);
  Check(crowded.empty(), what + " columns apart", crowded);
}

// The memo shows prose: no character of any line outside the box's client
// width, and nothing to scroll sideways.
void CheckWrapped(HWND memo, const std::string& what) {
  RECT area{};
  GetClientRect(memo, &area);
  std::string outside;
  const auto lines = SendMessageW(memo, EM_GETLINECOUNT, 0, 0);
  LRESULT characters = 0;
  for (LRESULT line = 0; line < lines && outside.empty(); ++line) {
    const auto start = SendMessageW(memo, EM_LINEINDEX, line, 0);
    const auto length = SendMessageW(memo, EM_LINELENGTH, start, 0);
    characters += length;
    for (LRESULT at = start; at < start + length; ++at) {
      const int x = PositionOf(memo, at).x;
      if (x < 0 || x >= area.right) {
        outside = "line " + std::to_string(line + 1) + " at x " + std::to_string(x) + " of " +
                  std::to_string(area.right);
        break;
      }
    }
  }
  if (!Check(characters > 0, what + " has a text")) return;
  Check(outside.empty(), what + " within the box's width", outside);
  const auto first = SendMessageW(memo, EM_LINEINDEX, 0, 0);
  const int before = PositionOf(memo, first).x;
  SendMessageW(memo, WM_HSCROLL, SB_PAGERIGHT, 0);
  const int after = PositionOf(memo, first).x;
  SendMessageW(memo, WM_HSCROLL, SB_LEFT, 0);
  Check(after == before, what + " has nothing to scroll sideways",
        "a page right moved it from x " + std::to_string(before) + " to " + std::to_string(after));
}

bool IsStatus(std::string_view control) {
  constexpr std::string_view kStatus = "Status";
  return control.size() >= kStatus.size() &&
         control.substr(control.size() - kStatus.size()) == kStatus;
}

void CheckStep(Designer& d, Calculator& c, const table::Step& step, const std::string& where,
               INT_PTR plotsBefore, int dpi) {
  std::string box;
  for (const table::Check& check : step.checks) {
    const std::string what = where + ": " + std::string(check.control);
    const std::string want(check.value);
    switch (check.what) {
      case table::Expect::None:
        break;
      case table::Expect::Text:
        CheckEq(d.Text(check.control), want, what);
        if (IsStatus(check.control) && !want.empty())
          CheckSeen(d.Control(check.control), check.control, want, what, dpi);
        break;
      case table::Expect::Contains:
        Check(d.Text(check.control).find(want) != std::string::npos, what + " holds " + want,
              d.Text(check.control));
        break;
      case table::Expect::Line:
        Check(HasLine(d.Text(check.control), want), what + " has the line " + want,
              d.Text(check.control));
        break;
      case table::Expect::Colour:
        CheckEq(d.ColourSettled(check.control, want), want, what + " colour");
        break;
      case table::Expect::Clipboard:
        CheckEq(ClipboardText(), Crlf(want), where + ": the clipboard");
        break;
      case table::Expect::Box:
        box = want;
        break;
      case table::Expect::Plot:
        CheckEq(d.Plots() > plotsBefore ? "drawn" : "kept", want, where + ": the picture");
        break;
      case table::Expect::Columns:
        CheckColumns(d.Control(check.control), what, dpi);
        break;
      case table::Expect::Wrapped:
        CheckWrapped(d.Control(check.control), what);
        break;
    }
  }
  if (box.empty()) {
    Check(c.seen.empty(), where + ": no box", c.seen.empty() ? "" : c.seen[0].text);
  } else if (Check(c.seen.size() == 1, where + ": one box", std::to_string(c.seen.size()))) {
    CheckEq(c.seen[0].text, box, where + ": the box");
  }
  c.seen.clear();
}

// A clipboard held open by this process, which no other can then open.
class HeldClipboard {
 public:
  explicit HeldClipboard(bool hold) : held_(hold && OpenClipboard(nullptr)) {
    if (hold) Check(held_, "the clipboard held");
  }
  ~HeldClipboard() {
    if (held_) CloseClipboard();
  }
  HeldClipboard(const HeldClipboard&) = delete;
  HeldClipboard& operator=(const HeldClipboard&) = delete;

 private:
  bool held_;
};

// One scenario of the designer's table, opened from a freshly started
// lctune.exe whose main window holds the scenario's texts.
void RunDesignerScenario(const std::string& exe, const table::Scenario& s) {
  scenario = "designer " + std::string(s.name);
  const Separator separator(s.separator);
  EmptyTheClipboard();
  Calculator c(exe);
  if (c.form == nullptr) return;
  SetMainTexts(c, s.mainWindow);
  OpenBySystemMenu(c);
  HWND window = WaitDesigner(c);
  if (!Check(window != nullptr, "designer shown")) return;
  Designer d(c, window);
  const HeldClipboard held(!s.clipboardTakes);
  int number = 0;
  for (const table::Step& step : s.steps) {
    const std::string where = "step " + std::to_string(++number);
    // A first look sees what opening drew.
    const INT_PTR before = number == 1 && step.act == table::Act::Look ? 0 : d.Plots();
    const std::string value(step.value);
    switch (step.act) {
      case table::Act::Look:
        break;
      case table::Act::Type:
        d.Type(step.target, value);
        break;
      case table::Act::Pick:
        d.Pick(step.target, step.value);
        break;
      case table::Act::Click:
        d.Click(step.target);
        break;
    }
    CheckStep(d, c, step, where, before, ScreenDpi());
  }
  // Closing the designer leaves the program and its main window.
  PostMessageW(window, WM_CLOSE, 0, 0);
  for (int i = 0; i < 200 && IsWindowVisible(window); ++i) Sleep(10);
  Check(!IsWindowVisible(window) && IsWindowVisible(c.form) && c.Running(),
        "closing the designer hides it only");
  c.Click("Button3");
  Check(c.WaitForExit() == 0, "exit code 0");
}

// A memo longer than its box scrolls down to its last line; whatever sets
// its text, a table's line wider than the box stays one line and prose
// wraps at the box. Its own text is put back after.
void MemoScrollsAndLaysOut(HWND memo, std::string_view name) {
  const std::wstring before = WideTextOf(memo);
  const auto set = [memo](const std::wstring& text) {
    SendMessageW(memo, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
  };
  std::wstring rows;
  for (int i = 0; i < 100; ++i) rows += L"row " + std::to_wstring(i) + L"\r\n";
  set(rows);
  SendMessageW(memo, EM_SCROLL, SB_PAGEDOWN, 0);
  Check((GetWindowLongW(memo, GWL_STYLE) & WS_VSCROLL) != 0 &&
            SendMessageW(memo, EM_GETFIRSTVISIBLELINE, 0, 0) > 0,
        std::string(name) + " scrolls");
  set(std::wstring(200, L'W') + L"\t" + std::wstring(200, L'W'));
  CheckEq(std::to_string(SendMessageW(memo, EM_GETLINECOUNT, 0, 0)), "1",
          std::string(name) + "'s long table line unwrapped");
  std::wstring prose;
  for (int i = 0; i < 80; ++i) prose += L"WWWW ";
  set(prose);
  Check(SendMessageW(memo, EM_GETLINECOUNT, 0, 0) > 1, std::string(name) + "'s prose wraps");
  CheckWrapped(memo, std::string(name) + "'s prose");
  set(before);
}

// The boxes the user only reads: typing changes nothing, the memos scroll.
void ReadOnlyBoxes(Calculator& c, Designer& d) {
  scenario = "read-only boxes";
  for (const std::string_view name : DesignerWindow().readOnly) {
    HWND box = d.Control(name);
    const std::string before = TextOf(box);
    c.Act([box] { TypeKeys(box, "7\b"); });
    CheckEq(TextOf(box), before, std::string(name) + " takes no typing");
    if (lctune::window::FindControl(DesignerWindow(), name)->cls ==
        lctune::window::ControlClass::TMemo) {
      MemoScrollsAndLaysOut(box, name);
    }
  }
}

// The designer's keys: Tab through its description's order from the first
// box round to it again, and Enter and Esc press nothing.
void DesignerKeys(Calculator& c, Designer& d) {
  scenario = "designer keys";
  const auto& order = DesignerWindow().tabOrder;
  SetForegroundWindow(d.Window());
  Sleep(100);
  Check(GetAncestor(c.Focus(), GA_ROOT) == d.Window(), "the focus in the designer",
        ClassOf(GetAncestor(c.Focus(), GA_ROOT)));
  for (int i = 0; i < 40 && c.Focus() != d.Control(order[0]->name); ++i) c.Key(VK_TAB);
  if (!Check(c.Focus() == d.Control(order[0]->name), "Tab reaches the first box")) return;
  std::string visited, expected;
  for (std::size_t i = 1; i <= order.size(); ++i) {
    c.Key(VK_TAB);
    HWND now = c.Focus();
    if (ClassOf(GetParent(now)) == "ComboBox") now = GetParent(now);
    const int index = GetDlgCtrlID(now) - lctune::toolkit::win32::kFirstControlId;
    visited += (index >= 0 && index < static_cast<int>(DesignerWindow().controls.size())
                    ? std::string(DesignerWindow().controls[static_cast<std::size_t>(index)].name)
                    : ClassOf(now)) +
               " ";
    expected += std::string(order[i % order.size()]->name) + " ";
  }
  CheckEq(visited, expected, "tab order");
  const INT_PTR plots = d.Plots();
  for (WPARAM key : {static_cast<WPARAM>(VK_RETURN), static_cast<WPARAM>(VK_ESCAPE)}) c.Key(key);
  Check(c.seen.empty() && IsWindowVisible(d.Window()) && d.Plots() == plots,
        "Enter and Esc press nothing");
}

// The designer shows from the main window's values, both windows stay
// usable, and closing the designer only hides it.
void CheckOpened(Calculator& c, const std::string& how, const std::string& inductance) {
  scenario = "designer opened by " + how;
  HWND window = WaitDesigner(c);
  if (!Check(window != nullptr, "designer shown", c.State())) return;
  Designer d(c, window);
  CheckEq(d.Text("InductanceEdit"), inductance, "the main window's inductance");
  Check(IsWindowVisible(c.form) != 0, "the main window stays");
  Check(d.Plots() > 0, "the picture drawn");
  // Where the other front ends open it.
  RECT frame{};
  GetWindowRect(window, &frame);
  CheckEq(std::to_string(frame.left) + "," + std::to_string(frame.top),
          std::to_string(lctune::window::kDesigner.startLeft) + "," +
              std::to_string(lctune::window::kDesigner.startTop),
          "the designer's place");
}

void CloseDesigner(Calculator& c) {
  HWND window = WaitDesigner(c);
  PostMessageW(window, WM_CLOSE, 0, 0);
  for (int i = 0; i < 200 && IsWindowVisible(window); ++i) Sleep(10);
  Check(!IsWindowVisible(window) && c.Running(), "closing the designer hides it only");
}

void PressShortcut(Calculator& c,
                   const lctune::window::Shortcut& key = lctune::window::kOpenDesignerShortcut) {
  SetForegroundWindow(c.form);
  std::vector<BYTE> keys;
  if (key.control) keys.push_back(VK_CONTROL);
  if (key.shift) keys.push_back(VK_SHIFT);
  keys.push_back(static_cast<BYTE>(key.key));
  for (BYTE k : keys) keybd_event(k, 0, 0, 0);
  for (auto k = keys.rbegin(); k != keys.rend(); ++k) keybd_event(*k, 0, KEYEVENTF_KEYUP, 0);
}

// A right click's menu on `target`, its one item picked from the keyboard;
// whether a menu showed.
bool PickFromContextMenu(Calculator& c, HWND target) {
  RECT place{};
  GetWindowRect(target, &place);
  PostMessageW(target, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(target),
               MAKELPARAM(place.left + 2, place.top + 2));
  HWND menu = c.WaitOwn("#32768", std::chrono::milliseconds(1500));
  if (menu == nullptr) return false;
  for (WPARAM k : {static_cast<WPARAM>(VK_DOWN), static_cast<WPARAM>(VK_RETURN)}) {
    PostMessageW(menu, WM_KEYDOWN, k, 1);
    Sleep(50);
  }
  return true;
}

// The system menu as Alt+Space opens it, the designer's item picked from
// the keyboard: the program adds the registry's items at its end. (Wine lets
// no other process read a window's menus, so the item is known by what it
// does.)
bool PickDesignerOfSystemMenu(Calculator& c) {
  SetForegroundWindow(c.form);
  PostMessageW(c.form, WM_SYSCOMMAND, SC_KEYMENU, ' ');
  HWND menu = c.WaitOwn("#32768", std::chrono::milliseconds(1500));
  if (menu == nullptr) return false;
  const auto fromBottom = static_cast<int>(lctune::window::Registry().size()) -
                          lctune::window::RegisteredOpenedBy(lctune::window::kOpenDesignerHandler);
  for (int i = 0; i < fromBottom; ++i) {
    PostMessageW(menu, WM_KEYDOWN, VK_UP, 1);
    Sleep(50);
  }
  PostMessageW(menu, WM_KEYDOWN, VK_RETURN, 1);
  Sleep(50);
  return true;
}

// The menu of the background and of a label, none on a button.
void OpenFromContextMenus(const std::string& exe) {
  Calculator c(exe);
  if (c.form == nullptr) return;
  scenario = "context menu";
  Check(!PickFromContextMenu(c, c.Control("Button1")), "no menu on a button");
  SetMainTexts(c, "3.3|uH|5");
  Check(PickFromContextMenu(c, c.Control("Label2")), "a menu on a label");
  CheckOpened(c, "a label's menu", "3.3");
  CloseDesigner(c);
  SetMainTexts(c, "2.2|uH|5");
  Check(PickFromContextMenu(c, c.client), "a menu on the background");
  CheckOpened(c, "the background's menu", "2.2");
  c.Click("Button3");
  Check(c.WaitForExit() == 0, "exit code 0");
}

// The shortcut, where the designer is hidden and where it shows.
void OpenFromShortcut(const std::string& exe) {
  Calculator c(exe);
  if (c.form == nullptr) return;
  SetMainTexts(c, "4.7|uH|5");
  PressShortcut(c);
  CheckOpened(c, lctune::window::kOpenDesignerShortcut.text.data(), "4.7");
  CheckEq(TextOf(c.Edit(1)), "4.7", "the shortcut typed nothing");
  // Shown, it keeps what the user typed and only comes to the front.
  HWND window = WaitDesigner(c);
  Designer d(c, window);
  d.Type("InductanceEdit", "6.8");
  PressShortcut(c);
  Sleep(200);
  CheckEq(d.Text("InductanceEdit"), "6.8", "shown, it keeps its texts");
  c.Click("Button3");
  Check(c.WaitForExit() == 0, "exit code 0");
}

// The item the program adds to the system menu.
void OpenFromSystemMenu(const std::string& exe) {
  Calculator c(exe);
  if (c.form == nullptr) return;
  SetMainTexts(c, "5.6|uH|5");
  scenario = "system menu";
  Check(PickDesignerOfSystemMenu(c), "the system menu shown");
  CheckOpened(c, "the system menu", "5.6");
  c.Click("Button3");
  Check(c.WaitForExit() == 0, "exit code 0");
}

// The program file's option: both windows, the designer in front, both usable.
void OpenFromOption(const std::string& exe) {
  Calculator c(exe, true, std::string(lctune::window::kDesignerOption));
  if (c.form == nullptr) return;
  CheckOpened(c, std::string(lctune::window::kDesignerOption), "1");
  HWND window = WaitDesigner(c);
  Check(GetForegroundWindow() == window, "the designer in front");
  // Both windows work: the main window calculates, the designer draws.
  c.Click("Button1");
  CheckEq(TextOf(c.Edit(5)), "7.766", "the main window calculates");
  Designer d(c, window);
  const INT_PTR plots = d.Plots();
  d.Type("InductanceEdit", "2");
  Check(d.Plots() == plots + 1, "the designer draws", std::to_string(d.Plots()));
  DesignerKeys(c, d);
  ReadOnlyBoxes(c, d);
  // Closing the main window ends the program, the designer's too.
  PostMessageW(c.form, WM_CLOSE, 0, 0);
  Check(c.WaitForExit() == 0, "closing the main window ends with exit code 0");
}

// Made ahead, hidden, once the main window has painted; the main window keeps
// the front and the focus, and an opening still starts from its texts.
void MadeAhead(const std::string& exe) {
  Calculator c(exe);
  if (c.form == nullptr) return;
  scenario = "designer made ahead";
  HWND ahead = nullptr;
  for (int i = 0; i < 500 && ahead == nullptr; ++i) {
    ahead = c.FindOwn(lctune::window::kDesigner.cls.data(), false);
    if (ahead == nullptr) Sleep(10);
  }
  if (!Check(ahead != nullptr, "made within 5 s of the start", c.State())) return;
  Check(!IsWindowVisible(ahead), "hidden");
  Check(GetForegroundWindow() == c.form, "the main window in front");
  SetMainTexts(c, "3.3|uH|5");
  OpenBySystemMenu(c);
  CheckOpened(c, "the system menu, made ahead", "3.3");
  Check(WaitDesigner(c) == ahead, "the window made ahead opens");
  c.Click("Button3");
  Check(c.WaitForExit() == 0, "exit code 0");
}

// The measure window by its own shortcut, its example's figures shown.
void OpenMeasure(const std::string& exe) {
  Calculator c(exe);
  if (c.form == nullptr) return;
  scenario = "measure window";
  PressShortcut(c, lctune::window::kOpenMeasureShortcut);
  // Made ahead, hidden, it may stand before the shortcut shows it.
  HWND window = c.WaitOwn(lctune::window::kMeasure.cls.data(), std::chrono::seconds(10));
  for (int i = 0; i < 1000 && window != nullptr && IsWindowVisible(window) == 0; ++i) Sleep(10);
  if (!Check(window != nullptr && IsWindowVisible(window) != 0, "shown", c.State())) return;
  HWND client = FindWindowExW(window, nullptr, lctune::toolkit::win32::kClientClass, nullptr);
  const auto text = [&](std::string_view name) {
    return Unix(TextOf(GetDlgItem(
        client, lctune::toolkit::win32::ControlId(lctune::window::MeasureWindow(), name))));
  };
  // 1/f^2 0.25 and 1 at 18 and 81 pF: L 301.551 uH, 3 pF, sqrt(28) MHz.
  CheckEq(text("LEdit"), "301.551", "L");
  CheckEq(text("StrayResultEdit"), "3.00000", "the stray C");
  CheckEq(text("SrfEdit"), "5.29150", "the self-resonance");
  c.Click("Button3");
  Check(c.WaitForExit() == 0, "exit code 0");
}

void OpeningWays(const std::string& exe) {
  OpenMeasure(exe);
  MadeAhead(exe);
  OpenFromContextMenus(exe);
  OpenFromShortcut(exe);
  OpenFromSystemMenu(exe);
  OpenFromOption(exe);
}

// --- the picture, in its painted pixels --------------------------------------

COLORREF Ref(lctune::window::Rgb rgb) {
  return RGB(rgb.red, rgb.green, rgb.blue);
}

// The picture at dpi: the model's lengths times dpi / 96.
struct Picture {
  Pixels pixels;
  double scale;
  int X(double x) const { return static_cast<int>(std::lround(x * scale)); }
  // Columns from the frame's line to the first it leaves clear.
  int Clear() const { return 1 + X(1) / 2; }
  // The middle of the run of `colour` in column x within reach of y, if any.
  std::optional<double> Centre(int x, double y, COLORREF colour) const {
    const int reach = X(6);
    double sum = 0;
    int count = 0;
    for (int py = static_cast<int>(y) - reach; py <= static_cast<int>(y) + reach; ++py) {
      if (pixels.At(x, py) == colour) sum += py, ++count;
    }
    // A pixel's index is the coordinate GDI draws it for.
    return count == 0 ? std::nullopt : std::optional<double>(sum / count);
  }
  bool Dark(int x0, int y0, int x1, int y1) const {
    for (int y = y0; y <= y1; ++y) {
      for (int x = x0; x <= x1; ++x) {
        const COLORREF c = pixels.At(x, y);
        if (c != CLR_INVALID && GetRValue(c) + GetGValue(c) + GetBValue(c) < 3 * 100) return true;
      }
    }
    return false;
  }
  // The share of sampled pixels inside r (its edges left out) of colour.
  double Share(const lctune::window::PixelRect& r, COLORREF colour) const {
    int in = 0, all = 0;
    for (int y = X(r.top) + 3; y < X(r.bottom) - 3; y += 2) {
      for (int x = X(r.left) + 3; x < X(r.right) - 3; x += 2) {
        ++all;
        in += pixels.At(x, y) == colour;
      }
    }
    return all == 0 ? 0 : static_cast<double>(in) / all;
  }
};

// Where the model puts the axes, for curves whose spans the oracle gives.
struct Span {
  double V0, V1, fAtV0, fAtV1, kvcoAtV0, kvcoAtV1;
};
lctune::window::TuningPlot ModelOf(const std::vector<Span>& curves,
                                   std::optional<lctune::window::PlotInput::Band> band) {
  lctune::window::PlotInput input;
  input.curve = {{curves[0].V0, curves[0].fAtV0, curves[0].kvcoAtV0},
                 {curves[0].V1, curves[0].fAtV1, curves[0].kvcoAtV1}};
  if (curves.size() > 1) {
    input.snapped = {{curves[1].V0, curves[1].fAtV0, curves[1].kvcoAtV0},
                     {curves[1].V1, curves[1].fAtV1, curves[1].kvcoAtV1}};
  }
  input.band = band;
  input.width = lctune::window::kPicture.width;
  input.height = lctune::window::kPicture.height;
  input.fontPixels = lctune::window::kDesigner.fontPixelHeight;
  return lctune::window::MakeTuningPlot(input);
}

// The scales as a linear mapping, checked against the picture: a tick mark
// at each tick's pixel, and its label's ink beside it.
void CheckScales(const Picture& p, const lctune::window::TuningPlot& model) {
  const auto& f = model.frame;
  for (const auto& tick : model.x.ticks) {
    const int x = p.X(tick.pixel), y = p.X(f.bottom + 3);
    Check(p.Dark(x - 1, y, x + 1, y), "a tick mark at " + tick.label + " V");
    Check(p.Dark(x - p.X(3), p.X(f.bottom + 10), x + p.X(3), p.X(f.bottom + 18)),
          "the label " + tick.label + " V below its tick");
  }
  for (const auto& tick : model.left.ticks) {
    const int x = p.X(f.left - 3), y = p.X(tick.pixel);
    Check(p.Dark(x, y - 1, x, y + 1), "a tick mark at " + tick.label + " MHz");
    Check(p.Dark(p.X(f.left - 15), y - p.X(4), p.X(f.left - 9), y + p.X(3)),
          "the label " + tick.label + " MHz beside its tick");
  }
}

// The curve `line` through f at V, where the slope there is kvco: the runs
// of its colour in `columns` columns from V's pixel (moved by `inward` where
// the line starts or ends or meets the frame, and taken inward from there),
// each against where the oracle puts the curve in its column, within a
// pixel on average. A line of an even number of pixels lies half a pixel
// to one side of the coordinate GDI draws it at.
void CheckCurveAt(const Picture& p, const lctune::window::TuningPlot& model,
                  const lctune::window::Polyline& line, double V, double f, double kvco, int inward,
                  const std::string& what, int columns = 7) {
  const int x0 = p.X(model.x.Pixel(V)) + inward;
  const double voltsPerPixel =
      model.x.step / (model.x.ticks[1].pixel - model.x.ticks[0].pixel) / p.scale;
  const int step = inward > 0 ? 1 : -1;
  const int first = inward == 0 ? -columns / 2 : 0;
  const bool even = std::max(1, p.X(line.width)) % 2 == 0;
  double sum = 0, firstWant = 0;
  int count = 0;
  for (int i = first; i < first + columns; ++i) {
    const int x = x0 + step * i;
    const double dV = (x - model.x.Pixel(V) * p.scale) * voltsPerPixel;
    const double want = model.left.Pixel(f + kvco * dV) * p.scale;
    if (i == first) firstWant = want;
    if (const auto got = p.Centre(x, want, Ref(line.colour))) {
      sum += *got + (even ? 0.5 : 0) - want;
      ++count;
    }
  }
  char detail[96];
  std::snprintf(detail, sizeof detail, "from x %d, y %.1f: %d columns, %+.2f on average", x0,
                firstWant, count, count ? sum / count : 0.0);
  Check(count >= (columns + 1) / 2 && std::abs(sum / count) <= 1, what, detail);
}

// The table's rows, V, f and Kvco, from its text.
struct Row {
  double V, f, kvco;
};
std::vector<Row> TableRows(std::string_view text) {
  std::vector<Row> rows;
  std::size_t at = text.find('\n');
  while (at != std::string_view::npos) {
    const std::string line(text.substr(at + 1, text.find('\n', at + 1) - at - 1));
    double V = 0, C = 0, f = 0, kvco = 0;
    if (std::sscanf(line.c_str(), "%lf\t%lf\t%lf\t%lf", &V, &C, &f, &kvco) == 4)
      rows.push_back({V, f, kvco});
    at = text.find('\n', at + 1);
  }
  return rows;
}

double Number(std::string_view text) {
  return std::stod(std::string(text));
}

// The paint box in full on the screen: the designer scrolled and moved.
Picture Shown(HWND designer, HWND box, int dpi) {
  PostMessageW(designer, WM_HSCROLL, SB_RIGHT, 0);
  Sleep(100);
  RECT place{};
  GetWindowRect(box, &place);
  RECT frame{};
  GetWindowRect(designer, &frame);
  const int dx = std::min(0L, GetSystemMetrics(SM_CXSCREEN) - 4 - place.right);
  SetWindowPos(designer, HWND_TOP, frame.left + dx, frame.top, 0, 0, SWP_NOSIZE);
  for (int i = 0; i < 5; ++i) {
    RedrawWindow(designer, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    Sleep(100);
  }
  return {Grab(box), dpi / 96.0};
}

// BB135 as it opens: the curve through the oracle's f at every row of its
// table, no band.
void CheckOpeningPicture(const Picture& p) {
  const table::OracleDesign& bb = table::kBB135;
  const auto model = ModelOf(
      {{bb.V0, bb.V1, Number(bb.minF), Number(bb.maxF), Number(bb.kvcoMax), Number(bb.kvcoMin)}},
      std::nullopt);
  CheckScales(p, model);
  for (const Row& row : TableRows(bb.table)) {
    const int inward = row.V == bb.V0 ? 1 : row.V == bb.V1 ? -p.Clear() : 0;
    char what[64];
    std::snprintf(what, sizeof what, "f at %g V", row.V);
    CheckCurveAt(p, model, model.curves[0], row.V, row.f, row.kvco, inward, what);
  }
  const auto& f = model.frame;
  Check(p.Share({f.left, f.top, f.right, f.bottom}, Ref(lctune::window::kWantedBandColour)) == 0,
        "no band shaded");
}

// After the fit: the band shaded, the exact design's curve through the
// band's ends, the snapped one (dashed) where the snapped parts put it.
void CheckFittedPicture(const Picture& p) {
  const table::OracleDesign& fit = table::kBB135Fitted;
  const Span snapped = {
      fit.V0, fit.V1, Number(fit.minF), Number(fit.maxF), Number(fit.kvcoMax), Number(fit.kvcoMin)};
  // The exact design's Kvco is none of the oracle's figures: the snapped
  // one's stands in, as it only sets the Kvco scale, which the picture's
  // ticks then confirm.
  const Span exact = {fit.V0,          fit.V1,           table::kFitFmin,
                      table::kFitFmax, snapped.kvcoAtV0, snapped.kvcoAtV1};
  const auto fitted =
      ModelOf({exact, snapped}, lctune::window::PlotInput::Band{table::kFitFmin, table::kFitFmax});
  CheckScales(p, fitted);
  const COLORREF fColour = Ref(fitted.curves[0].colour);
  Check(p.Share(fitted.bands.at(0), Ref(lctune::window::kWantedBandColour)) > 0.6,
        "the band shaded");
  const lctune::window::PixelRect below = {fitted.frame.left, fitted.bands.at(0).bottom + 2,
                                           fitted.frame.right, fitted.frame.bottom};
  Check(p.Share(below, Ref(lctune::window::kWantedBandColour)) == 0,
        "nothing shaded below the band");
  const auto& exactLine = fitted.curves[0];
  const auto& snappedLine = fitted.curves[2];
  // Its slope a stand-in: two columns only.
  CheckCurveAt(p, fitted, exactLine, exact.V0, exact.fAtV0, exact.kvcoAtV0, 1, "exact f at V0", 2);
  CheckCurveAt(p, fitted, exactLine, exact.V1, exact.fAtV1, exact.kvcoAtV1, -p.Clear(),
               "exact f at V1", 2);
  CheckCurveAt(p, fitted, snappedLine, snapped.V0, snapped.fAtV0, snapped.kvcoAtV0, 1,
               "snapped f at V0");
  // Dashed: the last dash, wherever it ends.
  int inward = -p.Clear();
  while (inward > -p.X(12) && !p.Centre(p.X(fitted.x.Pixel(snapped.V1)) + inward,
                                        fitted.left.Pixel(snapped.fAtV1) * p.scale, fColour))
    --inward;
  CheckCurveAt(p, fitted, snappedLine, snapped.V1, snapped.fAtV1, snapped.kvcoAtV1, inward,
               "snapped f at V1");
}

void CheckPicture(const std::string& exe, int dpi) {
  scenario = "picture at " + std::to_string(dpi) + " dpi";
  Calculator c(exe, true, std::string(lctune::window::kDesignerOption));
  if (c.form == nullptr) return;
  HWND window = WaitDesigner(c);
  if (!Check(window != nullptr, "designer shown")) return;
  Designer d(c, window);
  HWND box = d.Control("Picture");
  RECT area{};
  GetClientRect(box, &area);
  Check(area.right == MulDiv(528, dpi, 96) && area.bottom == MulDiv(336, dpi, 96),
        "the paint box at the screen's pixels");
  Check(TextOf(box).find(table::kBB135.minF) != std::string::npos, "the text alternative",
        TextOf(box));
  CheckOpeningPicture(Shown(window, box, dpi));
  // The table beside it at the same pixels: its stops measured in the font
  // the memo draws in, which at a scaled resolution is not the one it was
  // given.
  CheckColumns(d.Control("TableMemo"), "the tuning table", dpi);
  // Fitted to 7..7.2 MHz on 10 uH.
  d.Type("BandEdit", "7..7.2M");
  d.Type("InductanceEdit", "10");
  d.Click("FitButton");
  c.seen.clear();
  CheckEq(d.Text("TrimmerEdit"), std::string(table::kFitTrimmer), "fitted");
  CheckFittedPicture(Shown(window, box, dpi));
  PostMessageW(c.form, WM_CLOSE, 0, 0);
  Check(c.WaitForExit() == 0, "exit code 0");
}

// The scenarios of another decimal separator set the prefix's locale while
// they run, so they run where no other program of the suite reads it: in
// the prefix of a scaled desktop; the others in the main one.
void RunDesignerTable(const std::string& exe, bool otherSeparators) {
  for (const table::Scenario& s : table::kScenarios) {
    if ((s.separator != '.') == otherSeparators) RunDesignerScenario(exe, s);
  }
}

void RunDesigner(const std::string& exe) {
  RunDesignerTable(exe, false);
  OpeningWays(exe);
  CheckPicture(exe, 96);
}

// The one conversion between the program's UTF-8 and the W functions' UTF-16,
// both ways: what does not convert becomes U+FFFD, a NUL stays in the text.
void Conversions() {
  scenario = "UTF-8 and UTF-16";
  using namespace std::string_view_literals;
  struct Case {
    std::string_view utf8;
    std::wstring_view utf16;
    std::string_view back;  // utf16 in UTF-8 again
  };
  constexpr Case kCases[] = {
      {"", L"", ""},
      {"4.7uH", L"4.7uH", "4.7uH"},
      {"1\u00b5", L"1\u00b5", "1\u00b5"},  // two bytes
      {"(fmax/fmin)\u00b2", L"(fmax/fmin)\u00b2", "(fmax/fmin)\u00b2"},
      {"designer\u2026", L"designer\u2026", "designer\u2026"},  // three bytes
      {"\U0001F4FB", L"\xD83D\xDCFB", "\U0001F4FB"},            // four: a surrogate pair
      {"a\0b"sv, L"a\0b"sv, "a\0b"sv},
      {"4.7\xB5", L"4.7\xFFFD", "4.7\uFFFD"},  // a keyboard's ANSI µ, no UTF-8
      {"\x80x", L"\xFFFDx", "\uFFFDx"},        // a continuation alone
  };
  for (const Case& c : kCases) {
    const std::string name = "\"" + std::string(c.utf8) + "\"";
    Check(Wide(c.utf8) == c.utf16, name + " in UTF-16");
    CheckEq(Utf8(c.utf16), std::string(c.back), name + " back in UTF-8");
  }
  CheckEq(Utf8(L"x\xD800y"), "x\uFFFDy", "a lone surrogate in UTF-8");
}

void Run(const std::string& exe) {
  Conversions();
  for (const auto& table : lctune::scenarios::kScenarios) RunScenario(exe, table);
  StartUp(exe);
  UnreadableDate(exe);
}

}  // namespace

int main(int argc, char** argv) {
  // Coordinates as lctune.exe, aware of the system's resolution, sees them.
  SetProcessDPIAware();
  if (argc == 4 && std::string(argv[1]) == "--layout") {
    // On a desktop scaled to dpi: only the layout.
    const int dpi = std::atoi(argv[2]);
    scenario = "resolution";
    Check(ScreenDpi() == dpi, "screen at " + std::to_string(dpi) + " dpi",
          std::to_string(ScreenDpi()));
    Calculator c(argv[3]);
    if (c.form != nullptr) CheckLayout(c, dpi);
  } else if (argc == 3 && std::string(argv[1]) == "--terminate") {
    // A program whose exception escapes everything: a stop box says what,
    // and the process ends with a failure.
    scenario = "terminate";
    Calculator c(argv[2], /*window=*/false);
    const std::string why = c.startBoxes.empty() ? c.State() + "; " + Calculator::DesktopState()
                                                 : std::to_string(c.startBoxes.size()) + " showed";
    if (Check(c.startBoxes.size() == 1, "one box", why)) {
      CheckEq(c.startBoxes[0].title, "lctune", "title");
      CheckEq(c.startBoxes[0].text, "lctune has stopped: an internal error.\nprobe: escaped",
              "text");
      Check(c.startBoxes[0].stopIcon, "stop icon");
    }
    const int code = c.WaitForExit();
    Check(code != 0 && code != -1, "ends with a failure", std::to_string(code));
  } else if (argc == 3 && std::string(argv[1]) == "--designer") {
    RunDesigner(argv[2]);
  } else if (argc == 4 && std::string(argv[1]) == "--designer-scaled") {
    // On a desktop scaled to dpi: the picture at the screen's pixels, and
    // the designer's scenarios of another decimal separator.
    const int dpi = std::atoi(argv[2]);
    scenario = "resolution";
    Check(ScreenDpi() == dpi, "screen at " + std::to_string(dpi) + " dpi",
          std::to_string(ScreenDpi()));
    CheckPicture(argv[3], dpi);
    RunDesignerTable(argv[3], true);
  } else if (argc == 2) {
    Run(argv[1]);
  } else {
    std::printf(
        "usage: harness [--layout dpi | --designer | --designer-scaled dpi] lctune.exe | "
        "--terminate probe.exe\n");
    return 2;
  }
  std::printf("%d passed, %d failed\n", passed, failed);
  return failed == 0 && passed > 0 ? 0 : 1;
}
