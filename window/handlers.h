// A window's handlers by the names its description gives them, for the class
// that holds them: found by name, run, and checked against the description
// at construction, so that a misspelt event fails at start rather than doing
// nothing when it happens.
#pragma once

#include <array>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "window/window_description.h"

namespace lctune::window {

template <typename Owner, std::size_t N>
class Handlers {
 public:
  using Method = void (Owner::*)();
  using Entry = std::pair<std::string_view, Method>;

  constexpr Handlers(std::string_view owner, std::array<Entry, N> entries)
      : owner_(owner), entries_(entries) {}

  bool Knows(std::string_view handler) const { return Find(handler) != nullptr; }

  // Throws std::logic_error for a name the owner has no handler of.
  void Run(Owner& owner, std::string_view handler) const {
    const Method method = Find(handler);
    if (method == nullptr) throw Unknown(handler);
    (owner.*method)();
  }

  // Throws std::logic_error where the window names a handler there is none of.
  void CheckNamedBy(const WindowDescription& window) const {
    if (!Knows(window.form->onCreate)) throw Unknown(window.form->onCreate);
    for (const ControlEntry& control : window.controls) {
      if (!control.onEvent.empty() && !Knows(control.onEvent)) throw Unknown(control.onEvent);
    }
  }

 private:
  Method Find(std::string_view handler) const {
    for (const auto& [name, method] : entries_) {
      if (name == handler) return method;
    }
    return nullptr;
  }

  std::logic_error Unknown(std::string_view handler) const {
    return std::logic_error(std::string(owner_) + " has no handler named \"" +
                            std::string(handler) + "\"");
  }

  std::string_view owner_;
  std::array<Entry, N> entries_;
};

}  // namespace lctune::window
