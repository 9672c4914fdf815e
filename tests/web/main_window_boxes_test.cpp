// The main window's boxes as one page program hands them to the other:
// whatever a user typed arrives as typed, and a text that does not decode
// gives empty boxes rather than a part of them.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "toolkit/web/main_window_boxes.h"
#include "window/calculator.h"

namespace lctune::toolkit::web {
namespace {

class Typed : public window::Controls {
 public:
  std::string Text(std::string_view control) const override {
    const auto found = texts.find(std::string(control));
    return found == texts.end() ? std::string() : found->second;
  }
  void SetText(std::string_view, std::string_view) override {}
  void SetColour(std::string_view, window::Colour) override {}
  int SelectedIndex(std::string_view control) const override {
    return control == window::kUnitSelector ? unit : -1;
  }
  void ShowMessage(std::string_view, std::string_view, window::MessageIcon) override {}
  char DecimalSeparator() const override { return separator; }

  std::map<std::string, std::string> texts;
  int unit = -1;
  char separator = '.';
};

class Received : public MainWindowBoxes {
 public:
  using MainWindowBoxes::MainWindowBoxes;
  void ShowMessage(std::string_view, std::string_view, window::MessageIcon) override {}
};

TEST(MainWindowBoxes, ArriveAsTyped) {
  const struct {
    const char* edit1;
    const char* unit;
    int picked;
    const char* edit2;
    char separator;
  } cases[] = {
      {"4,7", "µH", 1, "12:3", ','},        // the codec's own separator inside a text
      {"", "", -1, "", '.'},                // nothing typed, nothing picked
      {"3:4:5", "9:x", 2, "1\n2\t3", '.'},  // lengths and colons in the texts
      {"1e-6", "uH", 0, "\xce\xbc\xce\xbc", '.'},
  };
  for (const auto& c : cases) {
    Typed main;
    main.texts = {
        {"Edit1", c.edit1}, {std::string(window::kUnitSelector), c.unit}, {"Edit2", c.edit2}};
    main.unit = c.picked;
    main.separator = c.separator;
    const Received boxes(EncodeMainWindow(main));
    EXPECT_EQ(boxes.Text("Edit1"), c.edit1);
    EXPECT_EQ(boxes.Text(window::kUnitSelector), c.unit);
    EXPECT_EQ(boxes.SelectedIndex(window::kUnitSelector), c.picked);
    EXPECT_EQ(boxes.Text("Edit2"), c.edit2);
    EXPECT_EQ(boxes.Text("Edit6"), "");  // every box goes, the empty ones too
    EXPECT_EQ(boxes.SelectedIndex("Edit1"), -1);
    EXPECT_EQ(boxes.DecimalSeparator(), c.separator);
    EXPECT_EQ(boxes.Text("Label1"), "");  // a label is no box
  }
}

TEST(MainWindowBoxes, ABrokenTextGivesEmptyBoxes) {
  Typed main;
  main.texts = {{"Edit1", "4.7"}};
  const std::string good = EncodeMainWindow(main);
  for (const std::string& broken :
       {std::string(), std::string("x"), good.substr(0, good.size() - 1),
        good + "9:", good + "99999999999999999999:a", std::string("2:,.")}) {
    const Received boxes(broken);
    EXPECT_EQ(boxes.Text("Edit1"), "") << broken;
    EXPECT_EQ(boxes.SelectedIndex(window::kUnitSelector), -1) << broken;
  }
}

}  // namespace
}  // namespace lctune::toolkit::web
