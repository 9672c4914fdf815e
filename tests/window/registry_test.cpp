// The registry as every back end reads it: each window it lists can be
// opened from the main window without clashing with what the main window
// already does, and its handlers bind to a window built from its
// description.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "window/form1.h"
#include "window/memory_windows.h"
#include "window/window_registry.h"

namespace lctune::window {
namespace {

TEST(Registry, EveryWindowOpensFromTheMainWindowItsOwnWay) {
  ASSERT_FALSE(Registry().empty());
  std::set<std::string> handlers, options, items, keys;
  for (std::size_t i = 0; i < Registry().size(); ++i) {
    const WindowDescription& described = Registry()[i].description();
    ASSERT_NE(described.opener, nullptr) << described.form->name;
    const Opener& opener = *described.opener;
    const std::string name(described.form->name);
    EXPECT_TRUE(handlers.emplace(opener.handler).second) << name;
    EXPECT_TRUE(options.emplace(opener.option).second) << name;
    EXPECT_TRUE(items.emplace(opener.item).second) << name;
    EXPECT_TRUE(keys.emplace(opener.shortcut.text).second) << name;
    // The main window's own handler would be shadowed by the opening.
    EXPECT_FALSE(TForm1::Knows(opener.handler)) << name;
    EXPECT_TRUE(opener.option.starts_with("--") && opener.option.size() > 2) << name;
    EXPECT_TRUE(opener.shortcut.control) << name;  // a bare letter is typed into a box
    EXPECT_GE(opener.shortcut.key, 'A');
    EXPECT_LE(opener.shortcut.key, 'Z');
    EXPECT_EQ(RegisteredOpenedBy(opener.handler), static_cast<int>(i));
    EXPECT_EQ(RegisteredForOption(opener.option), static_cast<int>(i));
    EXPECT_FALSE(described.endsProgram) << name;
  }
  EXPECT_EQ(RegisteredOpenedBy("Button1Click"), -1);
  EXPECT_EQ(RegisteredForOption(""), -1);
  EXPECT_EQ(RegisteredForOption("--"), -1);
}

// The handlers check the description's names as they bind; every event of
// the window then reaches a handler.
struct NoLinks : WindowLinks {
  void OpenWith(std::string_view, const Controls&) override {}
};

TEST(Registry, EveryWindowsHandlersBindToItsDescription) {
  memory::MemoryWindow main;
  NoLinks links;
  for (const RegisteredWindow& registered : Registry()) {
    memory::MemoryDesigner built(main, registered.description());
    std::unique_ptr<WindowHandlers> handlers;
    ASSERT_NO_THROW(handlers = registered.bind(built, links))
        << registered.description().form->name;
    EXPECT_NO_THROW(handlers->Handle(registered.description().form->onCreate));
    for (const ControlEntry& control : registered.description().controls) {
      if (!control.onEvent.empty()) {
        EXPECT_NO_THROW(handlers->Handle(control.onEvent)) << control.name;
      }
    }
    EXPECT_THROW(handlers->Handle("NoSuchHandler"), std::logic_error);
  }
}

}  // namespace
}  // namespace lctune::window
