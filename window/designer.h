// TDesigner: the tuning designer's handlers. A back end builds the window
// from designer_description.h and calls Handle() with the handler name an
// event names there. Every input is read afresh on each change, the picture,
// figures and table redrawn from it; whatever is wrong is shown beside its
// box and in the figures line, never thrown back to the dispatcher.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "design/inputs.h"
#include "design/pad_design.h"
#include "design/tank.h"
#include "design/tuning.h"
#include "window/controls.h"
#include "window/designer_reading.h"
#include "window/owned_window.h"
#include "window/tuning_plot.h"
#include "window/window_registry.h"

namespace lctune::window {

// What the designer starts from when opened from the main window: its L and
// unit where Edit1 holds a number, its stray C where Edit2 does; else the
// designer's own initial texts.
struct DesignerStart {
  std::string inductance, unit, stray;
};
DesignerStart StartFromMainWindow(const Controls& mainWindow);

inline constexpr std::string_view kNothingToCopy = "Nothing to copy: ";
inline constexpr std::string_view kClipboardRefused =
    "The clipboard would not take the text; nothing was copied.";
inline constexpr std::string_view kBandNeeded = "a wanted band is needed to fit, e.g. 7..7.2M";

class TDesigner : public WindowHandlers {
 public:
  // Throws std::logic_error when the description names a handler this class
  // does not have.
  explicit TDesigner(WindowControls& controls);

  static bool Knows(std::string_view handler);
  // Runs the named handler; throws std::logic_error for an unknown name
  // only. An error inside a handler is shown in the figures line.
  void Handle(std::string_view handler) override;

  void DesignerCreate();
  void InputChange();
  void FitClick();
  void CopyTableClick();
  void CopySpiceClick();

  // The main window's L, unit and stray C (see StartFromMainWindow), then
  // the picture redrawn.
  void OpenFrom(const Controls& mainWindow) override;

 private:
  using Typed = DesignerTyped;

  Typed Snapshot() const;
  void Redraw();
  void Redraw(Typed typed);
  // The curve over the reading's range and its table's rows; a voltage the
  // curve does not know goes beside the range, among the reading's faults.
  bool Compute();
  void ShowFigures();
  void ShowTable();
  TuningPlot MakePlot() const;
  void ShowPlot();
  void ShowFaults();
  design::PadRequest FitRequest() const;
  void TakeParts(const design::DesignedSolution& chosen, double Cs);
  void Colour(bool drawn);

  WindowControls& controls_;
  Typed drawnFrom_;          // the inputs the window shows the result of
  DesignerReading reading_;  // read from them once, with the faults of drawing
  bool drawn_ = false;       // whether that result exists
  std::optional<design::TuneResult> fine_, rows_;
  std::optional<TuningPlot> plot_;
  std::string table_, firstFault_;
  // The last fit's exact tank, drawn beside the snapped one while the inputs
  // are still the ones the fit set.
  std::optional<design::Tank> fitExact_;
  Typed fitInputs_;
  bool updating_ = false;
};

}  // namespace lctune::window
