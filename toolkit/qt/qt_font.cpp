#include "toolkit/qt/qt_font.h"

#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace lctune::toolkit::qt {
namespace {

using window::ControlClass;
using window::ControlEntry;
using window::kForm1;

// What the boxes hold: numbers, with either decimal separator.
constexpr const char* kNumberGlyphs = "0123456789.,-";

QString ToQt(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString WineFont(std::string_view file) {
  return ToQt(window::kWineFontDirectory) + '/' + ToQt(file);
}

QFont ChooseWindowFont() {
  const QString family = ToQt(kForm1.fontFamily);
  QFont font(family);
  const QString clone = WineFont(window::kWineSansSerifFile);
  if (QFontInfo(font).family() != family && QFileInfo::exists(clone)) {
    QFontDatabase::addApplicationFont(clone);
    font = QFont(family);
  }
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(kForm1.fontPixelHeight);
  if (QFontInfo(font).family() == family) return font;

  // Another sans font, narrowed as the window layer says.
  const double factor = window::StandInNarrowing([&](std::string_view text, bool italic) {
    QFont face = font;
    face.setItalic(italic);
    return QFontMetricsF(face).horizontalAdvance(ToQt(text));
  });
  font.setStretch(static_cast<int>(std::floor(100 * factor)));
  return font;
}

bool ScalesSmoothly(const QFont& font) {
  const QFontInfo info(font);
  return QFontDatabase::isSmoothlyScalable(info.family(), info.styleName());
}

// A TrueType or OpenType font file with its line metrics replaced, in its own
// units, and its embedded bitmaps hidden so that every size is drawn from the
// outlines; empty when the file is not one.
QByteArray WithLineMetrics(QByteArray font, qreal ascentEm, qreal descentEm) {
  if (font.size() < 12) return {};
  char* data = font.data();
  const int tables = qFromBigEndian<quint16>(data + 4);
  if (font.size() < 12 + 16 * tables) return {};
  auto table = [&](const char* tag, qsizetype minimum) -> char* {
    for (int i = 0; i < tables; ++i) {
      const char* entry = data + 12 + 16 * i;
      if (std::memcmp(entry, tag, 4) != 0) continue;
      const qsizetype offset = qFromBigEndian<quint32>(entry + 8);
      const qsizetype length = qFromBigEndian<quint32>(entry + 12);
      if (length < minimum || offset + length > font.size()) return nullptr;
      return data + offset;
    }
    return nullptr;
  };
  char* head = table("head", 54);
  char* hhea = table("hhea", 36);
  char* os2 = table("OS/2", 78);
  if (head == nullptr || hhea == nullptr || os2 == nullptr) return {};
  const int unitsPerEm = qFromBigEndian<quint16>(head + 18);
  const auto ascent = static_cast<qint16>(qRound(ascentEm * unitsPerEm));
  const auto descent = static_cast<qint16>(qRound(descentEm * unitsPerEm));
  qToBigEndian<qint16>(ascent, hhea + 4);
  qToBigEndian<qint16>(static_cast<qint16>(-descent), hhea + 6);
  qToBigEndian<qint16>(0, hhea + 8);  // line gap
  qToBigEndian<qint16>(ascent, os2 + 68);
  qToBigEndian<qint16>(static_cast<qint16>(-descent), os2 + 70);
  qToBigEndian<qint16>(0, os2 + 72);
  qToBigEndian<quint16>(static_cast<quint16>(ascent), os2 + 74);
  qToBigEndian<quint16>(static_cast<quint16>(descent), os2 + 76);
  for (int i = 0; i < tables; ++i) {
    char* entry = data + 12 + 16 * i;
    if (std::memcmp(entry, "EBLC", 4) == 0 || std::memcmp(entry, "EBDT", 4) == 0) entry[0] = 'x';
  }
  return font;
}

// The scalable face: the TrueType twin of MS Sans Serif where the system has
// it, else Tahoma, else Wine's Tahoma given the window font's line height so
// that memo lines and list rows keep theirs; empty for the system's sans.
QString ScalableFamily(const QFont& reference) {
  static const QString family = [&]() -> QString {
    for (const std::string_view twin : window::kScalableTwins) {
      const QString name = ToQt(twin);
      if (QFontDatabase::hasFamily(name) && QFontDatabase::isSmoothlyScalable(name)) return name;
    }
    QFile file(WineFont(window::kWineTahomaFile));
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QFontMetricsF metrics(reference);
    const qreal size = reference.pixelSize();
    const int id = QFontDatabase::addApplicationFontFromData(
        WithLineMetrics(file.readAll(), metrics.ascent() / size, metrics.descent() / size));
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    return families.isEmpty() ? QString() : families.front();
  }();
  return family;
}

qreal Span(const QFont& font, const QStringList& texts) {
  const QFontMetricsF metrics(font);
  qreal span = 0;
  for (const QString& text : texts) span += metrics.horizontalAdvance(text);
  return span;
}

// The face fitted until the texts span what they span in the reference. MS
// Sans Serif draws wide glyphs set close: where the face is narrower its
// glyphs are widened until they span at least as much, then set closer for
// the rest; where it is wider it is only set closer, narrowed as well where
// that would take more than a twentieth of the em between letters.
QFont Fitted(QFont face, const QFont& reference, const QStringList& texts) {
  const qreal target = Span(reference, texts);
  const qreal natural = Span(face, texts);
  qsizetype glyphs = 0;
  for (const QString& text : texts) glyphs += text.size();
  if (target <= 0 || natural <= 0 || glyphs == 0) return face;
  const auto count = static_cast<qreal>(glyphs);
  const qreal most = face.pixelSize() / 20.0;
  if (target > natural) {
    // Qt takes a stretch within a few percent of 100 for 100.
    for (int stretch = static_cast<int>(std::ceil(100 * target / natural));
         Span(face, texts) < target && stretch <= 200; ++stretch) {
      face.setStretch(stretch);
    }
  } else if (target < natural - most * count) {
    const qreal spaced = natural - most * count;
    face.setStretch(std::max(50, static_cast<int>(std::lround(100 * target / spaced))));
  }
  face.setLetterSpacing(QFont::AbsoluteSpacing, (target - Span(face, texts)) / count);
  return face;
}

}  // namespace

QFont WindowFont() {
  static const QFont font = ChooseWindowFont();
  return font;
}

QFont FittedFont(qreal ratio, const QStringList& texts, bool italic) {
  QFont reference = WindowFont();
  reference.setItalic(italic);
  if (std::abs(ratio - 1) < 1e-3 || ScalesSmoothly(reference)) return reference;
  QFont face(ScalableFamily(reference));
  face.setStyleHint(QFont::SansSerif);
  face.setPixelSize(reference.pixelSize());
  face.setItalic(italic);
  return Fitted(face, reference, texts);
}

QFont FormFont(qreal ratio) {
  return FittedFont(ratio, {QString::fromLatin1(kNumberGlyphs)});
}

QFont ControlFont(qreal ratio, const ControlEntry& entry) {
  QStringList texts;
  switch (entry.cls) {
    case ControlClass::TEdit:
      return FormFont(ratio);
    case ControlClass::TLabel:
    case ControlClass::TButton:
      texts.append(ToQt(entry.caption));
      break;
    case ControlClass::TMemo:
      // A memo that starts empty is filled with figures.
      if (entry.lines.empty()) return FormFont(ratio);
      [[fallthrough]];
    case ControlClass::TComboBox:
      for (std::string_view line : entry.lines) texts.append(ToQt(line));
      break;
  }
  return FittedFont(ratio, texts, entry.italic);
}

}  // namespace lctune::toolkit::qt
