// The window's description read on its own, with no toolkit: what every back
// end relies on when it walks the table.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "window/form1.h"
#include "window/form_description.h"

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

  std::string walked;
  for (const ControlEntry* control : TabOrder()) walked += std::string(control->name) + " ";
  EXPECT_EQ(walked,
            "Edit1 Edit2 Edit3 Edit4 Edit5 Edit6 Button1 Button2 Memo1 Button3 Button4 Button5 "
            "Button6 ComboBox1 ");
  EXPECT_EQ(FirstFocus().name, "Edit1");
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

}  // namespace
}  // namespace lctune::window
