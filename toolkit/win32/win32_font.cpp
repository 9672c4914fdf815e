#include "toolkit/win32/win32_font.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include "toolkit/win32/win32_text.h"
#include "window/window_font.h"

namespace lctune::toolkit::win32 {
namespace {

using window::kForm1;

// A scaled font's last glyph may reach past its advance by this many design
// pixels, and a slanted one leans a fifth of its ascent past it.
constexpr int kOverhang = 1;
constexpr int kAscentPerLean = 5;

LOGFONTW LogFont(std::string_view family, int height) {
  LOGFONTW font{};
  font.lfHeight = -height;
  font.lfWeight = FW_NORMAL;
  font.lfCharSet = DEFAULT_CHARSET;
  font.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
  lstrcpynW(font.lfFaceName, Wide(family).c_str(), LF_FACESIZE);
  return font;
}

// The screen's DC, for measuring, while this object lives.
class ScreenDc {
 public:
  ScreenDc() : dc_(GetDC(nullptr)) {}
  ~ScreenDc() { ReleaseDC(nullptr, dc_); }
  ScreenDc(const ScreenDc&) = delete;
  ScreenDc& operator=(const ScreenDc&) = delete;
  operator HDC() const { return dc_; }

 private:
  HDC dc_;
};

// A face at one size and width, upright and italic, measured in a DC that
// gets its own font back when the trial ends.
class Trial {
 public:
  Trial(HDC dc, LOGFONTW font)
      : dc_(dc), old_(GetCurrentObject(dc, OBJ_FONT)), upright_(CreateFontIndirectW(&font)) {
    font.lfItalic = TRUE;
    italic_.reset(CreateFontIndirectW(&font));
  }
  ~Trial() { SelectObject(dc_, old_); }
  Trial(const Trial&) = delete;
  Trial& operator=(const Trial&) = delete;

  bool Made() const { return upright_ && italic_; }

  TEXTMETRICW Metrics() const {
    SelectObject(dc_, upright_.get());
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc_, &metrics);
    return metrics;
  }

  // Whether the system drew the face asked for, not one it stands in with.
  bool HasFace(std::string_view family) const {
    SelectObject(dc_, upright_.get());
    wchar_t face[LF_FACESIZE] = {};
    GetTextFaceW(dc_, LF_FACESIZE, face);
    return lstrcmpiW(face, Wide(family).c_str()) == 0;
  }

  int Extent(std::string_view text, bool italic) const {
    SelectObject(dc_, (italic ? italic_ : upright_).get());
    const std::wstring wide = Wide(text);
    SIZE extent{};
    GetTextExtentPoint32W(dc_, wide.c_str(), static_cast<int>(wide.size()), &extent);
    return extent.cx;
  }

