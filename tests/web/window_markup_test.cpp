// The window's static markup and style rules, read as text: what the page
// relies on before its program has started (the browser tests then drive the
// page itself).
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "toolkit/web/window_markup.h"
#include "window/form_description.h"

namespace lctune::toolkit::web {
namespace {

std::size_t Count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
    ++n;
  }
  return n;
}

TEST(WindowMarkup, EscapesTextForElementsAndAttributes) {
  const struct {
    const char* text;
    const char* escaped;
  } cases[] = {
      {"Calc Min/Max C's", "Calc Min/Max C's"},
      {"a<b & \"c\">", "a&lt;b &amp; &quot;c&quot;&gt;"},
      {"&amp;", "&amp;amp;"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(HtmlEscaped(c.text), c.escaped) << c.text;
}

TEST(WindowMarkup, EveryControlOnceWithItsPlace) {
  const std::string markup = WindowMarkup();
  const std::string style = WindowStyle();
  for (const window::ControlEntry& c : window::kControls) {
    const std::string name(c.name);
    EXPECT_EQ(Count(markup, " id=\"" + name + "\""), 1u) << name;
    const std::string rule =
        "#" + name + "{left:" + std::to_string(c.left) + "px;top:" + std::to_string(c.top) + "px";
    EXPECT_EQ(Count(style, rule), 1u) << name;
  }
  // The page's policy refuses style attributes: places live in the rules.
  EXPECT_EQ(Count(markup, "style="), 0u);
}

TEST(WindowMarkup, HiddenUntilShownExceptOnTheFloor) {
  EXPECT_EQ(Count(WindowMarkup(), " inert>"), 1u);
  EXPECT_EQ(Count(WindowMarkup(/*shown=*/true), "inert"), 0u);
}

TEST(WindowMarkup, MemoKeepsItsFirstLine) {
  // The parser drops one line break straight after <textarea ...>.
  const window::ControlEntry* memo = window::FindControl("Memo1");
  ASSERT_NE(memo, nullptr);
  const std::string text = HtmlEscaped(window::MemoText(*memo, "\n"));
  EXPECT_EQ(Count(WindowMarkup(), ">\n" + text + "</textarea>"), 1u);
}

TEST(WindowMarkup, PageGetsTheWindowInPlaceOfItsMarker) {
  const std::string page = PageWithWindow("<body>\n<!-- window -->\n</body>");
  EXPECT_EQ(page, "<body>\n" + WindowMarkup() + "\n</body>");
  EXPECT_THROW(PageWithWindow("<body></body>"), std::invalid_argument);
}

}  // namespace
}  // namespace lctune::toolkit::web
