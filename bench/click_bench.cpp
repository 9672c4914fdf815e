// Times, inside the process, a click on each calculation button until its
// results are painted, and a unit change with its repeat; then the tuning
// designer: opened from the main window to its first painted frame (once,
// as a user first opens it), and a typed change until the redrawn picture,
// figures and table are painted. Prints the median and the 99th percentile
// of each over many events.
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "app/qt/calculator_app.h"
#include "core/fpenv.h"
#include "window/designer_description.h"

namespace {

void Measure(const char* name, int events, const std::function<void()>& act, QWidget& window) {
  std::vector<double> micros;
  QElapsedTimer timer;
  for (int i = 0; i < events; ++i) {
    timer.start();
    act();
    window.repaint();  // the results on screen, not just in the boxes
    micros.push_back(static_cast<double>(timer.nsecsElapsed()) / 1000);
  }
  std::sort(micros.begin(), micros.end());
  std::printf("  %-36s median %8.1f us  p99 %8.1f us\n", name, micros[micros.size() / 2],
              micros[micros.size() * 99 / 100]);
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  lctune::core::SetArithmeticEnvironment();
  QApplication application(argc, argv);
  auto app = lctune::app::qt::MakeCalculator(QCoreApplication::applicationFilePath());
  app->Start();
  auto& form = app->Form();
  auto button = [&](const char* name) { return qobject_cast<QPushButton*>(form.Control(name)); };
  auto edit = [&](int n) {
    return qobject_cast<QLineEdit*>(form.Control("Edit" + std::to_string(n)));
  };
  auto* units = qobject_cast<QComboBox*>(form.Control("ComboBox1"));
  QApplication::processEvents();
  constexpr int kEvents = 2000;
  std::printf("click to results painted, %d events each, platform %s\n", kEvents,
              qPrintable(QGuiApplication::platformName()));
  Measure(
      "Calc MinF + MaxF", kEvents, [&] { button("Button1")->click(); }, form);
  Measure(
      "Calc Min/Max C's from L/U freqs", kEvents, [&] { button("Button4")->click(); }, form);
  Measure(
      "Calc Stray C", kEvents, [&] { button("Button2")->click(); }, form);
  edit(1)->setText("1");
  Measure(
      "Calc L", kEvents, [&] { button("Button5")->click(); }, form);
  button("Button1")->click();
  int pick = 0;
  Measure(
      "unit change with its repeat", kEvents,
      [&] {
        pick = pick == 0 ? 2 : 0;
        units->setCurrentIndex(pick);
        emit units->activated(pick);
      },
      form);

  QElapsedTimer opening;
  opening.start();
  form.Dispatch(lctune::window::kOpenDesignerHandler);
  auto& designer =
      app->Owned(lctune::window::RegisteredOpenedBy(lctune::window::kOpenDesignerHandler)).Form();
  designer.repaint();
  std::printf("  %-36s %8.1f us\n", "designer opened, first frame painted",
              static_cast<double>(opening.nsecsElapsed()) / 1000);
  auto* inductance = qobject_cast<QLineEdit*>(designer.Control("InductanceEdit"));
  qobject_cast<QLineEdit*>(designer.Control("BandEdit"))->setText("7..7.2M");
  int typed = 0;
  Measure(
      "designer: a typed change, redrawn", kEvents / 4,
      [&] {
        // What a key does: a new text, its textEdited, a new curve.
        inductance->setText(QString::number(1 + (typed++ % 50) * 0.01));
        emit inductance->textEdited(inductance->text());
      },
      designer);
  return 0;
}
