// lctune-cli: the calculator and the tuning designer on the command line.
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
// CommandLineToArgvW
#include <shellapi.h>
#endif

#include "app/cli/commands.h"
#include "app/cli/locale_separator.h"
#include "core/fpenv.h"

namespace {

#ifdef _WIN32
// The words as typed, in UTF-8: argv holds them in the ANSI code page, where
// "µH" is not the UTF-8 the reader knows and other letters may be lost.
std::vector<std::string> Utf8Words() {
  std::vector<std::string> words;
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (wide == nullptr) return words;
  for (int i = 0; i < count; ++i) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, nullptr, 0, nullptr, nullptr);
    std::string word(size > 0 ? static_cast<std::size_t>(size) : 1, '\0');
    if (size > 0) WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, word.data(), size, nullptr, nullptr);
    word.resize(word.size() - 1);
    words.push_back(word);
  }
  LocalFree(wide);
  return words;
}
#endif

}  // namespace

int main(int argc, char** argv) {
  // A Windows thread may start with a 53-bit x87 mantissa.
  lctune::core::SetArithmeticEnvironment();
#ifdef _WIN32
  // The messages hold UTF-8 ("(fmax/fmin)²"); the console shows them so.
  SetConsoleOutputCP(CP_UTF8);
#endif
  const char* const* args = argv;
#ifdef _WIN32
  const std::vector<std::string> words = Utf8Words();
  std::vector<const char*> utf8;
  for (const auto& word : words) utf8.push_back(word.c_str());
  utf8.push_back(nullptr);
  if (!words.empty()) {
    argc = static_cast<int>(words.size());
    args = utf8.data();
  }
#endif
  // Whatever goes wrong, a message and an exit code, never an abort.
  try {
    const char separator = lctune::cli::LocaleDecimalSeparator();
    return lctune::cli::Run(argc, args, std::cout, std::cerr, separator);
  } catch (const std::exception& e) {
    std::cerr << "lctune-cli: internal error: " << e.what() << '\n';
  } catch (...) {
    std::cerr << "lctune-cli: internal error\n";
  }
  return 1;
}
