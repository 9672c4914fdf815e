// lctune-cli's subcommands, one file each: a function that adds the
// subcommand to the app, its options bound to a struct of its own, and the
// command that runs it once it is parsed.
#pragma once

#include <functional>
#include <memory>

#include <CLI/CLI.hpp>

#include "app/cli/design_options.h"
#include "app/cli/output.h"

namespace lctune::cli {

struct Command {
  CLI::App* app;                          // the subcommand
  std::function<int(const Output&)> run;  // its exit code
};

// `run` on `options`, written in the format their flags chose; through
// their design file where they have a DesignOptions `design`.
template <typename Options>
Command Bind(CLI::App* app, std::shared_ptr<Options> options,
             int (*run)(const Options&, const Output&)) {
  return {app, [options, run](const Output& base) {
            Output o = base;
            o.format = options->formats.Chosen();
            if constexpr (HasDesign<Options>) {
              return RunWithDesign(options->design, o,
                                   [&](const Output& used) { return run(*options, used); });
            } else {
              return run(*options, o);
            }
          }};
}

Command AddFreqs(CLI::App& app);
Command AddStray(CLI::App& app);
Command AddCaps(CLI::App& app);
Command AddInductance(CLI::App& app);
Command AddVaricaps(CLI::App& app);
Command AddVaricap(CLI::App& app);
Command AddTune(CLI::App& app);
Command AddPad(CLI::App& app);
Command AddParts(CLI::App& app);
Command AddMeasure(CLI::App& app);

}  // namespace lctune::cli
