// The window's static markup and style rules, read as text: what the page
// relies on before its program has started and what the program reads from
// it (the browser tests then drive the page itself); and the short date the
// page falls back on.
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>

#include "toolkit/web/short_date.h"
#include "toolkit/web/window_markup.h"
#include "window/designer_description.h"
#include "window/form_description.h"
#include "window/memo_layout.h"
#include "window/window_description.h"
#include "window/window_font.h"
#include "window/window_registry.h"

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

// A read-only memo starts in the layout of its first text; a memo the user
// types into has none (the style sheet's own).
TEST(WindowMarkup, ReadOnlyMemosStartInTheLayoutOfTheirText) {
  int memos = 0;
  for (const PageWindow& page : kPageWindows) {
    const window::WindowDescription& w = page.window();
    const std::string markup = WindowMarkup(page);
    for (const window::ControlEntry& c : w.controls) {
      if (c.cls != window::ControlClass::TMemo) continue;
      const std::size_t at = markup.find(" id=\"" + std::string(c.name) + "\"");
      ASSERT_NE(at, std::string::npos) << c.name;
      const std::string tag = markup.substr(at, markup.find('>', at) - at);
      const bool table =
          window::MemoLayoutOf(window::MemoText(c, "\n")) == window::MemoLayout::Table;
      const bool readOnly = window::IsReadOnly(w, c.name);
      memos += readOnly ? 1 : 0;
      EXPECT_EQ(Count(tag, " data-layout=\"table\" wrap=\"off\""), readOnly && table ? 1u : 0u)
          << c.name;
      EXPECT_EQ(Count(tag, " data-layout=\"prose\" wrap=\"soft\""), readOnly && !table ? 1u : 0u)
          << c.name;
      EXPECT_EQ(Count(tag, "data-layout"), readOnly ? 1u : 0u) << c.name;
    }
  }
  EXPECT_EQ(memos, 3);  // the designer's tuning table and fit, the measured residuals
}

TEST(WindowMarkup, PageGetsTheWindowsInPlaceOfItsMarker) {
  const std::string page = PageWithWindow("<body>\n<!-- window -->\n</body>");
  std::string windows = WindowMarkup();
  for (std::size_t i = 1; i < kPageWindows.size(); ++i) {
    windows += "\n" + WindowMarkup(kPageWindows[i]);
  }
  EXPECT_EQ(page, "<body>\n" + windows + "\n" + LinksMarkup() + "\n</body>");
  EXPECT_THROW(PageWithWindow("<body></body>"), std::invalid_argument);
}

// The designer is written by the same code from its own description: every
// control once, in its place; the boxes it only shows read-only; its
// picture a canvas; hidden until it opens; closing it hides it.
TEST(WindowMarkup, DesignerFromItsDescription) {
  const window::WindowDescription& designer = window::DesignerWindow();
  const std::string markup = WindowMarkup(kPageWindows[1]);
  const std::string style = WindowStyle();
  for (std::size_t i = 0; i < designer.controls.size(); ++i) {
    const window::ControlEntry& c = designer.controls[i];
    const std::string name(c.name);
    const std::size_t id = markup.find(" id=\"" + name + "\"");
    ASSERT_NE(id, std::string::npos) << name;
    EXPECT_EQ(Count(markup, " id=\"" + name + "\""), 1u) << name;
    const std::size_t at = markup.rfind('<', id);
    const std::string tag = markup.substr(at, markup.find('>', id) - at);
    EXPECT_EQ(Count(tag, " data-control=\"" + std::to_string(i) + "\""), 1u) << name;
    EXPECT_EQ(Count(tag, " readonly"), window::IsReadOnly(designer, c.name) ? 1u : 0u) << name;
    const std::string rule =
        "#" + name + "{left:" + std::to_string(c.left) + "px;top:" + std::to_string(c.top) + "px";
    EXPECT_EQ(Count(style, rule), 1u) << name;
  }
  EXPECT_EQ(Count(markup, " readonly"), window::kReadOnly.size());
  const window::PaintBoxEntry& picture = window::kPicture;
  EXPECT_EQ(Count(markup, "<canvas class=\"tk-picture\" id=\"" + std::string(picture.name) +
                              "\" data-picture=\"0\" role=\"img\" aria-label=\"" +
                              std::string(picture.accessibleName) + "\""),
            1u);
  EXPECT_EQ(Count(style, "#" + std::string(picture.name) + "{left:" + std::to_string(picture.left) +
                             "px;top:" + std::to_string(picture.top) +
                             "px;width:" + std::to_string(picture.width) +
                             "px;height:" + std::to_string(picture.height) + "px}"),
            1u);
  EXPECT_EQ(Count(markup, " data-hides hidden>"), 1u);
  EXPECT_EQ(Count(markup, "<h1"), 0u);  // the page's one heading is the main window's
  EXPECT_EQ(Count(markup, "<h2 class=\"tk-caption\" id=\"Designer-caption\">"), 1u);
}

