// Writes the scenario tables as JSON, for the drivers that are not C++ (the
// browser tests): {"applicationTitle", "tabOrder", "scenarios": [{"name", "steps"}],
// "designer": {"scenarios": [{"name", "mainWindow", "separator", "clipboardTakes",
// "steps": [{"act", "target", "value", "checks": [{"what", "control", "value"}]}]}],
// "designs": the oracle's designs the table's figures come from, "spice", "fitBand"}}.
#include <nlohmann/json.hpp>

#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "scenarios/designer_scenarios.h"
#include "scenarios/scenarios.h"

namespace {

using lctune::scenarios::Act;
using Json = nlohmann::ordered_json;

// Turns a calculator act into the lowercase name the non-C++ drivers read. The switch has no
// default, so a value outside the enum falls through to the empty name at the end.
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
  // In the scenario tables an empty text means "unchecked". Sending null instead of "" lets a
  // driver skip the check rather than compare against an empty string.
  return text.empty() ? Json(nullptr) : Json(text);
}

namespace designer = lctune::scenarios::designer;

// Designer acts share their names with the calculator's four common acts; the designer has no
// typeUnit.
std::string_view ActName(designer::Act act) {
  switch (act) {
    case designer::Act::Look:
      return "look";
    case designer::Act::Type:
      return "type";
    case designer::Act::Pick:
      return "pick";
    case designer::Act::Click:
      return "click";
  }
  return "";
}

std::string_view ExpectName(designer::Expect what) {
  switch (what) {
    case designer::Expect::None:
      return "none";
    case designer::Expect::Text:
      return "text";
    case designer::Expect::Contains:
      return "contains";
    case designer::Expect::Line:
      return "line";
    case designer::Expect::Colour:
      return "colour";
    case designer::Expect::Clipboard:
      return "clipboard";
    case designer::Expect::Box:
      return "box";
    case designer::Expect::Plot:
      return "plot";
    case designer::Expect::Columns:
      return "columns";
    case designer::Expect::Wrapped:
      return "wrapped";
  }
  return "";
}

Json Designer() {
  Json scenarios = Json::array();
  for (const designer::Scenario& scenario : designer::kScenarios) {
    Json steps = Json::array();
    for (const designer::Step& step : scenario.steps) {
      Json checks = Json::array();
      for (const designer::Check& check : step.checks) {
        // The checks array has twelve slots, and most steps fill fewer; the rest stay at None.
        // Dropping those leaves only the checks a step really makes.
        if (check.what == designer::Expect::None) continue;
        checks.push_back(
            {{"what", ExpectName(check.what)}, {"control", check.control}, {"value", check.value}});
      }
      steps.push_back({{"act", ActName(step.act)},
                       {"target", step.target},
                       {"value", step.value},
                       {"checks", checks}});
    }
    scenarios.push_back({{"name", scenario.name},
                         {"mainWindow", scenario.mainWindow},
                         {"separator", std::string(1, scenario.separator)},
                         {"clipboardTakes", scenario.clipboardTakes},
                         {"steps", steps}});
  }
  Json designs = Json::array();
  for (const designer::OracleDesign* d : designer::kOracleDesigns) {
    // Only the inputs and the min and max f are exported per design; the Kvco figures and the
    // table stay in C++.
    designs.push_back(
        {{"name", d->name},
         {"points", Json(std::vector<double>(d->points.begin(), d->points.begin() + 2 * d->count))},
         {"L", d->L},
         {"Cs", d->Cs},
         {"V0", d->V0},
         {"V1", d->V1},
         {"layout", d->layout},
         {"trimmer", d->trimmer},
         {"padder", d->padder},
         {"minF", d->minF},
         {"maxF", d->maxF}});
  }
  // fitBand is the two-element array [kFitFmin, kFitFmax], that is [7, 7.2], the band kBB135Fitted
  // was fitted to.
  return {{"scenarios", scenarios},
          {"designs", designs},
          {"spice", designer::kBB135Spice},
          {"fitBand", {designer::kFitFmin, designer::kFitFmax}}};
}

}  // namespace

int main() {
  // With ordered_json, keys keep this insertion order in the output. "scenarios" starts empty and
  // is filled by the loop below.
  Json json = {{"applicationTitle", lctune::scenarios::kApplicationTitle},
               {"tabOrder", lctune::scenarios::kTabOrder},
               {"scenarios", Json::array()},
               {"designer", Designer()}};
  for (const auto& scenario : lctune::scenarios::kScenarios) {
    Json steps = Json::array();
    for (const auto& step : scenario.steps) {
      // An empty box title means the step shows no box, so box stays null and its other fields are
      // not exported.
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
  // One JSON document goes to stdout, indented by one space. The exit status is 1 when the stream
  // failed, for example on a write error.
  std::cout << json.dump(1) << '\n';
  return std::cout.good() ? 0 : 1;
}
