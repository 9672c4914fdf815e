// The calculator's window in a web page, for WebAssembly. The page carries the
// window's elements, written from the description when it was built
// (window_markup.h); this takes them all over in one call, offers the form
// operations of window/controls.h on them and routes every control event
// through one dispatcher.
//
// Each call into the page costs more than the work it asks for, so what a
// command writes (texts, colours) is held and written in one call when the
// command ends, or before a message box shows or a written box is read.
//
// The message box is a modal <dialog>; ShowMessage suspends the running
// handler with Asyncify until the user dismisses it, and the page takes no
// other input meanwhile (web_window.js).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "toolkit/dispatcher.h"
#include "window/controls.h"
#include "window/form_description.h"

namespace lctune::toolkit::web {

using window::CalendarDate;
using window::Colour;
using window::MessageIcon;

class WebForm : public window::Form, public Dispatcher {
 public:
  // programDate: the local date on which the program file was written, or
  // nothing when it cannot be told.
  explicit WebForm(std::optional<CalendarDate> programDate);
  ~WebForm() override;
  WebForm(const WebForm&) = delete;
  WebForm& operator=(const WebForm&) = delete;

  std::string Text(std::string_view control) const override;
  void SetText(std::string_view control, std::string_view text) override;
  void SetColour(std::string_view control, Colour colour) override;
  int SelectedIndex(std::string_view control) const override;
  void ShowMessage(std::string_view text, std::string_view caption, MessageIcon icon) override;
  char DecimalSeparator() const override;
  void MoveTo(int left, int top) override;
  void SetCaption(std::string_view caption) override;
  std::optional<CalendarDate> ExecutableDate() const override;
  std::string ShortDate(CalendarDate date) const override;
  void Show() override;
  void Quit() override;

  // Called once Quit() has taken effect, after the events queued before it;
  // the window may be destroyed from here.
  void SetEndHandler(std::function<void()> handler) { onEnd_ = std::move(handler); }

  // Entry points for the page's event listeners: the event of the control
  // kControls[control], with the browser's decimal separator of the moment.
  void DispatchEvent(int control, char separator);
  void End();

 private:
  enum class Property { Text, Colour };
  struct Pending {
    int control;
    Property property;
    std::string value;
  };

  void Write(std::string_view control, Property property, std::string_view value);
  void Flush() const;

  std::optional<CalendarDate> programDate_;
  mutable std::vector<Pending> pending_;  // written by the next Flush()
  std::optional<char> separator_;         // while an event is dispatched
  // Texts read while an event is dispatched, until the page's texts change.
  mutable std::vector<std::pair<int, std::string>> read_;
  std::function<void()> onEnd_;
};

}  // namespace lctune::toolkit::web
