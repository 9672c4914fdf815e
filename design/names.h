// The names of a design's enums, one table each, for printing and reading
// alike, so that a new value is named once.
//
//   NameOf(kLayoutNames, Layout::Across)              -> "across"
//   Named(kLayoutNames, "SERIES")                      -> Layout::Series
//   Choices(kCurveModelNames)                          -> "auto, junction or interpolated"
#pragma once

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace lctune::design {

template <typename Enum>
struct EnumName {
  Enum value;
  std::string_view name;
};

template <typename Enum, std::size_t N>
constexpr std::string_view NameOf(const std::array<EnumName<Enum>, N>& names, Enum value) {
  for (const EnumName<Enum>& n : names) {
    if (n.value == value) return n.name;
  }
  return names.front().name;
}

// The value a name gives, in any case.
template <typename Enum, std::size_t N>
std::optional<Enum> Named(const std::array<EnumName<Enum>, N>& names, std::string_view text) {
  for (const EnumName<Enum>& n : names) {
    if (std::equal(n.name.begin(), n.name.end(), text.begin(), text.end(), [](char a, char b) {
          return std::tolower(static_cast<unsigned char>(a)) ==
                 std::tolower(static_cast<unsigned char>(b));
        })) {
      return n.value;
    }
  }
  return std::nullopt;
}

// "a, b or c", as a refusal lists what would read.
template <typename Enum, std::size_t N>
std::string Choices(const std::array<EnumName<Enum>, N>& names) {
  std::string text;
  for (std::size_t i = 0; i < N; ++i) {
    if (i > 0) text += i + 1 == N ? " or " : ", ";
    text += names[i].name;
  }
  return text;
}

// The names alone, as a window lists them.
template <typename Enum, std::size_t N>
constexpr std::array<std::string_view, N> NamesOf(const std::array<EnumName<Enum>, N>& names) {
  std::array<std::string_view, N> out{};
  for (std::size_t i = 0; i < N; ++i) out[i] = names[i].name;
  return out;
}

}  // namespace lctune::design
