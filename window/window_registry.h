// The windows the main window opens, each its description and its handlers
// (see window_description.h for what a new window needs). A back end builds
// every one of them the same way; only the programs that run the windows'
// handlers link this (the page's calculator hands its openings to the
// program that holds them).
#pragma once

#include <memory>
#include <span>
#include <string_view>
#include <type_traits>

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

// What a window's handlers may ask of the others.
class WindowLinks {
 public:
  // Opens the window the main window's `handler` opens and fills it from
  // `boxes`, read as the main window's boxes are, whether it shows already
  // or not.
  virtual void OpenWith(std::string_view handler, const Controls& boxes) = 0;

 protected:
  ~WindowLinks() = default;
};

struct RegisteredWindow {
  const WindowDescription& (*description)();
  std::unique_ptr<WindowHandlers> (*bind)(WindowControls& window, WindowLinks& links);
};

// The handlers of type H bound to a built window; made with the links where
// H asks for them.
template <typename H>
std::unique_ptr<WindowHandlers> Bind(WindowControls& window, WindowLinks& links) {
  if constexpr (std::is_constructible_v<H, WindowControls&, WindowLinks&>) {
    return std::make_unique<H>(window, links);
  } else {
    return std::make_unique<H>(window);
  }
}

// In the order the main window's menu lists them.
std::span<const RegisteredWindow> Registry();

// The window the main window's handler opens, or the program's option asks
// for; -1 for none.
int RegisteredOpenedBy(std::string_view handler);
int RegisteredForOption(std::string_view option);

}  // namespace lctune::window
