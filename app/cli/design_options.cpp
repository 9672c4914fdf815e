/*
 * Reads a design file for --design and fills each design option that the command line left out
 * from the file's matching input. AddDesignOptions lifts CLI11's required flag from those options
 * and remembers them. RunWithDesign then checks --save, loads and fills, enforces the remembered
 * requirements, runs with the file's separator and saves. Fillings skips typed options, options
 * whose excluded partner was given, blank optional boxes, and the parts when the layout is none.
 * Each filling is checked against the file's faults before any text is written.
 */
#include "app/cli/design_options.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "app/cli/design_save.h"
#include "keep/whole_file.h"
#include "window/designer_description.h"
#include "window/designer_file.h"

namespace lctune::cli {

namespace {

using window::DesignerInputIndex;

// A design file is a page of text; anything far larger is not one.
constexpr std::size_t kMaxDesignBytes = 1 << 20;

// Only spaces are trimmed, not tabs: "  ab " gives first 2 and last 3, so length 2 and "ab". Text
// of spaces alone gives an empty string.
std::string Trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Lengths must match, then each byte is compared after tolower, so "None" equals "none".
bool SameNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

bool AnyTyped(const std::vector<const Text*>& texts) {
  return std::any_of(texts.begin(), texts.end(), [](const Text* t) { return t->typed(); });
}

// One option the file fills: the input it comes from and the text it gets.
struct Filling {
  // The option to fill; Add never lists a null one.
  Text* text;
  DesignerInputIndex input;
  std::string value;
};

// The file's inputs for the options the command line leaves out, and for
// none that an option typed there excludes (--count, --step).
class Fillings {
 public:
  explicit Fillings(const keep::Design& file) : file_(file) {}

  void Add(Text* text, DesignerInputIndex input, std::string value) {
    // A null pointer means the command has no such option. An option whose excluded partner
    // appeared at least once is also skipped, so a typed --count keeps the file's --step out.
    if (text == nullptr || text->typed()) return;
    for (const CLI::Option* other : text->option->get_excludes()) {
      if (other->count() > 0) return;
    }
    list_.push_back({text, input, std::move(value)});
  }
  void Add(Text* text, DesignerInputIndex input) { Add(text, input, file_.inputs[input]); }
  // A box the designer reads as none where it is blank.
  void AddOptional(Text* text, DesignerInputIndex input) {
    // An input of spaces alone counts as blank and fills nothing.
    if (!Trimmed(file_.inputs[input]).empty()) Add(text, input);
  }

  const std::vector<Filling>& List() const { return list_; }

