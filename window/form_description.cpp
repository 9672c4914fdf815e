#include "window/form_description.h"

namespace lctune::window {

const ControlSpec* FindControl(std::string_view name) {
  for (const ControlSpec& control : kControls) {
    if (control.name == name) return &control;
  }
  return nullptr;
}

}  // namespace lctune::window
