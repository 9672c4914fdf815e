// lctune-cli's options as typed and their readers, shared by the commands: a
// value in the units a builder types, the varicap, the ranges, the format
// flags. A text that cannot be read is a bad command line, after its option.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <CLI/CLI.hpp>

#include "app/cli/commands.h"
#include "app/cli/output.h"
#include "core/errors.h"
#include "design/inputs.h"
#include "design/quantity.h"
#include "design/tank.h"

namespace lctune::cli {

// An option's text as typed, and whether it was given at all: on the
// command line, or by a design file (`from` then names the file and key, in
// the option's place in every message).
struct Text {
  std::string text;
  CLI::Option* option = nullptr;
  std::string from;
  bool typed() const { return option != nullptr && option->count() > 0; }
  bool given() const { return typed() || !from.empty(); }
  std::string name() const { return from.empty() ? option->get_name() : from; }
};

// Adds the option `name`, read into `text`; the last one given counts.
Text& Add(CLI::App& app, Text& text, const std::string& name, const std::string& help,
          const std::string& shape = "VALUE");
void Require(Text& text);

// The reader's text, after the option that carried it.
template <typename Read>
auto Reading(const Text& text, Read read) {
  try {
    return read(text.text);
  } catch (const core::CalcError& e) {
    throw UsageError(text.name() + ": " + e.what());
  }
}

double Value(const Text& text, design::Quantity quantity, char separator);
std::optional<double> OptionalValue(const Text& text, design::Quantity quantity, char separator);

// The --csv and --json flags of a command.
struct FormatFlags {
  bool csv = false, json = false;
  Format Chosen() const { return json ? Format::Json : csv ? Format::Csv : Format::Table; }
};
void AddFormats(CLI::App& app, FormatFlags& flags);

// The varicap as the user names it: a sample type or custom points, and how
// its curve is made.
struct VaricapOptions {
  Text name, points, cp, phi, model;
};
// The sample type is a positional `name` or --varicap.
void AddVaricapOptions(CLI::App& app, VaricapOptions& v, bool positionalName);

using Varicap = design::NamedVaricap;
// Warns on `o.err` where the junction fit fell back.
Varicap ReadVaricap(const VaricapOptions& v, const Output& o);
// The varicap in a JSON object's inputs.
void VaricapInputs(Json& inputs, const Varicap& v);
Json PointsJson(const std::vector<design::Point>& points);

// The voltage range: --volts, or else the span of the varicap's points.
std::pair<double, double> ReadVolts(const Text& volts, const Varicap& varicap, char separator);
design::Band ReadBand(const Text& band, char separator);
design::Layout ReadLayout(const Text& layout);

}  // namespace lctune::cli