 private:
  HDC dc_;
  HGDIOBJ old_;
  UniqueFont upright_;
  UniqueFont italic_;
};

// Whether every text of the window layer fits its scaled width in font.
bool TextsFit(HDC dc, const LOGFONTW& font, int dpi) {
  const Trial trial(dc, font);
  if (!trial.Made()) return false;
  return std::ranges::all_of(window::TextsToFit(), [&](const window::TextToFit& fit) {
    return trial.Extent(fit.text, fit.italic) <= Scaled(fit.width, dpi);
  });
}

struct ChosenFont {
  LOGFONTW font;
  int memoHeight;  // in pixels
};

// The memo's lines no taller than the design's rows, so that it shows all
// of them; never shorter than the design's text.
int MemoHeight(HDC dc, LOGFONTW font, int dpi) {
  const int rowHeight = Scaled(kForm1.listRowHeight, dpi);
  for (; font.lfHeight < -kForm1.fontPixelHeight; ++font.lfHeight) {
    if (Trial(dc, font).Metrics().tmHeight <= rowHeight) break;
  }
  return -font.lfHeight;
}

// The face's average width at the font's height, or none where the system
// lacks the face.
std::optional<LONG> NaturalWidth(HDC dc, const LOGFONTW& font, std::string_view family) {
  const Trial trial(dc, font);
  if (!trial.Made() || !trial.HasFace(family)) return std::nullopt;
  return trial.Metrics().tmAveCharWidth;
}

// The window layer's factor for font: each text measured at the scaled size
// and taken back to the design's resolution.
double Narrowing(HDC dc, const LOGFONTW& font, int dpi) {
  const Trial trial(dc, font);
  if (!trial.Made()) return 1;
  return window::StandInNarrowing([&](std::string_view text, bool italic) {
    return trial.Extent(text, italic) * static_cast<double>(kDesignedDpi) / dpi;
  });
}

// The twin at the scaled height, narrowed by the window layer's factor and
// then a pixel at a time while a text still runs past its width; none where
// the system lacks the face.
std::optional<ChosenFont> FitTwin(HDC dc, std::string_view family, int dpi) {
  LOGFONTW twin = LogFont(family, Scaled(kForm1.fontPixelHeight, dpi));
  const std::optional<LONG> natural = NaturalWidth(dc, twin, family);
  if (!natural) return std::nullopt;
  // A width given draws from the outlines, never from a bitmap strike the
  // face may hold for its size.
  twin.lfWidth = *natural;
  twin.lfWidth = static_cast<LONG>(std::ceil(*natural * Narrowing(dc, twin, dpi)));
  const auto narrowest = static_cast<LONG>(std::ceil(*natural * window::kNarrowestStandIn));
  while (twin.lfWidth > narrowest && !TextsFit(dc, twin, dpi)) --twin.lfWidth;
  return ChosenFont{twin, MemoHeight(dc, twin, dpi)};
}

ChosenFont ChooseWindowFont(int dpi) {
  const LOGFONTW designed = LogFont(kForm1.fontFamily, Scaled(kForm1.fontPixelHeight, dpi));
  if (dpi != kDesignedDpi) {
    const ScreenDc dc;
    for (const std::string_view twin : window::kScalableTwins) {
      if (const auto fitted = FitTwin(dc, twin, dpi)) return *fitted;
    }
  }
  return {designed, -designed.lfHeight};
}

}  // namespace

WindowFonts::WindowFonts(int dpi) : dpi_(dpi) {
  const ChosenFont chosen = ChooseWindowFont(dpi);
  LOGFONTW font = chosen.font;
  regular_.reset(CreateFontIndirectW(&font));
  font.lfItalic = TRUE;
  italic_.reset(CreateFontIndirectW(&font));
  font.lfItalic = FALSE;
  font.lfHeight = -chosen.memoHeight;
  memo_.reset(CreateFontIndirectW(&font));
  if (!regular_ || !italic_ || !memo_) throw Failed("CreateFont");
}

HFONT WindowFonts::For(const window::ControlEntry& entry) const {
  if (entry.italic) return italic_.get();
  return entry.cls == window::ControlClass::TMemo ? memo_.get() : regular_.get();
}

SIZE WindowFonts::CaptionSize(HDC dc, const window::ControlEntry& label) const {
  const std::wstring caption = Wide(label.caption);
  const int length = static_cast<int>(caption.size());
  HGDIOBJ old = SelectObject(dc, For(label));
  SIZE extent{};
  GetTextExtentPoint32W(dc, caption.c_str(), length, &extent);
  if (dpi_ != kDesignedDpi) {
    RECT drawn{};
    DrawTextW(dc, caption.c_str(), length, &drawn,
              DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX | DT_EXPANDTABS);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    extent.cx = std::max<LONG>(extent.cx, drawn.right) + Scaled(kOverhang, dpi_) +
                (label.italic ? metrics.tmAscent / kAscentPerLean : 0);
  }
  SelectObject(dc, old);
  return extent;
}

}  // namespace lctune::toolkit::win32
