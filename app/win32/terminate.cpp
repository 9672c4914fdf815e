// What ends the program when an exception escapes everything (the dispatcher
// catches every handler's, so this is a fault of the program itself).
//
// This replaces libstdc++'s verbose handler, which the static link would
// otherwise carry along with the C++ demangler and a printf it uses to write
// the exception's type to a console that a GUI program has not got: about a
// quarter of lctune.exe.
#include <cstdlib>
#include <cstring>
#include <exception>

// By its path from here: the probe that tests this file links it alone.
#include "toolkit/win32/win32_text.h"

namespace __gnu_cxx {

void __verbose_terminate_handler() {
  char text[512] = "lctune has stopped: an internal error.";
  try {
    if (const std::exception_ptr current = std::current_exception())
      std::rethrow_exception(current);
  } catch (const std::exception& e) {
    std::strncat(text, "\n", sizeof text - std::strlen(text) - 1);
    std::strncat(text, e.what(), sizeof text - std::strlen(text) - 1);
  } catch (...) {
  }
  // The reason is the program's UTF-8; where even its conversion fails,
  // the first line alone.
  try {
    MessageBoxW(nullptr, lctune::toolkit::win32::Wide(text).c_str(), L"lctune",
                MB_OK | MB_ICONHAND);
  } catch (...) {
    MessageBoxW(nullptr, L"lctune has stopped: an internal error.", L"lctune", MB_OK | MB_ICONHAND);
  }
  std::abort();
}

}  // namespace __gnu_cxx