// The main window's context menu and its link open the designer, by the
// command's index; the menu item names the shortcut as assistive tools read it.
TEST(WindowMarkup, MainWindowOffersTheDesigner) {
  const std::string markup = WindowMarkup();
  EXPECT_EQ(Count(markup,
                  "<div class=\"tk-menuitem\" id=\"Form1-menu0\" role=\"menuitem\" "
                  "tabindex=\"-1\" data-command=\"0\" "
                  "aria-keyshortcuts=\"Control+Shift+D\">" +
                      std::string(window::kOpenDesignerItem)),
            1u);
  EXPECT_EQ(Count(markup, " hidden>"), 3u);  // the unit list, the fit list, the menu
  EXPECT_EQ(Count(LinksMarkup(),
                  "<a class=\"tk-link\" id=\"Form1-link0\" href=\"#designer\" data-window=\"0\" "
                  "data-command=\"0\">" +
                      std::string(window::kOpenDesignerItem) + "</a>\n"),
            1u);
  ASSERT_EQ(kMainCommands[0].handler, window::kOpenDesignerHandler);
}

// The page's calculator program links no window's handlers, so the page
// lists its windows itself: the main window, then the registry's in its
// order, each opened by the main window's command of the same place.
TEST(WindowMarkup, PageHoldsTheRegistrysWindows) {
  const auto registry = window::Registry();
  ASSERT_EQ(kPageWindows.size(), registry.size() + 1);
  EXPECT_EQ(&kPageWindows.front().window(), &window::MainWindow());
  ASSERT_EQ(kMainCommands.size(), registry.size());
  for (std::size_t i = 0; i < registry.size(); ++i) {
    const window::WindowDescription& described = registry[i].description();
    EXPECT_EQ(&kPageWindows[i + 1].window(), &described) << described.form->name;
    const window::Opener& opener = *described.opener;
    EXPECT_EQ(kMainCommands[i].item, opener.item);
    EXPECT_EQ(kMainCommands[i].handler, opener.handler);
    EXPECT_EQ(kMainCommands[i].shortcut.text, opener.shortcut.text);
    EXPECT_EQ("--" + std::string(kMainCommands[i].fragment), opener.option);
  }
  // One page: every control's and picture's name is an element's id.
  std::set<std::string> ids;
  for (const PageWindow& page : kPageWindows) {
    for (const window::ControlEntry& c : page.window().controls) {
      EXPECT_TRUE(ids.emplace(c.name).second) << c.name;
    }
    for (const window::PaintBoxEntry& p : page.window().pictures) {
      EXPECT_TRUE(ids.emplace(p.name).second) << p.name;
    }
  }
}

TEST(WindowMarkup, ControlsInTabOrderWithoutPositiveIndices) {
  const std::string markup = WindowMarkup();
  std::size_t last = 0;
  for (const window::ControlEntry* stop : window::TabOrder()) {
    const std::size_t at = markup.find(" id=\"" + std::string(stop->name) + "\"");
    ASSERT_NE(at, std::string::npos) << stop->name;
    EXPECT_GT(at, last) << stop->name << " stands before the stop it follows";
    last = at;
  }
  for (const window::ControlEntry& c : window::kControls) {
    if (c.tabOrder < 0) {
      EXPECT_GT(markup.find(" id=\"" + std::string(c.name) + "\""), last) << c.name;
    }
  }
  EXPECT_EQ(Count(markup, " tabindex=\""), Count(markup, " tabindex=\"-1\""));
}

