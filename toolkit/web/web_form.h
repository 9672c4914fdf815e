// The calculator's windows in a web page, for WebAssembly. The page carries
// every window's elements, written from its description when it was built
// (window_markup.h); each window takes its own over in one call, offers the
// operations of window/controls.h on them and routes every control event
// through its dispatcher.
//
// Each call into the page costs more than the work it asks for, so what a
// command writes (texts, colours, a picture) is held and written in one call
// when the command ends, or before a message box shows or a written box is
// read. A read-only memo's text goes with its layout (window/memo_layout.h),
// in a window that asks for it: a table's tab stop, its cells measured in
// the memo's font in one call, or prose.
//
// The message box is a modal <dialog>; ShowMessage suspends the running
// handler with Asyncify until the user dismisses it, and the page takes no
// other input meanwhile (web_message_box.js, web_run_queue.js). The
// clipboard is written the same way, suspended until the browser has said
// whether it took the text.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "toolkit/dispatcher.h"
#include "toolkit/web/window_markup.h"
#include "window/chart.h"
#include "window/controls.h"
#include "window/window_description.h"

namespace lctune::toolkit::web {

using window::CalendarDate;
using window::Colour;
using window::MessageIcon;

// One window of kPageWindows taken over: what every window does with its
// controls, for the forms below.
class WindowOnPage {
 public:
  // Throws std::runtime_error where the page lacks the window or a control
  // of it, or holds one written for another build.
  WindowOnPage(const PageWindow& page, Dispatcher& owner);
  ~WindowOnPage();
  WindowOnPage(const WindowOnPage&) = delete;
  WindowOnPage& operator=(const WindowOnPage&) = delete;

  std::string Text(std::string_view control) const;
  void SetText(std::string_view control, std::string_view text);
  void SetColour(std::string_view control, Colour colour);
  int SelectedIndex(std::string_view control) const;
  void ShowMessage(std::string_view text, std::string_view caption, MessageIcon icon);
  char DecimalSeparator() const;
  void SetPlot(std::string_view picture, const window::Chart& plot, std::string_view alternative);
  bool CopyToClipboard(std::string_view text);
  void Show();
  bool IsShown() const;

  // Gives each read-only memo's text its layout as it is written (the
  // designer's tables). A window that does not ask for it has none, and a
  // program whose windows never ask carries none of its code.
  void LayOutReadOnlyMemos() { tabStop_ = &WindowOnPage::TabStop; }

  // Writes what every window holds for the page.
  static void FlushAll();
  int Index() const { return index_; }

  // Entry points for the page's listeners: the event of the control
  // window.controls[control], or the window's command, with the browser's
  // decimal separator of the moment.
  void DispatchEvent(int control, char separator);
  void DispatchCommand(int command, char separator);

 private:
  enum class Property { Text, Colour };
  struct Pending {
    int control;
    Property property;
    std::string value;
  };
  struct PendingPlot {
    int picture;
    std::vector<double> numbers;
    std::string texts, alternative;  // texts: its shapes' part names, then its texts
  };

  int IndexOf(std::string_view control) const;
  bool IsReadOnlyMemo(int control) const;
  // The distance between the tab stops of `text` in the memo, in the page's
  // pixels; 0 for prose.
  int TabStop(int control, std::string_view text) const;
  void Write(std::string_view control, Property property, std::string_view value);
  void Flush() const;
  void Run(std::string_view handler, char separator);

  const PageWindow& page_;
  const window::WindowDescription& window_;
  Dispatcher& owner_;
  int index_;
  mutable std::vector<Pending> pending_;  // written by the next Flush()
  mutable std::optional<PendingPlot> plot_;
  std::optional<char> separator_;  // while an event is dispatched
  int (WindowOnPage::*tabStop_)(int, std::string_view) const = nullptr;
  // Texts read while an event is dispatched, until the page's texts change.
  mutable std::vector<std::pair<int, std::string>> read_;
};

// A window on the page as the window layer sees it: the controls'
// operations of either interface, each passed to its WindowOnPage.
template <typename Interface>
class OnPage : public Interface, public Dispatcher {
 public:
  explicit OnPage(const PageWindow& page) : page_(page, *this) {}

  std::string Text(std::string_view control) const override { return page_.Text(control); }
  void SetText(std::string_view control, std::string_view text) override {
    page_.SetText(control, text);
  }
  void SetColour(std::string_view control, Colour colour) override {
    page_.SetColour(control, colour);
  }
  int SelectedIndex(std::string_view control) const override {
    return page_.SelectedIndex(control);
  }
  void ShowMessage(std::string_view text, std::string_view caption, MessageIcon icon) override {
    page_.ShowMessage(text, caption, icon);
  }
  char DecimalSeparator() const override { return page_.DecimalSeparator(); }
  void Show() override { page_.Show(); }

 protected:
  WindowOnPage page_;
};

// A message box over a window of the page that another program took over,
// as WindowOnPage::ShowMessage shows one over its own; returns once the user
// has dismissed it. For a program that reports on the calculator's window
// without holding it (the designer's).
void ShowMessageOver(const PageWindow& page, std::string_view text, std::string_view caption,
                     MessageIcon icon);

class WebForm : public OnPage<window::Form> {
 public:
  // programDate: the local date on which the program file was written, or
  // nothing when it cannot be told.
  explicit WebForm(std::optional<CalendarDate> programDate);
  ~WebForm() override;
  WebForm(const WebForm&) = delete;
  WebForm& operator=(const WebForm&) = delete;

  void MoveTo(int left, int top) override;
  void SetCaption(std::string_view caption) override;
  std::optional<CalendarDate> ExecutableDate() const override;
  std::string ShortDate(CalendarDate date) const override;
  void Quit() override;

  // Called once Quit() has taken effect, after the events queued before it;
  // the window may be destroyed from here.
  void SetEndHandler(std::function<void()> handler) { onEnd_ = std::move(handler); }
  void End();

 private:
  std::optional<CalendarDate> programDate_;
  std::function<void()> onEnd_;
};

}  // namespace lctune::toolkit::web
