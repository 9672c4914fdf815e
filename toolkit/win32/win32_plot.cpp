/*
 * Implements the paint box window class. CreatePlotBox allocates a PlotBox and passes it as the
 * creation parameter; PlotProc stores it in the window's user data at WM_NCCREATE and deletes it
 * at WM_NCDESTROY. SetPlot stores a copy of the chart, counts it in a window property and
 * invalidates the box. WM_PAINT then fills the background and draws through Painter into an
 * off-screen bitmap, scaling every model length by dpi / 96. RegisterPlotClass has to run before
 * the first CreatePlotBox.
 */
#include "toolkit/win32/win32_plot.h"

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "toolkit/win32/win32_text.h"
#include "window/window_font.h"

namespace lctune::toolkit::win32 {
namespace {

using window::Rgb;

// Before the first plot: the colour every plot's background has.
constexpr Rgb kBlank = {255, 255, 255};

// One per paint box. font is the fonts' regular face and is not owned, whereas vertical is; plot
// stays empty until the first SetPlot.
struct PlotBox {
  int dpi;
  HFONT font;
  UniqueFont vertical;  // the same face turned to read from bottom to top
  std::optional<window::Chart> plot;
  INT_PTR drawn = 0;
};

// Converted once; the static string keeps the returned pointer valid for the whole process.
const wchar_t* PlotsDrawnProperty() {
  static const std::wstring name = Wide(kPlotsDrawnProperty);
  return name.c_str();
}

COLORREF Ref(Rgb rgb) {
  return RGB(rgb.red, rgb.green, rgb.blue);
}

// A font selected into a DC, or a pen or brush, until the end of the scope.
class Selected {
 public:
  // Keeps whatever object was selected before and restores it on destruction, so the pen, brush or
  // font made for the scope is no longer selected when it is deleted.
  Selected(HDC dc, HGDIOBJ object) : dc_(dc), old_(SelectObject(dc, object)) {}
  ~Selected() { SelectObject(dc_, old_); }
  Selected(const Selected&) = delete;
  Selected& operator=(const Selected&) = delete;

 private:
  HDC dc_;
  HGDIOBJ old_;
};

// Draws one plot at dpi: every length of the model times dpi / 96.
class Painter {
 public:
  // At 144 dpi the scale is 1.5, so a 10-pixel length of the model draws 15 pixels long.
  Painter(HDC dc, const PlotBox& box) : dc_(dc), box_(box), scale_(box.dpi / 96.0) {}

  // Shapes are drawn in order, later ones over earlier ones; texts come after all shapes, with a
  // transparent background so they do not blank the lines under them.
  void Draw(const window::Plot& plot) const {
    for (const window::PlotShape& painted : plot.shapes) {
      if (const auto* fill = std::get_if<window::FillShape>(&painted.shape)) {
        Fill(fill->rect, fill->colour);
      } else if (const auto* lines = std::get_if<window::LinesShape>(&painted.shape)) {
        Segments(lines->segments, lines->colour);
      } else if (const auto* line = std::get_if<window::Polyline>(&painted.shape)) {
        Line(*line);
      }
    }
    SetBkMode(dc_, TRANSPARENT);
    for (const window::PlotText& text : plot.texts) Text(text);
  }

  void Fill(const window::PixelRect& r, Rgb colour) const {
    const UniqueBrush brush(CreateSolidBrush(Ref(colour)));
    const RECT area = {Px(r.left), Px(r.top), Px(r.right), Px(r.bottom)};
    FillRect(dc_, &area, brush.get());
  }

 private:
  // Rounds to the nearest pixel: 2.5 at scale 1.5 gives 3.75, drawn as 4.
  int Px(double length) const { return static_cast<int>(std::lround(length * scale_)); }
  POINT At(window::PixelPoint p) const { return {Px(p.x), Px(p.y)}; }

