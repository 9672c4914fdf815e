/*
 * Searches catalogue parts for tank designs and ranks the best of them. Collect aligns only the
 * settings of every tank parts::TanksFor builds for each candidate inductor. For each tank that
 * aligns without a binding failure, it keeps up to count options pairing a trimmer with no fixed
 * part or with a preferred value near the centring one. Rank aligns tanks fully only as sorted
 * options reach them and keeps count designs by true margin. Nearest runs only when none survive
 * and keeps the closest miss. SearchParts, when a given L yields nothing, retries nearby
 * inductors.
 */
#include "design/parts.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

#include "design/fault.h"
#include "design/parts_nearest.h"
#include "design/parts_space.h"

namespace lctune::design {

using core::Extended;
using core::Hold;

// Takes the smaller of the tank's two margins, the same figure Rank puts first in a design's key.
double PartsDesign::Margin() const {
  return std::min(tank.lowMargin, tank.highMargin);
}

namespace {

// What ranks a design, best first.
struct Key {
  double margin;
  int parts;
  double span;
  Extended room;
  std::size_t order;
};

// Ranks by larger margin, then fewer parts, narrower trimmer span and more room. The order field
// is unique to each option and breaks every remaining tie, so the ranking is total and repeatable.
bool Before(const Key& a, const Key& b) {
  if (a.margin != b.margin) return a.margin > b.margin;
  if (a.parts != b.parts) return a.parts < b.parts;
  if (a.span != b.span) return a.span < b.span;
  if (a.room != b.room) return a.room > b.room;
  return a.order < b.order;
}

// A trimmer and fixed part that set a tank: a design, ranked at best by
// `bound` until its tank's edges are known.
struct Option {
  std::size_t tank;
  std::size_t trimmer;
  std::optional<double> fixed;
  Key bound;
};

void CheckRequest(const PartsRequest& r) {
  if (r.count < 1 || r.count > kMaxDesigns) {
    throw DesignFault("the number of designs must be 1 to " + std::to_string(kMaxDesigns));
  }
  if (r.padderParts != 1 && r.padderParts != 2) {
    throw DesignFault("a padder is one part or two in parallel");
  }
  for (const Layout layout : r.layouts) {
    if (layout == Layout::None) throw DesignFault("a padder's layout is across or series");
  }
  if (r.L && (!std::isfinite(*r.L) || !(*r.L > 0))) throw DesignFault("L must be above 0 uH");
  if (r.trimmer) {
    const TrimmerRange& t = *r.trimmer;
    if (!std::isfinite(t.min) || !std::isfinite(t.max) || !(t.min >= 0) || !(t.min < t.max)) {
      throw DesignFault("a trimmer's range must rise from 0 pF or more");
    }
  }
}

class Search {
 public:
  // r_ holds a reference, so the request must outlive the search, as it does within SearchOnce. A
  // given trimmer is the only one tried; otherwise the whole catalogue is used.
  Search(const Curve& curve, const PartsRequest& r) : aligner_(curve, r.setup), r_(r) {
    if (r.trimmer) {
      trimmers_ = {*r.trimmer};
    } else {
      trimmers_.assign(TrimmerCatalogue().begin(), TrimmerCatalogue().end());
    }
  }
  const Aligner& aligner() const { return aligner_; }
  void Collect();
  void Rank(PartsResult& out);
  void Nearest(PartsResult& out);

 private:
  void AddOptions(std::size_t tank);
  void Evaluate(std::size_t tank);
  PartsDesign Design(std::size_t tank, std::size_t trimmer,
                     const std::optional<double>& fixed) const;

