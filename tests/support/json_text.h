// A string as a JSON string literal, for the exporters that hand C++ tables
// to the browser tests.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace lctune::test_support {

inline std::string JsonQuoted(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned char>(c));
      out += escape;
    } else {
      out += c;
    }
  }
  return out + '"';
}

}  // namespace lctune::test_support
