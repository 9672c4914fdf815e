/*
 * Runs one lctune-cli command line: it registers the ten subcommands on a CLI11 app, rejects an
 * unknown first word, parses, and runs the subcommand that was parsed. Help and version requests
 * end with CLI11's own exit code. Parse errors and UsageError exit with 2, and core::CalcError
 * exits with 1, each printed to err after "lctune-cli: ". NotACommand must run before Parse so
 * that an unknown word gets the list of commands instead of CLI11's message.
 */
#include "app/cli/commands.h"

#include <optional>
#include <stdexcept>
#include <vector>

#include <CLI/CLI.hpp>

#include "app/cli/output.h"
#include "app/cli/subcommands.h"
#include "app/error_box.h"
#include "core/errors.h"

namespace lctune::cli {

namespace {

constexpr const char* kAbout =
    "lctune-cli: the tuning range of a parallel LC circuit, f = 1/(2 pi sqrt(LC)), a varicap "
    "tuning designer, and a coil's L and stray C from measured resonances.\nValues in uH, pF, "
    "MHz and V, or with SI prefixes (4u7, 100n, 2.2pF, 7100k); ranges as A..B.";

// CLI11 words an unknown command as a missing one.
bool NotACommand(CLI::App& app, int argc, const char* const* argv, std::ostream& err) {
  const auto named = [&](CLI::App* sub) { return sub->check_name(argv[1]); };
  // A first word starting with '-' is an option such as --help and is left to CLI11, as is any
  // word a registered subcommand answers to.
  if (argc <= 1 || argv[1][0] == '-' || !app.get_subcommands(named).empty()) return false;
  err << "lctune-cli: " << argv[1]
      << ": not a command (freqs, stray, caps, inductance, varicaps, varicap, tune, pad, parts, "
         "measure)\n"
         "Run with --help for more information.\n";
  return true;
}

// The exit code where the command line itself is the answer (help, the
// version) or cannot be run; none where a command is to run.
std::optional<int> Parse(CLI::App& app, int argc, const char* const* argv, std::ostream& out,
                         std::ostream& err) {
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e, out, err);
  } catch (const CLI::CallForAllHelp& e) {
    return app.exit(e, out, err);
  } catch (const CLI::CallForVersion& e) {
    return app.exit(e, out, err);
  } catch (const CLI::ParseError& e) {
    // Any other parse error prints CLI11's text and exits with 2, the same code as a UsageError.
    err << "lctune-cli: " << e.what() << "\nRun with --help for more information.\n";
    return 2;
  }
  return std::nullopt;
}

// Runs the parsed command; what it refuses becomes its exit code.
int Dispatch(const std::vector<Command>& commands, const Output& o) {
  for (const Command& command : commands) {
    // require_subcommand(1) lets exactly one subcommand parse, so the first one found is the one
    // to run; the logic_error is reached only if parsing succeeded with none.
    if (!command.app->parsed()) continue;
    try {
      return command.run(o);
    } catch (const UsageError& e) {
      o.err << "lctune-cli: " << e.what() << '\n';
      return 2;
    } catch (const core::CalcError& e) {
      // The arithmetic's message is passed through ErrorBoxText, the wording the error box also
      // uses; a usage message is printed as it stands.
      o.err << "lctune-cli: " << app::ErrorBoxText(e.what()) << '\n';
      return 1;
    }
  }
  throw std::logic_error("no command was parsed");
}

}  // namespace

int Run(int argc, const char* const* argv, std::ostream& out, std::ostream& err, char separator) {
  CLI::App app{kAbout, "lctune-cli"};
  app.set_version_flag("--version", "lctune-cli " LCTUNE_VERSION, "Print the version and exit");
  app.require_subcommand(1);
  // In the order --help lists them.
  const std::vector<Command> commands = {
      AddFreqs(app),   AddStray(app), AddCaps(app), AddInductance(app), AddVaricaps(app),
      AddVaricap(app), AddTune(app),  AddPad(app),  AddParts(app),      AddMeasure(app)};
  // An unknown first word stops here with exit code 2, before CLI11 parses anything.
  if (NotACommand(app, argc, argv, err)) return 2;
  if (const std::optional<int> exit = Parse(app, argc, argv, out, err)) return *exit;
  return Dispatch(commands, {out, err, separator});
}

}  // namespace lctune::cli