TEST(WindowMarkup, MarksWhatTheProgramReads) {
  const std::string markup = WindowMarkup();
  EXPECT_EQ(Count(markup, " data-build=\"" + PageStampText() + "\""), 1u);
  for (std::size_t i = 0; i < window::kControls.size(); ++i) {
    const window::ControlEntry& c = window::kControls[i];
    const std::string marks = " id=\"" + std::string(c.name) + "\"";
    const std::size_t id = markup.find(marks);
    ASSERT_NE(id, std::string::npos) << c.name;
    const std::size_t at = markup.rfind('<', id);
    const std::string tag = markup.substr(at, markup.find('>', id) - at);
    EXPECT_EQ(Count(tag, " data-control=\"" + std::to_string(i) + "\""), 1u) << c.name;
    EXPECT_EQ(Count(tag, " data-event=\""), c.onEvent.empty() ? 0u : 1u) << c.name;
    EXPECT_EQ(Count(tag, "tk-autosize"),
              window::kLabelsSizeToCaption && c.cls == window::ControlClass::TLabel ? 1u : 0u)
        << c.name;
  }
  EXPECT_EQ(Count(markup, " data-control=\""), window::kControls.size());
  EXPECT_EQ(Count(markup, " data-default"), window::kDefaultButton.empty() ? 0u : 1u);
  EXPECT_EQ(Count(markup, " data-cancel"), window::kCancelButton.empty() ? 0u : 1u);
}

TEST(WindowMarkup, StampFollowsTheDescription) {
  const std::string text = PageStampText();
  EXPECT_EQ(text.size(), 8u);
  EXPECT_EQ(text.find_first_not_of("0123456789abcdef"), std::string::npos) << text;
  // The hash tells texts apart however they are split.
  EXPECT_NE(stamp::Add(stamp::Add(1, "ab"), "c"), stamp::Add(stamp::Add(1, "a"), "bc"));
  EXPECT_NE(stamp::Add(1, 1), stamp::Add(1, 256));
}

TEST(WindowMarkup, CaptionIsTheHeading) {
  const std::string markup = WindowMarkup();
  EXPECT_EQ(Count(markup, "<h1 "), 1u);
  EXPECT_EQ(Count(markup, "<h1 class=\"tk-caption\" id=\"Form1-caption\">" +
                              HtmlEscaped(window::kForm1.caption) + "</h1>"),
            1u);
}

TEST(WindowMarkup, ListsTheTextsToFitAndTheFloor) {
  const std::string markup = WindowMarkup();
  const std::string floor = " data-narrowest=\"0.5\"";
  ASSERT_EQ(window::kNarrowestStandIn, 0.5);
  EXPECT_EQ(Count(markup, floor), 1u);
  std::string items;
  for (const window::TextToFit& fit : window::TextsToFit()) {
    items += std::string(fit.italic ? "<li class=\"tk-italic\"" : "<li") + " data-width=\"" +
             std::to_string(fit.width) + "\">" + HtmlEscaped(fit.text) + "</li>";
  }
  EXPECT_EQ(Count(markup, floor + " hidden>" + items + "</ul>"), 1u);
}

TEST(WindowMarkup, StyleColoursEveryBoxColourByName) {
  const std::string style = WindowStyle();
  EXPECT_EQ(Count(style, ".tk-form [data-colour=\"clWindow\"]{background-color:rgb(255,255,255)}"),
            1u);
  EXPECT_EQ(Count(style, ".tk-form [data-colour=\"clAqua\"]{background-color:rgb(0,255,255)}"), 1u);
  EXPECT_EQ(Count(style, ".tk-form [data-colour=\"clYellow\"]{background-color:rgb(255,255,0)}"),
            1u);
}

TEST(ShortDate, FollowsThePattern) {
  const struct {
    const char* pattern;
    window::CalendarDate date;
    const char* text;
  } cases[] = {
      {"M/d/yy", {2011, 3, 5}, "3/5/11"},
      {"dd.MM.yyyy", {2011, 3, 5}, "05.03.2011"},
      {"d/M/yy", {2009, 12, 31}, "31/12/09"},
      {"yyyy-MM-dd", {1980, 1, 1}, "1980-01-01"},
      {"ddd MMM y yyyyy 'x'", {2011, 3, 5}, "ddd MMM y yyyyy 'x'"},
      {"", {2011, 3, 5}, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatDate(c.pattern, c.date), c.text) << c.pattern;
  EXPECT_EQ(FormatDate(window::ShortDatePattern({}), {2107, 12, 31}), "12/31/07");
}

}  // namespace
}  // namespace lctune::toolkit::web
