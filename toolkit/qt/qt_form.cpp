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

QString ToQt(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A label whose italic caption is slanted by hand where the font can be
// slanted neither by an italic face nor by Qt (the fonts-wine clone has no
// italic face, and Qt does not slant its embedded bitmaps).
class Label : public QLabel {
 public:
  using QLabel::QLabel;

  QSize sizeHint() const override {
    QSize size = QLabel::sizeHint();
    if (font().italic()) size.rwidth() += Slant();  // room for the last glyph's lean
    return size;
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    if (!NeedsSlant()) {
      QLabel::paintEvent(event);
      return;
    }
    // A shear moves bitmap glyphs but leaves each upright, so the caption is
    // drawn upright into an image and the image is sheared.
    const qreal ratio = devicePixelRatioF();
    QImage caption(size() * ratio, QImage::Format_ARGB32_Premultiplied);
    caption.setDevicePixelRatio(ratio);
    caption.fill(Qt::transparent);
    {
      QPainter text(&caption);
      QFont upright = font();
      upright.setItalic(false);
      text.setFont(upright);
      text.setPen(palette().color(foregroundRole()));
      text.drawText(contentsRect(), static_cast<int>(alignment()), this->text());
    }
    QPainter painter(this);
    // Shear about the bottom edge: the top of each glyph leans right.
    painter.setTransform(QTransform(1, 0, -kShear, 1, kShear * height(), 0));
    painter.drawImage(0, 0, caption);
  }

 private:
  static constexpr double kShear = 0.2;
  int Slant() const { return static_cast<int>(kShear * fontMetrics().height() + 0.5); }
  // Away from a ratio of 1 the font is the scalable face, which Qt slants
  // itself; at 1 the clone, or a stretched fallback, which it does not.
  bool NeedsSlant() const {
    if (!font().italic()) return false;
    const QFontInfo info(font());
    if (HasItalicFace(info.family())) return false;
    return devicePixelRatioF() == 1.0 ||
           !QFontDatabase::isSmoothlyScalable(info.family(), info.styleName());
  }

  // Asked at every paint, answered by the font database once per family.
  static bool HasItalicFace(const QString& family) {
    static QHash<QString, bool> known;
    const auto it = known.constFind(family);
    if (it != known.constEnd()) return *it;
    bool italic = false;
    for (const QString& style : QFontDatabase::styles(family)) {
      italic = italic || QFontDatabase::italic(family, style);
    }
    known.insert(family, italic);
    return italic;
  }
};

// Qt on Unix names an editable combo box by its text; ours carries a name of
// its own, and its text is its value.
class ComboBoxAccessible : public QAccessibleWidget {
 public:
  explicit ComboBoxAccessible(QComboBox* combo) : QAccessibleWidget(combo, QAccessible::ComboBox) {}

  QString text(QAccessible::Text kind) const override {
    auto* combo = static_cast<QComboBox*>(widget());
    if (kind == QAccessible::Name && !combo->accessibleName().isEmpty()) {
      return combo->accessibleName();
    }
    if (kind == QAccessible::Name || kind == QAccessible::Value) return combo->currentText();
    return QAccessibleWidget::text(kind);
  }
};

QAccessibleInterface* ComboBoxFactory(const QString& className, QObject* object) {
  auto* combo = qobject_cast<QComboBox*>(object);
  if (className != QLatin1String("QComboBox") || combo == nullptr) return nullptr;
  return new ComboBoxAccessible(combo);
}

// A read-only memo's text as window/memo_layout.h lays it out: a table
// unwrapped, its tab stops from its widest cell; prose wrapped at the box.
void LayOutMemo(QPlainTextEdit* memo) {
  const std::string text = memo->toPlainText().toStdString();
  if (window::MemoLayoutOf(text) == window::MemoLayout::Prose) {
    memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    memo->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    return;
  }
  memo->setLineWrapMode(QPlainTextEdit::NoWrap);
  const QFontMetricsF metrics(memo->font());
  const int stop = window::TableTabStop(
      text,
      [&](std::string_view cell) {
        return std::ceil(metrics.horizontalAdvance(
            QString::fromUtf8(cell.data(), static_cast<qsizetype>(cell.size()))));
      },
      window::kTableColumnGap);
  memo->setTabStopDistance(stop);
}

// A control's font for a device pixel ratio, and each list item's own.
void ApplyFont(QWidget* widget, const ControlEntry& entry, qreal ratio) {
  widget->setFont(ControlFont(ratio, entry));
  if (auto* combo = qobject_cast<QComboBox*>(widget)) {
    for (int row = 0; row < combo->count(); ++row) {
      const QFont item = FittedFont(ratio, {combo->itemText(row)});
      combo->setItemData(row, item == combo->font() ? QVariant() : QVariant(item), Qt::FontRole);
    }
  }
  // Its tab stops are measured in its font.
  if (auto* memo = qobject_cast<QPlainTextEdit*>(widget); memo != nullptr && memo->isReadOnly()) {
    LayOutMemo(memo);
  }
}

QColor ToQColor(Rgb rgb) {
  return QColor(rgb.red, rgb.green, rgb.blue);
}

Rgb ToRgb(const QColor& colour) {
  return {static_cast<std::uint8_t>(colour.red()), static_cast<std::uint8_t>(colour.green()),
          static_cast<std::uint8_t>(colour.blue())};
}

// The shortcut as Qt reads keys: an upper-case letter with its modifiers.
QKeySequence KeySequence(const window::Shortcut& shortcut) {
  Qt::KeyboardModifiers modifiers;
  if (shortcut.control) modifiers |= Qt::ControlModifier;
  if (shortcut.shift) modifiers |= Qt::ShiftModifier;
  return QKeySequence(
      QKeyCombination(modifiers, static_cast<Qt::Key>(Qt::Key_A + (shortcut.key - 'A'))));
}

}  // namespace

