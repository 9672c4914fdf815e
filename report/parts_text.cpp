/*
 * Writes a parts search's results for a builder. PartsTableText first writes the AboutParts table:
 * band, varicap, stray C, tolerances, temperature, margin and what was searched. Then, for each
 * design, it adds a numbered heading from LayoutText and a DesignTable, all in the same TableForm.
 * Numbers go through design::Plain. The band's ends go through ReadingText, so alignment steps
 * read like a frequency counter. AlignmentSteps is public so that other callers can list the steps
 * without the table.
 */
#include "report/parts_text.h"

#include <cmath>

#include "core/number_text.h"
#include "design/trimmers.h"

namespace lctune::report {

using design::Plain;

// A value with no exponent and at most three decimals gets the counter's form from ResultText.
// Example: 7 becomes ResultText's text, while 7.0512 keeps its typed "7.0512".
std::string ReadingText(double f, char sep) {
  // The band's ends as typed: their own digits where they have more than a
  // counter's three decimals.
  const std::string typed = TypedText(f, sep);
  // The point is looked for as the user's separator, since TypedText has already replaced '.'.
  const auto point = typed.find(sep);
  if (typed.find_first_of("eE") == std::string::npos &&
      (point == std::string::npos || typed.size() - point - 1 <= 3)) {
    return core::ResultText(f, sep);
  }
  return typed;
}

std::string LayoutText(const design::TankParts& tank) {
  switch (tank.layout) {
    case design::Layout::Across:
      return "across: the trimmer across the varicap, the padder in series with both";
    case design::Layout::Series:
      return "series: the padder in series with the varicap, the trimmer across both";
    case design::Layout::None:
      break;
  }
  // Layout::None, or any value not listed above, gets the no-padder wording.
  return "no padder, the trimmer across the varicap";
}

std::vector<std::string> AlignmentSteps(const design::PartsDesign& d,
                                        const design::PartsSetup& setup, char sep) {
  const std::string Va = Plain(d.tank.Va, sep), Vb = Plain(d.tank.Vb, sep);
  const std::string fmin = ReadingText(setup.band.fmin, sep);
  const std::string fmax = ReadingText(setup.band.fmax, sep);
  // With a slug, L sets fmin and the trimmer sets fmax, and the two interact, hence the repeat
  // step. Without a slug, the trimmer sets fmin and fmax can only be checked.
  if (setup.lAdjust > 0) {
    return {"Set V to " + Va + " V; turn the slug until the oscillator reads " + fmin + " MHz.",
            "Set V to " + Vb + " V; turn the trimmer until it reads " + fmax + " MHz.",
            "Repeat both steps until both read so."};
  }
  return {"Set V to " + Va + " V; turn the trimmer until the oscillator reads " + fmin + " MHz.",
          "At " + Vb + " V it must read at least " + fmax +
              " MHz (designed: " + core::ResultText(d.tank.designedF, sep) + " MHz)."};
}

namespace {

std::string Percent(double value, char sep) {
  return Plain(value, sep) + " %";
}

std::string TolerancesText(const PartsContext& c) {
  const design::Tolerances& t = c.request.setup.tolerances;
  const char sep = c.separator;
  // The defaults mark appears only when the context says the tolerances were not typed.
  return "L " + Percent(t.L, sep) + ", C " + Percent(t.C, sep) + ", varicap " +
         Percent(t.varicap, sep) + (c.defaultTolerances ? " (the defaults)" : "");
}

std::string MarginText(const PartsContext& c) {
  const design::PartsSetup& s = c.request.setup;
  const char sep = c.separator;
  const design::PartsResult& r = c.result;
  const std::string range = Plain(s.V0, sep) + ".." + Plain(s.V1, sep) + " V";
  const std::string why =
      s.margin.percent ? Percent(s.margin.value, sep) + " of " + range : "of " + range;
  return Plain(r.margin, sep) + " V at each end (" + why + "): aligned at " + Plain(r.Va, sep) +
         " V and " + Plain(r.Vb, sep) + " V";
}

std::string SearchedText(const PartsContext& c) {
  const design::PartsRequest& q = c.request;
  std::string text = std::string(design::SeriesName(q.series)) + " fixed capacitors, ";
  // A typed trimmer is named; otherwise the whole catalogue was searched.
  text += q.trimmer ? "the trimmer " + design::TrimmerText(*q.trimmer, c.separator)
                    : std::string("the trimmer catalogue");
  text +=
      q.padderParts == 2 ? ", a padder of one part or two in parallel" : ", a padder of one part";
  // With no typed L, the E12 inductors were searched.
  text += q.L ? ", L " + Plain(*q.L, c.separator) + " uH" : std::string(", the E12 inductors");
  if (q.setup.lAdjust > 0) {
    text += " with a slug moving it up to \u00b1" + Percent(q.setup.lAdjust, c.separator);
  }
  // A single allowed layout is named as the only one; two or more are not listed.
  if (q.layouts.size() == 1) text += ", " + std::string(design::LayoutName(q.layouts[0])) + " only";
  return text;
}

TextTable AboutParts(const PartsContext& c) {
  const design::PartsSetup& s = c.request.setup;
  const char sep = c.separator;
  TextTable about;
  about.Row({"Wanted band", Plain(s.band.fmin, sep) + " .. " + Plain(s.band.fmax, sep) + " MHz"});
  about.Row({"Varicap", c.varicapLabel + ", " + design::ModelName(c.curve.model()) + ": " +
                            Plain(c.result.CvA, sep) + " pF at " + Plain(c.result.Va, sep) +
                            " V .. " + Plain(c.result.CvB, sep) + " pF at " +
                            Plain(c.result.Vb, sep) + " V"});
  about.Row({"Stray C", Plain(s.Cs, sep) + " pF"});
  about.Row({"Tolerances", TolerancesText(c)});
  if (s.tempco) {
    about.Row({"Temperature", "L " + Plain(s.tempco->L, sep) + ", C " + Plain(s.tempco->C, sep) +
                                  " ppm/\u00b0C over \u00b1" + Plain(s.tempco->span, sep) +
                                  " \u00b0C"});
  }
  about.Row({"Margin", MarginText(c)});
  about.Row({"Searched", SearchedText(c)});
  return about;
}

std::string PadderText(const design::TankParts& t, double tolC, char sep) {
  // Two padder parts are in parallel, and each has the C tolerance.
  if (t.padderCount == 0) return "none";
  if (t.padderCount == 1) return Plain(t.padders[0], sep) + " pF, " + Percent(tolC, sep);
  return Plain(t.padders[0], sep) + " pF and " + Plain(t.padders[1], sep) + " pF in parallel, " +
         Percent(tolC, sep) + " each";
}

std::string InductorText(const design::TankParts& t, const design::PartsSetup& s, char sep) {
  std::string text = Plain(t.L, sep) + " uH, " + Percent(s.tolerances.L, sep);
  // The slug row appears only when lAdjust is positive, as in the alignment steps.
  if (s.lAdjust > 0) text += ", with a slug moving it up to \u00b1" + Percent(s.lAdjust, sep);
  return text;
}

// One design: its parts, the trimmer's setting, the margins, the band's
// ends and how to align it, indented under its heading.
TextTable DesignTable(const PartsContext& c, const design::PartsDesign& d) {
  const design::PartsSetup& s = c.request.setup;
  const char sep = c.separator;
  const design::TankAlignment& t = d.tank;
  TextTable rows;
  // The empty first cell indents every row under the design's heading: by two spaces when padded,
  // by a tab when tabbed.
  rows.Row({"", "L", InductorText(d.parts.tank, s, sep)});
  rows.Row({"", "Padder", PadderText(d.parts.tank, s.tolerances.C, sep)});
  rows.Row({"", "Fixed part",
            d.parts.fixed ? Plain(*d.parts.fixed, sep) + " pF, " + Percent(s.tolerances.C, sep) +
                                ", beside the trimmer"
                          : std::string("none")});
  rows.Row({"", "Trimmer", design::TrimmerText(d.parts.trimmer, sep)});
  rows.Row({"", "Varicap", c.varicapLabel + ", " + Percent(s.tolerances.varicap, sep)});
  rows.Row({"", "Setting",
            Plain(d.trimmer.nominal, sep) + " pF at nominal parts, " + Plain(d.trimmer.low, sep) +
                " .. " + Plain(d.trimmer.high, sep) + " pF over the corners"});
  if (s.lAdjust > 0) {
    rows.Row({"", "Slug",
              "L \u00d7 " + Plain(t.slugNominal, sep) + " at nominal parts, \u00d7 " +
                  Plain(t.slugLow, sep) + " .. \u00d7 " + Plain(t.slugHigh, sep) +
                  " over the corners"});
  }
  rows.Row({"", "Margins",
            Plain(t.lowMargin, sep) + " V at the bottom, " + Plain(t.highMargin, sep) +
                " V at the top, in the worst corner and temperature"});
  rows.Row({"", "Band's ends",
            Plain(t.vLow, sep) + " V .. " + Plain(t.vHigh, sep) + " V with nominal parts"});
  rows.Row({"", "Parts", std::to_string(d.parts.Count()) + " besides the varicap"});
  int step = 0;
  for (const std::string& text : AlignmentSteps(d, s, sep)) {
    // The elements of a braced list are evaluated in order, so the label test sees step as 0
    // before ++step. Only the first step is labelled "Alignment", and the steps are numbered from
    // 1.
    rows.Row({"", step == 0 ? "Alignment" : "", std::to_string(++step) + ". " + text});
  }
  return rows;
}

}  // namespace

std::string PartsTableText(const PartsContext& c, TableForm form) {
  std::string text;
  AboutParts(c).Write(text, form);
  int number = 0;
  for (const design::PartsDesign& d : c.result.designs) {
    // Designs are numbered from 1, each after a blank line, with the layout described in words.
    text += "\nDesign " + std::to_string(++number) + ": " + LayoutText(d.parts.tank) + "\n";
    DesignTable(c, d).Write(text, form);
  }
  return text;
}

}  // namespace lctune::report
