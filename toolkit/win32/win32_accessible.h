// What a screen reader reads of a control beyond what the control says of
// itself: an edit box's name, a picture's description and role, set through
// the system's annotation service. One per window, made with it: COM started
// and the service made once, both released with the window. Where the
// service is missing the window works unnamed.
#pragma once

#include <string_view>

#include "toolkit/win32/win32_gdi.h"

struct IAccPropServices;

namespace lctune::toolkit::win32 {

class ScreenReaderNotes {
 public:
  ScreenReaderNotes();
  ~ScreenReaderNotes();
  ScreenReaderNotes(const ScreenReaderNotes&) = delete;
  ScreenReaderNotes& operator=(const ScreenReaderNotes&) = delete;

  void Name(HWND control, std::string_view name);
  // A picture's text alternative, read beside its name.
  void DescribePicture(HWND picture, std::string_view description);

 private:
  bool comStarted_ = false;
  IAccPropServices* services_ = nullptr;
};

}  // namespace lctune::toolkit::win32
