// lctune-cli: the calculator and the tuning designer on the command line.
#include <exception>
#include <iostream>

#include "app/cli/commands.h"
#include "app/cli/locale_separator.h"
#include "core/fpenv.h"

int main(int argc, char** argv) {
  // A Windows thread may start with a 53-bit x87 mantissa.
  lctune::core::SetArithmeticEnvironment();
  // Whatever goes wrong, a message and an exit code, never an abort.
  try {
    const char separator = lctune::cli::LocaleDecimalSeparator();
    return lctune::cli::Run(argc, argv, std::cout, std::cerr, separator);
  } catch (const std::exception& e) {
    std::cerr << "lctune-cli: internal error: " << e.what() << '\n';
  } catch (...) {
    std::cerr << "lctune-cli: internal error\n";
  }
  return 1;
}
