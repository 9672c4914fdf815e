// The calculator on Qt: the shared application wiring over the Qt windows,
// the main one and the tuning designer it opens, with the program's icon.
#pragma once

#include <QIcon>
#include <QString>
#include <QStringList>

#include <memory>

#include "app/calculator_app.h"
#include "toolkit/qt/qt_designer.h"
#include "toolkit/qt/qt_form.h"

namespace lctune::app::qt {

using QtCalculator = CalculatorApp<toolkit::qt::QtForm, toolkit::qt::QtDesigner>;

// The program's icon, in the sizes a desktop asks for.
QIcon ApplicationIcon();

// Titles the application after its executable's file name and gives it the
// icon; returns the executable's path. Call once the QApplication exists.
QString PrepareApplication();

// The calculator for the program file at executablePath (its title and
// version date), its window carrying the icon; not yet started.
std::unique_ptr<QtCalculator> MakeCalculator(const QString& executablePath);

// Whether the command line asks for the designer as well (window::kDesignerOption).
bool AsksForDesigner(const QStringList& arguments);

}  // namespace lctune::app::qt
