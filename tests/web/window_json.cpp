// Writes the window's description as JSON, for the browser tests: the form,
// and every control's class, name, place, size, tab stop, caption, lines and
// accessible name, with the tab order and the first focus as the window
// layer decides them.
#include <cstdio>
#include <string>
#include <string_view>

#include "support/json_text.h"

#include "window/form_description.h"

namespace {

using lctune::test_support::JsonQuoted;

using lctune::window::ControlClass;

const char* ClassName(ControlClass cls) {
  switch (cls) {
    case ControlClass::TLabel:
      return "TLabel";
    case ControlClass::TEdit:
      return "TEdit";
    case ControlClass::TButton:
      return "TButton";
    case ControlClass::TMemo:
      return "TMemo";
    case ControlClass::TComboBox:
      return "TComboBox";
  }
  return "";
}

}  // namespace

int main() {
  namespace window = lctune::window;
  const window::FormEntry& form = window::kForm1;
  std::string json = "{\"form\": {\"name\": " + JsonQuoted(form.name) +
                     ", \"caption\": " + JsonQuoted(form.caption) +
                     ", \"clientWidth\": " + std::to_string(form.clientWidth) +
                     ", \"clientHeight\": " + std::to_string(form.clientHeight) +
                     ", \"startLeft\": " + std::to_string(form.startLeft) +
                     ", \"startTop\": " + std::to_string(form.startTop) +
                     ", \"fontFamily\": " + JsonQuoted(form.fontFamily) +
                     ", \"fontPixelHeight\": " + std::to_string(form.fontPixelHeight) +
                     ", \"listRowHeight\": " + std::to_string(form.listRowHeight) +
                     ", \"listMaxRows\": " + std::to_string(form.listMaxRows) +
                     "},\n \"controls\": [";
  bool first = true;
  for (const window::ControlEntry& c : window::kControls) {
    json += first ? "\n  " : ",\n  ";
    first = false;
    json +=
        "{\"class\": \"" + std::string(ClassName(c.cls)) + "\", \"name\": " + JsonQuoted(c.name);
    json += ", \"left\": " + std::to_string(c.left) + ", \"top\": " + std::to_string(c.top);
    json += ", \"width\": " + std::to_string(c.width) + ", \"height\": " + std::to_string(c.height);
    json +=
        ", \"tabOrder\": " + std::to_string(c.tabOrder) + ", \"caption\": " + JsonQuoted(c.caption);
    json += ", \"italic\": " + std::string(c.italic ? "true" : "false");
    json += ", \"accessibleName\": " + JsonQuoted(window::AccessibleNameOf(c.name));
    json += ", \"lines\": [";
    for (std::size_t i = 0; i < c.lines.size(); ++i) {
      json += (i > 0 ? ", " : "") + JsonQuoted(c.lines[i]);
    }
    json += "]}";
  }
  json += "\n ],\n \"tabOrder\": [";
  first = true;
  for (const window::ControlEntry* stop : window::TabOrder()) {
    json += (first ? "" : ", ") + JsonQuoted(stop->name);
    first = false;
  }
  json += "],\n \"firstFocus\": " + JsonQuoted(window::FirstFocus().name) + "}\n";
  std::fputs(json.c_str(), stdout);
  return 0;
}
