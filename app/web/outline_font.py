#!/usr/bin/env python3
"""Turns the bitmap strike of a bitmap-only TrueType font into outlines.

Browsers draw no embedded bitmaps from a web font, so the metric clone of
"MS Sans Serif" that fonts-wine installs would show nothing. Each lit pixel of
the strike becomes a square of the outline font, with one pixel per
unitsPerEm / EM units, so that at a font size of EM pixels the glyphs land
on the pixels of the strike whose ascent is EM (the character height a
Windows font is asked for). Only the characters of Latin-1 are kept; others
fall back to the page's next font.

usage: outline_font.py SOURCE.ttf EM OUT.woff2
"""
import sys

from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.subset import Options, Subsetter
from fontTools.ttLib import TTFont

UNITS_PER_PIXEL = 128


class Metrics:
    """A glyph's box in pixels, from small or big glyph metrics."""

    def __init__(self, width, height, bearing_x, bearing_y, advance):
        self.width, self.height = width, height
        self.BearingX, self.BearingY, self.Advance = bearing_x, bearing_y, advance

    @staticmethod
    def of(m):
        if hasattr(m, "BearingX"):
            return Metrics(m.width, m.height, m.BearingX, m.BearingY, m.Advance)
        return Metrics(m.width, m.height, m.horiBearingX, m.horiBearingY, m.horiAdvance)


def strike_glyphs(font, index):
    """Yields (name, metrics, rows of 0/1) for every glyph of a strike."""
    eblc, ebdt = font["EBLC"], font["EBDT"]
    for strike in eblc.strikes[index : index + 1]:
        glyphs = ebdt.strikeData[index]
        # Formats 5 and 7 keep their metrics in the index subtable.
        shared = {}
        for subtable in strike.indexSubTables:
            for name in subtable.names:
                shared[name] = getattr(subtable, "metrics", None)
        for name, glyph in glyphs.items():
            glyph.ensureDecompiled()
            metrics = Metrics.of(getattr(glyph, "metrics", None) or shared[name])
            bits = "".join(f"{byte:08b}" for byte in glyph.imageData)
            w, h = metrics.width, metrics.height
            byte_aligned = type(glyph).__name__.endswith(("format_1", "format_6"))
            stride = (w + 7) // 8 * 8 if byte_aligned else w
            rows = [[int(bits[r * stride + c]) for c in range(w)] for r in range(h)]
            yield name, metrics, rows


def outline(rows, metrics):
    """One rectangle per horizontal run of lit pixels, drawn clockwise."""
    pen = TTGlyphPen(None)
    u = UNITS_PER_PIXEL
    for r, row in enumerate(rows):
        top = (metrics.BearingY - r) * u
        c = 0
        while c < len(row):
            if not row[c]:
                c += 1
                continue
            start = c
            while c < len(row) and row[c]:
                c += 1
            left, right = (metrics.BearingX + start) * u, (metrics.BearingX + c) * u
            pen.moveTo((left, top - u))
            pen.lineTo((left, top))
            pen.lineTo((right, top))
            pen.lineTo((right, top - u))
            pen.closePath()
    return pen.glyph()


def main(source, em, out):
    em = int(em)
    font = TTFont(source)
    strikes = font["EBLC"].strikes
    index = next((i for i, s in enumerate(strikes) if s.bitmapSizeTable.hori.ascender == em), None)
    if index is None:
        raise SystemExit(f"{source} has no strike {em} pixels high")
    strike = strikes[index]
    ascent = strike.bitmapSizeTable.hori.ascender * UNITS_PER_PIXEL
    descent = -strike.bitmapSizeTable.hori.descender * UNITS_PER_PIXEL

    glyf, hmtx = font["glyf"], font["hmtx"]
    for name, metrics, rows in strike_glyphs(font, index):
        glyph = outline(rows, metrics)
        glyf[name] = glyph
        glyph.recalcBounds(glyf)
        lsb = glyph.xMin if glyph.numberOfContours else 0
        hmtx[name] = (metrics.Advance * UNITS_PER_PIXEL, lsb)
    for tag in ("EBDT", "EBLC", "EBSC", "FFTM"):
        if tag in font:
            del font[tag]

    font["head"].unitsPerEm = em * UNITS_PER_PIXEL
    hhea, os2 = font["hhea"], font["OS/2"]
    hhea.ascent, hhea.descent, hhea.lineGap = ascent, -descent, 0
    os2.sTypoAscender, os2.sTypoDescender, os2.sTypoLineGap = ascent, -descent, 0
    os2.usWinAscent, os2.usWinDescent = ascent, descent
    if os2.version < 4:
        # Version 4 fields, so that the typo metrics can be declared the ones to use.
        x_height = glyf["x"].yMax if "x" in glyf else ascent // 2
        cap_height = glyf["H"].yMax if "H" in glyf else ascent
        os2.version = 4
        os2.sxHeight, os2.sCapHeight = x_height, cap_height
        os2.usDefaultChar, os2.usBreakChar, os2.usMaxContext = 0, 0x20, 0
    os2.fsSelection |= 1 << 7  # USE_TYPO_METRICS
    font["post"].underlinePosition = -UNITS_PER_PIXEL
    font["post"].underlineThickness = UNITS_PER_PIXEL

    options = Options()
    options.flavor = "woff2"
    options.name_IDs = ["*"]  # keep the copyright and licence records
    options.notdef_outline = True
    options.hinting = False
    subsetter = Subsetter(options)
    subsetter.populate(unicodes=list(range(0x20, 0x7F)) + list(range(0xA0, 0x100)))
    subsetter.subset(font)
    font.flavor = "woff2"
    font.save(out)


if __name__ == "__main__":
    if len(sys.argv) != 4:
        raise SystemExit(__doc__)
    main(*sys.argv[1:])
