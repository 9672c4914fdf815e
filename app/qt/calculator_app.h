// The calculator on Qt: the window built from its description, TForm1 bound to
// it, and errors from any handler sent to the error box.
#pragma once

#include <QIcon>
#include <QString>

#include <string>

#include "toolkit/qt/qt_form.h"
#include "window/form1.h"

namespace lctune::app::qt {

// The program's icon, in the sizes a desktop asks for.
QIcon ApplicationIcon();

// Titles the application after its executable's file name and gives it the
// icon; returns the executable's path. Call once the QApplication exists.
QString PrepareApplication();

class CalculatorApp {
 public:
  // executablePath: the program's own file, for its title and version date.
  explicit CalculatorApp(const QString& executablePath);

  // Raises the creation event (reporting any error it throws), then shows
  // the window.
  void Start();

  toolkit::qt::QtForm& Form() { return form_; }
  window::TForm1& Form1() { return form1_; }
  const std::string& Title() const { return title_; }

 private:
  std::string title_;
  toolkit::qt::QtForm form_;
  window::TForm1 form1_;
};

}  // namespace lctune::app::qt
