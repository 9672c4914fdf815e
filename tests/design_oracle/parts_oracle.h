// An independent reference for the parts search, written from the
// mathematics alone: every corner enumerated, the alignment solved by root
// finding on the tank's own equations at 256 bits (no closed form of
// design/'s), the edges by the curve and tank oracles of design_oracle.h,
// and the search over the whole space the rule of design/parts.h names,
// widened where that rule rests on a claim (that nothing below the exact
// padder, above the trimmer's bound or outside the inductance range is
// covered), so that a claim that fails shows as a better design found.
#pragma once

#include <optional>
#include <vector>

#include "design_oracle/design_oracle.h"

namespace design_oracle {

// A parts setup, as the case file's kinds 'A' and 'S' list it.
struct PartsSetupX {
  OracleCurve curve;
  Big Cs, fmin, fmax, V0, V1;
  bool marginPercent = true;
  Big margin;
  Big tolL, tolC, tolV;  // per cent
  bool tempco = false;
  Big tcL, tcC, span;
  Big lAdjust;  // per cent
};

struct PartsX {
  int layout = 0;  // 0 no padder, 1 across, 2 series
  Big L;
  int count = 0;  // padder parts
  Big p1, p2;
  bool hasFixed = false;
  Big fixed;
  Big tmin, tmax;
};

// What one design gives. Binding: 0 none, 1 alignment, 2 swing, 3 slug,
// 4 trimmer, 5 drift, as design/alignment.h names them.
struct PartsRecord {
  bool valid = false;  // the setup and parts make a design at all
  Big Va, Vb, margin;
  bool aligned = false, covered = false;
  int binding = 0;
  // Where aligned: tNom tLow tHigh slugNom slugLow slugHigh lowMargin
  // highMargin vLow vHigh designedF.
  std::vector<Big> figures;
  bool failure = false;  // binding 1, 2, 3 or 5: its figures
  bool reached = true;
  Big need, have;
  Big room;  // the share of travel left at the tighter end, where aligned
  // Each condition's signed distance from its boundary, in the order checked.
  std::vector<Big> conditions;
};
PartsRecord EvaluateParts(const PartsSetupX& setup, const PartsX& parts);

// The same in doubles, to screen a search's many candidates; `slack` set
// where some condition lies within 1e-6 of its boundary (relative).
struct ScreenRecord {
  bool valid = false, aligned = false, covered = false, slack = false;
  int binding = 0;
  double lowMargin = 0, highMargin = 0, room = 0;
  double uLow = 0, uHigh = 0, slugLow = 1, slugHigh = 1;  // with no fixed part
};
ScreenRecord ScreenParts(const PartsSetupX& setup, const PartsX& parts);

// The trimmer catalogue, tabulated here from the ranges parts.h names.
const std::vector<std::pair<double, double>>& TrimmerTable();

struct PartsSearchX {
  PartsSetupX setup;
  bool hasL = false;
  Big L;
  int series = 1;  // 0..5 = E6..E192
  int padderParts = 1;
  int layouts = 0;  // bit 0 across, bit 1 series; 0 both
  bool hasTrimmer = false;
  Big tmin, tmax;
  int count = 3;
};

// A design with what ranks it: margin, parts, span, room.
struct RankedDesign {
  PartsX parts;
  PartsRecord record;
  Big margin, span, room;
  int partsCount = 0;
  bool inRule = true;  // inside the space design/ searches (else only in the widening)
};

struct SearchFound {
  bool valid = false;             // the request can be searched at all
  std::vector<RankedDesign> top;  // best first, count of them at most
  // Covered designs outside the rule's space, in the widening: each a claim
  // of the rule that fails.
  std::vector<RankedDesign> outside;
  long candidates = 0;  // designs screened
  long exact = 0;       // of them judged at 256 bits
  bool hair = false;    // a member of the space within a hair of the rule's edge
  bool tie = false;     // the last kept and the next within a hair, not equal
};
SearchFound SearchPartsX(const PartsSearchX& request);

// Whether the parts lie within the space design/ searches, by its rule.
bool InSearchSpace(const PartsSearchX& request, const PartsX& parts);

// The ranking's order of two designs: -1 a first, 1 b first, 0 within a
// hair (the keys differ by no more than `tolerance` relative).
int CompareRanked(const RankedDesign& a, const RankedDesign& b, double tolerance);

}  // namespace design_oracle
