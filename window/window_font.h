// The window's font and what stands in for it, decided once for every back
// end. The window is designed in "MS Sans Serif" at 11 pixels: a bitmap face
// drawn for 96 dpi. Where the system has no such family, or the window is
// drawn at another scale, a back end sets another face and narrows it by the
// factor below, so that no caption runs into its neighbour.
#pragma once

#include <algorithm>
#include <array>
#include <span>
#include <string_view>

namespace lctune::window {

// Scalable faces drawn in the manner of MS Sans Serif, in the order a back
// end tries them where the window font is drawn at a scale other than 96 dpi.
inline constexpr std::array<std::string_view, 2> kScalableTwins = {"Microsoft Sans Serif",
                                                                   "Tahoma"};

// Debian's fonts-wine: the metric clone of the window font, and a scalable
// Tahoma; a back end loads them where the system has neither family.
inline constexpr std::string_view kWineFontDirectory = "/usr/share/wine/fonts";
inline constexpr std::string_view kWineSansSerifFile = "ms_sans_serif.ttf";
inline constexpr std::string_view kWineTahomaFile = "tahoma.ttf";

// A text that must fit the width the window was designed with, in pixels at
// 96 dpi, whichever face draws it.
struct TextToFit {
  std::string_view text;
  int width;
  bool italic;
};

// Every label's caption in its designed width, and every memo line inside
// the memo's border and margins.
std::span<const TextToFit> TextsToFit();

// A stand-in face is never set narrower than this share of its own width:
// below it the letters no longer read.
inline constexpr double kNarrowestStandIn = 0.5;

// The share of its natural width at which a stand-in face fits every text of
// TextsToFit(): the least width / natural, at most 1, at least
// kNarrowestStandIn. `natural(text, italic)` is the text's advance in the
// face at the window's designed size, in pixels at 96 dpi:
//   every text fits                    -> 1
//   the tightest text spans 100 for 80 -> 0.8
//   one would need 0.3                 -> 0.5
template <typename Measure>
double StandInNarrowing(Measure&& natural) {
  double factor = 1;
  for (const TextToFit& fit : TextsToFit()) {
    const double advance = natural(fit.text, fit.italic);
    if (advance > fit.width) factor = std::min(factor, fit.width / advance);
  }
  return std::max(factor, kNarrowestStandIn);
}

}  // namespace lctune::window
