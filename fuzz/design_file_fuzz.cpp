// The design file's reader on any bytes: a design, or a fault that says
// where and what on one line of UTF-8, never both and never a crash. A
// design read is whole: it writes back to a text that reads to the same
// design, and the designer's readers take every text of it, each fault at
// an input's key.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "keep/design_file.h"
#include "window/designer_file.h"

namespace {

namespace keep = lctune::keep;

[[noreturn]] void Wrong(const char* what, const std::string& detail) {
  std::fprintf(stderr, "wrong: %s: %s\n", what, detail.c_str());
  std::abort();
}

// One line of UTF-8 without control characters: what QuotedText leaves alone.
void Clean(const std::string& text, const char* what) {
  if (keep::QuotedText(text) != "\"" + text + "\"") Wrong(what, keep::QuotedText(text));
}

void CheckFault(const keep::Fault& fault) {
  if (fault.what.empty()) Wrong("a fault that says nothing", fault.where);
  if (fault.where.empty() && fault.what.rfind("not a design file", 0) != 0) {
    Wrong("a fault that says not where", fault.what);
  }
  Clean(fault.where, "where");
  Clean(fault.what, "what");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const keep::Reading reading = keep::ReadDesign(text);
  if (!reading.design) {
    CheckFault(reading.fault);
    if (!reading.ignored.empty()) Wrong("keys skipped in a file refused", reading.ignored[0]);
    return 0;
  }
  for (const std::string& key : reading.ignored) Clean(key, "a skipped key");
  const std::string written = keep::DesignText(*reading.design);
  const keep::Reading again = keep::ReadDesign(written);
  if (!again.design) Wrong("a design written does not read", again.fault.Text());
  if (!(*again.design == *reading.design)) Wrong("a design written reads otherwise", written);
  for (const lctune::window::DesignFileFault& f : lctune::window::DesignFaults(*reading.design)) {
    CheckFault(f.fault);
    if (f.fault.where.rfind("/inputs/", 0) != 0)
      Wrong("a designer's fault not at an input", f.fault.where);
  }
  return 0;
}
