/*
 * Validates a Design and writes it as the text of a JSON design file. CheckDesign runs its checks
 * in a fixed order and returns only the first fault: the separator, then the UTF-8 of every input
 * and of the unit, then the fit's kind, inductance, series and parts. DesignText refuses by
 * throwing that fault's text, so it only ever writes designs that pass. Utf8Length is shared by
 * the UTF-8 check and by QuotedText, which escapes bad or control bytes for fault messages.
 */
#include "keep/design_file.h"

#include <cmath>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "design/padding.h"
#include "design/preferred.h"
#include "keep/design_keys.h"
#include "report/design_text.h"

namespace lctune::keep {

namespace {

using Json = nlohmann::ordered_json;  // keys in the order of the schema

// The length of the UTF-8 sequence at `i`, 0 where it is not one.
std::size_t Utf8Length(std::string_view text, std::size_t i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  if (lead < 0x80) return 1;
  std::size_t n = 0;
  // E0 needs A0..BF, which rejects overlong 3-byte forms. ED is capped at 9F, F0 needs 90 or more,
  // and F4 is capped at 8F. So "\xE0\x80\x80" gives 0 because 0x80 is below 0xA0.
  unsigned char low = 0x80, high = 0xBF;  // the second byte's range, narrowed for overlongs
  if (lead >= 0xC2 && lead <= 0xDF) {
    n = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    n = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    n = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    // Lone continuation bytes 80..BF, the overlong leads C0 and C1, and F5..FF all end here.
    return 0;
  }
  // A sequence cut short by the end of the view is refused rather than read past its end.
  if (i + n > text.size()) return 0;
  if (byte(i + 1) < low || byte(i + 1) > high) return 0;
  for (std::size_t k = 2; k < n; ++k) {
    if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
  }
  return n;
}

bool IsUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t n = Utf8Length(text, i);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

// An absent part passes. Zero passes only where `zero` is set, which is the trimmer's case, and
// NaN and infinities never pass.
bool IsPart(const std::optional<double>& value, bool zero) {
  return !value || (std::isfinite(*value) && (*value > 0 || (zero && *value == 0)));
}

// A number at fault, as the file writes it.
std::string Shown(double value) {
  return std::isfinite(value) ? report::ShortestText(value) : std::string("(not finite)");
}

std::optional<Fault> CheckParts(const Parts& parts, const std::string& at) {
  if (!IsPart(parts.trimmer, true)) {
    // Dereferencing is sound here: IsPart accepts an empty optional, so a failure means a value is
    // present.
    return Fault{at + "/" + kTrimmerPf, Shown(*parts.trimmer) + ": not 0 pF or more"};
  }
  if (!IsPart(parts.padder, false)) {
    return Fault{at + "/" + kPadderPf, Shown(*parts.padder) + ": not above 0 pF"};
  }
  return std::nullopt;
}

// A trimmer-only solution has no padder, a padder-only one no trimmer.
std::optional<Fault> CheckKindParts(const Fit& fit) {
  const bool trimmerOnly = fit.kind == design::PadKindName(design::PadKind::TrimmerOnly);
  const bool padderOnly = fit.kind == design::PadKindName(design::PadKind::PadderOnly);
  for (const auto& [parts, at] :
       {std::pair{&fit.exact, kExact}, std::pair{&fit.snapped, kSnapped}}) {
    const std::string where = std::string("/") + kFit + "/" + at;
    // The pointer reads, for example, "/fit/exact/padder_pf".
    if (trimmerOnly && parts->padder) return Fault{where + "/" + kPadderPf, "a trimmer-only fit"};
    if (padderOnly && parts->trimmer) return Fault{where + "/" + kTrimmerPf, "a padder-only fit"};
  }
  return std::nullopt;
}

std::optional<Fault> CheckFit(const Fit& fit) {
  const std::string at = std::string("/") + kFit;
  // The first check that fails is the one reported, so a fault always names a single pointer.
  if (!KindNamed(fit.kind)) {
    return Fault{at + "/" + kKind, QuotedText(fit.kind) + ": not " + KindChoices()};
  }
  if (!(std::isfinite(fit.L) && fit.L > 0)) {
    return Fault{at + "/" + kLUh, Shown(fit.L) + ": not above 0 uH"};
  }
  if (!design::SeriesNamed(fit.series)) {
    return Fault{at + "/" + kSeries, QuotedText(fit.series) + ": not E6 to E192"};
  }
  if (auto fault = CheckParts(fit.exact, at + "/" + kExact)) return fault;
  if (auto fault = CheckParts(fit.snapped, at + "/" + kSnapped)) return fault;
  return CheckKindParts(fit);
}

Json PartsJson(const Parts& parts) {
  // An absent part is written as null, which the reader maps back to none.
  const auto number = [](const std::optional<double>& v) { return v ? Json(*v) : Json(nullptr); };
  return Json{{kTrimmerPf, number(parts.trimmer)}, {kPadderPf, number(parts.padder)}};
}

Json FitJson(const Fit& fit) {
  return Json{{kKind, fit.kind},
              {kLUh, fit.L},
              {kExact, PartsJson(fit.exact)},
              {kSeries, fit.series},
              {kSnapped, PartsJson(fit.snapped)}};
}

}  // namespace

std::string QuotedText(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out = "\"";
  for (std::size_t i = 0; i < text.size();) {
    const auto u = static_cast<unsigned char>(text[i]);
    const std::size_t n = Utf8Length(text, i);
    // A control byte, DEL, or each byte of an invalid sequence is escaped alone and the scan moves
    // on by one byte. For example "a\x01\xFF" becomes "a\x01\xFF" with both escapes shown as text.
    if (n == 0 || u < 0x20 || u == 0x7F) {
      out.append("\\x").append(1, kHex[u >> 4]).append(1, kHex[u & 15]);
      ++i;
    } else {
      out.append(text.substr(i, n));
      i += n;
    }
  }
  return out + "\"";
}

std::string InputPointer(std::string_view key) {
  return std::string("/") + kInputs + "/" + PointerPart(key);
}

std::optional<Fault> CheckDesign(const Design& design) {
  if (design.separator != '.' && design.separator != ',') {
    return Fault{std::string("/") + kDecimal, "not \".\" or \",\""};
  }
  for (std::size_t i = 0; i < kInputKeys.size(); ++i) {
    if (!IsUtf8(design.inputs[i])) return Fault{InputPointer(kInputKeys[i]), "not UTF-8 text"};
  }
  if (!IsUtf8(design.unit)) return Fault{InputPointer(kUnitKey), "not UTF-8 text"};
  // The fit is checked only when present; a design without one passes once its texts are UTF-8.
  if (design.fit) return CheckFit(*design.fit);
  return std::nullopt;
}

std::string DesignText(const Design& design) {
  if (const std::optional<Fault> fault = CheckDesign(design)) {
    throw std::invalid_argument(fault->Text());
  }
  Json inputs = Json::object();
  for (std::size_t i = 0; i < kInputKeys.size(); ++i) {
    inputs[std::string(kInputKeys[i])] = design.inputs[i];
    // Inserting the unit right after the first key, "inductance", places it second in the ordered
    // output.
    if (i == 0) inputs[std::string(kUnitKey)] = design.unit;  // beside its number
  }
  Json file{{kFormatKey, kFormat},
            {kVersion, std::to_string(kMajor) + "." + std::to_string(kMinor)},
            {kDecimal, std::string(1, design.separator)},
            {kInputs, inputs}};
  if (design.fit) file[kFit] = FitJson(*design.fit);
  // An indent of 2 puts every key on its own line.
  return file.dump(2) + "\n";
}

}  // namespace lctune::keep
