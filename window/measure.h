// TMeasure: the measure window's handlers. Every change reads the readings
// and the instruments' errors afresh and shows L, the stray C, the coil's
// self-resonance, each reading's residual and the picture; whatever is
// wrong shows beside its box or in the note line, never thrown back to the
// dispatcher. "Use in designer" opens the tuning designer with that L and
// stray C.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "design/measure.h"
#include "window/chart.h"
#include "window/owned_window.h"
#include "window/window_registry.h"

namespace lctune::window {

inline constexpr std::string_view kNegativeStrayToDesigner =
    "a stray C below 0 pF cannot go into the designer: take out what the tank does not see "
    "(a meter's leads) and measure again";

class TMeasure : public WindowHandlers {
 public:
  // Throws std::logic_error when the description names a handler this class
  // does not have.
  TMeasure(WindowControls& controls, WindowLinks& links);

  void Handle(std::string_view handler) override;
  // Nothing of the main window's is read: the window keeps its readings.
  void OpenFrom(const Controls& mainWindow) override;

  void MeasureCreate();
  void InputChange();
  void UseClick();

 private:
  void Redraw();
  std::optional<design::InstrumentErrors> ReadErrors();
  void Show(const design::Measured& measured);
  void Clear(const std::string& why);
  Chart MakePicture(const design::Measured& measured) const;

  WindowControls& controls_;
  WindowLinks& links_;
  std::vector<design::Reading> readings_;
  std::optional<design::Measured> measured_;
};

}  // namespace lctune::window
