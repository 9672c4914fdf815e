// The design file's keys, named once for its reader and its writer.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "design/padding.h"
#include "keep/design_file.h"

namespace lctune::keep {

inline constexpr const char* kFormatKey = "format";
inline constexpr const char* kVersion = "version";
inline constexpr const char* kDecimal = "decimal";
inline constexpr const char* kInputs = "inputs";
inline constexpr const char* kFit = "fit";
inline constexpr const char* kKind = "kind";
inline constexpr const char* kLUh = "l_uh";
inline constexpr const char* kExact = "exact";
inline constexpr const char* kSeries = "series";
inline constexpr const char* kSnapped = "snapped";
inline constexpr const char* kTrimmerPf = "trimmer_pf";
inline constexpr const char* kPadderPf = "padder_pf";

inline constexpr std::array<design::PadKind, 4> kKinds = {
    design::PadKind::Across, design::PadKind::Series, design::PadKind::TrimmerOnly,
    design::PadKind::PadderOnly};

inline std::optional<design::PadKind> KindNamed(std::string_view name) {
  for (const design::PadKind kind : kKinds) {
    if (name == design::PadKindName(kind)) return kind;
  }
  return std::nullopt;
}

// "across, series, trimmer or padder"
inline std::string KindChoices() {
  std::string text;
  for (std::size_t i = 0; i < kKinds.size(); ++i) {
    if (i > 0) text += i + 1 == kKinds.size() ? " or " : ", ";
    text += design::PadKindName(kKinds[i]);
  }
  return text;
}

// A key as a JSON pointer writes it (RFC 6901: "~" as "~0", "/" as "~1"),
// a control character as \xNN so that a message stays one line.
inline std::string PointerPart(std::string_view key) {
  std::string part;
  for (const char c : key) part += c == '~' ? "~0" : c == '/' ? "~1" : std::string(1, c);
  const std::string quoted = QuotedText(part);
  return quoted.substr(1, quoted.size() - 2);
}

}  // namespace lctune::keep