template <typename Interface>
QtWindow<Interface>::QtWindow(const window::WindowDescription& description)
    : description_(description) {
  static const bool factoryInstalled = (QAccessible::installFactory(&ComboBoxFactory), true);
  (void)factoryInstalled;
  const window::FormEntry& form = *description.form;
  setObjectName(ToQt(form.name));
  setWindowTitle(ToQt(form.caption));
  fontRatio_ = devicePixelRatioF();
  setFont(FormFont(fontRatio_));
  ReadLocale();
  // A window that does not end the program does not keep it running either.
  setAttribute(Qt::WA_QuitOnClose, description.endsProgram);

  // The controls keep their places; a smaller window scrolls them, a larger
  // one leaves the extra room empty.
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  scroll_ = new QScrollArea(this);
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setWidgetResizable(false);
  scroll_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  layout->addWidget(scroll_);
  auto* client = new QWidget;
  client->setFixedSize(form.clientWidth, form.clientHeight);
  scroll_->setWidget(client);
  scroll_->setFocusPolicy(Qt::NoFocus);
  BuildControls();

  resize(form.clientWidth, form.clientHeight);
  move(form.designedLeft, form.designedTop);
}

template <typename Interface>
void QtWindow<Interface>::BuildControls() {
  QWidget* client = scroll_->widget();
  const window::FormEntry& form = *description_.form;
  for (const ControlEntry& entry : description_.controls) {
    QWidget* widget = nullptr;
    const QString caption = ToQt(entry.caption);
    const std::string handler(entry.onEvent);
    const bool readOnly = window::IsReadOnly(description_, entry.name);
    switch (entry.cls) {
      case ControlClass::TLabel: {
        auto* label = new Label(caption, client);
        label->setTextFormat(Qt::PlainText);
        widget = label;
        break;
      }
      case ControlClass::TEdit: {
        auto* edit = new QLineEdit(caption, client);
        edit->setAutoFillBackground(true);
        edit->setReadOnly(readOnly);
        // The user's edits only: the program's own SetText raises nothing.
        if (!handler.empty()) {
          connect(edit, &QLineEdit::textEdited, this, [this, handler] { Dispatch(handler); });
        }
        widget = edit;
        break;
      }
      case ControlClass::TButton: {
        auto* button = new QPushButton(caption, client);
        button->setAutoDefault(false);
        button->setDefault(entry.name == window::kDefaultButton);
        if (entry.name == window::kCancelButton) {
          new QShortcut(QKeySequence(Qt::Key_Escape), this, button, &QPushButton::click);
        }
        connect(button, &QPushButton::clicked, this, [this, handler] { Dispatch(handler); });
        widget = button;
        break;
      }
      case ControlClass::TMemo: {
        auto* memo = new QPlainTextEdit(client);
        memo->setPlainText(ToQt(window::MemoText(entry, "\n")));
        memo->setTabChangesFocus(true);
        if (readOnly) {
          // A table scrolls rather than wraps; LayOutMemo decides for each text.
          memo->setReadOnly(true);
          memo->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
          memo->setLineWrapMode(QPlainTextEdit::NoWrap);
          const Qt::ScrollBarPolicy scroll =
              window::kReadOnlyMemosScroll ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
          memo->setVerticalScrollBarPolicy(scroll);
          memo->setHorizontalScrollBarPolicy(scroll);
        } else {
          memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
          memo->setWordWrapMode(QTextOption::WordWrap);
          memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
          memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        }
        widget = memo;
        break;
      }
      case ControlClass::TComboBox: {
        auto* combo = new QComboBox(client);
        combo->setEditable(true);
        combo->setCompleter(nullptr);
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->setMaxVisibleItems(form.listMaxRows);
        for (std::string_view item : entry.lines) combo->addItem(ToQt(item));
        combo->setCurrentIndex(-1);
        combo->setEditText(caption);
        // Enter, or leaving the field, would otherwise select the item its
        // text names.
        disconnect(combo->lineEdit(), &QLineEdit::returnPressed, nullptr, nullptr);
        disconnect(combo->lineEdit(), &QLineEdit::editingFinished, nullptr, nullptr);
        connect(combo, &QComboBox::activated, this, [this, handler] { Dispatch(handler); });
        connect(combo->lineEdit(), &QLineEdit::textEdited, this,
                [this, handler] { Dispatch(handler); });
        widget = combo;
        break;
      }
    }
    widget->setObjectName(ToQt(entry.name));
    ApplyFont(widget, entry, fontRatio_);
    widget->move(entry.left, entry.top);
    if (entry.cls == ControlClass::TLabel && window::kLabelsSizeToCaption) {
      widget->adjustSize();
    } else {
      widget->resize(entry.width, entry.height);
    }
    if (entry.cls == ControlClass::TLabel) widget->lower();  // a box or button covers it
    if (entry.tabOrder >= 0) widget->setFocusPolicy(Qt::StrongFocus);
    if (const std::string_view name = window::AccessibleNameOf(description_, entry.name);
        !name.empty()) {
      widget->setAccessibleName(ToQt(name));
      // An editable combo box is read through its field.
      if (auto* combo = qobject_cast<QComboBox*>(widget))
        combo->lineEdit()->setAccessibleName(ToQt(name));
    }
    controls_.Add(entry.name, widget);
  }
  for (const PaintBoxEntry& picture : description_.pictures) {
    auto* box = new QtPlotBox(client);
    box->setObjectName(ToQt(picture.name));
    box->setGeometry(picture.left, picture.top, picture.width, picture.height);
    box->setAccessibleName(ToQt(window::AccessibleNameOf(description_, picture.name)));
    controls_.Add(picture.name, box);
  }
  QWidget* previous = nullptr;
  for (const ControlEntry* entry : description_.tabOrder) {
    QWidget* widget = Control(entry->name);
    if (previous != nullptr) setTabOrder(previous, widget);
    previous = widget;
  }
  QWidget* first = Control(window::FirstFocus(description_).name);
  first->setFocus(Qt::TabFocusReason);
  if (auto* edit = qobject_cast<QLineEdit*>(first)) edit->selectAll();
}

