/*
 * Writes --save. It starts from the --design file or the designer's initial design, drops a fit
 * that no longer matches, and overwrites each input with what the command used. It then adds the
 * fit the run chose and writes the file whole. CheckSavable runs before the command, KeepFit
 * during it, storing into the mutable DesignOptions::fit, and SaveDesign after it. An empty from
 * on a Text means the file did not fill it, which is how Keep and KeepLayout tell the file's value
 * from a default.
 */
#include "app/cli/design_save.h"

#include <stdexcept>
#include <string>

#include "core/errors.h"
#include "design/preferred.h"
#include "design/tank.h"
#include "keep/whole_file.h"
#include "report/design_text.h"
#include "window/designer_description.h"
#include "window/designer_file.h"

namespace lctune::cli {

namespace {

using window::DesignerInputIndex;

// What the command used for one input: the text typed; the file's as it
// stands where the file gave it; else `none` where the command reads no
// text as that (a blank box), or the file's where it has no such meaning.
void Keep(const Text* t, DesignerInputIndex input, keep::Design& design,
          std::optional<std::string_view> none = std::nullopt) {
  if (t == nullptr) return;  // not an option of this command
  // For example, an untyped --volts that the file did not fill is saved as "". An untyped --step
  // has no `none`, so the base design's step stays.
  if (t->typed()) {
    design.inputs[input] = t->text;
  } else if (t->from.empty() && none) {
    design.inputs[input] = std::string(*none);
  }
}

void KeepVaricap(const VaricapOptions* v, keep::Design& design) {
  if (v == nullptr) return;
  if (v->name.typed()) design.inputs[window::kVaricap] = v->name.text;
  if (v->points.typed()) {
    design.inputs[window::kVaricap] = std::string(window::kCustomVaricap);
    design.inputs[window::kPoints] = v->points.text;
  }
  Keep(&v->cp, window::kCp, design, "");
  Keep(&v->phi, window::kPhi, design, "");
}

// Without --layout, the command's: across where it has parts (tune), else
// both (pad), which the designer's "none" means.
void KeepLayout(const DesignFields& f, keep::Design& design) {
  // A layout filled from the file keeps the file's text as it stands.
  if (f.layout == nullptr || !f.layout->from.empty()) return;
  if (f.layout->typed()) {
    design.inputs[window::kLayout] = f.layout->text;
    return;
  }
  // A trimmer or padder given without --layout saves layout Across; neither one saves the
  // no-layout word.
  const bool parts =
      (f.trimmer != nullptr && f.trimmer->given()) || (f.padder != nullptr && f.padder->given());
  design.inputs[window::kLayout] =
      parts ? design::LayoutName(design::Layout::Across) : std::string(window::kNoLayout);
}

void KeepInputs(const DesignFields& f, keep::Design& design) {
  Keep(f.inductance, window::kL, design);
  // A typed L also sets the file's unit to "uH"; an L that was filled or left alone keeps the
  // file's unit.
  if (f.inductance != nullptr && f.inductance->typed()) design.unit = "uH";
  Keep(f.stray, window::kStray, design);
  KeepVaricap(f.varicap, design);
  Keep(f.volts, window::kVolts, design, "");
  KeepLayout(f, design);
  Keep(f.trimmer, window::kTrimmer, design, "");
  Keep(f.padder, window::kPadder, design, "");
  Keep(f.band, window::kBand, design, "");
  // An untyped series that the file did not give is saved as the name of PadRequest's default
  // series.
  Keep(f.series, window::kSeries, design, design::SeriesName(design::PadRequest{}.series));
  Keep(f.tolerances, window::kTolerances, design, "");
  Keep(f.step, window::kStep, design);
}

bool AnyTyped(const DesignFields& f) {
  const VaricapOptions* v = f.varicap;
  for (const Text* t : {f.inductance, f.stray, f.volts, f.layout, f.trimmer, f.padder, f.band,
                        f.series, f.tolerances, f.step}) {
    if (t != nullptr && t->typed()) return true;
  }
  // The varicap's four options count as well, so a typed --cp alone drops the file's fit.
  return v != nullptr && (v->name.typed() || v->points.typed() || v->cp.typed() || v->phi.typed());
}

void KeepFitInputs(const KeptFit& kept, keep::Design& design) {
  design.inputs[window::kLayout] = kept.layout;
  design.inputs[window::kTrimmer] = kept.trimmer;
  design.inputs[window::kPadder] = kept.padder;
  if (kept.inductance) {
    design.inputs[window::kL] = *kept.inductance;
    design.unit = "uH";
  }
  // The run's fit replaces any fit the file held.
  design.fit = kept.fit;
}

}  // namespace

void CheckSavable(const DesignOptions& d, const Output& o) {
  for (const Text* t : d.fields.insteadOfVaricap) {
    if (t->typed()) {
      throw UsageError("--save: " + t->name() +
                       ": a design file keeps a varicap, not a variable capacitor");
    }
  }
  for (const Text* t : d.fields.unkept) {
    if (t->typed()) {
      o.err << "lctune-cli: warning: --save: " << t->name()
            << " is not kept; the designer takes its default\n";
    }
  }
}

void SaveDesign(const DesignOptions& d, const std::optional<keep::Design>& file, char separator) {
  keep::Design design = file ? *file : window::InitialDesign();
  // A fit read from the file belongs to the inputs it was made with.
  if (AnyTyped(d.fields) || d.fit) design.fit.reset();
  KeepInputs(d.fields, design);
  if (d.fit) KeepFitInputs(*d.fit, design);
  design.separator = separator;
  const std::string& path = d.save.text;
  std::string text;
  try {
    text = keep::DesignText(design);
  } catch (const std::invalid_argument& e) {
    // A design that DesignText refuses becomes a CalcError naming the path, so the command exits
    // with 1.
    throw core::CalcError("--save: " + path + ": cannot keep " + e.what());
  }
  if (const std::optional<std::string> reason = keep::WriteWholeFile(path, text)) {
    throw core::CalcError("--save: cannot write " + path + ": " + *reason);
  }
}

void KeepFit(const DesignOptions& d, const design::DesignedSolution& chosen,
             const design::PadRequest& request, char separator) {
  // Without --save there is nothing to keep, and d.fit stays empty.
  if (!d.save.typed()) return;
  // The snapped tank supplies the parts to save; an absent trimmer or padder is saved as empty
  // text.
  const design::Tank snapped = design::SnappedTank(chosen, request.Cs);
  const auto text = [&](const std::optional<double>& part) {
    return part ? report::TypedText(*part, separator) : std::string();
  };
  KeptFit kept;
  kept.fit = {design::PadKindName(chosen.exact.kind),
              chosen.exact.L,
              {chosen.exact.trimmer, chosen.exact.padder},
              design::SeriesName(chosen.snapped.series),
              {chosen.snapped.trimmer, chosen.snapped.padder}};
  // The designer reads no parts without a layout; a trimmer alone is one across.
  const design::Layout layout =
      snapped.layout == design::Layout::None ? design::Layout::Across : snapped.layout;
  kept.layout = design::LayoutName(layout);
  kept.trimmer = text(snapped.trimmer);
  kept.padder = text(snapped.padder);
  // L is kept only when the request had none, i.e. the fit solved for it.
  if (!request.L) kept.inductance = report::TypedText(chosen.exact.L, separator);
  d.fit = std::move(kept);
}

}  // namespace lctune::cli
