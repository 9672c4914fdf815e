// The calculator's window in a web page, for WebAssembly. The page carries the
// window's elements, written from the description when it was built
// (window_markup.h); this takes each over by its control's name, offers the
// form operations of window/controls.h on them and routes every control
// event, by handler name, through one dispatcher.
//
// The message box is a modal <dialog>; ShowMessage suspends the running
// handler with Asyncify until the user dismisses it, and the page takes no
// other input meanwhile (web_form.js).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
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
  // modifiedMs: when the program file was last written, in milliseconds since
  // 1970 (UTC), or nothing when it cannot be read.
  explicit WebForm(std::optional<double> modifiedMs);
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

  // Entry points for the page's event listeners.
  void DispatchEvent(int handlerIndex);
  void End();

 private:
  void AdoptControls();

  std::optional<double> modifiedMs_;
  std::vector<std::string> handlers_;  // by the index the page passes back
  std::function<void()> onEnd_;
};

// A date in the given short date pattern (d, dd, M, MM, yy, yyyy; anything
// else is copied), for browsers that offer no short date form of their own:
//   FormatDate("M/d/yy", {2011, 3, 5}) -> "3/5/11"
//   FormatDate("dd.MM.yyyy", {2011, 3, 5}) -> "05.03.2011"
std::string FormatDate(std::string_view pattern, CalendarDate date);

}  // namespace lctune::toolkit::web
