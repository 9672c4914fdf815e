// A worker the page's first script starts (early.js), served as
// lctune-locale.js: it formats a date and a number in the browser's
// language, so that the locale data the caption's short date and the
// decimal separator need (20 to 30 ms to load, once per renderer process,
// whichever thread asks first) is loaded here, beside the page's thread,
// while the program is on its way.
try {
  const language = self.navigator.language;
  new Intl.DateTimeFormat(language, {dateStyle: 'short'}).format(0);
  new Intl.NumberFormat(language).formatToParts(1.5);
} catch {
  // No Intl here: the page loads what it needs itself.
}
self.close();
