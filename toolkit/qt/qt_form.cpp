/*
 * One Qt window serves both the main window and an owned window. The constructor sets the title,
 * font and locale, puts a fixed-size client inside a scroll area, and makes each described control
 * and paint box on that client. It registers each of them by name and chains the tab order. The
 * other methods read and write controls through those names. A show or screen change refits the
 * fonts, and a locale change rereads the decimal separator. QtForm adds the opener shortcuts and
 * context menu, the date helpers and a queued quit.
 */
#include "toolkit/qt/qt_form.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDateTime>
#include <QEvent>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QVBoxLayout>

#include <cmath>

#include "toolkit/qt/qt_controls.h"
#include "toolkit/qt/qt_font.h"
#include "toolkit/qt/qt_plot.h"
#include "window/designer_description.h"
#include "window/form_description.h"
#include "window/memo_layout.h"
#include "window/owned_window.h"
#include "window/window_registry.h"

namespace lctune::toolkit::qt {
namespace {

using window::ControlClass;
using window::ControlEntry;
using window::kForm1;
using window::PaintBoxEntry;
using window::Rgb;

QColor ToQColor(Rgb rgb) {
  return QColor(rgb.red, rgb.green, rgb.blue);
}

// QColor's components lie in 0 to 255, so each narrowing to a byte keeps its value.
Rgb ToRgb(const QColor& colour) {
  return {static_cast<std::uint8_t>(colour.red()), static_cast<std::uint8_t>(colour.green()),
          static_cast<std::uint8_t>(colour.blue())};
}

// The shortcut as Qt reads keys: an upper-case letter with its modifiers.
QKeySequence KeySequence(const window::Shortcut& shortcut) {
  // The modifiers start empty and gain Control and Shift only as the shortcut asks.
  Qt::KeyboardModifiers modifiers;
  if (shortcut.control) modifiers |= Qt::ControlModifier;
  if (shortcut.shift) modifiers |= Qt::ShiftModifier;
  // Qt's letter keys are consecutive, so an upper-case key maps by its offset from 'A': 'D' gives
  // Key_A + 3, which is Key_D.
  return QKeySequence(
      QKeyCombination(modifiers, static_cast<Qt::Key>(Qt::Key_A + (shortcut.key - 'A'))));
}

}  // namespace

template <typename Interface>
QtWindow<Interface>::QtWindow(const window::WindowDescription& description)
    : description_(description) {
  // The comma expression runs the install when the first window of this instantiation is
  // constructed; the static makes later constructions skip it.
  static const bool factoryInstalled = (InstallComboBoxAccessible(), true);
  (void)factoryInstalled;
  const window::FormEntry& form = *description.form;
  setObjectName(ToQt(form.name));
  setWindowTitle(ToQt(form.caption));
  // This records the ratio the fonts were fitted for; FollowPixelRatio compares against it to skip
  // needless refits.
  fontRatio_ = devicePixelRatioF();
  setFont(FormFont(fontRatio_));
  ReadLocale();
  // A window that does not end the program does not keep it running either.
  setAttribute(Qt::WA_QuitOnClose, description.endsProgram);

  // The controls keep their places; a smaller window scrolls them, a larger
  // one leaves the extra room empty.
  auto* layout = new QVBoxLayout(this);
  // With no margins, the scroll area fills the window and the designed coordinates start at its
  // corner.
  layout->setContentsMargins(0, 0, 0, 0);
  scroll_ = new QScrollArea(this);
  scroll_->setFrameShape(QFrame::NoFrame);
  // The client is not resized with the view, so it keeps the fixed designed size set below.
  scroll_->setWidgetResizable(false);
  scroll_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  layout->addWidget(scroll_);
  auto* client = new QWidget;
  client->setFixedSize(form.clientWidth, form.clientHeight);
  scroll_->setWidget(client);
  // The scroll area takes no focus, so Tab moves only among the controls.
  scroll_->setFocusPolicy(Qt::NoFocus);
  // This must follow setWidget, because BuildControls finds the client through scroll_->widget().
  BuildControls();

  resize(form.clientWidth, form.clientHeight);
  move(form.designedLeft, form.designedTop);
}

template <typename Interface>
void QtWindow<Interface>::BuildControls() {
  QWidget* client = scroll_->widget();
  // Every control's event goes through this window's Dispatch, where its handler is run and its
  // errors are reported.
  const ControlMaking making{client, this, [this](std::string_view handler) { Dispatch(handler); },
                             description_.form->listMaxRows};
  for (const ControlEntry& entry : description_.controls) {
    QWidget* widget = MakeControl(entry, window::IsReadOnly(description_, entry.name), making);
    // The font is applied after the control is made, because a read-only memo's tab stops are
    // measured in it.
    ApplyFont(widget, entry, fontRatio_);
    if (entry.cls == ControlClass::TLabel && window::kLabelsSizeToCaption) {
      widget->adjustSize();
    } else {
      widget->resize(entry.width, entry.height);
    }
    if (const std::string_view name = window::AccessibleNameOf(description_, entry.name);
        !name.empty()) {
      widget->setAccessibleName(ToQt(name));
      // An editable combo box is read through its field.
      if (auto* combo = qobject_cast<QComboBox*>(widget))
        combo->lineEdit()->setAccessibleName(ToQt(name));
    }
    // NamedControls adds with emplace, so a second entry of the same name leaves the first widget
    // the one that is found.
    controls_.Add(entry.name, widget);
  }
  for (const PaintBoxEntry& picture : description_.pictures) {
    auto* box = new QtPlotBox(client);
    box->setObjectName(ToQt(picture.name));
    box->setGeometry(picture.left, picture.top, picture.width, picture.height);
    box->setAccessibleName(ToQt(window::AccessibleNameOf(description_, picture.name)));
    controls_.Add(picture.name, box);
  }
  // Tab order is chained only after every control is registered, because it looks each one up by
  // name.
  ChainTabOrder();
}

template <typename Interface>
void QtWindow<Interface>::ChainTabOrder() {
  QWidget* previous = nullptr;
  // Consecutive entries are linked pairwise: A, B, C gives A before B and B before C.
  for (const ControlEntry* entry : description_.tabOrder) {
    QWidget* widget = Control(entry->name);
    if (previous != nullptr) setTabOrder(previous, widget);
    previous = widget;
  }
  QWidget* first = Control(window::FirstFocus(description_).name);
  first->setFocus(Qt::TabFocusReason);
  // A line edit's text is all selected, so the first keystroke replaces it.
  if (auto* edit = qobject_cast<QLineEdit*>(first)) edit->selectAll();
}

template <typename Interface>
QWidget* QtWindow<Interface>::Control(std::string_view name) const {
  return controls_.Find(name);
}

template <typename Interface>
std::string QtWindow<Interface>::Text(std::string_view control) const {
  QWidget* widget = Control(control);
  // qobject_cast of a null widget gives null, so an unknown name falls through every case to an
  // empty string.
  if (auto* edit = qobject_cast<QLineEdit*>(widget)) return edit->text().toStdString();
  if (auto* combo = qobject_cast<QComboBox*>(widget)) return combo->currentText().toStdString();
  if (auto* label = qobject_cast<QLabel*>(widget)) return label->text().toStdString();
  if (auto* memo = qobject_cast<QPlainTextEdit*>(widget)) return memo->toPlainText().toStdString();
  return {};
}

template <typename Interface>
void QtWindow<Interface>::SetText(std::string_view control, std::string_view text) {
  QWidget* widget = Control(control);
  if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
    // setText and setEditText do not emit textEdited, so writing a value dispatches no handler.
    edit->setText(ToQt(text));
  } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
    combo->setEditText(ToQt(text));
  } else if (auto* label = qobject_cast<QLabel*>(widget)) {
    // Its font fitted to the new caption, as to a designed one.
    label->setText(ToQt(text));
    // The label's font is refitted to the new caption, keeping its italic.
    label->setFont(FittedFont(fontRatio_, {label->text()}, label->font().italic()));
    if (window::kLabelsSizeToCaption) label->adjustSize();
  } else if (auto* memo = qobject_cast<QPlainTextEdit*>(widget)) {
    memo->setPlainText(ToQt(text));
    // A read-only memo is laid out again, since the new text decides whether it is a table or
    // prose.
    if (memo->isReadOnly()) LayOutMemo(memo);
  }
}

