// Text put into HTML or SVG, by the page's markup and the command line's plot.
#pragma once

#include <string>
#include <string_view>

namespace lctune::toolkit {

// & < > and " as entities, so that text stays text in an element or an
// attribute:
//   MarkupEscaped("a<b & \"c\"") -> "a&lt;b &amp; &quot;c&quot;"
inline std::string MarkupEscaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

}  // namespace lctune::toolkit
