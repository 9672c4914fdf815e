// The parts a search found as a builder reads them, written alike by the
// command line and the designer's fit memo: the parts list, the alignment
// step by step, the trimmer's setting, the margins left and the band's ends;
// or, where nothing is covered, what binds, with its numbers, and what would
// change it. Strings only, as design_text.h.
//
//   AlignmentSteps(...)  -> "Set V to 1.35 V; turn the trimmer until the oscillator reads
//                            7.000 MHz."
//                           "At 7.65 V it must read at least 7.200 MHz (designed: 7.270 MHz)."
#pragma once

#include <string>
#include <vector>

#include "design/parts.h"
#include "report/design_text.h"

namespace lctune::report {

// What the texts need besides the search's answer.
struct PartsContext {
  const design::PartsRequest& request;
  const design::PartsResult& result;
  const design::Curve& curve;
  std::string varicapLabel;
  bool defaultTolerances = false;  // the tolerances were not typed
  char separator = '.';
};

// The setup, then every design; each line ended by '\n'.
std::string PartsTableText(const PartsContext& c, TableForm form);

// "no padder, the trimmer across the varicap", "across: the padder in
// series with the varicap and the trimmer", "series: ...".
std::string LayoutText(const design::TankParts& tank);

// "L 5 % low, the varicap 10 % high and the padder 5 % low"; "nominal parts".
std::string CornerText(const design::Corner& corner, const design::PartsSetup& setup,
                       char separator);

// The steps a builder takes to align the design, in order.
std::vector<std::string> AlignmentSteps(const design::PartsDesign& d,
                                        const design::PartsSetup& setup, char separator);

// Why nothing is covered: what binds on the nearest design, with its
// numbers, and what would change it.
std::string NoPartsText(const PartsContext& c);

// A band's end as a counter shows it: three decimals, or the value's own
// digits where it has more ("7.000", "7.0512").
std::string ReadingText(double f, char separator);

}  // namespace lctune::report
