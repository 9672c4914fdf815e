// Writes the page with the window in it, and the window's style rules, when
// the page is built (run under node).
// Usage: write_page <index.html template> <index.html> <window.css>
#include <cstdio>
#include <exception>
#include <fstream>
#include <iterator>
#include <string>

#include "toolkit/web/window_markup.h"

namespace {

bool Write(const char* path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  out.close();
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: write_page <template> <index.html> <window.css>\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  const std::string page((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in) {
    std::fprintf(stderr, "write_page: cannot read %s\n", argv[1]);
    return 1;
  }
  try {
    if (!Write(argv[2], lctune::toolkit::web::PageWithWindow(page)) ||
        !Write(argv[3], lctune::toolkit::web::WindowStyle())) {
      std::fprintf(stderr, "write_page: cannot write %s or %s\n", argv[2], argv[3]);
      return 1;
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "write_page: %s: %s\n", argv[1], e.what());
    return 1;
  }
  return 0;
}
