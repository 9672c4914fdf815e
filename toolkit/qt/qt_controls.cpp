#include "toolkit/qt/qt_controls.h"

#include <QAccessibleWidget>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>

#include <cmath>
#include <string>

#include "toolkit/qt/qt_font.h"
#include "window/designer_description.h"
#include "window/memo_layout.h"

namespace lctune::toolkit::qt {
namespace {

using window::ControlClass;
using window::ControlEntry;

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

}  // namespace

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

namespace {

QWidget* MakeEdit(const ControlEntry& entry, bool readOnly, const ControlMaking& making) {
  auto* edit = new QLineEdit(ToQt(entry.caption), making.client);
  edit->setAutoFillBackground(true);
  edit->setReadOnly(readOnly);
  // The user's edits only: the program's own SetText raises nothing.
  if (const std::string handler(entry.onEvent); !handler.empty()) {
    QObject::connect(edit, &QLineEdit::textEdited, making.window,
                     [dispatch = making.dispatch, handler] { dispatch(handler); });
  }
  return edit;
}

QWidget* MakeButton(const ControlEntry& entry, const ControlMaking& making) {
  auto* button = new QPushButton(ToQt(entry.caption), making.client);
  button->setAutoDefault(false);
  button->setDefault(entry.name == window::kDefaultButton);
  if (entry.name == window::kCancelButton) {
    new QShortcut(QKeySequence(Qt::Key_Escape), making.window, button, &QPushButton::click);
  }
  QObject::connect(
      button, &QPushButton::clicked, making.window,
      [dispatch = making.dispatch, handler = std::string(entry.onEvent)] { dispatch(handler); });
  return button;
}

QWidget* MakeMemo(const ControlEntry& entry, bool readOnly, const ControlMaking& making) {
  auto* memo = new QPlainTextEdit(making.client);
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
  return memo;
}

QWidget* MakeComboBox(const ControlEntry& entry, const ControlMaking& making) {
  auto* combo = new QComboBox(making.client);
  combo->setEditable(true);
  combo->setCompleter(nullptr);
  combo->setInsertPolicy(QComboBox::NoInsert);
  combo->setMaxVisibleItems(making.listMaxRows);
  for (std::string_view item : entry.lines) combo->addItem(ToQt(item));
  combo->setCurrentIndex(-1);
  combo->setEditText(ToQt(entry.caption));
  // Enter, or leaving the field, would otherwise select the item its text
  // names.
  QObject::disconnect(combo->lineEdit(), &QLineEdit::returnPressed, nullptr, nullptr);
  QObject::disconnect(combo->lineEdit(), &QLineEdit::editingFinished, nullptr, nullptr);
  const auto raise = [dispatch = making.dispatch, handler = std::string(entry.onEvent)] {
    dispatch(handler);
  };
  QObject::connect(combo, &QComboBox::activated, making.window, raise);
  QObject::connect(combo->lineEdit(), &QLineEdit::textEdited, making.window, raise);
  return combo;
}

QWidget* MakeWidget(const ControlEntry& entry, bool readOnly, const ControlMaking& making) {
  switch (entry.cls) {
    case ControlClass::TLabel: {
      auto* label = new Label(ToQt(entry.caption), making.client);
      label->setTextFormat(Qt::PlainText);
      return label;
    }
    case ControlClass::TEdit:
      return MakeEdit(entry, readOnly, making);
    case ControlClass::TButton:
      return MakeButton(entry, making);
    case ControlClass::TMemo:
      return MakeMemo(entry, readOnly, making);
    case ControlClass::TComboBox:
      return MakeComboBox(entry, making);
  }
  return nullptr;
}

}  // namespace

QWidget* MakeControl(const ControlEntry& entry, bool readOnly, const ControlMaking& making) {
  QWidget* widget = MakeWidget(entry, readOnly, making);
  widget->setObjectName(ToQt(entry.name));
  widget->move(entry.left, entry.top);
  if (entry.cls == ControlClass::TLabel) widget->lower();  // a box or button covers it
  if (entry.tabOrder >= 0) widget->setFocusPolicy(Qt::StrongFocus);
  return widget;
}

QString ToQt(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

void InstallComboBoxAccessible() {
  QAccessible::installFactory(&ComboBoxFactory);
}

}  // namespace lctune::toolkit::qt
