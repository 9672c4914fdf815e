/*
 * Turns the main window's edit and combo boxes into one string of length-prefixed fields, and
 * reads that string back. The decimal separator comes first, then three fields for each box: its
 * name, its text and its selected index. The decoder keeps texts and indices in two maps keyed by
 * name, and Text and SelectedIndex look names up there.
 */
#include "toolkit/web/main_window_boxes.h"

#include <charconv>
#include <optional>

#include "window/window_description.h"

namespace lctune::toolkit::web {
namespace {

// "<length>:<bytes>"
void Put(std::string& out, std::string_view field) {
  out += std::to_string(field.size());
  out += ':';
  out += field;
}

std::optional<std::string_view> Take(std::string_view& in) {
  const std::size_t colon = in.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  std::size_t length = 0;
  const auto [end, error] = std::from_chars(in.data(), in.data() + colon, length);
  // This rejects a length with no digits, one with other characters before the colon, and one
  // longer than what follows the colon; "3:ab" fails because only 2 bytes follow.
  if (error != std::errc() || end != in.data() + colon || length > in.size() - colon - 1) {
    return std::nullopt;
  }
  const std::string_view field = in.substr(colon + 1, length);
  in.remove_prefix(colon + 1 + length);
  return field;
}

bool IsBox(const window::ControlEntry& control) {
  return control.cls == window::ControlClass::TEdit ||
         control.cls == window::ControlClass::TComboBox;
}

}  // namespace

std::string EncodeMainWindow(const window::Controls& mainWindow) {
  std::string out;
  Put(out, std::string(1, mainWindow.DecimalSeparator()));
  for (const window::ControlEntry& control : window::MainWindow().controls) {
    if (!IsBox(control)) continue;
    Put(out, control.name);
    Put(out, mainWindow.Text(control.name));
    Put(out, std::to_string(mainWindow.SelectedIndex(control.name)));
  }
  return out;
}

MainWindowBoxes::MainWindowBoxes(std::string_view encoded) {
  const std::optional<std::string_view> separator = Take(encoded);
  if (!separator || separator->size() != 1) return;
  separator_ = separator->front();
  while (!encoded.empty()) {
    const auto name = Take(encoded), text = Take(encoded), picked = Take(encoded);
    int index = -1;
    // Any malformed triple empties both maps, so a cut-off string gives no boxes rather than some
    // of them, while the separator already read stays.
    if (!name || !text || !picked ||
        std::from_chars(picked->data(), picked->data() + picked->size(), index).ec != std::errc()) {
      texts_.clear();
      selected_.clear();
      return;
    }
    texts_.emplace(*name, *text);
    selected_.emplace(*name, index);
  }
}

std::string MainWindowBoxes::Text(std::string_view control) const {
  const auto found = texts_.find(control);
  // A name that was not encoded reads as empty text here, and SelectedIndex gives -1 for it.
  return found == texts_.end() ? std::string() : found->second;
}

int MainWindowBoxes::SelectedIndex(std::string_view control) const {
  const auto found = selected_.find(control);
  return found == selected_.end() ? -1 : found->second;
}

}  // namespace lctune::toolkit::web
