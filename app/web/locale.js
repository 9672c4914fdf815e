// Run as soon as it arrives, while the program is still downloading: the
// browser loads its locale data at the first locale-aware format in a page
// (tens of milliseconds), which the caption's date would otherwise wait for
// before the window can be shown.
try {
  new Intl.DateTimeFormat(navigator.language, {dateStyle: 'short'}).format(0);
  new Intl.NumberFormat(navigator.language).formatToParts(1.5);
} catch (e) {
  // No Intl: the program falls back on its own.
}