template <typename Interface>
QWidget* QtWindow<Interface>::Control(std::string_view name) const {
  return controls_.Find(name);
}

template <typename Interface>
std::string QtWindow<Interface>::Text(std::string_view control) const {
  QWidget* widget = Control(control);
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
    edit->setText(ToQt(text));
  } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
    combo->setEditText(ToQt(text));
  } else if (auto* label = qobject_cast<QLabel*>(widget)) {
    // Its font fitted to the new caption, as to a designed one.
    label->setText(ToQt(text));
    label->setFont(FittedFont(fontRatio_, {label->text()}, label->font().italic()));
    if (window::kLabelsSizeToCaption) label->adjustSize();
  } else if (auto* memo = qobject_cast<QPlainTextEdit*>(widget)) {
    memo->setPlainText(ToQt(text));
    if (memo->isReadOnly()) LayOutMemo(memo);
  }
}

template <typename Interface>
void QtWindow<Interface>::SetColour(std::string_view control, Colour colour) {
  QWidget* widget = Control(control);
  if (widget == nullptr) return;
  QPalette palette = widget->palette();
  const Rgb systemWindow = ToRgb(QApplication::palette().color(QPalette::Base));
  palette.setColor(QPalette::Base, ToQColor(window::BoxColour(colour, systemWindow)));
  widget->setPalette(palette);
}

