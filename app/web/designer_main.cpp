// The windows the main window opens, the tuning designer first, in a web
// page: a program of its own beside the calculator's (main.cpp), which the
// page loads once the calculator's window shows (page.js) and calls as it
// makes the designer ahead and opens a window. It has no main: the page
// calls its exports.
#include <emscripten/emscripten.h>

#include <exception>
#include <iterator>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/calculator_app.h"
#include "app/error_box.h"
#include "core/fpenv.h"
#include "design/tuning.h"
#include "report/design_text.h"
#include "toolkit/web/main_window_boxes.h"
#include "toolkit/web/web_form.h"
#include "toolkit/web/web_owned_window.h"
#include "window/calculator.h"
#include "window/designer.h"
#include "window/designer_description.h"
#include "window/designer_reading.h"
#include "window/tuning_plot.h"
#include "window/window_registry.h"

namespace {

using lctune::window::Colour;
using lctune::window::MessageIcon;
using Owned = lctune::app::OwnedApp<lctune::toolkit::web::WebOwnedWindow>;

// The program that names the application: the calculator's, as its error
// boxes are captioned.
constexpr char kProgramFile[] = "lctune.wasm";

// The main window as this program sees it: its boxes as the calculator's
// program read them when its command ran, and the message box over it.
class MainWindow : public lctune::toolkit::web::MainWindowBoxes {
 public:
  using MainWindowBoxes::MainWindowBoxes;
  void ShowMessage(std::string_view text, std::string_view caption, MessageIcon icon) override {
    lctune::toolkit::web::ShowMessageOver(lctune::toolkit::web::kPageWindows.front(), text, caption,
                                          icon);
  }
};

// The registry's windows, each made when first asked for; they live until
// the calculator ends.
std::vector<std::unique_ptr<Owned>> owned(lctune::window::Registry().size());

const std::string& Title() {
  static const std::string title = lctune::app::ApplicationTitle(kProgramFile);
  return title;
}

Owned& Made(int index);

// A window's handler opening another, as the calculator's application does.
struct Links final : lctune::window::WindowLinks {
  void OpenWith(std::string_view handler, const lctune::window::Controls& boxes) override {
    if (const int index = lctune::window::RegisteredOpenedBy(handler); index >= 0) {
      Made(index).Fill(boxes);
    }
  }
} links;

// The registry's window `index` made, hidden, unless it is already.
Owned& Made(int index) {
  std::unique_ptr<Owned>& made = owned.at(static_cast<std::size_t>(index));
  if (!made) {
    lctune::core::SetArithmeticEnvironment();
    made = std::make_unique<Owned>(
        Title(), lctune::window::Registry()[static_cast<std::size_t>(index)], links);
  }
  return *made;
}

// The engine compiles a function of the program at its first call, on the
// page's thread, and the designer's first drawing calls some 300 of them: 27
// to 42 ms in one piece. So the parts of that drawing are first run one at a
// time, each in a moment of its own, on the designer's initial texts (what
// they compute is thrown away): the reading of its inputs, the curves, the
// picture, then the designer's whole drawing off the page; the window's own
// drawing then runs compiled code.
namespace warm {

using lctune::window::DesignerWindow;
using lctune::window::FindControl;

std::string_view Initial(std::string_view control) {
  const lctune::window::ControlEntry* entry = FindControl(DesignerWindow(), control);
  return entry == nullptr ? std::string_view() : entry->caption;
}

// The designer's window as it starts, for a run off the page: it reads its
// initial texts and keeps nothing it is given.
class OffPage : public lctune::window::WindowControls {
 public:
  std::string Text(std::string_view control) const override {
    return std::string(Initial(control));
  }
  void SetText(std::string_view, std::string_view) override {}
  void SetColour(std::string_view, Colour) override {}
  int SelectedIndex(std::string_view) const override { return -1; }
  void ShowMessage(std::string_view, std::string_view, MessageIcon) override {}
  char DecimalSeparator() const override { return '.'; }
  void SetPlot(std::string_view, const lctune::window::Chart&, std::string_view) override {}
  bool CopyToClipboard(std::string_view) override { return false; }
};

lctune::window::DesignerReading reading;
std::optional<lctune::design::TuneResult> curve;

void Read() {
  lctune::window::DesignerTyped typed;
  for (const lctune::window::DesignerInput& input : lctune::window::kDesignerInputs) {
    typed.boxes.emplace_back(Initial(input.box));
  }
  typed.unit = Initial(lctune::window::kDesignerUnit);
  reading = lctune::window::ReadDesigner(typed);
}

void Curve() {
  if (!reading.curveInputsGood) return;
  const lctune::design::Curve& varicap = reading.varicap->curve;
  lctune::design::Tune(varicap, reading.tank, reading.steps);
  curve = lctune::design::Tune(
      varicap, reading.tank,
      lctune::design::EvenVoltages(reading.V0, reading.V1, lctune::window::kPlotSamples));
}

void Picture() {
  if (!curve) return;
  lctune::window::PlotInput input;
  input.curve = lctune::report::CurveSamples(*curve);
  input.width = lctune::window::kPicture.width;
  input.height = lctune::window::kPicture.height;
  lctune::window::MakeTuningPlot(input);
  lctune::report::Significant(curve->minF, '.');
  lctune::design::ModelName(curve->model);
}

void Drawing() {
  OffPage window;
  lctune::window::TDesigner designer(window);
  designer.DesignerCreate();
  lctune::window::StartFromMainWindow(MainWindow(""));
}

}  // namespace warm

void MakeWindow() {
  Made(lctune::window::RegisteredOpenedBy(lctune::window::kOpenDesignerHandler));
}

void WriteWindow() {
  lctune::toolkit::web::WindowOnPage::FlushAll();
}

// The steps of making the designer ahead: the parts above, the window made
// and drawn, what it drew written into the page.
void (*const kSteps[])() = {warm::Read,    warm::Curve, warm::Picture,
                            warm::Drawing, MakeWindow,  WriteWindow};

}  // namespace

extern "C" {

// Called by the page once the calculator's window shows, each step in a
// moment the page has to spare; returns 1 where a step remains after this
// one. A failure is left for the first opening to report.
EMSCRIPTEN_KEEPALIVE int lctune_designer_prepare(int step) {
  constexpr int steps = static_cast<int>(std::size(kSteps));
  if (step < 0 || step >= steps) return 0;
  try {
    kSteps[step]();
  } catch (const std::exception&) {
    // Made again, and reported, when the user opens it.
  }
  return step + 1 < steps ? 1 : 0;
}

// The main window's command: a window not showing starts from the main
// window's boxes, one showing keeps its own and comes to the front. What goes
// wrong shows in an error box over the main window, as a handler's error
// there does.
EMSCRIPTEN_KEEPALIVE void lctune_owned_open(const char* handler, const char* mainWindowBoxes) {
  MainWindow mainWindow(mainWindowBoxes);
  try {
    const int index = lctune::window::RegisteredOpenedBy(handler);
    if (index < 0) throw std::logic_error("no window opens by " + std::string(handler));
    Made(index).OpenFrom(mainWindow);
  } catch (const std::exception& e) {
    lctune::app::ShowErrorBox(mainWindow, Title(), e.what());
  } catch (...) {
    lctune::app::ShowErrorBox(mainWindow, Title(), "Unknown error");
  }
  lctune::toolkit::web::WindowOnPage::FlushAll();
}

// The calculator has ended: the windows go with it.
EMSCRIPTEN_KEEPALIVE void lctune_designer_end() {
  for (std::unique_ptr<Owned>& made : owned) made.reset();
}
}
