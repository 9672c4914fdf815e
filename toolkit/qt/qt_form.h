// The calculator's windows on Qt 6 Widgets: each built by walking its
// window's description, offering the controls of window/controls.h and
// routing every control event, by handler name, through one dispatcher that
// catches whatever a handler throws. QtForm is the main window; the tuning
// windows it opens (qt_owned_window.h) are built by the same code.
#pragma once

#include <QString>
#include <QWidget>

#include <string>

#include "toolkit/dispatcher.h"
#include "toolkit/named_controls.h"
#include "window/controls.h"
#include "window/window_description.h"

class QScrollArea;

namespace lctune::toolkit::qt {

using window::CalendarDate;
using window::Colour;
using window::MessageIcon;

// A top-level window built from a description. Interface: window::Form or
// window::OwnedForm, whose Controls methods this implements once for both.
template <typename Interface>
class QtWindow : public QWidget, public Interface, public Dispatcher {
 public:
  const window::WindowDescription& Description() const { return description_; }
  // The widget built for a control or picture of the description, or nullptr.
  QWidget* Control(std::string_view name) const;
  QScrollArea* ScrollArea() const { return scroll_; }

  std::string Text(std::string_view control) const override;
  void SetText(std::string_view control, std::string_view text) override;
  void SetColour(std::string_view control, Colour colour) override;
  int SelectedIndex(std::string_view control) const override;
  void ShowMessage(std::string_view text, std::string_view caption, MessageIcon icon) override;
  char DecimalSeparator() const override { return separator_; }

 protected:
  explicit QtWindow(const window::WindowDescription& description);

  bool event(QEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void BuildControls();
  void ChainTabOrder();
  void FollowPixelRatio();
  void ReadLocale();

  const window::WindowDescription& description_;
  QScrollArea* scroll_ = nullptr;
  NamedControls<QWidget*> controls_;
  char separator_ = '.';
  qreal fontRatio_ = 1;  // the device pixel ratio the fonts were chosen for
};

// The main window. Its background and labels carry a context menu that opens
// each window of the registry, as does its shortcut anywhere in it; both
// dispatch its opener's handler.
class QtForm : public QtWindow<window::Form> {
 public:
  // executablePath: the file whose last-write date the caption shows.
  explicit QtForm(QString executablePath);

  void MoveTo(int left, int top) override;
  void SetCaption(std::string_view caption) override;
  std::optional<CalendarDate> ExecutableDate() const override;
  std::string ShortDate(CalendarDate date) const override;
  void Show() override { show(); }
  void Quit() override;

 protected:
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  QString executablePath_;
};

extern template class QtWindow<window::Form>;

}  // namespace lctune::toolkit::qt
