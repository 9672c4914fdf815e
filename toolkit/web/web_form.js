// The DOM side of the web back end (web_form.cpp), as an Emscripten JS
// library. The page holds the window's elements (window_markup.cpp): every
// control an element with its control's name as id, placed absolutely in the
// client area; the window is inert, and not seen, until it is first shown.
//
// What a test or an assistive tool finds in the page:
//   #Form1             the window (inert and hidden until first shown; the
//                      caption as aria-label; data-busy while a handler runs
//                      or waits on a message box; data-font the family drawn,
//                      empty where it fell back and data-font-narrowed says
//                      by how much)
//   #Form1-caption, #Form1-close, #Form1-client  its title bar and client area
//   #Edit1 ... #Edit6  <input>, background-color and data-colour (clWindow,
//                      clAqua, clYellow) as the commands set them
//   #Button1 ...       <button>; #Memo1 <textarea>; #Label2 ... <span>
//   #ComboBox1         the unit selector's <input role=combobox>, with
//                      data-selected-index (-1 for none); #ComboBox1-button
//                      opens #ComboBox1-list of #ComboBox1-item0 ...
//   #MessageBox        the modal <dialog> while a box shows, with
//                      #MessageBox-caption, #MessageBox-text, #MessageBox-OK,
//                      #MessageBox-close, and #MessageBox-icon for the stop icon
//
// Modality: a handler runs inside a call from a listener into the program
// (`lctuneWeb.enter`). A message box suspends that call (Asyncify) until the
// dialog closes; meanwhile the dialog is modal, so the rest of the page is
// inert, and `enter` refuses any second call, as a disabled window drops the
// input it is sent.

