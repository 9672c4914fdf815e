// The calculator's window as static HTML and CSS, written from its
// description when the page is built, so that a browser paints the window
// from the page itself, before the program has arrived; the program then
// takes over these elements (web_form.cpp). Plain C++: the page is written
// by a build step, and the bench's floor page is the same markup.
//
// Every element carries its control's name as id and no style attribute (the
// page's Content-Security-Policy allows none): places, sizes and the font are
// rules of WindowStyle(), for example
//   <input type="text" class="tk-edit" id="Edit1" tabindex="1" ...>
//   #Edit1{left:136px;top:56px;width:81px;height:21px}
#pragma once

#include <string>
#include <string_view>

namespace lctune::toolkit::web {

// The window's element, <div id="Form1" ...> ... </div>: inert (neither seen
// nor taking input) until the program shows it, or shown from the start for
// a page without the program (the bench's floor).
std::string WindowMarkup(bool shown = false);

// The style rules that place and size every element of WindowMarkup().
std::string WindowStyle();

// `page` with the line "<!-- window -->" replaced by WindowMarkup(); throws
// std::invalid_argument when the page has no such line.
std::string PageWithWindow(std::string_view page);

// Text made safe inside an element or a double-quoted attribute:
//   HtmlEscaped("a<b & \"c\"") -> "a&lt;b &amp; &quot;c&quot;"
std::string HtmlEscaped(std::string_view text);

}  // namespace lctune::toolkit::web
