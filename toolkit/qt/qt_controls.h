// The controls of a window on Qt 6 Widgets, each made from its entry in the
// window's description: its class, caption, behaviour, font and the handler
// its event dispatches.
#pragma once

#include <QPlainTextEdit>
#include <QWidget>

#include <functional>
#include <string_view>

#include "window/form_description.h"

namespace lctune::toolkit::qt {

QString ToQt(std::string_view text);

// Once, before the first window: screen readers then read an editable combo
// box by its own name, and its text as its value.
void InstallComboBoxAccessible();

// What a control is made with.
struct ControlMaking {
  QWidget* client;  // its parent
  QWidget* window;  // the window, whose shortcuts and connections it gets
  std::function<void(std::string_view handler)> dispatch;
  int listMaxRows;
};

// The control of `entry`, made, named, placed and sized; its handler (if
// any) connected to the user's own changes and clicks.
QWidget* MakeControl(const window::ControlEntry& entry, bool readOnly, const ControlMaking& making);

// A read-only memo's text as window/memo_layout.h lays it out: a table
// unwrapped, its tab stops from its widest cell; prose wrapped at the box.
void LayOutMemo(QPlainTextEdit* memo);

// A control's font for a device pixel ratio, and each list item's own.
void ApplyFont(QWidget* widget, const window::ControlEntry& entry, qreal ratio);

}  // namespace lctune::toolkit::qt