template <typename Interface>
void QtWindow<Interface>::SetColour(std::string_view control, Colour colour) {
  QWidget* widget = Control(control);
  if (widget == nullptr) return;
  QPalette palette = widget->palette();
  // The system's base colour is passed so that BoxColour can derive a box colour from the theme.
  const Rgb systemWindow = ToRgb(QApplication::palette().color(QPalette::Base));
  palette.setColor(QPalette::Base, ToQColor(window::BoxColour(colour, systemWindow)));
  widget->setPalette(palette);
}

template <typename Interface>
int QtWindow<Interface>::SelectedIndex(std::string_view control) const {
  auto* combo = qobject_cast<QComboBox*>(Control(control));
  // This returns -1 for an unknown name or a control that is not a combo box, as it does for a
  // combo box with no current item.
  return combo == nullptr ? -1 : combo->currentIndex();
}

template <typename Interface>
void QtWindow<Interface>::ShowMessage(std::string_view text, std::string_view caption,
                                      MessageIcon icon) {
  QMessageBox box(icon == MessageIcon::Stop ? QMessageBox::Critical : QMessageBox::NoIcon,
                  ToQt(caption), ToQt(text), QMessageBox::Ok, isVisible() ? this : nullptr);
  box.setWindowModality(Qt::ApplicationModal);
  box.exec();
}

