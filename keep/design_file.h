// A design kept in a file: one JSON object that names its format and
// version, holds every input of the tuning designer as the text typed (and
// the decimal separator it was typed with), and the chosen solution's parts
// where a fit was made. docs/design-file.md is the schema, with examples.
//
//   ReadDesign(DesignText(d)).design == d, for every d that CheckDesign passes
//   ReadDesign("{\"format\": \"lctune-design\", \"version\": \"2.0\"}")
//       -> fault {"/version", "\"2.0\": a later major version than this lctune reads (1.x)"}
//   ReadDesign("{\n  \"format\" \"x\"}")
//       -> fault {"line 2, column 14", "not JSON: syntax error while parsing object ..."}
//
// Strings only: reading and writing the file itself is whole_file.h's.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lctune::keep {

inline constexpr std::string_view kFormat = "lctune-design";
// A reader of major version 1 reads every 1.x file. A file of a minor
// revision it knows has no key it does not know (a misspelt key is refused);
// one of a later minor revision may add keys, which it skips and lists. A
// later minor revision never changes what a known key means.
inline constexpr int kMajor = 1;
inline constexpr int kMinor = 0;

// The keys of "inputs", in the designer's order of its inputs (its
// kDesignerInputs), then the inductance's unit.
inline constexpr std::array<std::string_view, 14> kInputKeys = {
    "inductance", "stray",   "varicap", "points", "cp",     "phi",        "volts",
    "layout",     "trimmer", "padder",  "band",   "series", "tolerances", "step",
};
inline constexpr std::string_view kUnitKey = "unit";

// A solution's trimmer and padder, in pF; none where it has no such part.
struct Parts {
  std::optional<double> trimmer, padder;
  bool operator==(const Parts&) const = default;
};

// The fit's chosen solution, exact and snapped to the preferred series.
struct Fit {
  std::string kind;  // design::PadKindName: across, series, trimmer or padder
  double L = 0;      // uH, given or solved
  Parts exact;
  std::string series;  // the one snapped to, E6 to E192
  Parts snapped;
  bool operator==(const Fit&) const = default;
};

struct Design {
  std::array<std::string, kInputKeys.size()> inputs;  // by kInputKeys
  std::string unit;
  char separator = '.';
  std::optional<Fit> fit;
  bool operator==(const Design&) const = default;
};

// Where a file goes wrong: a JSON pointer ("/inputs/band"; empty for the
// whole file), or the line and column where the text stops being JSON; and
// what is wrong, quoting the value where one is at fault.
struct Fault {
  std::string where, what;
  std::string Text() const { return where.empty() ? what : where + ": " + what; }
};

struct Reading {
  std::optional<Design> design;  // none: `fault` says why
  Fault fault;
  std::vector<std::string> ignored;  // pointers of a later minor revision's keys, skipped
};

Reading ReadDesign(std::string_view text);

// What a design must hold to be written and read back: texts in UTF-8, a
// separator of '.' or ',', and a fit of known names with finite parts that
// a tank takes (see design::Tank::Check).
std::optional<Fault> CheckDesign(const Design& design);

// The file's text, every key on a line of its own, ending in a newline;
// std::invalid_argument where CheckDesign refuses the design.
std::string DesignText(const Design& design);

// "/inputs/KEY", where a fault of that input is.
std::string InputPointer(std::string_view key);

// A text as a fault quotes it: "...", control characters as \xNN, bytes
// that are not UTF-8 as \xNN.
std::string QuotedText(std::string_view text);

}  // namespace lctune::keep
