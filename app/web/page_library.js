// What the entry point (main.cpp) asks of the page (page.js), as an
// Emscripten JS library.
mergeInto(LibraryManager.library, {
  // The local date on which the program file was written: the server's
  // Last-Modified, or the build time where it names none. 0 for a date that
  // cannot be read, else 1 with year, month and day at yearMonthDay.
  lctune_page_program_date: function(yearMonthDay) {
    const modified = Module['lctuneProgram'].modified;
    const date = new Date(modified == null ? Module['lctuneBuilt'] : Date.parse(modified));
    if (isNaN(date.getTime())) return 0;
    HEAP32.set([date.getFullYear(), date.getMonth() + 1, date.getDate()], yearMonthDay >> 2);
    return 1;
  },

  lctune_page_wanted_command: function() {
    return Module['lctuneWantedCommand']();
  },

  lctune_page_started: function() {
    Module['lctuneStarted']();
  },

  lctune_page_cannot_start: function(why) {
    Module['lctuneCannotStart'](UTF8ToString(why));
  },

  lctune_page_ended: function() {
    Module['lctuneEnded']();
  },

  lctune_page_open_owned: function(handler, mainWindow) {
    Module['lctuneOpenOwned']([UTF8ToString(handler), UTF8ToString(mainWindow)]);
  },
});
