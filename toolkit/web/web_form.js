// The entry points of the web back end (web_form.cpp), as an Emscripten JS
// library: each converts what crosses and hands over to the page's window
// (LctuneWindow, web_window.js, which only the page's first program
// carries). A window crosses as its index in the page, a control as its
// index in the window's description; a string as UTF-8, one returned in
// memory from malloc or in the caller's buffer.

/* global HEAPF64 */

mergeInto(LibraryManager.library, {
  // The window's events go to the program that took it over: each program of
  // the page links this library, and its ccall is its own.
  lctune_web_adopt: function(win, form, stamp, count, firstFocus, fontFamily, fontPixels) {
    const call = (name, args) => ccall(name, null, args.map(() => 'number'), args, {async: true});
    const page = LctuneWindow.windows[win] = new LctuneWindow(win, call);
    return page.adopt(
        UTF8ToString(form), UTF8ToString(stamp), count, firstFocus, UTF8ToString(fontFamily),
        fontPixels);
  },

  lctune_web_destroy: function(win) {
    if (LctuneWindow.windows[win]) LctuneWindow.windows[win].destroy();
    delete LctuneWindow.windows[win];
  },

  lctune_web_text: function(win, control, buffer, capacity) {
    const text = LctuneWindow.windows[win].text(control);
    const length = lengthBytesUTF8(text);
    if (length < capacity) stringToUTF8(text, buffer, capacity);
    return length;
  },

  // Records of three 32-bit words: the control, what is written (0 a text,
  // 1 a colour's name, 2 a read-only memo's tab stop in pixels, 0 for
  // prose), and the value.
  lctune_web_write: function(win, writes, count) {
    const page = LctuneWindow.windows[win];
    for (let i = 0, at = writes >> 2; i < count; i++, at += 3) {
      const value = UTF8ToString(HEAPU32[at + 2]);
      const property = HEAP32[at + 1];
      if (property === 0) {
        page.setText(HEAP32[at], value);
      } else if (property === 1) {
        page.setColour(HEAP32[at], value);
      } else {
        page.setMemoLayout(HEAP32[at], Number(value));
      }
    }
  },

  // The texts, each followed by '\n'; their widths into `widths`, 32-bit.
  lctune_web_measure: function(win, control, texts, count, widths) {
    const cells = UTF8ToString(texts).split('\n', count);
    LctuneWindow.windows[win].measure(control, cells).forEach((width, i) => {
      HEAP32[(widths >> 2) + i] = width;
    });
  },

  // The picture's numbers (web_plot_encoding.h) and its words, '\n' apart.
  lctune_web_plot: function(win, picture, numbers, count, texts, alternative) {
    LctuneWindow.windows[win].plot(
        picture, HEAPF64.slice(numbers >> 3, (numbers >> 3) + count), UTF8ToString(texts),
        UTF8ToString(alternative));
  },

  lctune_web_copy__deps: ['$Asyncify'],
  lctune_web_copy: function(text) {
    text = UTF8ToString(text);
    return Asyncify.handleAsync(() => LctuneWindow.copy(text));
  },

  lctune_web_selected_index: function(win, control) {
    return LctuneWindow.windows[win].selectedIndex(control);
  },

  lctune_web_message_box__deps: ['$Asyncify'],
  lctune_web_message_box: function(win, text, caption, stop) {
    text = UTF8ToString(text);
    caption = UTF8ToString(caption);
    // Another program's window may have ended meanwhile.
    const page = LctuneWindow.windows[win];
    return Asyncify.handleAsync(
        () => (page && page.form ? page.messageBox(text, caption, stop) : Promise.resolve()));
  },

  lctune_web_decimal_separator: function() {
    return LctuneWindow.readSeparator();
  },

  lctune_web_move: function(win, left, top) {
    LctuneWindow.windows[win].move(left, top);
  },

  lctune_web_set_caption: function(win, caption) {
    LctuneWindow.windows[win].setCaption(UTF8ToString(caption));
  },

  lctune_web_short_date__deps: ['$stringToNewUTF8'],
  lctune_web_short_date: function(year, month, day) {
    const text = LctuneWindow.shortDate(year, month, day);
    return text === null ? 0 : stringToNewUTF8(text);
  },

  lctune_web_show: function(win) {
    LctuneWindow.windows[win].show();
  },

  lctune_web_is_shown: function(win) {
    return LctuneWindow.windows[win].isShown() ? 1 : 0;
  },

  lctune_web_quit: function(win) {
    LctuneWindow.windows[win].quit();
  },
});
