/*
 * Expands a short date pattern one run of equal letters at a time. A known run of d, M or y
 * becomes a zero-padded number, and any other run is copied as it stands.
 */
#include "toolkit/web/short_date.h"

namespace lctune::toolkit::web {

std::string FormatDate(std::string_view pattern, window::CalendarDate date) {
  const auto number = [](int value, std::size_t digits) {
    std::string text = std::to_string(value);
    // Padding only widens a number: year 12345 under yyyy stays five digits.
    if (text.size() < digits) text.insert(0, digits - text.size(), '0');
    return text;
  };
  std::string out;
  for (std::size_t i = 0; i < pattern.size();) {
    const char c = pattern[i];
    std::size_t run = 1;
    while (i + run < pattern.size() && pattern[i + run] == c) ++run;
    if (c == 'd' && run <= 2) {
      out += number(date.day, run);
    } else if (c == 'M' && run <= 2) {
      out += number(date.month, run);
    } else if (c == 'y' && run == 2) {
      out += number(date.year % 100, 2);
    } else if (c == 'y' && run == 4) {
      out += number(date.year, 4);
    } else {
      out.append(pattern.substr(i, run));
    }
    i += run;
  }
  return out;
}

}  // namespace lctune::toolkit::web
