// A program that ends in std::terminate with an exception in flight, linked
// with lctune.exe's terminate handler (app/win32/terminate.cpp).
#include <windows.h>

#include <exception>
#include <stdexcept>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  try {
    throw std::runtime_error("probe: escaped");
  } catch (...) {
    std::terminate();
  }
  return 0;
}
