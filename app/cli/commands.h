// lctune-cli's commands: the command line read with CLI11, the values read as
// a builder types them, the results written as a table, CSV or JSON.
#pragma once

#include <ostream>
#include <stdexcept>

namespace lctune::cli {

// A command line that cannot be run: exit code 2. The text says what was
// wrong and where (the option's name first).
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Runs one command; returns the exit code (0 done, 1 no solution or a fault of
// the arithmetic or the design, 2 a bad command line). Results go to `out`,
// messages to `err`, each prefixed "lctune-cli: ". `separator` is the user's
// decimal separator.
int Run(int argc, const char* const* argv, std::ostream& out, std::ostream& err, char separator);

}  // namespace lctune::cli
