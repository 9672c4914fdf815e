// Writes the window's description as JSON, for the browser tests: the form,
// and every control's class, name, place, size, tab stop, caption, lines and
// accessible name, with the tab order and the first focus as the window
// layer decides them.
#include <nlohmann/json.hpp>

#include <iostream>

#include "window/form_description.h"

int main() {
  namespace window = lctune::window;
  using Json = nlohmann::ordered_json;
  const window::FormEntry& form = window::kForm1;
  Json json = {
      {"form",
       {{"name", form.name},
        {"caption", form.caption},
        {"clientWidth", form.clientWidth},
        {"clientHeight", form.clientHeight},
        {"startLeft", form.startLeft},
        {"startTop", form.startTop},
        {"fontFamily", form.fontFamily},
        {"fontPixelHeight", form.fontPixelHeight},
        {"listRowHeight", form.listRowHeight},
        {"listMaxRows", form.listMaxRows}}},
      {"controls", Json::array()},
      {"tabOrder", Json::array()},
      {"firstFocus", window::FirstFocus().name},
  };
  for (const window::ControlEntry& c : window::kControls) {
    Json lines = Json::array();
    for (const std::string_view line : c.lines) lines.push_back(line);
    json["controls"].push_back({
        {"class", window::ClassName(c.cls)},
        {"name", c.name},
        {"left", c.left},
        {"top", c.top},
        {"width", c.width},
        {"height", c.height},
        {"tabOrder", c.tabOrder},
        {"caption", c.caption},
        {"italic", c.italic},
        {"accessibleName", window::AccessibleNameOf(c.name)},
        {"lines", lines},
    });
  }
  for (const window::ControlEntry* stop : window::TabOrder())
    json["tabOrder"].push_back(stop->name);
  std::cout << json.dump(1) << '\n';
  return std::cout.good() ? 0 : 1;
}