template <typename Interface>
bool QtWindow<Interface>::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::Show:
    case QEvent::ScreenChangeInternal:
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
    // This event exists only from Qt 6.6; the show and screen-change events cover a ratio change
    // on earlier versions.
    case QEvent::DevicePixelRatioChange:
#endif
      FollowPixelRatio();
      break;
    default:
      break;
  }
  // The base handling always follows, so the refit never swallows an event.
  return QWidget::event(event);
}

// A screen of another pixel density takes other fonts; the layout keeps its
// places and sizes.
template <typename Interface>
void QtWindow<Interface>::FollowPixelRatio() {
  const qreal ratio = devicePixelRatioF();
  // If the ratio is unchanged, nothing is done, so repeated show events cost no refit.
  if (ratio == fontRatio_) return;
  fontRatio_ = ratio;
  setFont(FormFont(ratio));
  for (const ControlEntry& entry : description_.controls) {
    QWidget* widget = Control(entry.name);
    ApplyFont(widget, entry, ratio);
    if (entry.cls != ControlClass::TLabel) continue;
    // A caption the program set is fitted as it was set.
    auto* label = static_cast<QLabel*>(widget);
    // ApplyFont fitted the font to the designed caption, so a caption the program has changed is
    // fitted again to its current text.
    if (label->text() != ToQt(entry.caption)) {
      label->setFont(FittedFont(ratio, {label->text()}, entry.italic));
    }
    if (window::kLabelsSizeToCaption) widget->adjustSize();
  }
}

template <typename Interface>
void QtWindow<Interface>::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LocaleChange) ReadLocale();
  QWidget::changeEvent(event);
}

template <typename Interface>
void QtWindow<Interface>::ReadLocale() {
  const QString point = QLocale().decimalPoint();
  // Only a single ASCII character is kept: "," becomes ',', while a longer or non-ASCII point
  // falls back to '.'.
  separator_ =
      point.size() == 1 && point[0].unicode() < 0x80 ? static_cast<char>(point[0].unicode()) : '.';
}

// The member templates are defined only in this file, so these explicit instantiations emit the
// code for the main and owned window types.
template class QtWindow<window::Form>;
template class QtWindow<window::OwnedForm>;

QtForm::QtForm(QString executablePath)
    : QtWindow(window::MainWindow()), executablePath_(std::move(executablePath)) {
  for (const window::RegisteredWindow& registered : window::Registry()) {
    const window::Opener& opener = *registered.description().opener;
    // There is one shortcut per registered window, active only while this window is the active
    // one.
    auto* shortcut = new QShortcut(KeySequence(opener.shortcut), this);
    shortcut->setContext(Qt::WindowShortcut);
    // The lambda holds a reference to the registry's opener, which must outlive this window.
    connect(shortcut, &QShortcut::activated, this, [this, &opener] { Dispatch(opener.handler); });
  }
}

// Reached from the background and the labels, and from the buttons, which
// have no menu of their own; a box keeps its own.
void QtForm::contextMenuEvent(QContextMenuEvent* event) {
  // A new menu is made on each request and deleted when it closes, so repeated right-clicks leave
  // no menus behind.
  auto* menu = new QMenu(this);
  menu->setAttribute(Qt::WA_DeleteOnClose);
  for (const window::RegisteredWindow& registered : window::Registry()) {
    const window::Opener& opener = *registered.description().opener;
    menu->addAction(ToQt(opener.item), this, [this, &opener] { Dispatch(opener.handler); });
  }
  menu->popup(event->globalPos());
  // The event is accepted so that it is not passed on to the parent.
  event->accept();
}

void QtForm::MoveTo(int left, int top) {
  move(left, top);
}

void QtForm::SetCaption(std::string_view caption) {
  setWindowTitle(ToQt(caption));
}

std::optional<CalendarDate> QtForm::ExecutableDate() const {
  const QFileInfo file(executablePath_);
  // A missing file or an invalid time gives no date; otherwise the date is taken in local time.
  if (!file.exists()) return std::nullopt;
  const QDateTime written = file.lastModified();
  if (!written.isValid()) return std::nullopt;
  const QDate date = written.toLocalTime().date();
  return CalendarDate{date.year(), date.month(), date.day()};
}

std::string QtForm::ShortDate(CalendarDate date) const {
  const QLocale locale;
  const std::string pattern = locale.dateFormat(QLocale::ShortFormat).toStdString();
  // The locale's short pattern is rewritten by ShortDatePattern before the date is formatted with
  // it.
  const QString format = ToQt(window::ShortDatePattern(pattern));
  return locale.toString(QDate(date.year, date.month, date.day), format).toStdString();
}

void QtForm::Quit() {
  // Queued, so that events already waiting are still dispatched.
  QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit,
                            Qt::QueuedConnection);
}

}  // namespace lctune::toolkit::qt