  // A dash with on at 0 or below gives a solid pen; otherwise a user style of two scaled entries,
  // on then off. The width is at least 1 pixel, so 0.4 at 96 dpi still draws.
  UniquePen Pen(Rgb colour, double width, window::Dash dash = {}) const {
    const LOGBRUSH brush = {BS_SOLID, Ref(colour), 0};
    const bool dashed = dash.on > 0;
    const DWORD dashes[] = {static_cast<DWORD>(Px(dash.on)), static_cast<DWORD>(Px(dash.off))};
    const DWORD style = PS_GEOMETRIC | PS_ENDCAP_FLAT | PS_JOIN_ROUND |
                        static_cast<DWORD>(dashed ? PS_USERSTYLE : PS_SOLID);
    return UniquePen(ExtCreatePen(style, static_cast<DWORD>(std::max(1, Px(width))), &brush,
                                  dashed ? 2 : 0, dashed ? dashes : nullptr));
  }

  void Segments(const std::vector<window::Segment>& segments, Rgb colour) const {
    // Segments are always one design pixel wide, scaled.
    const UniquePen pen = Pen(colour, 1);
    // Declared after the pen, so it is destroyed first and deselects the pen before the pen is
    // deleted.
    const Selected selected(dc_, pen.get());
    for (const window::Segment& s : segments) {
      const POINT ends[] = {At(s.from), At(s.to)};
      // Each segment is its own two-point polyline, so neighbouring segments are not joined.
      Polyline(dc_, ends, 2);
    }
  }

  void Line(const window::Polyline& line) const {
    std::vector<POINT> points;
    points.reserve(line.points.size());
    for (const window::PixelPoint& p : line.points) points.push_back(At(p));
    const UniquePen pen = Pen(line.colour, line.width, line.dash);
    const Selected selected(dc_, pen.get());
    Polyline(dc_, points.data(), static_cast<int>(points.size()));
  }

  void Text(const window::PlotText& text) const {
    static constexpr UINT kAlign[] = {TA_LEFT, TA_CENTER, TA_RIGHT};
    // The anchor's value indexes left, centre and right in turn; with TA_BASELINE, text.at gives
    // the baseline.
    SetTextAlign(dc_, TA_BASELINE | kAlign[static_cast<int>(text.anchor)]);
    SetTextColor(dc_, Ref(text.colour));
    const Selected font(dc_, text.vertical ? box_.vertical.get() : box_.font);
    const POINT at = At(text.at);
    const std::wstring wide = Wide(text.text);
    TextOutW(dc_, at.x, at.y, wide.c_str(), static_cast<int>(wide.size()));
  }

