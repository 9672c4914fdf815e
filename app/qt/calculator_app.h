// The calculator on Qt: the shared application wiring over the Qt windows,
// the main one and those it opens, with the program's icon.
#pragma once

#include <QIcon>
#include <QString>
#include <QStringList>

#include <memory>
#include <string>

#include "app/calculator_app.h"
#include "toolkit/qt/qt_form.h"
#include "toolkit/qt/qt_owned_window.h"

namespace lctune::app::qt {

using QtCalculator = CalculatorApp<toolkit::qt::QtForm, toolkit::qt::QtOwnedWindow>;

// The program's icon, in the sizes a desktop asks for.
QIcon ApplicationIcon();

// Titles the application after its executable's file name and gives it the
// icon; returns the executable's path. Call once the QApplication exists.
QString PrepareApplication();

// The calculator for the program file at executablePath (its title and
// version date), its window carrying the icon; not yet started.
std::unique_ptr<QtCalculator> MakeCalculator(const QString& executablePath);

// The registry's option the command line gives (as "--designer"), or empty.
std::string OwnedWindowOption(const QStringList& arguments);

}  // namespace lctune::app::qt
