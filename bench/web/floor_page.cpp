// The floor for the web page: the window's own markup (the same forty-two
// controls, in the same places, with the page's style sheet and font), shown
// from the start, with no script and no WebAssembly. What the page costs
// beyond this is its program.
// Usage: web_floor_page <out.html>
#include <cstdio>
#include <string>

#include "toolkit/web/window_markup.h"
#include "window/form_description.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: web_floor_page <out.html>\n");
    return 2;
  }
  using lctune::toolkit::web::HtmlEscaped;
  std::string page =
      "<!doctype html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<title>" +
      HtmlEscaped(lctune::window::kForm1.caption) +
      "</title>\n"
      "<link rel=\"preload\" href=\"ms_sans_serif.woff2\" as=\"font\" type=\"font/woff2\" "
      "crossorigin>\n<link rel=\"preload\" href=\"lctune-16.png\" as=\"image\">\n"
      "<link rel=\"stylesheet\" href=\"lctune.css\">\n</head>\n<body>\n<main>\n";
  page += lctune::toolkit::web::WindowMarkup(/*shown=*/true);
  page += "\n</main>\n</body>\n</html>\n";

  std::FILE* out = std::fopen(argv[1], "wb");
  if (out == nullptr || std::fwrite(page.data(), 1, page.size(), out) != page.size() ||
      std::fclose(out) != 0) {
    std::perror(argv[1]);
    return 1;
  }
  return 0;
}
