// What the calculator window needs from a toolkit, and nothing more. Controls
// are named as in the window's description ("Edit1", "ComboBox1", ...). Each
// back end implements this over its real widgets; the tests of the commands
// implement it over plain strings.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace lctune::window {

struct Rgb {
  std::uint8_t red, green, blue;
};

// Box backgrounds: the system window colour, aqua (0, 255, 255) for a value a
// calculation used, yellow (255, 255, 0) for a value it produced.
enum class Colour { clWindow, clAqua, clYellow };

// The colour's name, as back ends and exports write it: "clAqua".
constexpr std::string_view ColourName(Colour colour) {
  switch (colour) {
    case Colour::clAqua:
      return "clAqua";
    case Colour::clYellow:
      return "clYellow";
    case Colour::clWindow:
      break;
  }
  return "clWindow";
}

enum class MessageIcon { None, Stop };

struct CalendarDate {
  int year, month, day;
};

class Controls {
 public:
  virtual ~Controls() = default;

  virtual std::string Text(std::string_view control) const = 0;
  virtual void SetText(std::string_view control, std::string_view text) = 0;
  virtual void SetColour(std::string_view control, Colour colour) = 0;
  // The selected list item of a combo box, or -1 when none is selected.
  virtual int SelectedIndex(std::string_view control) const = 0;
  // A modal box with one OK button; returns once the user dismisses it.
  virtual void ShowMessage(std::string_view text, std::string_view caption, MessageIcon icon) = 0;
  // The user's locale decimal separator, kept current by the back end.
  virtual char DecimalSeparator() const = 0;
};

// The window as a whole, for start-up and exit.
class Form : public Controls {
 public:
  virtual void MoveTo(int left, int top) = 0;
  virtual void SetCaption(std::string_view caption) = 0;
  // The local last-write date of the running executable, if it can be read.
  virtual std::optional<CalendarDate> ExecutableDate() const = 0;
  // A date in the user's short date format.
  virtual std::string ShortDate(CalendarDate date) const = 0;
  // Shows the window for the first time, as the process was asked to
  // (normal, maximised or minimised where the platform asks).
  virtual void Show() = 0;
  // Ends the event loop once the events already queued are dispatched.
  virtual void Quit() = 0;
};

}  // namespace lctune::window
