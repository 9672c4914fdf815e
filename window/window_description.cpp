/*
 * Builds each window's description once, on first call, as a function-local static over the
 * constexpr tables of its description header, and answers lookups against any description.
 * FindControl, AccessibleNameOf and IsReadOnly each scan their span from the start, so their cost
 * grows with the table, and names are compared exactly.
 */
#include "window/window_description.h"

#include "window/designer_description.h"
#include "window/measure_description.h"

namespace lctune::window {

const WindowDescription& MainWindow() {
  // The main window leaves pictures, readOnly and opener at their defaults: no pictures, no
  // read-only boxes, endsProgram true, and a null opener because nothing opens it.
  static const WindowDescription main{
      .form = &kForm1,
      .controls = kControls,
      .tabOrder = TabOrderOf<kControls>(),
      .accessibleNames = kAccessibleNames,
  };
  return main;
}

const WindowDescription& DesignerWindow() {
  static const WindowDescription designer{
      .form = &kDesigner,
      .controls = kDesignerControls,
      .tabOrder = TabOrderOf<kDesignerControls>(),
      .accessibleNames = kDesignerAccessibleNames,
      .pictures = kDesignerPictures,
      .readOnly = kReadOnly,
      .endsProgram = kDesignerEndsProgram,
      .opener = &kDesignerOpener,
  };
  return designer;
}

const WindowDescription& MeasureWindow() {
  // endsProgram is false, so closing this window leaves the main window and the program running.
  static const WindowDescription measure{
      .form = &kMeasure,
      .controls = kMeasureControls,
      .tabOrder = TabOrderOf<kMeasureControls>(),
      .accessibleNames = kMeasureAccessibleNames,
      .pictures = kMeasurePictures,
      .readOnly = kMeasureReadOnly,
      .endsProgram = false,
      .opener = &kMeasureOpener,
  };
  return measure;
}

const ControlEntry* FindControl(const WindowDescription& window, std::string_view name) {
  for (const ControlEntry& control : window.controls) {
    // The first entry with that name wins; a name that is not in the table yields nullptr.
    if (control.name == name) return &control;
  }
  return nullptr;
}

const ControlEntry& FirstFocus(const WindowDescription& window) {
  // Relies on the tab order having at least one stop: front() of an empty span is undefined.
  return *window.tabOrder.front();
}

std::string_view AccessibleNameOf(const WindowDescription& window, std::string_view control) {
  // Pictures are searched before accessibleNames, so a picture's name shadows an entry of the same
  // name. Empty means the control's own caption is read.
  for (const PaintBoxEntry& picture : window.pictures) {
    if (picture.name == control) return picture.accessibleName;
  }
  for (const AccessibleName& named : window.accessibleNames) {
    if (named.control == control) return named.name;
  }
  return {};
}

bool IsReadOnly(const WindowDescription& window, std::string_view control) {
  return std::find(window.readOnly.begin(), window.readOnly.end(), control) !=
         window.readOnly.end();
}

}  // namespace lctune::window
