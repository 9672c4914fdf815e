// Shared by the Windows probes: a plain window class for a floor's window,
// and the message loop until the first frame has been painted (a WM_PAINT
// handled and none left waiting), which then ends the process; the driver
// times exec to exit.
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

// A window class that does nothing of its own, on the dialog face colour.
inline void RegisterPlainClass(HINSTANCE instance, const char* name) {
  WNDCLASSA cls{};
  cls.lpfnWndProc = DefWindowProcA;
  cls.hInstance = instance;
  cls.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  cls.lpszClassName = name;
  RegisterClassA(&cls);
}

inline int RunToFirstFrame(HWND dialog) {
  bool painted = false;
  MSG message;
  while (GetMessageA(&message, nullptr, 0, 0) > 0) {
    painted |= message.message == WM_PAINT;
    if (!IsDialogMessageA(dialog, &message)) {
      TranslateMessage(&message);
      DispatchMessageA(&message);
    }
    if (painted && GetQueueStatus(QS_PAINT) == 0) ExitProcess(0);
  }
  return 0;
}
