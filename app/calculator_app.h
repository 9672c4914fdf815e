// The calculator as an application, written once for every toolkit: the
// window a back end builds from the description, TForm1 bound to it, and
// whatever a handler throws sent to the error box under the application's
// title.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include <exception>
#include <memory>
#include <type_traits>

#include "app/error_box.h"
#include "window/designer.h"
#include "window/designer_description.h"
#include "window/form1.h"
#include "window/form_description.h"

namespace lctune::app {

// The designer as an application: a back end's designer window, TDesigner
// bound to it, and whatever a handler throws sent to the error box.
// Window: a window::DesignerForm and a toolkit::Dispatcher.
template <typename Window>
class DesignerApp {
 public:
  template <typename... WindowArgs>
  explicit DesignerApp(std::string title, WindowArgs&&... windowArgs)
      : title_(std::move(title)), form_(std::forward<WindowArgs>(windowArgs)...), designer_(form_) {
    form_.SetHandler([this](std::string_view handler) { designer_.Handle(handler); });
    form_.SetErrorReporter(
        [this](std::string_view message) { ShowErrorBox(form_, title_, message); });
    form_.Dispatch(window::kDesigner.onCreate);
  }
  DesignerApp(const DesignerApp&) = delete;
  DesignerApp& operator=(const DesignerApp&) = delete;

  // A window that is not showing starts from the main window's L, unit and
  // stray C; one that shows keeps what the user typed and comes to the front.
  void OpenFrom(const window::Controls& mainWindow) {
    if (!form_.IsShown()) designer_.OpenFrom(mainWindow);
    form_.Show();
  }
  void Open() { form_.Show(); }

  Window& Form() { return form_; }
  window::TDesigner& Designer() { return designer_; }

 private:
  std::string title_;
  Window form_;
  window::TDesigner designer_;
};

// For a back end without the designer window yet.
struct NoDesigner {};

// Window: a back end's form, both a window::Form and a toolkit::Dispatcher.
// DesignerWindow: its designer window, made the first time the main window
// asks for it, from the main window's form (DesignerWindow(Window&)), or
// NoDesigner.
template <typename Window, typename DesignerWindow = NoDesigner>
class CalculatorApp {
 public:
  // executablePath names the application; the rest builds the window.
  template <typename... WindowArgs>
  explicit CalculatorApp(std::string_view executablePath, WindowArgs&&... windowArgs)
      : title_(ApplicationTitle(executablePath)),
        form_(std::forward<WindowArgs>(windowArgs)...),
        form1_(form_) {
    form_.SetHandler([this](std::string_view handler) {
      if (handler == window::kOpenDesignerHandler) {
        OpenDesigner();
      } else {
        form1_.Handle(handler);
      }
    });
    form_.SetErrorReporter(
        [this](std::string_view message) { ShowErrorBox(form_, title_, message); });
  }
  CalculatorApp(const CalculatorApp&) = delete;
  CalculatorApp& operator=(const CalculatorApp&) = delete;

  // Raises the creation event, reporting any error it throws before the
  // window is first shown, then shows the window.
  void Start() {
    form_.Dispatch(window::kForm1.onCreate);
    form_.Show();
  }

  // The designer, made once and opened from the main window's values. A
  // back end without one has nothing to open.
  void OpenDesigner() {
    if constexpr (!std::is_same_v<DesignerWindow, NoDesigner>) {
      Designer().OpenFrom(form_);
    }
  }

  // The designer made ahead, hidden, by a back end that has time to spare
  // once the main window shows: its first opening then only fills and shows
  // it. A failure is left for that opening to report.
  void PrepareDesigner() noexcept {
    if constexpr (!std::is_same_v<DesignerWindow, NoDesigner>) {
      try {
        Designer();
      } catch (const std::exception&) {
        // Made again, and reported, when the user opens it.
      }
    }
  }

  // Start(), then the designer in front, as the program file's option asks.
  void StartWithDesigner() {
    Start();
    OpenDesigner();
  }

  Window& Form() { return form_; }
  window::TForm1& Form1() { return form1_; }
  const std::string& Title() const { return title_; }

  // The designer, made the first time it is asked for.
  template <typename D = DesignerWindow>
  DesignerApp<D>& Designer() {
    if (!designer_) designer_ = std::make_unique<DesignerApp<D>>(title_, form_);
    return *designer_;
  }

 private:
  std::string title_;
  Window form_;
  window::TForm1 form1_;
  std::conditional_t<std::is_same_v<DesignerWindow, NoDesigner>, NoDesigner,
                     std::unique_ptr<DesignerApp<DesignerWindow>>>
      designer_;
};

}  // namespace lctune::app
