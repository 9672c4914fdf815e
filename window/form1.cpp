#include "window/form1.h"

#include <array>
#include <stdexcept>
#include <utility>

#include "window/form_description.h"

namespace lctune::window {
namespace {

using Method = void (TForm1::*)();

constexpr std::array<std::pair<std::string_view, Method>, 8> kHandlers = {{
    {"FormCreate", &TForm1::FormCreate},
    {"Button1Click", &TForm1::Button1Click},
    {"Button2Click", &TForm1::Button2Click},
    {"Button3Click", &TForm1::Button3Click},
    {"Button4Click", &TForm1::Button4Click},
    {"Button5Click", &TForm1::Button5Click},
    {"Button6Click", &TForm1::Button6Click},
    {"ComboBox1Change", &TForm1::ComboBox1Change},
}};

Method MethodNamed(std::string_view handler) {
  for (const auto& [name, method] : kHandlers) {
    if (name == handler) return method;
  }
  return nullptr;
}

std::logic_error UnknownHandler(std::string_view handler) {
  return std::logic_error("TForm1 has no handler named \"" + std::string(handler) + "\"");
}

}  // namespace

TForm1::TForm1(Form& form) : calc_(form), form_(form) {
  if (!Knows(kForm1.onCreate)) throw UnknownHandler(kForm1.onCreate);
  for (const ControlEntry& control : kControls) {
    if (!control.onEvent.empty() && !Knows(control.onEvent)) throw UnknownHandler(control.onEvent);
  }
}

bool TForm1::Knows(std::string_view handler) {
  return MethodNamed(handler) != nullptr;
}

void TForm1::Handle(std::string_view handler) {
  const Method method = MethodNamed(handler);
  if (method == nullptr) throw UnknownHandler(handler);
  (this->*method)();
}

void TForm1::FormCreate() {
  calc_.Reset();
  form_.MoveTo(kForm1.startLeft, kForm1.startTop);
  // The version date must fit an MS-DOS file date, as the caption always has.
  const auto date = form_.ExecutableDate();
  if (!date || date->year < 1980 || date->year > 2107) {
    throw std::runtime_error(std::string(kDateEncodeError));
  }
  form_.SetCaption(std::string(kForm1.caption) + std::string(kVersionDateSeparator) +
                   form_.ShortDate(*date));
}

}  // namespace lctune::window
