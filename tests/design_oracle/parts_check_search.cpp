// The parts search's outcome judged: every design it lists, the order, and
// the oracle's own search over the same space.
#include <algorithm>
#include <cmath>
#include <optional>

#include "design_oracle/parts_calls.h"
#include "design_oracle/parts_check.h"
#include "design_oracle/parts_judge.h"
#include "design_oracle/parts_oracle_space.h"

namespace design_oracle {

using lctune::design_cases::kPartsValues;
using lctune::design_cases::Outcome;
using namespace parts_judge;

namespace {

// The hair for every CompareRanked call here, so the listed order, the oracle's order and the
// other L are all compared alike.
constexpr double kRankHair = 1e-9;

// The caller must ensure kPartsValues values remain from `at`; Read checks this first.
PartsX PartsOf(std::span<const double> v, std::size_t at) {
  std::vector<Big> x(v.begin() + static_cast<long>(at),
                     v.begin() + static_cast<long>(at) + kPartsValues);
  BigReader in(x);
  return in.Parts();
}

// One listed design (or the nearest miss): its parts and record at `at`.
struct Listed {
  PartsX parts;
  double room = 0;
  GotRecord record;
  RankedDesign ranked;
};

class SearchJudge {
 public:
  // The setup is read, then the search request. prefix_ marks where the setup ends, so each listed
  // design can be rebuilt as an 'A' input list.
  SearchJudge(std::span<const double> in, const Outcome& got, Tally& t, bool& relaxed, bool& hair)
      : in_(in), got_(got), t_(t), relaxed_(relaxed), hair_(hair), x_(in.begin(), in.end()) {
    BigReader reader(x_);
    const PartsSetupX setup = reader.Setup();
    prefix_ = reader.at();
    q_ = reader.Search(setup);
  }
  std::string Judge();

 private:
  bool Read(std::size_t& at, bool withRoom, Listed& l);
  std::string JudgeListed(Listed& l, bool first, bool covered);
  std::string JudgeDesigns(std::size_t n, std::size_t& at, std::vector<Listed>& listed);
  std::string JudgeAgainst(const std::vector<Listed>& listed, const SearchFound& found);
  std::string JudgeNone(std::size_t at);
  std::optional<RankedDesign> NearestCoveringL(bool& hair) const;

