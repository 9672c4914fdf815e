/*
 * Holds a fixed table of the two windows and finds a window's index in it by the handler or
 * program option in its description's opener, scanning the table in its listed order.
 */
#include "window/window_registry.h"

#include <array>

#include "window/designer.h"
#include "window/measure.h"

namespace lctune::window {
namespace {

constexpr std::array kRegistry = {
    RegisteredWindow{&DesignerWindow, &Bind<TDesigner>},
    RegisteredWindow{&MeasureWindow, &Bind<TMeasure>},
};

// Returns the first index whose opener satisfies `field`, so an earlier entry wins over a later
// one with the same name; -1 when none matches.
template <typename Field>
int IndexWhere(Field field) {
  for (std::size_t i = 0; i < kRegistry.size(); ++i) {
    if (field(*kRegistry[i].description().opener)) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace

std::span<const RegisteredWindow> Registry() {
  return kRegistry;
}

int RegisteredOpenedBy(std::string_view handler) {
  return IndexWhere([handler](const Opener& opener) { return opener.handler == handler; });
}

int RegisteredForOption(std::string_view option) {
  return IndexWhere([option](const Opener& opener) { return opener.option == option; });
}

}  // namespace lctune::window