 private:
  const keep::Design& file_;
  std::vector<Filling> list_;
};

void AddVaricap(const DesignFields& f, const keep::Design& file, Fillings& fill) {
  if (f.varicap == nullptr) return;
  const std::string varicap = Trimmed(file.inputs[window::kVaricap]);
  // Once an option in the varicap's place is typed, the varicap, points and volts come from the
  // file no longer; cp and phi still do.
  if (!AnyTyped(f.insteadOfVaricap)) {
    // The custom varicap name means the curve is kept in the points input, which fills --points;
    // any other name fills the varicap name, trimmed.
    if (SameNoCase(varicap, window::kCustomVaricap)) {
      fill.Add(&f.varicap->points, window::kPoints);
    } else {
      fill.Add(&f.varicap->name, window::kVaricap, varicap);
    }
    fill.AddOptional(f.volts, window::kVolts);
  }
  fill.AddOptional(&f.varicap->cp, window::kCp);
  fill.AddOptional(&f.varicap->phi, window::kPhi);
}

std::vector<Filling> FillingsOf(const DesignFields& f, const keep::Design& file) {
  Fillings fill(file);
  // L is filled with the text CommandLineInductance makes from the file, not with the raw input.
  fill.Add(f.inductance, window::kL, window::CommandLineInductance(file));
  fill.Add(f.stray, window::kStray);
  AddVaricap(f, file, fill);
  // The designer reads no parts without a layout.
  if (!SameNoCase(file.inputs[window::kLayout], window::kNoLayout)) {
    fill.Add(f.layout, window::kLayout);
    fill.AddOptional(f.trimmer, window::kTrimmer);
    fill.AddOptional(f.padder, window::kPadder);
  }
  fill.AddOptional(f.band, window::kBand);
  fill.Add(f.series, window::kSeries);
  fill.AddOptional(f.tolerances, window::kTolerances);
  fill.Add(f.step, window::kStep);
  return fill.List();
}

keep::Design Load(const std::string& path, const Output& o) {
  const std::string at = "--design: " + path + ": ";
  // Files over kMaxDesignBytes (1 MiB) or unreadable ones become a UsageError carrying the read's
  // reason.
  const keep::WholeFile file = keep::ReadWholeFile(path, kMaxDesignBytes);
  if (!file.bytes) throw UsageError(at + "cannot be read: " + file.reason);
  keep::Reading reading = keep::ReadDesign(*file.bytes);
  if (!reading.design) throw UsageError(at + reading.fault.Text());
  // Keys the reader ignored only warn; the design still loads.
  for (const std::string& key : reading.ignored) {
    o.err << "lctune-cli: warning: " << at << key
          << ": skipped, a key of a later revision of the format\n";
  }
  return std::move(*reading.design);
}

// Every filling checked as the designer reads it before any is made.
void Fill(DesignOptions& d, const keep::Design& file) {
  const std::vector<Filling> fillings = FillingsOf(d.fields, file);
  const std::string at = "--design: " + d.design.text + ": ";
  // Only a fault in an input about to be filled refuses the file; a faulty input that the command
  // line overrides is ignored. Any refusal comes before writing, so the options stay as parsed.
  for (const window::DesignFileFault& fault : window::DesignFaults(file)) {
    for (const Filling& f : fillings) {
      if (f.input == fault.input) throw UsageError(at + fault.fault.Text());
    }
  }
  for (const Filling& f : fillings) {
    f.text->text = f.value;
    // A non-empty from marks the text as the file's; Keep and KeepLayout in design_save.cpp read
    // that to tell a file value from a default.
    f.text->from = at + keep::InputPointer(keep::kInputKeys[f.input]);
  }
}

void CheckRequired(const DesignOptions& d) {
  for (const Text* t : d.required) {
    // This runs after Fill, so a required input that the file supplies counts as given here.
    if (!t->given()) throw UsageError(t->option->get_name() + " is required");
  }
}

}  // namespace

void AddDesignOptions(CLI::App& app, DesignOptions& d, DesignFields fields) {
  Add(app, d.design, "--design",
      "Take the inputs from a design file; options given here override it", "FILE");
  Add(app, d.save, "--save", "Write the design this command ran into a design file", "FILE");
  d.fields = std::move(fields);
  const DesignFields& f = d.fields;
  std::vector<Text*> all = {f.inductance, f.stray, f.volts,  f.layout,     f.trimmer,
                            f.padder,     f.band,  f.series, f.tolerances, f.step};
  if (f.varicap != nullptr) all.push_back(&f.varicap->name);
  for (Text* t : all) {
    // The file may give what the command line must otherwise.
    if (t != nullptr && t->option->get_required()) {
      t->option->required(false);
      d.required.push_back(t);
    }
  }
}

int RunWithDesign(DesignOptions& d, const Output& o, const std::function<int(const Output&)>& run) {
  // A refused --save stops the command before the file is loaded or the run starts.
  if (d.save.typed()) CheckSavable(d, o);
  std::optional<keep::Design> file;
  Output used = o;
  if (d.design.typed()) {
    file = Load(d.design.text, o);
    Fill(d, *file);
    // The run, and the save after it, use the file's decimal separator; without --design they use
    // the caller's.
    used.separator = file->separator;
  }
  CheckRequired(d);
  const int code = run(used);
  // The save follows the run whatever exit code it returned; a run that throws saves nothing.
  if (d.save.typed()) SaveDesign(d, file, used.separator);
  return code;
}

}  // namespace lctune::cli
