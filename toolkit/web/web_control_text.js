// What the program reads and writes in a window's controls (web_window.js):
// their texts and colours, a read-only memo's layout, the widths of texts in
// a control's font; and the browser's number and date formats.

/* exported lctuneText, lctuneSetText, lctuneSetColour, lctuneSetMemoLayout, lctuneMeasure,
   LctuneLocale */

function lctuneHasValue(e) {
  return e.tagName === 'INPUT' || e.tagName === 'TEXTAREA';
}

function lctuneText(e) {
  if (!e) return '';
  if (lctuneHasValue(e)) return e.value;
  return e.classList.contains('tk-label') ? e.textContent : '';
}

// The same text or colour again changes nothing (not even the caret), and
// costs the browser a layout, most of all in the focused field.
function lctuneSetText(e, text) {
  if (!e) return;
  if (lctuneHasValue(e)) {
    if (e.value !== text) e.value = text;
  } else if (e.classList.contains('tk-label') && e.textContent !== text) {
    e.textContent = text;
  }
}

function lctuneSetColour(e, colour) {
  if (e && e.dataset.colour !== colour) e.dataset.colour = colour;
}

// A read-only memo's layout, as the program decides it for the text it
// writes next (window/memo_layout.h): a table, its lines unwrapped and its
// tab stops `stop` pixels apart; or, for 0, prose, wrapped at the box.
function lctuneSetMemoLayout(e, stop) {
  if (!e) return;
  const layout = stop > 0 ? 'table' : 'prose';
  if (e.dataset.layout !== layout) {
    e.dataset.layout = layout;
    e.wrap = stop > 0 ? 'off' : 'soft';
  }
  const tabSize = stop > 0 ? `${stop}px` : '';
  if (e.style.tabSize !== tabSize) e.style.tabSize = tabSize;
}

// Texts measured in a font, kept while it is the one asked for.
const lctuneMeasured = {
  context: null,  // a canvas's, which measures texts
  widths: new Map(),
  font: ''
};
// A face that arrives late measures anew.
if (document.fonts) {
  document.fonts.addEventListener('loadingdone', () => lctuneMeasured.widths.clear());
}

// The widths of the texts in the control's font, in whole pixels rounded
// up, as the program's tab stops need them. A table drawn again as the
// user types repeats most of its cells: each is measured once per font.
function lctuneMeasure(e, texts) {
  const measured = lctuneMeasured;
  const context =
      measured.context || (measured.context = document.createElement('canvas').getContext('2d'));
  if (!e || !context) return texts.map(() => 0);
  const style = getComputedStyle(e);
  const font = `${style.fontStyle} ${style.fontWeight} ${style.fontSize} ${style.fontFamily}`;
  const known = measured.widths;
  if (measured.font !== font || known.size > 10000) {
    known.clear();
    measured.font = font;
  }
  context.font = font;
  return texts.map((text) => {
    let width = known.get(text);
    if (width === undefined) {
      width = Math.ceil(context.measureText(text).width);
      known.set(text, width);
    }
    return width;
  });
}

// The browser's language is asked at each use, so that a change of it
// counts from the next command on, whether or not languagechange fires.
class LctuneLocale {
  // The decimal separator's character code.
  static separator() {
    if (navigator.language === LctuneLocale.language) return LctuneLocale.code;
    LctuneLocale.language = navigator.language;
    let separator = '.';
    try {
      const parts = new Intl.NumberFormat(navigator.language).formatToParts(1.5);
      const decimal = parts.find((part) => part.type === 'decimal');
      if (decimal && decimal.value.length === 1 && decimal.value.charCodeAt(0) < 0x80) {
        separator = decimal.value;
      }
    } catch (e) {
      // No Intl: the point.
    }
    LctuneLocale.code = separator.charCodeAt(0);
    return LctuneLocale.code;
  }

  // The date in the browser's short date form, or null where it has none.
  static shortDate(year, month, day) {
    try {
      const format = new Intl.DateTimeFormat(navigator.language, {dateStyle: 'short'});
      const date = new Date(year, month - 1, day);
      date.setFullYear(year);
      return format.format(date);
    } catch (e) {
      return null;  // the pattern's fallback
    }
  }
}
LctuneLocale.code = 46;  // '.'
LctuneLocale.language = null;
