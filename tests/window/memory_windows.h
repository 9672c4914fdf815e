// Both windows on plain strings in place of a toolkit's controls, built from
// their descriptions, with what a user does turned into the events a back end
// raises: the application as every front end wires it, with no toolkit.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "toolkit/dispatcher.h"
#include "window/owned_window.h"
#include "window/window_description.h"

namespace lctune::window::memory {

// Texts, colours and picks by control name, as a description starts them.
template <typename Base>
class MemoryControls : public Base, public toolkit::Dispatcher {
 public:
  explicit MemoryControls(const WindowDescription& window) : window_(window) {
    for (const ControlEntry& entry : window.controls) {
      texts_[std::string(entry.name)] = std::string(entry.caption);
      colours_[std::string(entry.name)] = Colour::clWindow;
    }
  }

  std::string Text(std::string_view control) const override { return texts_.at(Key(control)); }
  void SetText(std::string_view control, std::string_view text) override {
    texts_.at(Key(control)) = text;
  }
  void SetColour(std::string_view control, Colour colour) override {
    colours_.at(Key(control)) = colour;
  }
  int SelectedIndex(std::string_view control) const override {
    const auto found = selected_.find(Key(control));
    return found == selected_.end() ? -1 : found->second;
  }
  char DecimalSeparator() const override { return separator; }

  // The user types a whole text into a box.
  void Type(std::string_view box, std::string_view text) {
    SetText(box, text);
    Raise(Entry(box).onEvent);
  }
  // Key by key: each key changes the text.
  void TypeKeys(std::string_view box, std::string_view text) {
    for (std::size_t n = 1; n <= text.size(); ++n) Type(box, text.substr(0, n));
  }
  // The user picks a list item by its index.
  void Pick(std::string_view combo, int item) {
    const ControlEntry& entry = Entry(combo);
    ASSERT_GE(item, 0);
    ASSERT_LT(static_cast<std::size_t>(item), entry.lines.size()) << combo;
    selected_[Key(combo)] = item;
    SetText(combo, entry.lines[static_cast<std::size_t>(item)]);
    Raise(entry.onEvent);
  }
  // ... or by its text.
  void Pick(std::string_view combo, std::string_view item) {
    const ControlEntry& entry = Entry(combo);
    for (std::size_t i = 0; i < entry.lines.size(); ++i) {
      if (entry.lines[i] == item) return Pick(combo, static_cast<int>(i));
    }
    ADD_FAILURE() << item << " is no item of " << combo;
  }
  void Click(std::string_view button) { Raise(Entry(button).onEvent); }
  const WindowDescription& Described() const { return window_; }
  Colour ColourOf(std::string_view control) const { return colours_.at(Key(control)); }

  char separator = '.';

 private:
  static std::string Key(std::string_view control) { return std::string(control); }
  // A control without a handler raises nothing.
  void Raise(std::string_view handler) {
    if (!handler.empty()) Dispatch(handler);
  }
  const ControlEntry& Entry(std::string_view control) const {
    const ControlEntry* entry = FindControl(window_, control);
    if (entry == nullptr) throw std::out_of_range("no control " + Key(control));
    return *entry;
  }

  const WindowDescription& window_;
  std::map<std::string, std::string> texts_;
  std::map<std::string, Colour> colours_;
  std::map<std::string, int> selected_;
};

struct Shown {
  std::string text, caption;
  MessageIcon icon;
  std::string colours;  // the six boxes' while it showed
};

// The main window.
class MemoryWindow : public MemoryControls<Form> {
 public:
  MemoryWindow() : MemoryControls(MainWindow()) {}

  void ShowMessage(std::string_view text, std::string_view caption, MessageIcon icon) override {
    shown.push_back({std::string(text), std::string(caption), icon, Colours()});
  }
  void MoveTo(int, int) override {}
  void SetCaption(std::string_view) override {}
  std::optional<CalendarDate> ExecutableDate() const override { return CalendarDate{2011, 5, 9}; }
  std::string ShortDate(CalendarDate) const override { return "5/9/11"; }
  void Show() override {}
  void Quit() override {}

  // Edit1 ... Edit6 joined by "|", and their colours as letters.
  std::string Texts() const {
    std::string joined;
    for (int n = 1; n <= 6; ++n) joined += (n > 1 ? "|" : "") + Text("Edit" + std::to_string(n));
    return joined;
  }
  std::string Colours() const {
    std::string letters;
    for (int n = 1; n <= 6; ++n) {
      const Colour colour = ColourOf("Edit" + std::to_string(n));
      letters += colour == Colour::clAqua ? 'A' : colour == Colour::clYellow ? 'Y' : 'W';
    }
    return letters;
  }

  std::vector<Shown> shown;
};

// The designer, made from the main window as the application makes it.
class MemoryDesigner : public MemoryControls<OwnedForm> {
 public:
  MemoryDesigner(MemoryWindow& main, const WindowDescription& description)
      : MemoryControls(description), main_(main) {}

  // The user's, as the main window has it.
  char DecimalSeparator() const override { return main_.separator; }
  void ShowMessage(std::string_view text, std::string_view, MessageIcon) override {
    boxes.emplace_back(text);
  }
  void SetPlot(std::string_view control, const Chart& drawn,
               std::string_view alternative) override {
    EXPECT_FALSE(AccessibleNameOf(Described(), control).empty()) << control;
    plot = drawn;
    plotAlternative = alternative;
    ++plots;
  }
  bool CopyToClipboard(std::string_view text) override {
    if (clipboardTakes) clipboard = text;
    return clipboardTakes;
  }
  void Show() override {
    shown = true;
    ++raised;
  }
  bool IsShown() const override { return shown; }

  bool clipboardTakes = true;
  bool shown = false;
  int raised = 0;  // times shown or brought to the front
  std::vector<std::string> boxes;
  std::string clipboard;
  std::optional<Chart> plot;
  std::string plotAlternative;
  int plots = 0;

 private:
  const MemoryWindow& main_;
};

}  // namespace lctune::window::memory
