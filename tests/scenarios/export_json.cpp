// Writes the scenario table as JSON, for the drivers that are not C++ (the
// browser tests): {"applicationTitle", "tabOrder", "scenarios": [{"name", "steps"}]}.
#include <nlohmann/json.hpp>

#include <iostream>
#include <string_view>

#include "scenarios/scenarios.h"

namespace {

using lctune::scenarios::Act;
using Json = nlohmann::ordered_json;

std::string_view ActName(Act act) {
  switch (act) {
    case Act::Look:
      return "look";
    case Act::Type:
      return "type";
    case Act::Click:
      return "click";
    case Act::Pick:
      return "pick";
    case Act::TypeUnit:
      return "typeUnit";
  }
  return "";
}

// An unchecked field is null.
Json Checked(std::string_view text) {
  return text.empty() ? Json(nullptr) : Json(text);
}

}  // namespace

int main() {
  Json json = {{"applicationTitle", lctune::scenarios::kApplicationTitle},
               {"tabOrder", lctune::scenarios::kTabOrder},
               {"scenarios", Json::array()}};
  for (const auto& scenario : lctune::scenarios::kScenarios) {
    Json steps = Json::array();
    for (const auto& step : scenario.steps) {
      Json box = nullptr;
      if (!step.box.title.empty()) {
        box = {{"title", step.box.title},
               {"text", step.box.text},
               {"stopIcon", step.box.stopIcon},
               {"colours", step.box.colours}};
      }
      steps.push_back({{"act", ActName(step.act)},
                       {"target", step.target},
                       {"value", step.value},
                       {"texts", Checked(step.texts)},
                       {"colours", Checked(step.colours)},
                       {"unit", Checked(step.unit)},
                       {"box", box}});
    }
    json["scenarios"].push_back({{"name", scenario.name}, {"steps", steps}});
  }
  std::cout << json.dump(1) << '\n';
  return std::cout.good() ? 0 : 1;
}