  Aligner aligner_;
  const PartsRequest& r_;
  std::vector<TrimmerRange> trimmers_;
  std::vector<TankParts> tanks_;
  std::vector<TankAlignment> aligned_;  // the settings, then the whole once evaluated
  std::vector<bool> evaluated_;
  std::vector<Option> options_;
};

void Search::Collect() {
  double least = trimmers_.front().min;
  for (const TrimmerRange& t : trimmers_) least = std::min(least, t.min);
  for (const double L : parts::Inductors(aligner_, r_)) {
    for (const TankParts& tank : parts::TanksFor(aligner_, r_, L, least)) {
      tanks_.push_back(tank);
      // This first alignment covers the settings only, as aligned_'s comment says; Evaluate later
      // replaces the entry with the full alignment.
      aligned_.push_back(aligner_.Align(tank, false));
      evaluated_.push_back(false);
      const TankAlignment& t = aligned_.back();
      if (t.aligned && t.failure.what == Binding::None) AddOptions(tanks_.size() - 1);
    }
  }
}

void Search::AddOptions(std::size_t tank) {
  const TankAlignment& t = aligned_[tank];
  const PartsSetup& s = r_.setup;
  const Extended c = Extended{s.tolerances.C} / 100;
  std::vector<Option> mine;
  for (std::size_t i = 0; i < trimmers_.size(); ++i) {
    const TrimmerRange& range = trimmers_[i];
    std::vector<std::optional<double>> fixed = {std::nullopt};
    // The members that could leave the setting within range; of those, the
    // ones nearest the one that centres it leave the most room.
    const double lo = Hold((t.uHigh - range.max) / (1 - c));
    const double hi = Hold((t.uLow - range.min) / (1 + c));
    // Both ends are widened by one part in 10^9, so a member lying at a bound up to rounding still
    // counts.
    const std::vector<double> F = SeriesMembers(r_.series, lo * (1 - 1e-9), hi * (1 + 1e-9));
    const double centre = Hold((t.uLow + t.uHigh - range.min - range.max) / 2);
    // ptrdiff_t: long on Linux, long long on 64-bit Windows.
    const std::ptrdiff_t mid = std::lower_bound(F.begin(), F.end(), centre) - F.begin();
    const auto n = static_cast<std::ptrdiff_t>(F.size());
    const auto keep = static_cast<std::ptrdiff_t>(r_.count);
    // Takes up to count members below the first one at or above the centre, and count members from
    // it upward. With count 2 and mid 5 that is indices 3 to 6, clamped to the list.
    for (std::ptrdiff_t k = std::max<std::ptrdiff_t>(0, mid - keep); k < std::min(n, mid + keep);
         ++k) {
      fixed.push_back(F[static_cast<std::size_t>(k)]);
    }
    for (const auto& F : fixed) {
      if (!Fits(SettingOf(t, F, s.tolerances.C), range)) continue;
      // fixed starts with none, so a design with no fixed part is always a candidate; Fits decides
      // which candidates keep the setting within the trimmer's range.
      const int count = 2 + tanks_[tank].padderCount + (F ? 1 : 0);
      const Key bound{t.margin, count, Hold(Extended{range.max} - range.min),
                      parts::Room(t, F, range, s), options_.size() + mine.size()};
      mine.push_back({tank, i, F, bound});
    }
  }
  // A tank's designs share its margins, so no more of them than are kept can be kept.
  std::sort(mine.begin(), mine.end(),
            [](const Option& a, const Option& b) { return Before(a.bound, b.bound); });
  if (mine.size() > static_cast<std::size_t>(r_.count))
    mine.resize(static_cast<std::size_t>(r_.count));
  options_.insert(options_.end(), mine.begin(), mine.end());
}

void Search::Evaluate(std::size_t tank) {
  if (evaluated_[tank]) return;
  evaluated_[tank] = true;
  // A tank whose settings did not align keeps its first result. The flag is set before aligning,
  // so each tank is fully aligned at most once.
  if (aligned_[tank].aligned) aligned_[tank] = aligner_.Align(tanks_[tank]);
}

PartsDesign Search::Design(std::size_t tank, std::size_t trimmer,
                           const std::optional<double>& fixed) const {
  PartsDesign d;
  d.parts = {tanks_[tank], fixed, trimmers_[trimmer]};
  d.tank = aligned_[tank];
  d.trimmer = SettingOf(d.tank, fixed, r_.setup.tolerances.C);
  d.room = Hold(parts::Room(d.tank, fixed, trimmers_[trimmer], r_.setup));
  return d;
}

void Search::Rank(PartsResult& out) {
  std::sort(options_.begin(), options_.end(),
            [](const Option& a, const Option& b) { return Before(a.bound, b.bound); });
  std::vector<std::pair<Key, PartsDesign>> top;
  const auto count = static_cast<std::size_t>(r_.count);
  for (const Option& o : options_) {
    // Options are sorted by bound, and a bound ranks a design at best. So once the list is full,
    // an option that does not come ahead of the worst kept design ends the scan.
    if (top.size() == count && !Before(o.bound, top.back().first)) break;
    Evaluate(o.tank);
    const TankAlignment& t = aligned_[o.tank];
    if (!t.aligned || t.failure.what != Binding::None) continue;
    Key key = o.bound;
    // Only the margin changes with the full alignment; the key's other fields stay as bounded.
    key.margin = std::min(t.lowMargin, t.highMargin);
    // Each design is inserted before the first kept one it beats, so top stays in rank order and
    // pop_back drops the worst.
    const auto at = std::find_if(top.begin(), top.end(),
                                 [&](const auto& kept) { return Before(key, kept.first); });
    top.insert(at, {key, Design(o.tank, o.trimmer, o.fixed)});
    if (top.size() > count) top.pop_back();
  }
  for (auto& kept : top) out.designs.push_back(std::move(kept.second));
}

void Search::Nearest(PartsResult& out) {
  parts::NearestMiss nearest;
  for (std::size_t i = 0; i < tanks_.size(); ++i) {
    Evaluate(i);
    const TankAlignment& t = aligned_[i];
    // A failing tank is offered with no fixed part and the first trimmer tried, and it gets a
    // setting only where the tank aligned.
    if (!t.aligned || t.failure.what != Binding::None) {
      PartsDesign d;
      d.parts = {tanks_[i], std::nullopt, trimmers_.front()};
      d.tank = t;
      if (t.aligned) d.trimmer = SettingOf(t, std::nullopt, r_.setup.tolerances.C);
      nearest.Offer(d, t.failure.what, parts::Closeness(t, r_.setup));
      continue;
    }
    // Nearest runs only when Rank kept nothing, so a tank that passes here is offered against
    // every trimmer to find its closest miss.
    nearest.OfferTrimmers(t, tanks_[i], trimmers_, r_);
  }
  if (nearest.found) {
    out.nearest = nearest.design;
    out.binding = nearest.what;
  }
}

}  // namespace

namespace {

PartsResult SearchOnce(const Curve& curve, const PartsRequest& request) {
  Search search(curve, request);
  PartsResult out;
  out.margin = Hold(search.aligner().margin());
  out.Va = Hold(search.aligner().Va());
  out.Vb = Hold(search.aligner().Vb());
  out.CvA = Hold(search.aligner().CvA());
  out.CvB = Hold(search.aligner().CvB());
  search.Collect();
  search.Rank(out);
  if (out.designs.empty()) search.Nearest(out);
  return out;
}

// The E12 inductor nearest the given one that gives a covered design.
std::optional<PartsDesign> OtherL(const Curve& curve, const PartsRequest& request) {
  PartsRequest free = request;
  free.L.reset();
  free.count = 1;
  std::vector<double> Ls = parts::Inductors(Aligner(curve, free.setup), free);
  const double given = *request.L;
  // By ratio to the given one, either way: quotients alone, so that every
  // processor orders them alike.
  const auto ratio = [given](double a) { return a > given ? a / given : given / a; };
  // Ties keep the order Inductors gave. Given 10 uH, 12 uH (ratio 1.2) comes before 8.2 uH (ratio
  // about 1.22).
  std::stable_sort(Ls.begin(), Ls.end(), [&](double a, double b) { return ratio(a) < ratio(b); });
  for (const double L : Ls) {
    free.L = L;
    // Each candidate runs a whole search with count 1, and the first that gives a design wins.
    // SearchOnce never comes back into OtherL.
    PartsResult found = SearchOnce(curve, free);
    if (!found.designs.empty()) return found.designs.front();
  }
  return std::nullopt;
}

}  // namespace

PartsResult SearchParts(const Curve& curve, const PartsRequest& request) {
  CheckRequest(request);
  PartsResult out = SearchOnce(curve, request);
  // Runs only with L given, since OtherL reads *request.L.
  if (out.designs.empty() && request.L) out.otherL = OtherL(curve, request);
  return out;
}

}  // namespace lctune::design