mergeInto(LibraryManager.library, {
  $lctuneWeb: {
    form: null,
    client: null,
    caption: null,
    controls: {},
    labels: [],  // [element, designed width]
    stops: [],   // the tab order
    combos: [],
    busy: false,
    waiting: [],
    separator: 46,  // '.'
    separatorLanguage: null,
    ready: null,
    tabbing: false,
    listeners: [],

    // Calls an exported function of the program from a listener, unless a
    // call is already running or suspended, or the window is not yet shown
    // (still inert: start-up may itself be waiting on a message box).
    enter: function(name, args) {
      var form = lctuneWeb.form;
      if (lctuneWeb.busy || !form || form.inert) return;
      lctuneWeb.busy = true;
      form.dataset.busy = 'true';  // a handler is running or suspended
      var done = function() {
        lctuneWeb.busy = false;
        delete form.dataset.busy;
        lctuneWeb.waiting.splice(0).forEach(function(f) { f(); });
      };
      var result;
      try {
        result = ccall(name, null, args.map(function() { return 'number'; }), args, {async: true});
      } catch (e) {
        done();
        throw e;
      }
      if (result && typeof result.then == 'function') {
        result.then(done, function(e) {
          done();
          throw e;
        });
      } else {
        done();
      }
    },

    whenIdle: function(f) {
      if (lctuneWeb.busy) lctuneWeb.waiting.push(f);
      else f();
    },

    dispatch: function(handler) {
      if (handler >= 0) lctuneWeb.enter('lctune_web_dispatch', [handler]);
    },

    listen: function(target, type, f, options) {
      target.addEventListener(type, f, options);
      lctuneWeb.listeners.push([target, type, f, options]);
    },

    element: function(tag, className, parent) {
      var e = document.createElement(tag);
      if (className) e.className = className;
      if (parent) parent.appendChild(e);
      return e;
    },

    // A message box's title bar, built as the window's is written
    // (window_markup.cpp); the style sheet shows only its caption and close
    // button.
    titleBar: function(parent, prefix, onClose) {
      var bar = lctuneWeb.element('div', 'tk-titlebar', parent);
      lctuneWeb.element('span', 'tk-titleicon', bar).setAttribute('aria-hidden', 'true');
      var caption = lctuneWeb.element('span', 'tk-caption', bar);
      caption.id = prefix + '-caption';
      var buttons = lctuneWeb.element('span', 'tk-sysbuttons', bar);
      ['tk-minimise', 'tk-maximise'].forEach(function(kind) {
        var b = lctuneWeb.element('span', 'tk-sysbutton ' + kind, buttons);
        b.setAttribute('aria-hidden', 'true');
      });
      var close = lctuneWeb.element('button', 'tk-sysbutton tk-close', buttons);
      close.id = prefix + '-close';
      close.type = 'button';
      close.tabIndex = -1;
      close.setAttribute('aria-label', 'Close');
      close.addEventListener('click', onClose);
      return {bar: bar, caption: caption, close: close};
    },

    // The caption of the tab keeps the caption's runs of blanks.
    setCaption: function(text) {
      lctuneWeb.caption.textContent = text;
      lctuneWeb.form.setAttribute('aria-label', text);
      document.title = text.replace(/ (?= )/g, '\u00a0');
    },

    isBox: function(e) {
      return e.classList.contains('tk-edit') || e.classList.contains('tk-combo');
    },

    focusStop: function(e) {
      e.focus();
      if (lctuneWeb.isBox(e)) e.select();
    },

    onKeyDown: function(event) {
      var stops = lctuneWeb.stops;
      if (event.key == 'Tab' && !event.altKey && !event.ctrlKey && !event.metaKey) {
        // Entering a box with Tab selects its text; from the last stop Tab
        // goes round to the first, as in a dialog.
        lctuneWeb.tabbing = true;
        setTimeout(function() { lctuneWeb.tabbing = false; });
        var i = stops.indexOf(document.activeElement);
        var next = -1;
        if (!event.shiftKey && i == stops.length - 1) next = 0;
        if (event.shiftKey && i == 0) next = stops.length - 1;
        if (next >= 0) {
          event.preventDefault();
          lctuneWeb.focusStop(stops[next]);
        }
      } else if ((event.key == 'Enter' || event.key == 'Escape') &&
                 event.target.classList.contains('tk-button')) {
        // No button is the default or the cancel button.
        event.preventDefault();
      }
    },

    onFocusIn: function(event) {
      if (lctuneWeb.tabbing && lctuneWeb.isBox(event.target)) event.target.select();
      lctuneWeb.tabbing = false;
    },

    // The editable unit selector: a text field, its drop button and its list.
    combo: function(field, handler) {
      var button = document.getElementById(field.id + '-button');
      var list = document.getElementById(field.id + '-list');
      if (!button || !list) return false;
      var combo = {field: field, button: button, list: list,
                   items: Array.prototype.slice.call(list.children), selected: -1, lit: -1};
      lctuneWeb.combos.push(combo);
      lctuneWeb.select(combo, -1);

      var open = function(show) {
        list.hidden = !show;
        field.setAttribute('aria-expanded', show ? 'true' : 'false');
        lctuneWeb.light(combo, show ? combo.selected : -1);
      };
      combo.open = open;
      // Picking an item puts its text in the field, then raises the change.
      var pick = function(i) {
        open(false);
        field.value = combo.items[i].textContent;
        lctuneWeb.select(combo, i);
        lctuneWeb.dispatch(handler);
      };
      combo.pick = pick;
      field.addEventListener('input', function() {
        lctuneWeb.select(combo, -1);  // typing selects no item
        lctuneWeb.dispatch(handler);
      });
      field.addEventListener('blur', function() { open(false); });
      button.addEventListener('mousedown', function(event) {
        event.preventDefault();
        field.focus();
        open(list.hidden);
      });
      list.addEventListener('mousedown', function(event) { event.preventDefault(); });
      list.addEventListener('click', function(event) {
        var i = combo.items.indexOf(event.target);
        if (i >= 0) pick(i);
      });
      list.addEventListener('mousemove', function(event) {
        var i = combo.items.indexOf(event.target);
        if (i >= 0) lctuneWeb.light(combo, i);
      });
      field.addEventListener('keydown', function(event) {
        var n = combo.items.length;
        var up = event.key == 'ArrowUp', down = event.key == 'ArrowDown';
        if (event.key == 'F4' || (event.altKey && (up || down))) {
          event.preventDefault();
          open(list.hidden);
        } else if (!list.hidden && (up || down)) {
          event.preventDefault();
          lctuneWeb.light(combo, Math.max(0, Math.min(n - 1, combo.lit + (down ? 1 : -1))));
        } else if (!list.hidden && event.key == 'Enter') {
          event.preventDefault();
          if (combo.lit >= 0) pick(combo.lit);
          else open(false);
        } else if (!list.hidden && event.key == 'Escape') {
          event.preventDefault();
          open(false);
        } else if (up || down) {
          // The arrows step through the list from the item the text names.
          event.preventDefault();
          var at = combo.selected;
          if (at < 0) {
            var text = field.value.toLowerCase();
            at = combo.items.findIndex(function(item) {
              return item.textContent.toLowerCase() == text;
            });
          }
          var to = at < 0 ? 0 : Math.max(0, Math.min(n - 1, at + (down ? 1 : -1)));
          if (to != combo.selected) pick(to);
        }
      });
      return true;
    },

    select: function(combo, i) {
      combo.selected = i;
      combo.field.dataset.selectedIndex = String(i);
      combo.items.forEach(function(item, k) {
        item.setAttribute('aria-selected', k == i ? 'true' : 'false');
      });
    },

    light: function(combo, i) {
      combo.lit = i;
      combo.items.forEach(function(item, k) { item.classList.toggle('tk-lit', k == i); });
      if (i >= 0) combo.field.setAttribute('aria-activedescendant', combo.items[i].id);
      else combo.field.removeAttribute('aria-activedescendant');
    },

    // Where the window's font is missing, a sans font narrowed until every
    // label fits the width it was designed for.
    narrow: function() {
      var factor = 1;
      lctuneWeb.labels.forEach(function(label) {
        var natural = label[0].getBoundingClientRect().width;
        if (natural > label[1]) factor = Math.min(factor, label[1] / natural);
      });
      factor = Math.max(factor, 0.5);
      lctuneWeb.form.dataset.fontNarrowed = String(factor);
      if (factor >= 1) return;
      Object.keys(lctuneWeb.controls).forEach(function(name) {
        var e = lctuneWeb.controls[name];
        e.style.transformOrigin = '0 0';
        e.style.transform = 'scaleX(' + factor + ')';
        // A label stays as wide as its caption; a box keeps its width.
        if (!e.classList.contains('tk-label')) e.style.width = e.offsetWidth / factor + 'px';
      });
      lctuneWeb.combos.forEach(function(combo) {
        var width = parseFloat(getComputedStyle(combo.list).width);
        combo.list.style.transformOrigin = '0 0';
        combo.list.style.transform = 'scaleX(' + factor + ')';
        combo.list.style.width = width / factor + 'px';
      });
    },

    // Whether a font of this family is at hand, by the widths it gives.
    hasFont: function(family, pixels) {
      var context = document.createElement('canvas').getContext('2d');
      if (!context) return true;
      var sample = 'Box colours in blue are data values used';
      return ['monospace', 'serif'].some(function(generic) {
        context.font = pixels + 'px ' + generic;
        var without = context.measureText(sample).width;
        context.font = pixels + 'px "' + family + '", ' + generic;
        return context.measureText(sample).width != without;
      });
    },

    waitForFont: function(family, pixels) {
      var fontQuery = pixels + 'px "' + family + '"';
      var load = document.fonts && document.fonts.load ?
          document.fonts.load(fontQuery).catch(function() { return []; }) :
          Promise.resolve([]);
      // A font that never arrives does not hold the window back for long.
      var late = new Promise(function(resolve) { setTimeout(resolve, 3000, null); });
      return Promise.race([load, late]).then(function(faces) {
        var loaded = faces && faces.length > 0;
        lctuneWeb.form.dataset.font = loaded || lctuneWeb.hasFont(family, pixels) ? family : '';
        if (!lctuneWeb.form.dataset.font) lctuneWeb.narrow();
      });
    },

    messageBox: function(text, caption, stop) {
      var previous = document.activeElement;
      var dialog = lctuneWeb.element('dialog', 'tk-dialog', document.body);
      dialog.id = 'MessageBox';
      dialog.setAttribute('aria-labelledby', 'MessageBox-caption');
      dialog.setAttribute('aria-describedby', 'MessageBox-text');
      var font = getComputedStyle(lctuneWeb.form);
      dialog.style.fontFamily = font.fontFamily;
      dialog.style.fontSize = font.fontSize;
      var title = lctuneWeb.titleBar(dialog, 'MessageBox', function() { dialog.close(); });
      title.caption.textContent = caption;
      var body = lctuneWeb.element('div', 'tk-dialog-body', dialog);
      if (stop) {
        var icon = lctuneWeb.element('span', 'tk-stop', body);
        icon.id = 'MessageBox-icon';
        icon.setAttribute('role', 'img');
        icon.setAttribute('aria-label', 'Error');
      }
      var message = lctuneWeb.element('p', 'tk-dialog-text', body);
      message.id = 'MessageBox-text';
      message.textContent = text;
      var buttons = lctuneWeb.element('div', 'tk-dialog-buttons', dialog);
      var ok = lctuneWeb.element('button', 'tk-button', buttons);
      ok.id = 'MessageBox-OK';
      ok.type = 'button';
      ok.textContent = 'OK';
      ok.addEventListener('click', function() { dialog.close(); });
      lctuneWeb.form.classList.add('tk-inactive');
      dialog.showModal();
      ok.focus();
      return new Promise(function(resolve) {
        // OK, the close button and Esc all end up here.
        dialog.addEventListener('close', function() {
          dialog.remove();
          if (lctuneWeb.form) lctuneWeb.form.classList.remove('tk-inactive');
          if (previous && previous.isConnected && previous.focus) previous.focus();
          resolve();
        });
      });
    },

    quit: function() {
      setTimeout(function() {
        lctuneWeb.whenIdle(function() { lctuneWeb.enter('lctune_web_end', []); });
      });
    },

    // The browser's language is asked at each use, so that a change of it
    // counts from the next command on, whether or not languagechange fires.
    readSeparator: function() {
      if (navigator.language === lctuneWeb.separatorLanguage) return lctuneWeb.separator;
      lctuneWeb.separatorLanguage = navigator.language;
      var separator = '.';
      try {
        var parts = new Intl.NumberFormat(navigator.language).formatToParts(1.5);
        var decimal = parts.find(function(part) { return part.type == 'decimal'; });
        if (decimal && decimal.value.length == 1 && decimal.value.charCodeAt(0) < 0x80) {
          separator = decimal.value;
        }
      } catch (e) {
        // No Intl: the point.
      }
      return lctuneWeb.separator = separator.charCodeAt(0);
    },
  },

  // The window's elements are the page's own (written from the description
  // when the page was built); these take them over, and return 0 where the
  // page lacks one.
  lctune_web_form__deps: ['$lctuneWeb'],
  lctune_web_form: function(name, fontFamily, fontPixels) {
    var w = lctuneWeb;
    var form = document.getElementById(UTF8ToString(name));
    var caption = form && document.getElementById(form.id + '-caption');
    var client = form && document.getElementById(form.id + '-client');
    var close = form && document.getElementById(form.id + '-close');
    if (!caption || !client || !close) return 0;
    w.form = form;
    w.caption = caption;
    w.client = client;
    w.fontFamily = UTF8ToString(fontFamily);
    w.fontPixels = fontPixels;
    w.setCaption(caption.textContent);  // the tab's title is the window's
    // Closing the window ends the calculator as Exit does.
    w.listen(close, 'click', w.quit);
    w.listen(form, 'keydown', w.onKeyDown, true);
    w.listen(form, 'focusin', w.onFocusIn);
    w.listen(document, 'mousedown', function(event) {
      w.combos.forEach(function(combo) {
        var inside = event.target == combo.field || event.target == combo.button ||
                     combo.list.contains(event.target);
        if (!inside) combo.open(false);
      });
    });
    return 1;
  },

  lctune_web_control__deps: ['$lctuneWeb'],
  lctune_web_control: function(cls, name, width, handler) {
    var w = lctuneWeb;
    var kinds = [['SPAN', 'tk-label'], ['INPUT', 'tk-edit'], ['BUTTON', 'tk-button'],
                 ['TEXTAREA', 'tk-memo'], ['INPUT', 'tk-combo']];
    var kind = kinds[cls];
    var e = document.getElementById(UTF8ToString(name));
    if (!e || !w.client.contains(e) || e.tagName != kind[0] || !e.classList.contains(kind[1])) {
      return 0;
    }
    if (kind[1] == 'tk-label') w.labels.push([e, width]);
    if (kind[1] == 'tk-button') w.listen(e, 'click', function() { w.dispatch(handler); });
    if (kind[1] == 'tk-combo' && !w.combo(e, handler)) return 0;
    if (e.tabIndex > 0) {
      w.stops.push(e);
      w.stops.sort(function(a, b) { return a.tabIndex - b.tabIndex; });
    }
    w.controls[e.id] = e;
    return 1;
  },

  lctune_web_built__deps: ['$lctuneWeb'],
  lctune_web_built: function(firstFocus) {
    var w = lctuneWeb;
    w.first = w.controls[UTF8ToString(firstFocus)];
    w.ready = w.waitForFont(w.fontFamily, w.fontPixels);
  },

  lctune_web_text__deps: ['$lctuneWeb', '$stringToNewUTF8'],
  lctune_web_text: function(name) {
    var e = lctuneWeb.controls[UTF8ToString(name)];
    return stringToNewUTF8(e && 'value' in e && e.tagName != 'BUTTON' ? e.value : '');
  },

  lctune_web_set_text__deps: ['$lctuneWeb'],
  lctune_web_set_text: function(name, text) {
    var e = lctuneWeb.controls[UTF8ToString(name)];
    text = UTF8ToString(text);
    // The same text again changes nothing (not even the caret), and costs
    // the browser a layout, most of all in the focused field.
    if (e && e.tagName == 'INPUT' && e.value !== text) e.value = text;
  },

  lctune_web_set_colour__deps: ['$lctuneWeb'],
  lctune_web_set_colour: function(name, colour, red, green, blue) {
    var e = lctuneWeb.controls[UTF8ToString(name)];
    if (!e) return;
    var css = 'rgb(' + red + ', ' + green + ', ' + blue + ')';
    colour = UTF8ToString(colour);
    if (e.style.backgroundColor === css && e.dataset.colour === colour) return;
    e.style.backgroundColor = css;
    e.dataset.colour = colour;
  },

  lctune_web_selected_index__deps: ['$lctuneWeb'],
  lctune_web_selected_index: function(name) {
    var field = lctuneWeb.controls[UTF8ToString(name)];
    var combo = lctuneWeb.combos.find(function(c) { return c.field == field; });
    return combo ? combo.selected : -1;
  },

  lctune_web_message_box__deps: ['$lctuneWeb', '$Asyncify'],
  lctune_web_message_box: function(text, caption, stop) {
    text = UTF8ToString(text);
    caption = UTF8ToString(caption);
    return Asyncify.handleAsync(function() {
      return lctuneWeb.messageBox(text, caption, stop);
    });
  },

  lctune_web_decimal_separator__deps: ['$lctuneWeb'],
  lctune_web_decimal_separator: function() {
    return lctuneWeb.readSeparator();
  },

  lctune_web_move__deps: ['$lctuneWeb'],
  lctune_web_move: function(left, top) {
    lctuneWeb.form.style.left = left + 'px';
    lctuneWeb.form.style.top = top + 'px';
  },

  lctune_web_set_caption__deps: ['$lctuneWeb'],
  lctune_web_set_caption: function(caption) {
    lctuneWeb.setCaption(UTF8ToString(caption));
  },

  lctune_web_local_date: function(ms, yearMonthDay) {
    var date = new Date(ms);
    if (isNaN(date.getTime())) return 0;
    HEAP32[yearMonthDay >> 2] = date.getFullYear();
    HEAP32[(yearMonthDay >> 2) + 1] = date.getMonth() + 1;
    HEAP32[(yearMonthDay >> 2) + 2] = date.getDate();
    return 1;
  },

  lctune_web_short_date__deps: ['$stringToNewUTF8'],
  lctune_web_short_date: function(year, month, day) {
    try {
      var format = new Intl.DateTimeFormat(navigator.language, {dateStyle: 'short'});
      var date = new Date(year, month - 1, day);
      date.setFullYear(year);
      return stringToNewUTF8(format.format(date));
    } catch (e) {
      return 0;  // the pattern's fallback
    }
  },

  lctune_web_show__deps: ['$lctuneWeb'],
  lctune_web_show: function() {
    var w = lctuneWeb;
    w.ready.then(function() {
      if (!w.form) return;
      w.form.inert = false;
      w.focusStop(w.first);
    });
  },

  // Ends the window once the events queued before it have been dispatched.
  lctune_web_quit__deps: ['$lctuneWeb'],
  lctune_web_quit: function() {
    lctuneWeb.quit();
  },

  lctune_web_destroy__deps: ['$lctuneWeb'],
  lctune_web_destroy: function() {
    var w = lctuneWeb;
    w.listeners.splice(0).forEach(function(l) { l[0].removeEventListener(l[1], l[2], l[3]); });
    if (w.form) w.form.remove();
    w.form = w.client = w.caption = w.first = null;
    w.controls = {};
    w.labels = [];
    w.stops = [];
    w.combos = [];
  },
});