  HDC dc_;
  const PlotBox& box_;
  double scale_;
};

void Paint(HDC dc, const PlotBox& box, RECT area) {
  // The whole area is filled even before any plot, in the blank colour.
  const UniqueBrush background(CreateSolidBrush(Ref(box.plot ? box.plot->background : kBlank)));
  FillRect(dc, &area, background.get());
  if (box.plot) Painter(dc, box).Draw(*box.plot);
}

// Drawn off the screen and put there at once: no flicker while typing.
void PaintBuffered(HWND window, const PlotBox& box) {
  PAINTSTRUCT paint{};
  HDC dc = BeginPaint(window, &paint);
  RECT area{};
  GetClientRect(window, &area);
  HDC buffer = CreateCompatibleDC(dc);
  // Compatible with the screen DC rather than the memory DC, so the bitmap has the screen's
  // colours.
  const GdiObject<HBITMAP> bitmap(CreateCompatibleBitmap(dc, area.right, area.bottom));
  {
    const Selected selected(buffer, bitmap.get());
    Paint(buffer, box, area);
    BitBlt(dc, 0, 0, area.right, area.bottom, buffer, 0, 0, SRCCOPY);
  }
  DeleteDC(buffer);
  EndPaint(window, &paint);
}

PlotBox* BoxOf(HWND window) {
  return reinterpret_cast<PlotBox*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

LRESULT CALLBACK PlotProc(HWND window, UINT message, WPARAM w, LPARAM l) {
  // Before this message the user data is 0, so box is null and messages fall through to
  // DefWindowProcW.
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(l);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  PlotBox* box = BoxOf(window);
  switch (message) {
    case WM_ERASEBKGND:
      // Nothing is erased: painting covers the whole client area, and erasing first would flicker.
      return 1;
    case WM_PAINT:
      if (box == nullptr) break;
      PaintBuffered(window, *box);
      return 0;
    case WM_PRINTCLIENT:
      if (box == nullptr) break;
      {
        RECT area{};
        GetClientRect(window, &area);
        // Draws straight into the DC it is given, without a buffer.
        Paint(reinterpret_cast<HDC>(w), *box, area);
      }
      return 0;
    case WM_NCDESTROY:
      // The user data is cleared before the delete, so any later message finds no box.
      RemovePropW(window, PlotsDrawnProperty());
      SetWindowLongPtrW(window, GWLP_USERDATA, 0);
      delete box;
      break;
    default:
      break;
  }
  return DefWindowProcW(window, message, w, l);
}

// The labels' font turned a quarter; a bitmap face cannot turn, so there its
// scalable twin.
UniqueFont VerticalFont(HFONT font, int dpi) {
  LOGFONTW turned{};
  GetObjectW(font, sizeof turned, &turned);
  // Only at exactly 96 dpi is the face swapped for the first scalable twin and its width reset; at
  // other resolutions the face is kept.
  if (dpi == kDesignedDpi) {
    lstrcpynW(turned.lfFaceName, Wide(window::kScalableTwins.front()).c_str(), LF_FACESIZE);
    turned.lfWidth = 0;
  }
  // The angles are in tenths of a degree: 900 turns the text 90 degrees counter-clockwise, so it
  // reads from bottom to top.
  turned.lfEscapement = turned.lfOrientation = 900;
  turned.lfOutPrecision = OUT_TT_ONLY_PRECIS;
  UniqueFont made(CreateFontIndirectW(&turned));
  if (!made) throw Failed("CreateFont(turned)");
  return made;
}

}  // namespace

void RegisterPlotClass(HINSTANCE instance) {
  WNDCLASSEXW known{};
  known.cbSize = sizeof known;
  // A class already registered returns at once, so the function may be called for every window.
  if (GetClassInfoExW(instance, kPlotClass, &known)) return;
  WNDCLASSEXW plot{};
  plot.cbSize = sizeof plot;
  plot.lpfnWndProc = &PlotProc;
  plot.hInstance = instance;
  plot.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  plot.lpszClassName = kPlotClass;
  if (RegisterClassExW(&plot) == 0) throw Failed("RegisterClassEx(paint box)");
}

HWND CreatePlotBox(HINSTANCE instance, HWND parent, int id, RECT place, int dpi,
                   const WindowFonts& fonts) {
  // The box starts with no plot, so its first paint is plain blank.
  auto box = std::make_unique<PlotBox>(
      PlotBox{dpi, fonts.Regular(), VerticalFont(fonts.Regular(), dpi), std::nullopt, 0});
  HWND window =
      CreateWindowExW(0, kPlotClass, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, place.left,
                      place.top, place.right - place.left, place.bottom - place.top, parent,
                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, box.get());
  if (window == nullptr) throw Failed("CreateWindowEx(paint box)");
  // Released only after creation succeeds; if CreateWindowExW fails, the unique_ptr deletes the
  // box.
  box.release();  // the window's now, deleted with it
  return window;
}

void SetPlot(HWND box, const window::Chart& plot, std::string_view alternative,
             ScreenReaderNotes& notes) {
  PlotBox* made = BoxOf(box);
  // A window with no box in its user data is left unchanged.
  if (made == nullptr) return;
  made->plot = plot;
  // Prefix increment: the first plot stores 1, the second 2, so each new picture changes the
  // property even when its pixels do not.
  SetPropW(box, PlotsDrawnProperty(), reinterpret_cast<HANDLE>(++made->drawn));
  SetWindowTextW(box, Wide(alternative).c_str());
  notes.DescribePicture(box, alternative);
  // No erase is asked for, since WM_ERASEBKGND erases nothing.
  InvalidateRect(box, nullptr, FALSE);
}

}  // namespace lctune::toolkit::win32
