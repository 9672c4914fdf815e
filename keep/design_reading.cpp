// ReadDesign: the text parsed once, every key given once, then the format,
// the version and the schema checked in that order, so that another
// program's file is named as such before any of its keys is.
#include <algorithm>
#include <set>
#include <utility>

#include <nlohmann/json.hpp>

#include "keep/design_file.h"
#include "keep/design_keys.h"

namespace lctune::keep {

namespace {

using Json = nlohmann::ordered_json;  // the file's order: its first stray key is named

// Thrown inside the reader only, with where and what.
struct Refused {
  Fault fault;
};

// A value as a fault shows it: a text quoted, anything else as JSON, cut short.
std::string Shown(const Json& value) {
  if (value.is_string()) return QuotedText(value.get<std::string>());
  std::string text = value.dump(-1, ' ', true);
  if (text.size() > 40) text = text.substr(0, 37) + "...";
  return text;
}

// Tracks where the parser is, as a JSON pointer, and the first key an object
// holds twice: JSON leaves that to the reader, and a second "band" silently
// winning would hide a slip.
class Where {
 public:
  bool Event(nlohmann::detail::parse_event_t event, const Json& parsed) {
    using E = nlohmann::detail::parse_event_t;
    if ((event == E::object_start || event == E::array_start || event == E::value) &&
        !frames_.empty() && frames_.back().array) {
      ++frames_.back().index;
    }
    if (event == E::object_start || event == E::array_start) {
      Frame frame;
      frame.array = event == E::array_start;
      frames_.push_back(std::move(frame));
    } else if ((event == E::object_end || event == E::array_end) && !frames_.empty()) {
      frames_.pop_back();
    } else if (event == E::key && !frames_.empty()) {
      Frame& frame = frames_.back();
      frame.key = parsed.get<std::string>();
      if (!frame.keys.insert(frame.key).second && !twice_) twice_ = Pointer();
    }
    return true;
  }
  // `reading`: of the value being read, which an array has not counted yet.
  std::string Pointer(bool reading = false) const {
    std::string pointer;
    for (std::size_t i = 0; i < frames_.size(); ++i) {
      const Frame& f = frames_[i];
      const long index = f.index + (reading && i + 1 == frames_.size() ? 1 : 0);
      pointer += "/" + (f.array ? std::to_string(index) : PointerPart(f.key));
    }
    return pointer;
  }
  const std::optional<std::string>& Twice() const { return twice_; }

