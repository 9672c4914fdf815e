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
#include "design/tank.h"
#include "window/controls.h"
#include "window/designer_controls.h"

namespace lctune::window {

// What the designer starts from when opened from the main window: its L and
// unit where Edit1 holds a number, its stray C where Edit2 does; else the
// designer's own initial texts.
struct DesignerStart {
  std::string inductance, unit, stray;
};
DesignerStart StartFromMainWindow(const Controls& mainWindow);

// The inductance box with its unit selector (the item its text names, else
// the selected one, else uH): a bare number is in that unit, a text with its
// own prefix or unit ("4u7", "100nH") is what it says. In uH; DesignFault
// as design::ReadQuantity words it.
double ReadInductance(std::string_view text, std::string_view unitText, int unitSelected,
                      char separator);

inline constexpr std::string_view kNothingToCopy = "Nothing to copy: ";
inline constexpr std::string_view kClipboardRefused =
    "The clipboard would not take the text; nothing was copied.";
inline constexpr std::string_view kBandNeeded = "a wanted band is needed to fit, e.g. 7..7.2M";

class TDesigner {
 public:
  // Throws std::logic_error when the description names a handler this class
  // does not have.
  explicit TDesigner(DesignerControls& controls);

  static bool Knows(std::string_view handler);
  // Runs the named handler; throws std::logic_error for an unknown name
  // only. An error inside a handler is shown in the figures line.
  void Handle(std::string_view handler);

  void DesignerCreate();
  void InputChange();
  void FitClick();
  void CopyTableClick();
  void CopySpiceClick();

  // The main window's L, unit and stray C (see StartFromMainWindow), then
  // the picture redrawn.
  void OpenFrom(const Controls& mainWindow);

 private:
  struct Fault {
    std::size_t input;  // into kDesignerInputs
    std::string text;
  };
  struct Reading;
  // Every input as typed, read from the window once for each redraw.
  struct Typed {
    std::vector<std::string> boxes;  // by kDesignerInputs
    std::string unit;
    int unitSelected = -1;
    char separator = '.';
    bool operator==(const Typed&) const = default;
  };

  Reading Read(const Typed& typed) const;
  Typed Snapshot() const;
  void Redraw();
  void Redraw(Typed typed);
  void ShowFaults(const std::vector<Fault>& faults);
  void Colour(const Reading& reading, bool drawn);

  DesignerControls& controls_;
  Typed drawnFrom_;     // the inputs the window shows the result of
  bool drawn_ = false;  // whether that result exists
  std::string table_, firstFault_;
  std::optional<design::NamedVaricap> varicap_;
  // The last fit's exact tank, drawn beside the snapped one while the inputs
  // are still the ones the fit set.
  std::optional<design::Tank> fitExact_;
  Typed fitInputs_;
  bool updating_ = false;
};

}  // namespace lctune::window
