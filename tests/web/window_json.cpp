// Writes the windows' descriptions as JSON, for the browser tests: the main
// window's form, and every control's class, name, place, size, tab stop,
// caption, lines and accessible name, with the tab order and the first focus
// as the window layer decides them; the same for the designer under
// "designer", with its pictures and read-only boxes; and the gap of a
// read-only memo's table.
#include <nlohmann/json.hpp>

#include <iostream>

#include "window/designer_description.h"
#include "window/form_description.h"
#include "window/memo_layout.h"
#include "window/window_description.h"

namespace {

namespace window = lctune::window;
using Json = nlohmann::ordered_json;

Json Describe(const window::WindowDescription& w) {
  const window::FormEntry& form = *w.form;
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
      {"firstFocus", window::FirstFocus(w).name},
  };
  for (const window::ControlEntry& c : w.controls) {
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
        {"accessibleName", window::AccessibleNameOf(w, c.name)},
        {"readOnly", window::IsReadOnly(w, c.name)},
        {"lines", lines},
    });
  }
  for (const window::ControlEntry* stop : w.tabOrder) json["tabOrder"].push_back(stop->name);
  Json pictures = Json::array();
  for (const window::PaintBoxEntry& p : w.pictures) {
    pictures.push_back({{"name", p.name},
                        {"left", p.left},
                        {"top", p.top},
                        {"width", p.width},
                        {"height", p.height},
                        {"accessibleName", p.accessibleName}});
  }
  json["pictures"] = pictures;
  return json;
}

}  // namespace

int main() {
  Json json = Describe(window::MainWindow());
  json["designer"] = Describe(window::DesignerWindow());
  json["openDesigner"] = {{"item", window::kOpenDesignerItem},
                          {"shortcut", window::kOpenDesignerShortcut.text},
                          {"fragment", window::kDesignerOption.substr(2)}};
  // A read-only memo's table: the gap after its widest cell, in pixels at
  // 96 dpi (window/memo_layout.h).
  json["tableColumnGap"] = window::kTableColumnGap;
  std::cout << json.dump(1) << '\n';
  return std::cout.good() ? 0 : 1;
}