 private:
  struct Frame {
    bool array = false;
    long index = -1;
    std::string key;
    std::set<std::string> keys;
  };
  std::vector<Frame> frames_;
  std::optional<std::string> twice_;
};

// "line 3, column 14" of the byte the parser stopped at, counted from 1, a
// column being a character.
std::string LineAndColumn(std::string_view text, std::size_t bytesRead) {
  const std::size_t at = std::min(bytesRead == 0 ? 0 : bytesRead - 1, text.size());
  std::size_t line = 1, column = 1;
  for (std::size_t i = 0; i < at; ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// The parser's reason without its prefix and without the bytes it last read
// (which the line and column point at, and which need not be text).
std::string Reason(const std::string& what) {
  std::string reason = what;
  // "[json.exception.parse_error.101] parse error at line 1, column 2: ..."
  if (reason.starts_with("[") && reason.find("] ") != std::string::npos) {
    reason.erase(0, reason.find("] ") + 2);
  }
  if (reason.starts_with("parse error") && reason.find(": ") != std::string::npos) {
    reason.erase(0, reason.find(": ") + 2);
  }
  const std::size_t lastRead = reason.find("; last read: '");
  if (lastRead != std::string::npos) {
    const std::size_t expected = reason.rfind("'; expected ");
    reason = reason.substr(0, lastRead) + (expected != std::string::npos && expected > lastRead
                                               ? reason.substr(expected + 1)
                                               : std::string());
  }
  const std::string quoted = QuotedText(reason);
  return quoted.substr(1, quoted.size() - 2);
}

std::optional<Fault> Parse(std::string_view text, Json& json) {
  if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
    return Fault{"line 1, column 1", "not JSON: the file is empty"};
  }
  Where where;
  try {
    json = Json::parse(text.begin(), text.end(),
                       [&where](int, nlohmann::detail::parse_event_t event, Json& parsed) {
                         return where.Event(event, parsed);
                       });
  } catch (const Json::parse_error& e) {
    return Fault{LineAndColumn(text, e.byte), "not JSON: " + Reason(e.what())};
  } catch (const Json::exception& e) {
    // A number too large for a double has no byte position: its key's, or
    // where the file's one value starts.
    std::string at = where.Pointer(true);
    if (at.empty()) at = LineAndColumn(text, text.find_first_not_of(" \t\r\n") + 1);
    return Fault{at, "not JSON: " + Reason(e.what())};
  }
  if (where.Twice()) return Fault{*where.Twice(), "given twice"};
  return std::nullopt;
}

// "1.0": MAJOR.MINOR, each a few digits.
std::optional<std::pair<int, int>> VersionNumbers(std::string_view text) {
  const std::size_t dot = text.find('.');
  const auto number = [](std::string_view digits) -> std::optional<int> {
    if (digits.empty() || digits.size() > 6) return std::nullopt;
    int n = 0;
    for (const char c : digits) {
      if (c < '0' || c > '9') return std::nullopt;
      n = n * 10 + (c - '0');
    }
    return n;
  };
  if (dot == std::string_view::npos) return std::nullopt;
  const auto major = number(text.substr(0, dot)), minor = number(text.substr(dot + 1));
  if (!major || !minor) return std::nullopt;
  return std::pair{*major, *minor};
}

class Reader {
 public:
  explicit Reader(std::vector<std::string>& ignored) : ignored_(ignored) {}

  Design File(const Json& file) {
    if (!file.is_object()) {
      throw Refused{{"", "not a design file: " + Shown(file) + " is not a JSON object"}};
    }
    Format(file);
    Version(file);
    Keys(file, "", {kFormatKey, kVersion, kDecimal, kInputs, kFit});
    Design design;
    design.separator = Decimal(file);
    Inputs(Member(file, "", kInputs), design);
    if (file.contains(kFit) && !file[kFit].is_null()) design.fit = FitOf(file[kFit]);
    return design;
  }

 private:
  static std::string Ours() { return std::string(kFormat); }

  static const Json& Member(const Json& object, const std::string& at, const char* key) {
    if (!object.contains(key)) throw Refused{{at + "/" + key, "missing"}};
    return object[key];
  }

  static void Format(const Json& file) {
    const std::string at = std::string("/") + kFormatKey;
    if (!file.contains(kFormatKey)) {
      throw Refused{{at, "missing: not an " + Ours() + " file"}};
    }
    const Json& format = file[kFormatKey];
    if (!format.is_string() || format.get<std::string>() != kFormat) {
      throw Refused{{at, Shown(format) + ": not an " + Ours() + " file"}};
    }
  }

  void Version(const Json& file) {
    const std::string at = std::string("/") + kVersion;
    const Json& version = Member(file, "", kVersion);
    const auto numbers =
        version.is_string() ? VersionNumbers(version.get<std::string>()) : std::nullopt;
    if (!numbers) throw Refused{{at, Shown(version) + ": not a version MAJOR.MINOR, e.g. \"1.0\""}};
    const std::string ours = std::to_string(kMajor) + ".x";
    if (numbers->first > kMajor) {
      throw Refused{
          {at, Shown(version) + ": a later major version than this lctune reads (" + ours + ")"}};
    }
    if (numbers->first < kMajor) {
      throw Refused{{at, Shown(version) + ": not a version this lctune reads (" + ours + ")"}};
    }
    version_ = version.get<std::string>();
    later_ = numbers->second > kMinor;
  }

  // A key the schema does not know: refused, or skipped in a later minor revision.
  void Keys(const Json& object, const std::string& at, const std::vector<std::string_view>& known) {
    for (const auto& [key, value] : object.items()) {
      if (std::find(known.begin(), known.end(), key) != known.end()) continue;
      const std::string pointer = at + "/" + PointerPart(key);
      if (!later_) throw Refused{{pointer, "not a key of " + Ours() + " " + version_}};
      ignored_.push_back(pointer);
    }
  }

  static char Decimal(const Json& file) {
    if (!file.contains(kDecimal)) return '.';
    const Json& decimal = file[kDecimal];
    if (decimal == "." || decimal == ",") return decimal.get<std::string>()[0];
    throw Refused{{std::string("/") + kDecimal, Shown(decimal) + ": not \".\" or \",\""}};
  }

  static std::string Text(const Json& object, const std::string& at, std::string_view key) {
    const std::string k(key);
    const Json& value = Member(object, at, k.c_str());
    if (!value.is_string()) {
      throw Refused{{at + "/" + PointerPart(key), Shown(value) + ": not a text (\"\" where none)"}};
    }
    return value.get<std::string>();
  }

  void Inputs(const Json& inputs, Design& design) {
    const std::string at = std::string("/") + kInputs;
    if (!inputs.is_object()) throw Refused{{at, Shown(inputs) + ": not an object of texts"}};
    std::vector<std::string_view> known(kInputKeys.begin(), kInputKeys.end());
    known.push_back(kUnitKey);
    Keys(inputs, at, known);
    for (std::size_t i = 0; i < kInputKeys.size(); ++i) {
      design.inputs[i] = Text(inputs, at, kInputKeys[i]);
      if (i == 0) design.unit = Text(inputs, at, kUnitKey);
    }
  }

  static double Number(const Json& object, const std::string& at, const char* key) {
    const Json& value = Member(object, at, key);
    if (!value.is_number()) throw Refused{{at + "/" + key, Shown(value) + ": not a number"}};
    return value.get<double>();
  }

  static std::optional<double> PartOrNone(const Json& object, const std::string& at,
                                          const char* key) {
    if (Member(object, at, key).is_null()) return std::nullopt;
    return Number(object, at, key);
  }

  Parts PartsOf(const Json& fit, const std::string& at, const char* key) {
    const Json& parts = Member(fit, at, key);
    const std::string here = at + "/" + key;
    if (!parts.is_object()) throw Refused{{here, Shown(parts) + ": not an object of parts"}};
    Keys(parts, here, {kTrimmerPf, kPadderPf});
    return Parts{PartOrNone(parts, here, kTrimmerPf), PartOrNone(parts, here, kPadderPf)};
  }

  Fit FitOf(const Json& fit) {
    const std::string at = std::string("/") + kFit;
    if (!fit.is_object()) throw Refused{{at, Shown(fit) + ": not an object, nor null"}};
    Keys(fit, at, {kKind, kLUh, kExact, kSeries, kSnapped});
    Fit f;
    f.kind = Text(fit, at, kKind);
    f.L = Number(fit, at, kLUh);
    f.exact = PartsOf(fit, at, kExact);
    f.series = Text(fit, at, kSeries);
    f.snapped = PartsOf(fit, at, kSnapped);
    return f;
  }

  std::vector<std::string>& ignored_;
  std::string version_;
  bool later_ = false;
};

}  // namespace

Reading ReadDesign(std::string_view text) {
  Reading reading;
  Json json;
  if (std::optional<Fault> fault = Parse(text, json)) {
    reading.fault = std::move(*fault);
    return reading;
  }
  try {
    Design design = Reader(reading.ignored).File(json);
    if (std::optional<Fault> fault = CheckDesign(design)) throw Refused{std::move(*fault)};
    reading.design = std::move(design);
  } catch (const Refused& refused) {
    reading.fault = refused.fault;
    reading.ignored.clear();
  }
  return reading;
}

}  // namespace lctune::keep
