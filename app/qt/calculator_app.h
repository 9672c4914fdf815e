// The calculator on Qt: the shared application wiring over the Qt window,
// with the program's icon.
#pragma once

#include <QIcon>
#include <QString>

#include <memory>

#include "app/calculator_app.h"
#include "toolkit/qt/qt_form.h"

namespace lctune::app::qt {

using QtCalculator = CalculatorApp<toolkit::qt::QtForm>;

// The program's icon, in the sizes a desktop asks for.
QIcon ApplicationIcon();

// Titles the application after its executable's file name and gives it the
// icon; returns the executable's path. Call once the QApplication exists.
QString PrepareApplication();

// The calculator for the program file at executablePath (its title and
// version date), its window carrying the icon; not yet started.
std::unique_ptr<QtCalculator> MakeCalculator(const QString& executablePath);

}  // namespace lctune::app::qt
