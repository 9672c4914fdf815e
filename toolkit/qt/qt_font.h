// The window's fonts at every device pixel ratio.
//
// The window is designed in "MS Sans Serif" at 11 pixels, and where the
// system has no such family the metric clone from Debian's fonts-wine stands
// in. The clone holds bitmaps sized for 96 dpi only: drawn at any other
// device pixel ratio its glyphs come from one size and its advances from
// another. There each control's text takes a scalable face of the same
// manner and the clone's line height, narrowed or widened so that the text
// spans what it spans at a ratio of 1; the layout then scales as one.
#pragma once

#include <QFont>
#include <QStringList>

#include "window/form_description.h"
#include "window/window_font.h"

namespace lctune::toolkit::qt {

// The window font as designed, for a device pixel ratio of 1: "MS Sans
// Serif", loading the clone where the system has none; another sans, narrowed
// until every caption fits its designed width, where neither is found.
QFont WindowFont();

// The font of texts drawn at a device pixel ratio: the window font (italic
// where asked) where the ratio is 1 or the window font scales smoothly;
// elsewhere the scalable face, fitted so that the texts together span what
// they span in the window font.
QFont FittedFont(qreal ratio, const QStringList& texts, bool italic = false);

// The window's own font at a ratio, fitted to the numbers its boxes hold.
QFont FormFont(qreal ratio);

// A control's font at a ratio, fitted to its caption, its lines or its items.
QFont ControlFont(qreal ratio, const window::ControlEntry& entry);

}  // namespace lctune::toolkit::qt
