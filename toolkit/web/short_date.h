// The short date where the browser offers no short date form of its own
// (web_form.cpp). Plain C++, so that it is tested natively.
#pragma once

#include <string>
#include <string_view>

#include "window/controls.h"

namespace lctune::toolkit::web {

// A date in the given short date pattern (d, dd, M, MM, yy, yyyy; anything
// else is copied):
//   FormatDate("M/d/yy", {2011, 3, 5}) -> "3/5/11"
//   FormatDate("dd.MM.yyyy", {2011, 3, 5}) -> "05.03.2011"
std::string FormatDate(std::string_view pattern, window::CalendarDate date);

}  // namespace lctune::toolkit::web
