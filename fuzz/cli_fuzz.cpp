// The command line as a whole, on any words: exit code 0, 1 or 2, never a
// crash, an infinity or a not-a-number among its results (a message may
// quote what was typed, "inf" included), a message for every failure, JSON that
// parses whenever it was asked for and the command succeeded. No word may
// name a file: --plot, --save and --design are dropped, so nothing is
// written and nothing read (a design file has design_file_fuzz).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/cli/commands.h"
#include "core/fpenv.h"

namespace {

void Fail(const char* what, const std::string& text) {
  std::fprintf(stderr, "wrong: %s: %s\n", what, text.c_str());
  std::abort();
}

// "inf" or "nan" as a word of its own (not inside "info" or "nano").
bool ShowsNonFinite(const std::string& text) {
  for (const char* bad : {"inf", "nan", "INF", "NAN", "Inf", "NaN"}) {
    for (auto at = text.find(bad); at != std::string::npos; at = text.find(bad, at + 1)) {
      const auto letter = [&](std::size_t i) {
        return i < text.size() && std::isalpha(static_cast<unsigned char>(text[i]));
      };
      if (!(at > 0 && letter(at - 1)) && !letter(at + 3)) return true;
    }
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  lctune::core::SetArithmeticEnvironment();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const char separator = (data[0] & 1) != 0 ? ',' : '.';
  // Words end at a line break; the first byte picks the separator.
  std::vector<std::string> words{"lctune-cli"};
  std::string word;
  for (std::size_t i = 1; i < size; ++i) {
    const char c = static_cast<char>(data[i]);
    if (c == '\n') {
      words.push_back(word);
      word.clear();
    } else {
      word += c;
    }
  }
  words.push_back(word);
  // A word ends at a NUL, as an argument of a real command line does.
  for (auto& w : words) w.resize(std::strlen(w.c_str()));
  std::vector<const char*> argv;
  bool json = false, help = false;
  for (std::size_t k = 0; k < words.size(); ++k) {
    if (words[k].rfind("--plot", 0) == 0 || words[k].rfind("--save", 0) == 0 ||
        words[k].rfind("--design", 0) == 0) {
      ++k;  // and its file name
      continue;
    }
    json = json || words[k] == "--json";
    // Help and the version are text whatever else was asked.
    help = help || words[k] == "--help" || words[k] == "--version" || words[k].rfind("-h", 0) == 0;
    argv.push_back(words[k].c_str());
  }
  std::ostringstream out, err;
  const int code =
      lctune::cli::Run(static_cast<int>(argv.size()), argv.data(), out, err, separator);
  if (code < 0 || code > 2) Fail("exit code", std::to_string(code));
  if (ShowsNonFinite(out.str())) Fail("a non-finite value printed", out.str());
  if (code != 0 && err.str().rfind("lctune-cli: ", 0) != 0) {
    Fail("a failure without a message", err.str());
  }
  if (json && !help && code == 0 && !out.str().empty() && !nlohmann::json::accept(out.str())) {
    Fail("JSON that does not parse", out.str());
  }
  return 0;
}
