// The user's decimal separator, read from the process locale once at start,
// as the windows read theirs.
#pragma once

namespace lctune::cli {

// ',' or '.' (any single ASCII character the locale names; '.' otherwise).
// On Linux it reads LC_NUMERIC as the environment sets it and then puts the
// C locale back, so that nothing else the program does changes with it.
char LocaleDecimalSeparator();

}  // namespace lctune::cli
