// What the entry point (main.cpp) asks of the page (page.js), as an
// Emscripten JS library.
mergeInto(LibraryManager.library, {
  lctune_page_program_file__deps: ['$stringToNewUTF8'],
  lctune_page_program_file: function() {
    return stringToNewUTF8(Module['lctuneProgram'].file);
  },

  // The server's Last-Modified, or the build time where it names none; NaN
  // for a date that cannot be read.
  lctune_page_program_modified: function() {
    var modified = Module['lctuneProgram'].modified;
    if (modified == null) return Module['lctuneBuilt'];
    return Date.parse(modified);
  },

  lctune_page_cannot_start__deps: [],
  lctune_page_cannot_start: function(why) {
    Module['lctuneCannotStart'](UTF8ToString(why));
  },

  lctune_page_ended: function() {
    Module['lctuneEnded']();
  },
});
