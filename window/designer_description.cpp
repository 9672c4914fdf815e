/*
 * Looks up a control, and whether it is read-only, in the designer window's description by name.
 */
#include "window/designer_description.h"

namespace lctune::window {

const ControlEntry* FindDesignerControl(std::string_view name) {
  return FindControl(DesignerWindow(), name);
}

bool IsReadOnly(std::string_view control) {
  return IsReadOnly(DesignerWindow(), control);
}

}  // namespace lctune::window
