// The calculator's window on Qt 6 Widgets: built by walking the window's
// description, it offers the form operations of window/controls.h and routes
// every control event, by handler name, through one dispatcher that catches
// whatever a handler throws.
#pragma once

#include <QString>
#include <QWidget>

#include <string>

#include "toolkit/dispatcher.h"
#include "toolkit/named_controls.h"
#include "window/controls.h"
#include "window/form_description.h"

class QScrollArea;

namespace lctune::toolkit::qt {

using window::CalendarDate;
using window::Colour;
using window::MessageIcon;

class QtForm : public QWidget, public window::Form, public Dispatcher {
 public:
  // executablePath: the file whose last-write date the caption shows.
  explicit QtForm(QString executablePath);

  // The widget built for a control of the description, or nullptr.
  QWidget* Control(std::string_view name) const;
  QScrollArea* ScrollArea() const { return scroll_; }

  std::string Text(std::string_view control) const override;
  void SetText(std::string_view control, std::string_view text) override;
  void SetColour(std::string_view control, Colour colour) override;
  int SelectedIndex(std::string_view control) const override;
  void ShowMessage(std::string_view text, std::string_view caption, MessageIcon icon) override;
  char DecimalSeparator() const override { return separator_; }
  void MoveTo(int left, int top) override;
  void SetCaption(std::string_view caption) override;
  std::optional<CalendarDate> ExecutableDate() const override;
  std::string ShortDate(CalendarDate date) const override;
  void Show() override { show(); }
  void Quit() override;

 protected:
  bool event(QEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void BuildControls();
  void FollowPixelRatio();
  void ReadLocale();

  QString executablePath_;
  QScrollArea* scroll_ = nullptr;
  NamedControls<QWidget*> controls_;
  char separator_ = '.';
  qreal fontRatio_ = 1;  // the device pixel ratio the fonts were chosen for
};

}  // namespace lctune::toolkit::qt
