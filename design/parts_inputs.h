// The parts search's inputs as a builder types them, read alike by every
// front end; each reader throws DesignFault with the text shown after the
// input's name:
//
//   ReadPartTolerances("C=2%", '.')   -> {5, 2, 10}: the ones not named keep the defaults
//   ReadMargin("5%", '.')             -> {5, percent}
//   ReadMargin("0.3", '.')            -> {0.3 V}      ReadMargin("300m", '.') -> {0.3 V}
//   ReadMargin("-1", '.')             -> "-1: a margin is 0 V or more, or a percentage of the
//   range" ReadLAdjust("10%", '.')           -> 10 ReadPadderParts("3")              -> "3: one
//   part or two (1 or 2)" ReadDesignCount("0", '.')         -> "0: not a whole number from 1 to
//   100"
#pragma once

#include <string_view>

#include "design/alignment.h"
#include "design/worst_case.h"

namespace lctune::design {

// The tolerances a search takes where none are typed: L 5 %, C 5 %, varicap 10 %.
inline constexpr Tolerances kPartTolerances{5, 5, 10};

Tolerances ReadPartTolerances(std::string_view text, char separator);
MarginSpec ReadMargin(std::string_view text, char separator);
// A slug's reach either way, per cent: above 0 and below 100.
double ReadLAdjust(std::string_view text, char separator);
int ReadPadderParts(std::string_view text);
int ReadDesignCount(std::string_view text, char separator);

}  // namespace lctune::design
