// The tuning designer under Wine, started as lctune.exe starts it: made
// ahead once the main window has painted, then opened from the main window
// (once, as a user first opens it) to its first painted frame, then a typed
// change of the inductance until the window has painted the new picture,
// figures and table. Prints the times and exits; exits 1 where a frame
// painted nothing new, for then it timed nothing.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <utility>
#include <vector>

#include "app/calculator_app.h"
#include "core/fpenv.h"
#include "toolkit/win32/win32_form.h"
#include "toolkit/win32/win32_owned_window.h"
#include "toolkit/win32/win32_plot.h"
#include "window/designer_description.h"
#include "window/window_registry.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kChanges = 500;

double Millis(Clock::duration spent) {
  return std::chrono::duration<double, std::milli>(spent).count();
}

// What the windows have been sent, handled, for about the time given.
void Settle(int millis) {
  const auto until = Clock::now() + std::chrono::milliseconds(millis);
  while (Clock::now() < until) {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageA(&message);
    }
    Sleep(1);
  }
}

// The window and its controls painted now, as a frame reaches the screen.
void Paint(HWND window) {
  RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  GdiFlush();
}

// The paint box's pixels as its window shows them.
std::vector<std::uint32_t> Pixels(HWND box) {
  RECT area{};
  GetClientRect(box, &area);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = area.right;
  info.bmiHeader.biHeight = -area.bottom;  // top row first
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(area.right) * area.bottom);
  HDC screen = GetDC(box);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, area.right, area.bottom);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, area.right, area.bottom, screen, 0, 0, SRCCOPY);
  SelectObject(memory, old);
  GetDIBits(memory, bitmap, 0, area.bottom, pixels.data(), &info, DIB_RGB_COLORS);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(box, screen);
  return pixels;
}

INT_PTR PlotsDrawn(HWND box) {
  return reinterpret_cast<INT_PTR>(GetPropA(box, lctune::toolkit::win32::kPlotsDrawnProperty));
}

int Fail(const char* why) {
  std::printf("designer_probe: %s\n", why);
  std::fflush(stdout);
  return 1;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand) {
  lctune::core::SetArithmeticEnvironment();
  char path[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  using lctune::toolkit::win32::Win32Form;
  using lctune::toolkit::win32::Win32OwnedWindow;
  lctune::app::CalculatorApp<Win32Form, Win32OwnedWindow> calculator(path, instance, path,
                                                                     showCommand);
  calculator.Start();
  Paint(calculator.Form().Window());
  Settle(300);  // the main window's start-up done, as before a user's first click
  // Made ahead, as lctune.exe makes it once its main window has painted.
  const auto preparing = Clock::now();
  calculator.PrepareOwned();
  const double prepared = Millis(Clock::now() - preparing);
  Settle(300);

  const auto opening = Clock::now();
  calculator.Form().Dispatch(lctune::window::kOpenDesignerHandler);
  auto& designer =
      calculator.Owned(lctune::window::RegisteredOpenedBy(lctune::window::kOpenDesignerHandler))
          .Form();
  Paint(designer.Window());
  const double opened = Millis(Clock::now() - opening);

  HWND box = designer.Control(lctune::window::kPicture.name);
  HWND inductance = designer.Control("InductanceEdit");
  if (box == nullptr || inductance == nullptr) return Fail("no paint box or InductanceEdit");
  auto shown = Pixels(box);
  if (std::all_of(shown.begin(), shown.end(), [&](std::uint32_t p) { return p == shown[0]; }))
    return Fail("the first frame has no picture in it");
  designer.SetText("BandEdit", "7..7.2M");
  Settle(100);

  std::vector<double> changes, handlers;
  for (int i = 0; i < kChanges; ++i) {
    // What a key does: a new text, its EN_CHANGE from the edit, a new curve.
    char text[8];
    std::snprintf(text, sizeof text, "%.2f", 1 + (i + 1) % 50 * 0.01);
    const INT_PTR drawn = PlotsDrawn(box);
    const auto start = Clock::now();
    SetWindowTextA(inductance, text);
    const auto handled = Clock::now();
    Paint(designer.Window());
    changes.push_back(Millis(Clock::now() - start));
    handlers.push_back(Millis(handled - start));
    if (PlotsDrawn(box) != drawn + 1) return Fail("a change drew no new picture");
    if (i < 5) {  // and the pixels of a new curve on the screen
      auto now = Pixels(box);
      if (now == shown) return Fail("a change painted the same pixels");
      shown = std::move(now);
    }
  }
  std::sort(changes.begin(), changes.end());
  std::sort(handlers.begin(), handlers.end());
  const auto median = [](const std::vector<double>& v) { return v[v.size() / 2]; };
  const auto p99 = [](const std::vector<double>& v) { return v[v.size() * 99 / 100]; };
  std::printf(
      "designer under Wine: made ahead in %.1f ms, then opened to its first painted frame "
      "%.1f ms; a typed change until painted, %d changes: median %.2f ms, p99 %.2f ms (of "
      "which the handler %.2f / %.2f)\n",
      prepared, opened, kChanges, median(changes), p99(changes), median(handlers), p99(handlers));
  std::fflush(stdout);
  return 0;
}
