// The windows the main window opens, each its description and its handlers
// (see window_description.h for what a new window needs). A back end builds
// every one of them the same way; only the programs that run the windows'
// handlers link this (the page's calculator hands its openings to the
// program that holds them).
#pragma once

#include <memory>
#include <span>
#include <string_view>

#include "window/controls.h"
#include "window/owned_window.h"
#include "window/window_description.h"

namespace lctune::window {

// A window's handlers, bound to the window a back end built.
class WindowHandlers {
 public:
  WindowHandlers() = default;
  WindowHandlers(const WindowHandlers&) = delete;
  WindowHandlers& operator=(const WindowHandlers&) = delete;
  virtual ~WindowHandlers() = default;

  // Runs the handler an event of the description names; throws
  // std::logic_error for a name the window has no handler of.
  virtual void Handle(std::string_view handler) = 0;
  // Fills the window from the main window's boxes as it opens, not showing.
  virtual void OpenFrom(const Controls& mainWindow) = 0;
};

struct RegisteredWindow {
  const WindowDescription& (*description)();
  std::unique_ptr<WindowHandlers> (*bind)(WindowControls& window);
};

// The handlers of type H bound to a built window.
template <typename H>
std::unique_ptr<WindowHandlers> Bind(WindowControls& window) {
  return std::make_unique<H>(window);
}

// In the order the main window's menu lists them.
std::span<const RegisteredWindow> Registry();

// The window the main window's handler opens, or the program's option asks
// for; -1 for none.
int RegisteredOpenedBy(std::string_view handler);
int RegisteredForOption(std::string_view option);

}  // namespace lctune::window
