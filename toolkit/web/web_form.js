// The entry points of the web back end (web_form.cpp), as an Emscripten JS
// library: each converts what crosses and hands over to the page's window
// (LctuneWindow, web_window.js). A control crosses as its index in the
// description; a string as UTF-8, one returned in memory from malloc or in
// the caller's buffer.

mergeInto(LibraryManager.library, {
  lctune_web_adopt: function(form, stamp, count, firstFocus, fontFamily, fontPixels) {
    LctuneWindow.current = new LctuneWindow();
    return LctuneWindow.current.adopt(
        UTF8ToString(form), UTF8ToString(stamp), count, firstFocus, UTF8ToString(fontFamily),
        fontPixels);
  },

  lctune_web_destroy: function() {
    if (LctuneWindow.current) LctuneWindow.current.destroy();
    LctuneWindow.current = null;
  },

  lctune_web_text: function(control, buffer, capacity) {
    const text = LctuneWindow.current.text(control);
    const length = lengthBytesUTF8(text);
    if (length < capacity) stringToUTF8(text, buffer, capacity);
    return length;
  },

  // Records of three 32-bit words: the control, 0 for a text or 1 for a
  // colour's name, and the value.
  lctune_web_write: function(writes, count) {
    const page = LctuneWindow.current;
    for (let i = 0, at = writes >> 2; i < count; i++, at += 3) {
      const value = UTF8ToString(HEAPU32[at + 2]);
      if (HEAP32[at + 1] === 0) {
        page.setText(HEAP32[at], value);
      } else {
        page.setColour(HEAP32[at], value);
      }
    }
  },

  lctune_web_selected_index: function(control) {
    return LctuneWindow.current.selectedIndex(control);
  },

  lctune_web_message_box__deps: ['$Asyncify'],
  lctune_web_message_box: function(text, caption, stop) {
    text = UTF8ToString(text);
    caption = UTF8ToString(caption);
    return Asyncify.handleAsync(() => LctuneWindow.current.messageBox(text, caption, stop));
  },

  lctune_web_decimal_separator: function() {
    return LctuneWindow.current.readSeparator();
  },

  lctune_web_move: function(left, top) {
    LctuneWindow.current.move(left, top);
  },

  lctune_web_set_caption: function(caption) {
    LctuneWindow.current.setCaption(UTF8ToString(caption));
  },

  lctune_web_short_date__deps: ['$stringToNewUTF8'],
  lctune_web_short_date: function(year, month, day) {
    const text = LctuneWindow.shortDate(year, month, day);
    return text === null ? 0 : stringToNewUTF8(text);
  },

  lctune_web_show: function() {
    LctuneWindow.current.show();
  },

  lctune_web_quit: function() {
    LctuneWindow.current.quit();
  },
});