template <typename Interface>
int QtWindow<Interface>::SelectedIndex(std::string_view control) const {
  auto* combo = qobject_cast<QComboBox*>(Control(control));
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
    case QEvent::DevicePixelRatioChange:
#endif
      FollowPixelRatio();
      break;
    default:
      break;
  }
  return QWidget::event(event);
}

// A screen of another pixel density takes other fonts; the layout keeps its
// places and sizes.
template <typename Interface>
void QtWindow<Interface>::FollowPixelRatio() {
  const qreal ratio = devicePixelRatioF();
  if (ratio == fontRatio_) return;
  fontRatio_ = ratio;
  setFont(FormFont(ratio));
  for (const ControlEntry& entry : description_.controls) {
    QWidget* widget = Control(entry.name);
    ApplyFont(widget, entry, ratio);
    if (entry.cls != ControlClass::TLabel) continue;
    // A caption the program set is fitted as it was set.
    auto* label = static_cast<QLabel*>(widget);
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
  separator_ =
      point.size() == 1 && point[0].unicode() < 0x80 ? static_cast<char>(point[0].unicode()) : '.';
}

template class QtWindow<window::Form>;
template class QtWindow<window::OwnedForm>;

QtForm::QtForm(QString executablePath)
    : QtWindow(window::MainWindow()), executablePath_(std::move(executablePath)) {
  for (const window::RegisteredWindow& registered : window::Registry()) {
    const window::Opener& opener = *registered.description().opener;
    auto* shortcut = new QShortcut(KeySequence(opener.shortcut), this);
    shortcut->setContext(Qt::WindowShortcut);
    connect(shortcut, &QShortcut::activated, this, [this, &opener] { Dispatch(opener.handler); });
  }
}

// Reached from the background and the labels, and from the buttons, which
// have no menu of their own; a box keeps its own.
void QtForm::contextMenuEvent(QContextMenuEvent* event) {
  auto* menu = new QMenu(this);
  menu->setAttribute(Qt::WA_DeleteOnClose);
  for (const window::RegisteredWindow& registered : window::Registry()) {
    const window::Opener& opener = *registered.description().opener;
    menu->addAction(ToQt(opener.item), this, [this, &opener] { Dispatch(opener.handler); });
  }
  menu->popup(event->globalPos());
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
  if (!file.exists()) return std::nullopt;
  const QDateTime written = file.lastModified();
  if (!written.isValid()) return std::nullopt;
  const QDate date = written.toLocalTime().date();
  return CalendarDate{date.year(), date.month(), date.day()};
}

std::string QtForm::ShortDate(CalendarDate date) const {
  const QLocale locale;
  const std::string pattern = locale.dateFormat(QLocale::ShortFormat).toStdString();
  const QString format = ToQt(window::ShortDatePattern(pattern));
  return locale.toString(QDate(date.year, date.month, date.day), format).toStdString();
}

void QtForm::Quit() {
  // Queued, so that events already waiting are still dispatched.
  QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit,
                            Qt::QueuedConnection);
}

}  // namespace lctune::toolkit::qt
