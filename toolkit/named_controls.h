// A back end's widgets by the names the window's description gives them.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace lctune::toolkit {

template <typename Widget>
class NamedControls {
 public:
  void Add(std::string_view name, Widget widget) { widgets_.emplace(std::string(name), widget); }
  // The widget, or a default-constructed (null) one for an unknown name.
  Widget Find(std::string_view name) const {
    const auto it = widgets_.find(name);
    return it == widgets_.end() ? Widget{} : it->second;
  }

 private:
  std::map<std::string, Widget, std::less<>> widgets_;
};

}  // namespace lctune::toolkit
