// The text of the application's error box and the title it carries.
#pragma once

#include <string>
#include <string_view>

#include "window/controls.h"

namespace lctune::app {

// The error's message, with a full stop appended when it is not empty and
// its last character sorts after ".":
//   "Floating point overflow" -> "Floating point overflow."
//   "Done."                   -> "Done."     ""   -> ""
std::string ErrorBoxText(std::string_view message);

// The running executable's file name without its directory, cut at its first
// ".", with every character after the first in lower case:
//   "C:\Tools\MYCALC.V2.EXE" -> "Mycalc"     "/usr/bin/lctune" -> "lctune"
std::string ApplicationTitle(std::string_view executablePath);

// Reports an error that escaped a handler: resets the arithmetic environment,
// so that a fault leaves nothing pending, then shows the error box (the text
// above, the application title, the stop icon, OK).
void ShowErrorBox(window::Controls& form, std::string_view title, std::string_view message);

}  // namespace lctune::app
