// Drives the real lctune.exe from outside, as a user's clicks and keys reach
// it: window messages to its controls, WM_GETTEXT and painted pixels back,
// and the modal boxes read and answered. Runs inside Wine (or on Windows).
// Usage: harness.exe path\to\lctune.exe, or harness.exe --layout dpi path\to\lctune.exe
// on a desktop scaled to dpi, or harness.exe --terminate path\to\terminate_probe.exe
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "scenarios/scenarios.h"
#include "toolkit/win32/win32_form.h"
#include "window/form_description.h"

namespace {

using lctune::toolkit::win32::ControlId;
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

std::string TextOf(HWND window) {
  DWORD_PTR length = 0;
  SendMessageTimeoutA(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 5000, &length);
  std::string text(length + 1, '\0');
  DWORD_PTR got = 0;
  SendMessageTimeoutA(window, WM_GETTEXT, length + 1, reinterpret_cast<LPARAM>(text.data()),
                      SMTO_ABORTIFHUNG, 5000, &got);
  text.resize(got);
  return text;
}

std::string ClassOf(HWND window) {
  char name[64] = {};
  GetClassNameA(window, name, sizeof name);
  return name;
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
  explicit Calculator(const std::string& exe, bool window = true) {
    if (windowless) {
      Check(false, "not started", "(an earlier start showed no window)");
      return;
    }
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    std::string command = "\"" + exe + "\"";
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
    if (form != nullptr) client = FindWindowExA(form, nullptr, "LctuneClient", nullptr);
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
          char title[128] = {};
          GetWindowTextA(window, title, sizeof title);
          o->list += std::string(o->list.empty() ? "" : ", ") + "class '" + ClassOf(window) +
                     "' title '" + title + "' " + (IsWindowVisible(window) ? "shown" : "hidden");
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
    SendMessageA(Edit(box), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
  }

  // Typing into a box key by key, over its selected text.
  void Type(const char* box, const std::string& text) {
    HWND field = Control(box);
    Act([=] {
      SendMessageA(field, EM_SETSEL, 0, -1);
      if (text.empty()) SendMessageA(field, WM_CHAR, VK_BACK, 1);
      for (char c : text) SendMessageA(field, WM_CHAR, static_cast<unsigned char>(c), 1);
    });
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
    Act([target] { SendMessageA(target, BM_CLICK, 0, 0); });
  }

  // A pick from the list, as the combo box reports it.
  void Pick(int index) {
    HWND combo = Control("ComboBox1");
    HWND parent = client;
    Act([=] {
      SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
      SendMessageA(parent, WM_COMMAND, MAKEWPARAM(ControlId("ComboBox1"), CBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(combo));
    });
  }

  // Typing into the unit field, key by key.
  void TypeUnit(const std::string& text) {
    HWND field = GetWindow(Control("ComboBox1"), GW_CHILD);
    Act([=] {
      SendMessageA(field, EM_SETSEL, 0, -1);
      for (char c : text) SendMessageA(field, WM_CHAR, static_cast<unsigned char>(c), 1);
    });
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
    PostMessageA(target, WM_KEYDOWN, key, 1);
    PostMessageA(target, WM_KEYUP, key, 0xC0000001);
    // Posted keys are handled in order; a sent no-op returns after them.
    Sleep(30);
    DWORD_PTR ignored = 0;
    SendMessageTimeoutA(form, WM_NULL, 0, 0, SMTO_NORMAL, 2000, &ignored);
  }

  HWND form = nullptr;
  HWND client = nullptr;
  std::vector<SeenBox> startBoxes;
  std::vector<SeenBox> seen;

 private:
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
    char title[256] = {};
    GetWindowTextA(dialog, title, sizeof title);
    box.title = title;
    box.text = TextOf(GetDlgItem(dialog, 0xFFFF));
    HWND icon = GetDlgItem(dialog, 0x0440);
    const auto shown = icon != nullptr && IsWindowVisible(icon)
                           ? reinterpret_cast<HICON>(SendMessageA(icon, STM_GETICON, 0, 0))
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
      PostMessageA(dialog, WM_CLOSE, 0, 0);
    } else {
      PostMessageA(ok, BM_CLICK, 0, 0);
    }
    // Wait for it to go before looking for the next one.
    for (int i = 0; i < 500 && IsWindow(dialog) && IsWindowVisible(dialog); ++i) Sleep(5);
    return true;
  }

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

  static char Letter(COLORREF c) {
    if (c == RGB(0, 255, 255)) return 'A';
    if (c == RGB(255, 255, 0)) return 'Y';
    if (c == GetSysColor(COLOR_WINDOW)) return 'W';
    return '?';
  }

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
  char date[80] = {};
  GetDateFormatA(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &time, nullptr, date, sizeof date);
  return std::string("Fernwick - Quillmar 2011   Version date: ") + date;
}

std::string WindowCaption(HWND window) {
  char text[256] = {};
  GetWindowTextA(window, text, sizeof text);
  return text;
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
  Check(SendMessageA(memo, EM_GETLINECOUNT, 0, 0) == 11, "memo lines unwrapped");
  const auto lastLine = SendMessageA(memo, EM_LINEINDEX, 10, 0);
  const auto last = static_cast<DWORD>(SendMessageA(memo, EM_POSFROMCHAR, lastLine, 0));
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
  Check(SendMessageA(c.Control("ComboBox1"), CB_GETCURSEL, 0, 0) == CB_ERR, "no unit selected");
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
      SendMessageA(now, EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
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
  PostMessageA(c.form, WM_CLOSE, 0, 0);
  Check(c.WaitForExit() == 0, "closing ends with exit code 0");
  DeleteFileA(copy.c_str());
}

void Run(const std::string& exe) {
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
  } else if (argc == 2) {
    Run(argv[1]);
  } else {
    std::printf("usage: harness [--layout dpi] lctune.exe | --terminate probe.exe\n");
    return 2;
  }
  std::printf("%d passed, %d failed\n", passed, failed);
  return failed == 0 && passed > 0 ? 0 : 1;
}
