// The calculator's commands and state: what the calculation buttons, the clear
// button and the inductance unit selector do. Every quantity is read afresh
// from the boxes; nothing but box text carries over between commands.
#pragma once

#include <array>
#include <string_view>

#include "window/controls.h"
#include "window/form_description.h"

namespace lctune::window {

enum class CalcKind {
  CalcNone = 0,
  CalcFrequencies = 1,
  CalcStrayC = 2,
  CalcCaps = 4,
  CalcInductance = 5
};

enum class BoxRole { L, StrayC, MaxC, MinC, MinF, MaxF };

// The edit box that holds each quantity.
std::string_view BoxName(BoxRole role);

// The unit list item a typed text names, ignoring case and surrounding
// blanks; -1 where it names none.
int UnitNamedBy(std::string_view text);

inline constexpr std::string_view kUnitSelector = "ComboBox1";

inline constexpr std::string_view kDataErrorText =
    "Please put a value in all boxes highlighted in blue to allow this calculation.";
inline constexpr std::string_view kDataErrorCaption = "Data Error";

// A command that meets a bad box text or an arithmetic fault throws the
// core's CalcError and leaves boxes and state where the failure found them;
// the caller's event dispatcher reports it.
class Calculator {
 public:
  explicit Calculator(Controls& controls) : controls_(controls) {}

  void ResetBoxColours();
  void CalcFrequencies();
  void CalcStrayC();
  void CalcCaps();
  void CalcInductance();
  void Clear();
  void UnitChange();
  // As the window starts: microhenries, nothing calculated yet.
  void Reset();

  // Microhenries per unit of the inductance box.
  double InductanceFactor() const { return inductanceFactor_; }
  // The last calculation that completed, which a change of unit repeats.
  CalcKind LastCalc() const { return lastCalc_; }

 private:
  struct Result {
    BoxRole box;
    double value;
  };

  // Steps shared by the four calculations; body reads, computes and writes.
  template <typename Body>
  void Run(CalcKind kind, std::initializer_list<BoxRole> required, Body body);
  double Read(BoxRole role) const;
  double ReadInductance() const;
  void Write(std::initializer_list<Result> results);

  Controls& controls_;
  double inductanceFactor_ = 1.0;
  CalcKind lastCalc_ = CalcKind::CalcNone;
};

}  // namespace lctune::window
