// Writes the scenario table as JSON, for the drivers that are not C++ (the
// browser tests): {"title": ..., "scenarios": [{"name", "steps": [...]}]}.
#include <cstdio>
#include <string>
#include <string_view>

#include "support/json_text.h"

#include "scenarios/scenarios.h"

namespace {

using lctune::test_support::JsonQuoted;

using lctune::scenarios::Act;

const char* ActName(Act act) {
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

}  // namespace

int main() {
  std::string json = "{\"applicationTitle\": " + JsonQuoted(lctune::scenarios::kApplicationTitle) +
                     ",\n \"scenarios\": [";
  bool firstScenario = true;
  for (const auto& scenario : lctune::scenarios::kScenarios) {
    json += firstScenario ? "\n  " : ",\n  ";
    firstScenario = false;
    json += "{\"name\": " + JsonQuoted(scenario.name) + ", \"steps\": [";
    bool firstStep = true;
    for (const auto& step : scenario.steps) {
      json += firstStep ? "\n    " : ",\n    ";
      firstStep = false;
      json += "{\"act\": \"" + std::string(ActName(step.act)) + "\"";
      json += ", \"target\": " + JsonQuoted(step.target) + ", \"value\": " + JsonQuoted(step.value);
      json += ", \"texts\": " + (step.texts.empty() ? std::string("null") : JsonQuoted(step.texts));
      json += ", \"colours\": " +
              (step.colours.empty() ? std::string("null") : JsonQuoted(step.colours));
      json += ", \"unit\": " + (step.unit.empty() ? std::string("null") : JsonQuoted(step.unit));
      if (step.box.title.empty()) {
        json += ", \"box\": null}";
      } else {
        json += ", \"box\": {\"title\": " + JsonQuoted(step.box.title) +
                ", \"text\": " + JsonQuoted(step.box.text) +
                ", \"stopIcon\": " + (step.box.stopIcon ? "true" : "false") +
                ", \"colours\": " + JsonQuoted(step.box.colours) + "}}";
      }
    }
    json += "\n  ]}";
  }
  json += "\n]}\n";
  std::fputs(json.c_str(), stdout);
  return 0;
}