  std::span<const double> in_;
  const Outcome& got_;
  Tally& t_;
  bool& relaxed_;
  bool& hair_;
  std::vector<Big> x_;
  std::size_t prefix_ = 0;
  PartsSearchX q_;
};

bool SearchJudge::Read(std::size_t& at, bool withRoom, Listed& l) {
  const auto& v = got_.values;
  // The layout is the parts, then a room where `withRoom`, then a record. `at` ends past all of
  // them when this returns true.
  if (at + kPartsValues + (withRoom ? 1 : 0) > v.size()) return false;
  l.parts = PartsOf(v, at);
  at += kPartsValues;
  if (withRoom) l.room = v[at++];
  if (!ParseRecord(v, at, l.record)) return false;
  at += l.record.size;
  return true;
}

std::string SearchJudge::JudgeListed(Listed& l, bool first, bool covered) {
  // Setup prefix, then the parts in the order BigReader::Parts reads them, so DesignCase sees
  // exactly what an 'A' case would.
  std::vector<Big> inputs(x_.begin(), x_.begin() + static_cast<long>(prefix_));
  const PartsX& p = l.parts;
  for (const Big& b : {Big(p.layout), p.L, Big(p.count), p.p1, p.p2, Big(p.hasFixed ? 1 : 0),
                       p.fixed, p.tmin, p.tmax}) {
    inputs.push_back(b);
  }
  DesignCase c(inputs);
  // Only the first design is preceded by Va and Vb in values[0..1]; the others are judged from the
  // figures on.
  const std::span<const double> VaVb =
      first ? std::span<const double>(got_.values.data(), 2) : std::span<const double>();
  std::string why = JudgeRecord(c, l.record, VaVb, t_, relaxed_, hair_);
  // Complains of coverage only when the record otherwise agrees and no condition is at a hair, so
  // one fault is not reported twice.
  if (covered && !c.exact().covered && why.empty() && !c.NearBoundary()) {
    why = "lists a design the oracle finds not covered";
  }
  const PartsRecord& e = c.exact();
  l.ranked.parts = p;
  l.ranked.record = e;
  // The margin is the smaller of figures 6 and 7, and only when all 11 figures exist; otherwise it
  // keeps its default.
  if (e.figures.size() == 11) {
    l.ranked.margin = e.figures[6] < e.figures[7] ? e.figures[6] : e.figures[7];
  }
  l.ranked.span = p.tmax - p.tmin;
  l.ranked.room = e.room;
  // For example, two padder parts with a fixed part give 2 + 2 + 1 = 5.
  l.ranked.partsCount = 2 + p.count + (p.hasFixed ? 1 : 0);
  // The room is compared after rounding the oracle's to the nearest double, within 1e-12 absolute,
  // for covered designs only.
  if (covered && std::fabs(Nearest(e.room) - l.room) > 1e-12 && e.covered) {
    why += "its room is " + Number(l.room) + " where the oracle has " + Number(e.room) + "; ";
  }
  return why;
}

std::string SearchJudge::JudgeDesigns(std::size_t n, std::size_t& at, std::vector<Listed>& listed) {
  std::string why;
  for (std::size_t i = 0; i < n; ++i) {
    Listed l;
    if (!Read(at, true, l)) return "a malformed design list";
    if (!InSearchSpace(q_, l.parts)) {
      why += "design " + std::to_string(i + 1) + " lies outside the space searched; ";
    }
    const std::string w = JudgeListed(l, i == 0, true);
    if (!w.empty()) why += "design " + std::to_string(i + 1) + ": " + w + "; ";
    // Each design is ranked against the one before it; a positive result means the order is
    // broken.
    if (i > 0 && CompareRanked(listed.back().ranked, l.ranked, kRankHair) > 0) {
      why += "design " + std::to_string(i + 1) + " ranks above the one before it; ";
    }
    listed.push_back(l);
  }
  return why;
}

std::string SearchJudge::JudgeAgainst(const std::vector<Listed>& listed, const SearchFound& found) {
  std::string why;
  for (const RankedDesign& d : found.outside) {
    why += "a covered design past the rule's edge (L " + Number(d.parts.L) + ", padder " +
           Number(d.parts.p1) + "): the rule misses it; ";
  }
  // A count mismatch is excused where the oracle's own search met a hair or a tie.
  if (listed.size() != found.top.size() && !found.hair && !found.tie) {
    why += "lists " + std::to_string(listed.size()) + " designs where the oracle finds " +
           std::to_string(found.top.size()) + "; ";
  }
  for (std::size_t k = 0; k < listed.size() && k < found.top.size(); ++k) {
    if (CompareRanked(listed[k].ranked, found.top[k], kRankHair) != 0 && !found.hair) {
      const RankedDesign &a = listed[k].ranked, &b = found.top[k];
      why += "design " + std::to_string(k + 1) + " ranks otherwise than the oracle's (margin " +
             Number(a.margin) + " against " + Number(b.margin) + ", parts " +
             std::to_string(a.partsCount) + " against " + std::to_string(b.partsCount) + ", span " +
             Number(a.span) + " against " + Number(b.span) + ", room " + Number(a.room) +
             " against " + Number(b.room) + "); ";
    }
  }
  if (found.hair || found.tie) hair_ = true;
  return why;
}

// The best design at the E12 L nearest the given one that has a covered design.
std::optional<RankedDesign> SearchJudge::NearestCoveringL(bool& hair) const {
  // Clearing hasL opens the space to every inductor it holds.
  PartsSearchX free = q_;
  free.hasL = false;
  std::vector<double> Ls = parts_space::SpaceOf(free).inductors;
  const double given = Nearest(q_.L);
  const auto ratio = [given](double a) { return a > given ? a / given : given / a; };
  // Sorting by ratio puts the closest L first, whether above or below the given one. For a given
  // 3.9, 3.3 (ratio 1.18) comes before 4.7 (ratio 1.21). Equal ratios keep the space's order.
  std::stable_sort(Ls.begin(), Ls.end(), [&](double a, double b) { return ratio(a) < ratio(b); });
  for (const double L : Ls) {
    PartsSearchX one = q_;
    one.L = Big(L);
    // Each L is searched alone for one design; the first L that finds any is the answer.
    one.count = 1;
    const SearchFound found = SearchPartsX(one);
    // The hair accumulates over every L tried, so an unsure L anywhere excuses a mismatch.
    hair = hair || found.hair;
    if (!found.top.empty()) return found.top.front();
  }
  return std::nullopt;
}

std::string SearchJudge::JudgeNone(std::size_t at) {
  const auto& v = got_.values;
  // The layout is binding, a nearest flag, the nearest design without a room, an other-L flag, and
  // the other design with its room.
  if (at + 2 > v.size()) return "a malformed answer";
  const int binding = static_cast<int>(v[at]);
  const bool hasNearest = v[at + 1] != 0;
  at += 2;
  std::string why;
  if (hasNearest) {
    Listed l;
    if (!Read(at, false, l)) return "a malformed nearest design";
    why += JudgeListed(l, true, false);
    if (l.record.binding != binding) why += "the nearest design's binding is not the answer's; ";
  }
  if (at >= v.size()) return why + "a malformed answer";
  const bool other = v[at++] != 0;
  bool hair = false;
  const std::optional<RankedDesign> expected = q_.hasL ? NearestCoveringL(hair) : std::nullopt;
  // Checked only when a fixed L was asked for; with L free there is no other L to name.
  if (q_.hasL && other != expected.has_value() && !hair) {
    why += std::string(other ? "names" : "names no") + " another L where the oracle finds " +
           (expected ? "one" : "none") + "; ";
  }
  if (other) {
    Listed l;
    if (!Read(at, true, l)) return why + "a malformed other L";
    why += JudgeListed(l, false, true);
    if (expected && !hair &&
        (!(l.parts.L == expected->parts.L) || CompareRanked(l.ranked, *expected, kRankHair) != 0)) {
      why += "the other L, " + Number(l.parts.L) +
             " uH, is not the oracle's nearest that covers, " + Number(expected->parts.L) + " uH; ";
    }
  }
  // The answer must end exactly at the last value read.
  if (at != v.size()) why += "values past the answer; ";
  return why;
}

std::string SearchJudge::Judge() {
  const SearchFound found = SearchPartsX(q_);
  if (got_.fault != 0) {
    if (got_.fault == '?') return "an unexpected exception: " + got_.note;
    // The comma expression counts the fault by letter and accepts it.
    if (!found.valid) return ++t_.faults, ++t_.faultLetters[got_.fault], "";
    return std::string("faults (") + got_.fault + ": " + got_.note +
           ") where the oracle can search";
  }
  if (!found.valid) return "results where the oracle finds the request cannot be searched";
  const auto& v = got_.values;
  // values[0..1] are Va and Vb, and values[2] is the count of designs listed.
  if (v.size() < 3) return "a malformed answer";
  const auto n = static_cast<std::size_t>(v[2]);
  std::size_t at = 3;
  std::vector<Listed> listed;
  std::string why = JudgeDesigns(n, at, listed);
  if (n > 0 && at != v.size()) why += "values past the designs; ";
  why += JudgeAgainst(listed, found);
  // With no designs, JudgeNone reads the rest and checks for trailing values itself.
  if (n == 0) why += JudgeNone(at);
  return why;
}

}  // namespace

std::string CheckPartsSearch(std::span<const double> inputs, const Outcome& got, Tally& t,
                             bool& relaxed, bool& hair) {
  SearchJudge judge(inputs, got, t, relaxed, hair);
  return judge.Judge();
}

}  // namespace design_oracle
