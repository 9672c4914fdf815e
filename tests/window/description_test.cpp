// The window's description read on its own, with no toolkit: what every back
// end relies on when it walks the table.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "scenarios/scenarios.h"
#include "window/form1.h"
#include "window/form_description.h"
#include "window/window_font.h"

namespace lctune::window {
namespace {

TEST(Description, NamesEveryControlOnce) {
  std::set<std::string_view> names;
  for (const ControlEntry& control : kControls) {
    EXPECT_TRUE(names.insert(control.name).second) << control.name << " twice";
    EXPECT_EQ(FindControl(control.name), &control);
  }
  EXPECT_EQ(FindControl("Edit7"), nullptr);
}

TEST(Description, TabOrderRunsFromZeroToThirteenWithNothingMissing) {
  std::vector<int> orders;
  for (const ControlEntry& control : kControls) {
    if (control.tabOrder >= 0) orders.push_back(control.tabOrder);
    // Labels take no focus; every other control does.
    EXPECT_EQ(control.tabOrder < 0, control.cls == ControlClass::TLabel) << control.name;
  }
  std::ranges::sort(orders);
  std::vector<int> expected(14);
  for (int i = 0; i < 14; ++i) expected[static_cast<std::size_t>(i)] = i;
  EXPECT_EQ(orders, expected);

  std::vector<std::string_view> walked;
  for (const ControlEntry* control : TabOrder()) walked.push_back(control->name);
  EXPECT_TRUE(std::ranges::equal(walked, scenarios::kTabOrder));
  EXPECT_EQ(FirstFocus().name, scenarios::kTabOrder.front());
}

TEST(Description, EveryHandlerItNamesIsOneTForm1Has) {
  EXPECT_TRUE(TForm1::Knows(kForm1.onCreate));
  int events = 0;
  for (const ControlEntry& control : kControls) {
    if (control.onEvent.empty()) continue;
    ++events;
    EXPECT_TRUE(TForm1::Knows(control.onEvent)) << control.name << ": " << control.onEvent;
  }
  EXPECT_EQ(events, 7);  // six buttons and the unit selector
  EXPECT_FALSE(TForm1::Knows("Button7Click"));
  EXPECT_FALSE(TForm1::Knows(""));
}

TEST(Description, EveryAccessibleNameBelongsToAControlThatTakesFocus) {
  for (const AccessibleName& named : kAccessibleNames) {
    const ControlEntry* control = FindControl(named.control);
    ASSERT_NE(control, nullptr) << named.control;
    EXPECT_GE(control->tabOrder, 0) << named.control;
    EXPECT_FALSE(named.name.empty()) << named.control;
    EXPECT_EQ(AccessibleNameOf(named.control), named.name);
  }
  // Buttons are read by their captions.
  EXPECT_TRUE(AccessibleNameOf("Button1").empty());
}

TEST(Description, MemoTextIsTheTableLineByLine) {
  const ControlEntry& memo = *FindControl("Memo1");
  const std::string text = MemoText(memo, "\r\n");
  // Eleven lines, joined and not ended by the line break, blanks kept.
  EXPECT_EQ(text.substr(0, 28), "Type                    C@0.");
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 10);
  EXPECT_EQ(std::count(text.begin(), text.end(), '\r'), 10);
  EXPECT_TRUE(text.ends_with("2.5pF            1.2pF")) << text;
  EXPECT_EQ(MemoText(*FindControl("Edit1"), "\n"), "");
}

TEST(Description, ColoursAndDateFallback) {
  const Rgb grey = {212, 208, 200};
  const auto same = [](Rgb a, Rgb b) {
    return a.red == b.red && a.green == b.green && a.blue == b.blue;
  };
  EXPECT_TRUE(same(BoxColour(Colour::clWindow, grey), grey));
  EXPECT_TRUE(same(BoxColour(Colour::clAqua, grey), Rgb{0, 255, 255}));
  EXPECT_TRUE(same(BoxColour(Colour::clYellow, grey), Rgb{255, 255, 0}));
  EXPECT_EQ(ShortDatePattern(""), "M/d/yy");
  EXPECT_EQ(ShortDatePattern("dd.MM.yyyy"), "dd.MM.yyyy");
}

// The texts a stand-in face must fit: each label's caption in its designed
// width, each memo line inside the memo's border and margins.
TEST(StandInFont, FitsEveryCaptionAndMemoLine) {
  std::vector<std::string_view> texts;
  for (const TextToFit& fit : TextsToFit()) {
    texts.push_back(fit.text);
    const ControlEntry* memo = FindControl("Memo1");
    const bool memoLine = std::ranges::find(memo->lines, fit.text) != memo->lines.end();
    if (memoLine) {
      EXPECT_EQ(fit.width, memo->width - kMemoBorderAndMargins) << fit.text;
    } else if (fit.text == "(eg Varicap @  Min VCO Vs)") {
      EXPECT_EQ(fit.width, 140);
      EXPECT_TRUE(fit.italic);
    }
  }
  EXPECT_EQ(texts.size(), 28u + kVaricapTable.size());
  EXPECT_NE(std::ranges::find(texts, "Fixed Inductance"), texts.end());
  EXPECT_NE(std::ranges::find(texts, kVaricapTable.back()), texts.end());
}

// The header's worked examples: the tightest text decides, within the floor.
TEST(StandInFont, NarrowsToTheTightestTextDownToTheFloor) {
  const std::string_view tight = "Fixed Inductance";  // 82 pixels wide in the design
  struct Case {
    const char* name;
    double tightAdvance, otherShare;
    double want;
  } cases[] = {
      {"EveryTextFits", 82, 1.0, 1},
      {"TheTightestSpans100For80", 82 / 0.8, 1.1, 0.8},
      {"OneWouldNeedPoint3", 82 / 0.3, 1.0, 0.5},
  };
  for (const Case& c : cases) {
    const double factor = StandInNarrowing([&](std::string_view text, bool) {
      if (text == tight) return c.tightAdvance;
      for (const TextToFit& fit : TextsToFit()) {
        if (fit.text == text) return fit.width * c.otherShare;
      }
      return 0.0;
    });
    EXPECT_DOUBLE_EQ(factor, c.want) << c.name;
  }
}

}  // namespace
}  // namespace lctune::window
