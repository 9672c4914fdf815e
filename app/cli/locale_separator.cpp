/*
 * Finds the user's decimal separator, either from the Windows user locale or from LC_NUMERIC as
 * the environment sets it. Anything other than one ASCII character becomes '.'.
 */
#include "app/cli/locale_separator.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <clocale>
#endif

namespace lctune::cli {

#ifdef _WIN32

char LocaleDecimalSeparator() {
  char point[8] = {};
  const int length = GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, point, sizeof point);
  // The length counts the terminating zero.
  return length == 2 && static_cast<unsigned char>(point[0]) < 0x80 ? point[0] : '.';
}

#else

char LocaleDecimalSeparator() {
  char separator = '.';
  if (std::setlocale(LC_NUMERIC, "") != nullptr) {
    const char* point = std::localeconv()->decimal_point;
    if (point != nullptr && point[0] != '\0' && point[1] == '\0' &&
        static_cast<unsigned char>(point[0]) < 0x80) {
      separator = point[0];
    }
  }
  // This runs on every path, even when setlocale failed, so later number text uses '.'.
  std::setlocale(LC_NUMERIC, "C");
  return separator;
}

#endif

}  // namespace lctune::cli
