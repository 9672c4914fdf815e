// The calculator as an application, written once for every toolkit: the
// window a back end builds from the description, TForm1 bound to it, the
// windows it opens (window_registry.h), and whatever a handler throws sent
// to the error box under the application's title.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include <exception>
#include <memory>
#include <type_traits>
#include <vector>

#include "app/error_box.h"
#include "window/form1.h"
#include "window/form_description.h"
#include "window/window_registry.h"

namespace lctune::app {

// A window the main window opens, as an application: a back end's window
// built from its registered description, its handlers bound to it, and
// whatever a handler throws sent to the error box.
// Window: a window::OwnedForm and a toolkit::Dispatcher, made from the
// arguments given and then the window's description.
template <typename Window>
class OwnedApp {
 public:
  template <typename... WindowArgs>
  OwnedApp(std::string title, const window::RegisteredWindow& registered,
           window::WindowLinks& links, WindowArgs&&... windowArgs)
      : title_(std::move(title)),
        form_(std::forward<WindowArgs>(windowArgs)..., registered.description()),
        handlers_(registered.bind(form_, links)) {
    form_.SetHandler([this](std::string_view handler) { handlers_->Handle(handler); });
    form_.SetErrorReporter(
        [this](std::string_view message) { ShowErrorBox(form_, title_, message); });
    form_.Dispatch(registered.description().form->onCreate);
  }
  OwnedApp(const OwnedApp&) = delete;
  OwnedApp& operator=(const OwnedApp&) = delete;

  // A window that is not showing starts from the main window's boxes; one
  // that shows keeps what the user typed and comes to the front.
  void OpenFrom(const window::Controls& mainWindow) {
    if (!form_.IsShown()) handlers_->OpenFrom(mainWindow);
    form_.Show();
  }
  void Open() { form_.Show(); }
  // Filled from `boxes` whether it shows or not, then in front.
  void Fill(const window::Controls& boxes) {
    handlers_->OpenFrom(boxes);
    form_.Show();
  }

  Window& Form() { return form_; }
  window::WindowHandlers& Handlers() { return *handlers_; }

 private:
  std::string title_;
  Window form_;
  std::unique_ptr<window::WindowHandlers> handlers_;
};

// For a back end that opens no window of its own yet.
struct NoOwnedWindows {};

// Window: a back end's form, both a window::Form and a toolkit::Dispatcher.
// OwnedWindow: its window for those the main window opens (the registry's),
// each made the first time it is asked for, from the main window's form and
// its description (OwnedWindow(Window&, const WindowDescription&)), or
// NoOwnedWindows.
template <typename Window, typename OwnedWindow = NoOwnedWindows>
class CalculatorApp final : public window::WindowLinks {
  static constexpr bool kOpensWindows = !std::is_same_v<OwnedWindow, NoOwnedWindows>;

 public:
  // executablePath names the application; the rest builds the window.
  template <typename... WindowArgs>
  explicit CalculatorApp(std::string_view executablePath, WindowArgs&&... windowArgs)
      : title_(ApplicationTitle(executablePath)),
        form_(std::forward<WindowArgs>(windowArgs)...),
        form1_(form_) {
    form_.SetHandler([this](std::string_view handler) {
      if (const int opened = OpenedBy(handler); opened >= 0) {
        Open(opened);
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

  // Start(), then in front of it the window the program's option names (as
  // "--designer"); an option that names none opens nothing.
  void StartWith(std::string_view option) {
    Start();
    if constexpr (kOpensWindows) {
      if (const int asked = window::RegisteredForOption(option); asked >= 0) Open(asked);
    }
  }

  // The registry's window `index`, made once and opened from the main
  // window's boxes.
  void Open(int index) {
    if constexpr (kOpensWindows) Owned(index).OpenFrom(form_);
  }

  // The windows made ahead, hidden, by a back end that has time to spare once
  // the main window shows: a first opening then only fills and shows one. A
  // failure is left for that opening to report.
  void PrepareOwned() noexcept {
    if constexpr (kOpensWindows) {
      for (std::size_t i = 0; i < owned_.size(); ++i) {
        try {
          Owned(static_cast<int>(i));
        } catch (const std::exception&) {
          // Made again, and reported, when the user opens it.
        }
      }
    }
  }

  Window& Form() { return form_; }
  window::TForm1& Form1() { return form1_; }
  const std::string& Title() const { return title_; }

  // The registry's window `index`, made the first time it is asked for.
  template <typename W = OwnedWindow>
  OwnedApp<W>& Owned(int index) {
    auto& slot = owned_.at(static_cast<std::size_t>(index));
    if (!slot) {
      slot = std::make_unique<OwnedApp<W>>(
          title_, window::Registry()[static_cast<std::size_t>(index)], *this, form_);
    }
    return *slot;
  }

 public:
  // A window's handler opens another (WindowLinks).
  void OpenWith(std::string_view handler, const window::Controls& boxes) override {
    if constexpr (kOpensWindows) {
      if (const int index = window::RegisteredOpenedBy(handler); index >= 0) {
        Owned(index).Fill(boxes);
      }
    }
  }

 private:
  static int OpenedBy(std::string_view handler) {
    if constexpr (kOpensWindows) {
      return window::RegisteredOpenedBy(handler);
    } else {
      return -1;
    }
  }

  struct NoWindows {
    static constexpr std::size_t size() { return 0; }
  };
  using OwnedSlots =
      std::conditional_t<kOpensWindows, std::vector<std::unique_ptr<OwnedApp<OwnedWindow>>>,
                         NoWindows>;
  static OwnedSlots MakeSlots() {
    if constexpr (kOpensWindows) {
      return OwnedSlots(window::Registry().size());
    } else {
      return {};
    }
  }

  std::string title_;
  Window form_;
  window::TForm1 form1_;
  OwnedSlots owned_ = MakeSlots();
};

}  // namespace lctune::app
