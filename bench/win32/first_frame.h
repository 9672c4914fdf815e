// Shared by the Windows start-up probes: runs the message loop until the
// first frame has been painted (a WM_PAINT handled and none left waiting),
// then ends the process. The driver times exec to exit.
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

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
