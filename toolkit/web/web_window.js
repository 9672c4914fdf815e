// The DOM side of the web back end (web_form.cpp), run before the program
// (an Emscripten --pre-js); web_form.js holds the entry points the program
// calls, and converts what crosses. The page holds the window's elements
// (window_markup.cpp): every control an element with its control's name as
// id, placed absolutely in the client area; the window is inert, and not
// seen, until it is first shown.
//
// What a test or an assistive tool finds in the page:
//   #Form1             the window (inert and hidden until first shown; the
//                      caption as aria-label; data-busy while a handler runs
//                      or waits on a message box; data-font the family drawn,
//                      empty where it fell back and data-font-narrowed says
//                      by how much)
//   #Form1-caption, #Form1-close, #Form1-client  its title bar (the caption
//                      the page's heading) and client area
//   #Edit1 ... #Edit6  <input>, coloured by data-colour (clWindow, clAqua,
//                      clYellow) as the commands set it
//   #Button1 ...       <button>; #Memo1 <textarea>; #Label2 ... <span>
//   #ComboBox1         the unit selector's <input role=combobox>, with
//                      data-selected-index (-1 for none); #ComboBox1-button
//                      opens #ComboBox1-list of #ComboBox1-item0 ...
//   #Form1-menu        its context menu (role=menu) while open, its items
//                      #Form1-menu0 ...; #Form1-link0 ... the links below it
//   #Designer          the tuning designer, hidden until it first opens; its
//                      boxes as the main window's (readonly where the user
//                      only reads; a read-only memo's data-layout "table",
//                      its tab-size in pixels, or "prose"), its labels
//                      <span>, #Picture its <canvas> (described by
//                      #Picture-text)
//   #MessageBox        the modal <dialog> while a box shows, with
//                      #MessageBox-caption, #MessageBox-text, #MessageBox-OK,
//                      #MessageBox-close, and #MessageBox-icon for the stop icon
//
// Modality: a handler runs inside a call from a listener into the program
// that took its window over (LctuneWindow.enter), and the page's own calls
// into a program go the same way (LctuneWindow.run): one call at a time in
// the whole page, whichever program it is in. A message box suspends that
// call (Asyncify) until the dialog closes; meanwhile the dialog is modal, so
// the rest of the page is inert, and enter refuses any second call, as a
// disabled window drops the input it is sent.

/* exported LctuneWindow */

// The editable unit selector: a text field, its drop button and its list.
class LctuneComboBox {
  constructor(owner, field, signal) {
    this.owner = owner;
    this.field = field;
    this.button = document.getElementById(`${field.id}-button`);
    this.list = document.getElementById(`${field.id}-list`);
    this.items = this.list ? [...this.list.children] : [];
    this.selected = -1;
    this.lit = -1;
    if (!this.button || !this.list) return;
    this.select(-1);
    const listen = (target, type, f) => target.addEventListener(type, f, {signal});
    listen(field, 'input', () => {
      this.select(-1);  // typing selects no item
      this.change();
    });
    listen(field, 'blur', () => this.open(false));
    listen(field, 'keydown', (event) => this.onKeyDown(event));
    listen(this.button, 'mousedown', (event) => {
      event.preventDefault();
      field.focus();
      this.open(this.list.hidden);
    });
    listen(this.list, 'mousedown', (event) => event.preventDefault());
    listen(this.list, 'click', (event) => {
      const i = this.items.indexOf(event.target);
      if (i >= 0) this.pick(i);
    });
    listen(this.list, 'mousemove', (event) => {
      const i = this.items.indexOf(event.target);
      if (i >= 0) this.light(i);
    });
  }

  get complete() {
    return Boolean(this.button && this.list);
  }

  contains(target) {
    return target === this.field || target === this.button || this.list.contains(target);
  }

  change() {
    this.owner.dispatch(Number(this.field.dataset.control));
  }

  open(show) {
    this.list.hidden = !show;
    this.field.setAttribute('aria-expanded', show ? 'true' : 'false');
    this.light(show ? this.selected : -1);
  }

  // Picking an item puts its text in the field, then raises the change.
  pick(i) {
    this.open(false);
    this.field.value = this.items[i].textContent;
    this.select(i);
    this.change();
  }

  select(i) {
    this.selected = i;
    this.field.dataset.selectedIndex = String(i);
    this.items.forEach((item, k) => item.setAttribute('aria-selected', k === i ? 'true' : 'false'));
  }

  light(i) {
    this.lit = i;
    this.items.forEach((item, k) => item.classList.toggle('tk-lit', k === i));
    if (i >= 0) {
      this.field.setAttribute('aria-activedescendant', this.items[i].id);
    } else {
      this.field.removeAttribute('aria-activedescendant');
    }
  }

  onKeyDown(event) {
    const n = this.items.length;
    const up = event.key === 'ArrowUp';
    const down = event.key === 'ArrowDown';
    const shown = !this.list.hidden;
    if (event.key === 'F4' || (event.altKey && (up || down))) {
      event.preventDefault();
      this.open(!shown);
    } else if (shown && (up || down)) {
      event.preventDefault();
      this.light(Math.max(0, Math.min(n - 1, this.lit + (down ? 1 : -1))));
    } else if (shown && event.key === 'Enter') {
      event.preventDefault();
      if (this.lit >= 0) {
        this.pick(this.lit);
      } else {
        this.open(false);
      }
    } else if (shown && event.key === 'Escape') {
      event.preventDefault();
      this.open(false);
    } else if (up || down) {
      // The arrows step through the list from the item the text names.
      event.preventDefault();
      let at = this.selected;
      if (at < 0) {
        const text = this.field.value.toLowerCase();
        at = this.items.findIndex((item) => item.textContent.toLowerCase() === text);
      }
      const to = at < 0 ? 0 : Math.max(0, Math.min(n - 1, at + (down ? 1 : -1)));
      if (to !== this.selected) this.pick(to);
    }
  }

  // A stand-in face narrowed: the list keeps its width.
  narrow(factor) {
    const width = parseFloat(getComputedStyle(this.list).width);
    this.list.style.transformOrigin = '0 0';
    this.list.style.transform = `scaleX(${factor})`;
    this.list.style.width = `${width / factor}px`;
  }
}

// What lctune_web_adopt returns where it takes over no window
// (web_form.cpp): no such window, or one written by another build.
const kLctuneNoWindow = -1;
const kLctuneOtherBuild = -2;

// A picture the program draws: a canvas at the screen's device pixels,
// drawn again when they change (a zoom, another screen).
class LctunePicture {
  constructor(canvas, signal) {
    this.canvas = canvas;
    this.scale = 0;  // device pixels to the pixel, as last drawn
    // A zoom resizes the page; an emulated scale does only that.
    window.addEventListener('resize', () => {
      if ((window.devicePixelRatio || 1) !== this.scale) this.draw();
    }, {signal});
    this.alternative = document.getElementById(`${canvas.id}-text`);
    this.plot = null;  // the last drawing, as decode() reads it
    this.draws = 0;
    this.pending = false;  // given while its window was hidden, not drawn yet
    this.media = null;
  }

  // The numbers of web_form.cpp's Encode, in its order.
  static decode(numbers, texts) {
    let at = 0;
    const next = () => numbers[at++];
    const take = (n) => {
      const out = numbers.slice(at, at + n);
      at += n;
      return out;
    };
    const rect = () => (next() ? take(4) : null);
    const scale = () => {
      const [min, max, pixelMin, pixelMax] = take(4);
      return {min, max, pixelMin, pixelMax};
    };
    const segments = () => Array.from({length: next()}, () => take(4));
    const polylines = () => Array.from({length: next()}, () => {
      const [colour, dashed, width, n] = take(4);
      return {colour, dashed: Boolean(dashed), width, points: take(2 * n)};
    });
    const [width, height, fontPixels, bandColour] = take(4);
    const plot = {
      width,
      height,
      fontPixels,
      bandColour,
      frame: rect(),
      band: rect(),
      bandKey: rect(),
      volts: scale(),
      frequency: scale(),
      kvco: scale(),
      grid: segments(),
      axes: segments(),
      curves: polylines(),
      legend: polylines(),
      texts: []
    };
    const words = texts.split('\n');
    const count = next();
    for (let i = 0; i < count; i++) {
      const [x, y, anchor, vertical, colour] = take(5);
      plot.texts.push({text: words[i], x, y, anchor, vertical: Boolean(vertical), colour});
    }
    return plot;
  }

  // A picture given while its window is hidden (made ahead) is drawn in a
  // moment the page has to spare, or as the window shows, whichever is first.
  set(numbers, texts, alternative) {
    this.plot = LctunePicture.decode(numbers, texts);
    if (this.alternative) this.alternative.textContent = alternative;
    this.draws++;
    if (!this.canvas.closest('[hidden]')) {
      this.pending = false;
      this.draw();
    } else if (!this.pending) {
      this.pending = true;
      const idle = window.requestIdleCallback || ((f) => setTimeout(f, 50));
      idle(() => this.drawPending(), {timeout: 3000});
    }
  }

  drawPending() {
    if (!this.pending) return;
    this.pending = false;
    this.draw();
  }

  draw() {
    const plot = this.plot;
    const canvas = this.canvas;
    if (!plot) return;
    const scale = this.scale = window.devicePixelRatio || 1;
    const width = Math.round(plot.width * scale);
    const height = Math.round(plot.height * scale);
    if (canvas.width !== width) canvas.width = width;
    if (canvas.height !== height) canvas.height = height;
    const g = canvas.getContext('2d');
    if (!g) return;
    g.setTransform(scale, 0, 0, scale, 0, 0);
    const colour = (rgb) => `rgb(${rgb >> 16},${(rgb >> 8) & 255},${rgb & 255})`;
    // A line along the pixel grid covers whole device pixels: its middle on
    // a pixel's centre where it is an odd number of them wide.
    const snap = (v, lineWidth) => {
      const odd = Math.max(1, Math.round(lineWidth * scale)) % 2 ? 0.5 : 0;
      return (Math.round(v * scale - odd) + odd) / scale;
    };
    const whole = (v) => Math.round(v * scale) / scale;
    const fill = (r, rgb) => {
      g.fillStyle = colour(rgb);
      const [left, top] = [whole(r[0]), whole(r[1])];
      g.fillRect(left, top, whole(r[2]) - left, whole(r[3]) - top);
    };
    const stroke = (segments, rgb) => {
      g.strokeStyle = colour(rgb);
      g.lineWidth = 1;
      g.setLineDash([]);
      g.beginPath();
      // An index, not for-of: Emscripten's minifier drops this loop's variable.
      for (let i = 0; i < segments.length; i++) {
        const [x1, y1, x2, y2] = segments[i];
        if (x1 === x2) {
          g.moveTo(snap(x1, 1), whole(y1));
          g.lineTo(snap(x2, 1), whole(y2));
        } else if (y1 === y2) {
          g.moveTo(whole(x1), snap(y1, 1));
          g.lineTo(whole(x2), snap(y2, 1));
        } else {
          g.moveTo(x1, y1);
          g.lineTo(x2, y2);
        }
      }
      g.stroke();
    };
    const polyline = (line) => {
      g.strokeStyle = colour(line.colour);
      g.lineWidth = line.width;
      g.lineJoin = 'round';
      g.setLineDash(line.dashed ? [6, 4] : []);
      g.beginPath();
      for (let i = 0; i < line.points.length; i += 2) {
        g[i ? 'lineTo' : 'moveTo'](line.points[i], line.points[i + 1]);
      }
      g.stroke();
    };
    fill([0, 0, plot.width, plot.height], 0xffffff);
    if (plot.band) fill(plot.band, plot.bandColour);
    stroke(plot.grid, 0xe1e1e1);
    plot.curves.forEach(polyline);
    stroke(plot.axes, 0);
    plot.legend.forEach(polyline);
    if (plot.bandKey) fill(plot.bandKey, plot.bandColour);
    // The window's font, at the picture's own size.
    g.font = `${plot.fontPixels}px ${getComputedStyle(canvas).fontFamily}`;
    g.textBaseline = 'alphabetic';
    for (const t of plot.texts) {
      g.fillStyle = colour(t.colour);
      g.textAlign = ['left', 'center', 'right'][t.anchor];
      g.save();
      g.translate(t.x, t.y);
      if (t.vertical) g.rotate(-Math.PI / 2);
      g.fillText(t.text, 0, 0);
      g.restore();
    }
    // Drawn again at the next scale.
    if (this.media) this.media.removeEventListener('change', this.redraw);
    this.redraw = () => this.draw();
    this.media = matchMedia(`(resolution: ${scale}dppx)`);
    this.media.addEventListener('change', this.redraw);
  }
}

// A window's context menu: its commands, opened on its background and
// labels, taken by the arrows, Enter and Esc.
class LctuneMenu {
  constructor(owner, menu, signal) {
    this.owner = owner;
    this.menu = menu;
    this.items = [...menu.querySelectorAll('[role=menuitem]')];
    this.previous = null;
    const listen = (target, type, f) => target.addEventListener(type, f, {signal});
    listen(menu, 'mousedown', (event) => event.preventDefault());
    listen(menu, 'click', (event) => {
      const item = event.target.closest('[role=menuitem]');
      if (item) this.run(item);
    });
    listen(menu, 'mousemove', (event) => {
      const item = event.target.closest('[role=menuitem]');
      if (item && item !== document.activeElement) item.focus();
    });
    listen(menu, 'keydown', (event) => this.onKeyDown(event));
    listen(menu, 'focusout', (event) => {
      if (!menu.contains(event.relatedTarget)) this.close(false);
    });
    listen(document, 'mousedown', (event) => {
      if (!menu.contains(event.target)) this.close(false);
    });
  }

  get shown() {
    return !this.menu.hidden;
  }

  // At the pointer, in the window's own coordinates.
  open(x, y) {
    const frame = this.owner.form.getBoundingClientRect();
    this.menu.style.left = `${Math.round(x - frame.left)}px`;
    this.menu.style.top = `${Math.round(y - frame.top)}px`;
    // A click on the background takes the focus from the control that had it.
    if (!this.shown) {
      const active = document.activeElement;
      this.previous = this.owner.form.contains(active) ? active : this.owner.lastFocus;
    }
    this.menu.hidden = false;
    this.items[0].focus();
  }

  close(restore) {
    if (!this.shown) return;
    this.menu.hidden = true;
    const previous = this.previous;
    this.previous = null;
    if (restore && previous && previous.isConnected && previous.focus) previous.focus();
  }

  run(item) {
    this.close(true);
    this.owner.command(Number(item.dataset.command));
  }

  onKeyDown(event) {
    const i = this.items.indexOf(document.activeElement);
    const n = this.items.length;
    const to = {ArrowDown: i + 1, ArrowUp: i - 1, Home: 0, End: n - 1}[event.key];
    if (to !== undefined) {
      this.items[(to + n) % n].focus();
    } else if (event.key === 'Enter' || event.key === ' ') {
      if (i >= 0) this.run(this.items[i]);
    } else if (event.key === 'Escape' || event.key === 'Tab') {
      this.close(true);
    } else {
      return;
    }
    event.preventDefault();
    event.stopPropagation();
  }
}

// A shortcut as aria-keyshortcuts writes it ("Control+Shift+D"), and
// whether a key event gives it.
function lctuneShortcut(text) {
  const words = text.split('+');
  const key = words.pop();
  return (event) => event.ctrlKey === words.includes('Control') &&
      event.shiftKey === words.includes('Shift') && event.altKey === words.includes('Alt') &&
      event.metaKey === words.includes('Meta') &&
      (event.key.toUpperCase() === key || event.code === `Key${key}`);
}

// A window in the page, once a program has taken it over: `call(name, args)`
// runs that program's export `name` on numbers (web_form.js), and returns a
// promise where it suspends.
class LctuneWindow {
  constructor(index, call) {
    this.index = index;  // in the page, as the programs count them
    this.call = call;
    this.listeners = new AbortController();  // every listener of the window
    this.form = null;
    this.controls = [];  // by index in the description
    this.stops = [];     // the tab order
    this.combos = [];
    this.pictures = [];
    this.menu = null;
    this.shortcuts = [];
    this.tabbing = false;
    this.shown = false;
    this.ready = null;
  }

  // Takes over the page's window and every control in it, by the marks the
  // page was written with: `count` when all are there, the index of the
  // first missing, or kLctuneNoWindow, kLctuneOtherBuild.
  adopt(formId, stamp, count, firstFocus, fontFamily, fontPixels) {
    const form = document.getElementById(formId);
    const part = (suffix) => form && document.getElementById(`${formId}-${suffix}`);
    const caption = part('caption');
    const client = part('client');
    const close = part('close');
    if (!caption || !client || !close) return kLctuneNoWindow;
    this.form = form;
    this.caption = caption;
    if (form.dataset.build !== stamp) return kLctuneOtherBuild;
    const elements = [...client.querySelectorAll('[data-control]')];
    for (const e of elements) this.controls[Number(e.dataset.control)] = e;
    for (let i = 0; i < count; i++) {
      if (!this.controls[i]) return i;
    }
    const {signal} = this.listeners;
    const listen = (target, type, f, capture = false) =>
        target.addEventListener(type, f, {signal, capture});
    for (const e of elements) {
      const control = Number(e.dataset.control);
      if (e.classList.contains('tk-combo')) {
        const combo = new LctuneComboBox(this, e, signal);
        if (!combo.complete) return control;
        this.combos.push(combo);
      } else if ('event' in e.dataset) {
        // A box's change as it is typed, a button's click.
        const button = e.classList.contains('tk-button');
        listen(e, button ? 'click' : 'input', () => this.dispatch(control));
      }
    }
    for (const canvas of client.querySelectorAll('[data-picture]')) {
      this.pictures[Number(canvas.dataset.picture)] = new LctunePicture(canvas, signal);
    }
    // Its commands: the context menu on its background and labels, the
    // shortcuts anywhere in it, the links outside it.
    const menu = part('menu');
    if (menu) {
      this.menu = new LctuneMenu(this, menu, signal);
      for (const item of this.menu.items) {
        this.shortcuts.push(
            [lctuneShortcut(item.getAttribute('aria-keyshortcuts')), Number(item.dataset.command)]);
      }
      listen(form, 'contextmenu', (event) => {
        const t = event.target;
        const background = t === form || t === client || t.classList.contains('tk-label') ||
            (form.querySelector('.tk-titlebar').contains(t) && t !== close);
        if (!background) return;
        event.preventDefault();
        this.menu.open(event.clientX, event.clientY);
      });
      // Where no control has the focus, the page's keys are the window's.
      listen(document, 'keydown', (event) => {
        if (event.target === document.body) this.onShortcut(event);
      });
    }
    for (const link of document.querySelectorAll(`a[data-window="${this.index}"]`)) {
      listen(link, 'click', (event) => {
        event.preventDefault();
        this.command(Number(link.dataset.command));
      });
    }
    // The document's order is the tab order (window::TabOrder()).
    this.stops = elements.filter((e) => e.tabIndex >= 0);
    this.first = this.controls[firstFocus];
    this.defaultButton = client.querySelector('[data-default]');
    this.cancelButton = client.querySelector('[data-cancel]');
    this.setCaption(caption.textContent);  // the tab's title is the window's
    // Closing the main window ends the calculator as Exit does; another
    // window is only hidden.
    listen(close, 'click', () => ('hides' in form.dataset ? this.hide() : this.quit()));
    listen(form, 'keydown', (event) => this.onKeyDown(event), true);
    listen(form, 'focusin', (event) => this.onFocusIn(event));
    listen(document, 'mousedown', (event) => {
      for (const combo of this.combos) {
        if (!combo.contains(event.target)) combo.open(false);
      }
    });
    // A window opened later waits on the font as the first did.
    const first = LctuneWindow.windows[0];
    this.ready = first && first !== this && first.ready ? first.ready :
                                                          this.waitForFont(fontFamily, fontPixels);
    return count;
  }

  destroy() {
    this.listeners.abort();
    if (this.form) this.form.remove();
    this.form = this.caption = this.first = null;
    this.controls = [];
    this.stops = [];
    this.combos = [];
    this.pictures = [];
    this.menu = null;
  }

  // Calls an exported function of the window's program from a listener,
  // unless a call is already running or suspended, or the window is not yet
  // shown (still inert: start-up may itself be waiting on a message box).
  enter(name, args) {
    const form = this.form;
    if (LctuneWindow.busy || !form || form.inert || form.hidden) return;
    LctuneWindow.run(() => this.call(name, args), form);
  }

  // Runs f, a call into one of the page's programs, as the one call of the
  // page (the caller has seen it idle): `form` marked busy (data-busy) until
  // it returns, or until the promise it returns settles where it suspends.
  // Resolves then, to f's result.
  static run(f, form) {
    LctuneWindow.busy = true;
    if (form) form.dataset.busy = 'true';  // a handler is running or suspended
    const done = () => {
      LctuneWindow.busy = false;
      if (form) delete form.dataset.busy;
      // Those waiting run in turn until one is suspended; the rest wait on.
      const waiting = LctuneWindow.waiting.splice(0);
      while (waiting.length && !LctuneWindow.busy) waiting.shift()();
      LctuneWindow.waiting.unshift(...waiting);
    };
    let result;
    try {
      result = f();
    } catch (e) {
      done();
      return Promise.reject(e);
    }
    if (result && typeof result.then === 'function') {
      return result.then(
          (value) => {
            done();
            return value;
          },
          (e) => {
            done();
            throw e;
          });
    }
    done();
    return Promise.resolve(result);
  }

  static whenIdle(f) {
    if (LctuneWindow.busy) {
      LctuneWindow.waiting.push(f);
    } else {
      f();
    }
  }

  // The event of a control, with the decimal separator of the moment.
  dispatch(control) {
    this.enter('lctune_web_dispatch', [this.index, control, LctuneWindow.readSeparator()]);
  }

  // One of the window's commands (its menu items, shortcuts and links).
  command(command) {
    this.enter('lctune_web_command', [this.index, command, LctuneWindow.readSeparator()]);
  }

  onShortcut(event) {
    const found = this.shortcuts.find(([matches]) => matches(event));
    if (!found || event.repeat) return false;
    event.preventDefault();
    this.command(found[1]);
    return true;
  }

  // A link's #fragment, as the address bar gives it: the command of the
  // link there is to it.
  static openFragment(hash) {
    const link = [...document.querySelectorAll('a[data-window][data-command]')].find(
        (a) => a.getAttribute('href') === hash);
    const target = link && LctuneWindow.windows[Number(link.dataset.window)];
    if (target) target.command(Number(link.dataset.command));
  }

  // The caption of the tab keeps the caption's runs of blanks.
  setCaption(text) {
    this.caption.textContent = text;
    this.form.setAttribute('aria-label', text);
    if (!('hides' in this.form.dataset)) document.title = text.replace(/ (?= )/g, '\u00a0');
  }

  static hasValue(e) {
    return e.tagName === 'INPUT' || e.tagName === 'TEXTAREA';
  }

  text(control) {
    const e = this.controls[control];
    if (!e) return '';
    if (LctuneWindow.hasValue(e)) return e.value;
    return e.classList.contains('tk-label') ? e.textContent : '';
  }

  // The same text or colour again changes nothing (not even the caret), and
  // costs the browser a layout, most of all in the focused field.
  setText(control, text) {
    const e = this.controls[control];
    if (!e) return;
    if (LctuneWindow.hasValue(e)) {
      if (e.value !== text) e.value = text;
    } else if (e.classList.contains('tk-label') && e.textContent !== text) {
      e.textContent = text;
    }
  }

  // A read-only memo's layout, as the program decides it for the text it
  // writes next (window/memo_layout.h): a table, its lines unwrapped and its
  // tab stops `stop` pixels apart; or, for 0, prose, wrapped at the box.
  setMemoLayout(control, stop) {
    const e = this.controls[control];
    if (!e) return;
    const layout = stop > 0 ? 'table' : 'prose';
    if (e.dataset.layout !== layout) {
      e.dataset.layout = layout;
      e.wrap = stop > 0 ? 'off' : 'soft';
    }
    const tabSize = stop > 0 ? `${stop}px` : '';
    if (e.style.tabSize !== tabSize) e.style.tabSize = tabSize;
  }

  // The widths of the texts in the control's font, in whole pixels rounded
  // up, as the program's tab stops need them. A table drawn again as the
  // user types repeats most of its cells: each is measured once per font.
  measure(control, texts) {
    const e = this.controls[control];
    const context = LctuneWindow.measuring ||
        (LctuneWindow.measuring = document.createElement('canvas').getContext('2d'));
    if (!e || !context) return texts.map(() => 0);
    const style = getComputedStyle(e);
    const font = `${style.fontStyle} ${style.fontWeight} ${style.fontSize} ${style.fontFamily}`;
    const known = LctuneWindow.widths;
    if (LctuneWindow.widthsFont !== font || known.size > 10000) {
      known.clear();
      LctuneWindow.widthsFont = font;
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

  plot(picture, numbers, texts, alternative) {
    const p = this.pictures[picture];
    if (p) p.set(numbers, texts, alternative);
  }

  setColour(control, colour) {
    const e = this.controls[control];
    if (e && e.dataset.colour !== colour) e.dataset.colour = colour;
  }

  selectedIndex(control) {
    const combo = this.combos.find((c) => c.field === this.controls[control]);
    return combo ? combo.selected : -1;
  }

  move(left, top) {
    this.form.style.left = `${left}px`;
    this.form.style.top = `${top}px`;
  }

  // Shows the window, or brings it to the front: the focus where it was in
  // the window, else on its first stop.
  show() {
    this.shown = true;
    this.ready.then(() => {
      const form = this.form;
      if (!form) return;
      this.pictures.forEach((picture) => picture.drawPending());
      form.inert = false;
      form.hidden = false;
      if (form.contains(document.activeElement)) return;
      const last = this.lastFocus;
      if (last && form.contains(last) && last.tabIndex >= 0) {
        last.focus();
      } else {
        this.focusStop(this.first);
      }
    });
  }

  isShown() {
    return this.shown;
  }

  // A window that does not end the program: closed, it is only hidden, and
  // the focus goes back to the first window.
  hide() {
    const form = this.form;
    this.shown = false;
    const had = form.contains(document.activeElement);
    form.hidden = true;
    const first = LctuneWindow.windows[0];
    if (had && first && first !== this && first.form) {
      const back =
          first.lastFocus && first.form.contains(first.lastFocus) ? first.lastFocus : first.first;
      back.focus();
    }
  }

  // Ends the window once the events queued before it have been dispatched.
  quit() {
    setTimeout(() => LctuneWindow.whenIdle(() => this.enter('lctune_web_end', [])));
  }

  static isBox(e) {
    return e.classList.contains('tk-edit') || e.classList.contains('tk-combo');
  }

  focusStop(e) {
    e.focus();
    if (LctuneWindow.isBox(e)) e.select();
  }

  onKeyDown(event) {
    const stops = this.stops;
    if (this.menu && !this.menu.shown && this.onShortcut(event)) return;
    if (event.key === 'Tab' && !event.altKey && !event.ctrlKey && !event.metaKey) {
      // Entering a box with Tab selects its text; from the last stop Tab
      // goes round to the first, as in a dialog.
      this.tabbing = true;
      setTimeout(() => {
        this.tabbing = false;
      });
      const i = stops.indexOf(document.activeElement);
      let next = -1;
      if (!event.shiftKey && i === stops.length - 1) next = 0;
      if (event.shiftKey && i === 0) next = stops.length - 1;
      if (next >= 0) {
        event.preventDefault();
        this.focusStop(stops[next]);
      }
    } else if (event.key === 'Enter' || event.key === 'Escape') {
      // Enter and Esc press the window's default and cancel buttons
      // (data-default, data-cancel), and no other; Enter still starts a
      // line in the memo, and an open list takes both (LctuneComboBox).
      const target = event.target;
      const button = event.key === 'Enter' ? this.defaultButton : this.cancelButton;
      const own = (event.key === 'Enter' && target.classList.contains('tk-memo')) ||
          target.getAttribute('aria-expanded') === 'true';
      if (button && !own) {
        event.preventDefault();
        button.click();
      } else if (target.classList.contains('tk-button')) {
        event.preventDefault();
      }
    }
  }

  onFocusIn(event) {
    if (this.tabbing && LctuneWindow.isBox(event.target)) event.target.select();
    this.tabbing = false;
    if (event.target.dataset.control !== undefined) this.lastFocus = event.target;
  }

  // Where the window's font is missing, the stand-in face is narrowed until
  // every text the page lists (#Form1-fit: window::TextsToFit()) fits its
  // width, but never below the list's data-narrowest: the rule of
  // window::StandInNarrowing, measured here in the face the browser drew.
  narrow() {
    const fit = document.getElementById(`${this.form.id}-fit`);
    const context = document.createElement('canvas').getContext('2d');
    if (!fit || !context) return;
    const style = getComputedStyle(this.form);
    let factor = 1;
    for (const item of fit.children) {
      const slant = item.classList.contains('tk-italic') ? 'italic ' : '';
      context.font = `${slant}${style.fontSize} ${style.fontFamily}`;
      const natural = context.measureText(item.textContent).width;
      const width = Number(item.dataset.width);
      if (natural > width) factor = Math.min(factor, width / natural);
    }
    factor = Math.max(factor, Number(fit.dataset.narrowest));
    this.form.dataset.fontNarrowed = String(factor);
    if (factor >= 1) return;
    for (const e of this.controls) {
      e.style.transformOrigin = '0 0';
      e.style.transform = `scaleX(${factor})`;
      // A control sized to its caption stays so; the others keep their width.
      if (!e.classList.contains('tk-autosize')) e.style.width = `${e.offsetWidth / factor}px`;
    }
    for (const combo of this.combos) combo.narrow(factor);
  }

  // Whether a font of this family is at hand, by the widths it gives.
  static hasFont(family, pixels) {
    const context = document.createElement('canvas').getContext('2d');
    if (!context) return true;
    const sample = 'Box colours in blue are data values used';
    return ['monospace', 'serif'].some((generic) => {
      context.font = `${pixels}px ${generic}`;
      const without = context.measureText(sample).width;
      context.font = `${pixels}px "${family}", ${generic}`;
      return context.measureText(sample).width !== without;
    });
  }

  waitForFont(family, pixels) {
    const fontQuery = `${pixels}px "${family}"`;
    const load = document.fonts && document.fonts.load ?
        document.fonts.load(fontQuery).catch(() => []) :
        Promise.resolve([]);
    // A font that never arrives does not hold the window back for long.
    const late = new Promise((resolve) => setTimeout(resolve, 3000, null));
    return Promise.race([load, late]).then((faces) => {
      const loaded = faces && faces.length > 0;
      this.form.dataset.font = loaded || LctuneWindow.hasFont(family, pixels) ? family : '';
      if (!this.form.dataset.font) this.narrow();
    });
  }

  // The message box: the window's title bar cloned, the text, the stop icon
  // where asked, and OK; resolves once the user has dismissed it.
  messageBox(text, caption, stop) {
    const previous = document.activeElement;
    const element = (tag, className, parent) => {
      const e = document.createElement(tag);
      e.className = className;
      parent.appendChild(e);
      return e;
    };
    const dialog = element('dialog', 'tk-dialog', document.body);
    dialog.id = 'MessageBox';
    dialog.setAttribute('aria-labelledby', 'MessageBox-caption');
    dialog.setAttribute('aria-describedby', 'MessageBox-text');
    const font = getComputedStyle(this.form);
    dialog.style.fontFamily = font.fontFamily;
    dialog.style.fontSize = font.fontSize;
    // The style sheet shows only its caption and close button.
    const bar = this.form.querySelector('.tk-titlebar').cloneNode(true);
    for (const e of bar.querySelectorAll('[id]')) {
      e.id = e.id.replace(this.form.id, dialog.id);
    }
    bar.querySelector('.tk-caption').textContent = caption;
    bar.querySelector('.tk-close').addEventListener('click', () => dialog.close());
    dialog.appendChild(bar);
    const body = element('div', 'tk-dialog-body', dialog);
    if (stop) {
      const icon = element('span', 'tk-stop', body);
      icon.id = 'MessageBox-icon';
      icon.setAttribute('role', 'img');
      icon.setAttribute('aria-label', 'Error');
    }
    const message = element('p', 'tk-dialog-text', body);
    message.id = 'MessageBox-text';
    message.textContent = text;
    const buttons = element('div', 'tk-dialog-buttons', dialog);
    const ok = element('button', 'tk-button', buttons);
    ok.id = 'MessageBox-OK';
    ok.type = 'button';
    ok.textContent = 'OK';
    ok.addEventListener('click', () => dialog.close());
    this.form.classList.add('tk-inactive');
    dialog.showModal();
    ok.focus();
    return new Promise((resolve) => {
      // OK, the close button and Esc all end up here.
      dialog.addEventListener('close', () => {
        dialog.remove();
        if (this.form) this.form.classList.remove('tk-inactive');
        if (previous && previous.isConnected && previous.focus) previous.focus();
        resolve();
      });
    });
  }

  // The browser's language is asked at each use, so that a change of it
  // counts from the next command on, whether or not languagechange fires.
  static readSeparator() {
    if (navigator.language === this.separatorLanguage) return this.separator;
    this.separatorLanguage = navigator.language;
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
    this.separator = separator.charCodeAt(0);
    return this.separator;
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

  // Puts the text on the clipboard: the browser's asynchronous clipboard,
  // else a selected text copied the older way. Resolves to 1 where either
  // took it, 0 where neither did.
  static copy(text) {
    const older = () => {
      const previous = document.activeElement;
      const area = document.createElement('textarea');
      area.className = 'tk-copy';
      area.value = text;
      area.setAttribute('readonly', '');
      area.setAttribute('aria-hidden', 'true');
      document.body.appendChild(area);
      area.select();
      let copied = false;
      try {
        copied = document.execCommand('copy');
      } catch (e) {
        copied = false;
      }
      area.remove();
      if (previous && previous.isConnected && previous.focus) previous.focus();
      return copied ? 1 : 0;
    };
    const clipboard = navigator.clipboard;
    if (!clipboard || typeof clipboard.writeText !== 'function') return Promise.resolve(older());
    return clipboard.writeText(text).then(() => 1, older);
  }
}

// One handler at a time in the whole page: a message box suspends it.
LctuneWindow.windows = {};
LctuneWindow.busy = false;
LctuneWindow.waiting = [];
LctuneWindow.separator = 46;  // '.'
LctuneWindow.separatorLanguage = null;
LctuneWindow.measuring = null;    // a canvas's context that measures texts
LctuneWindow.widths = new Map();  // texts measured in widthsFont
LctuneWindow.widthsFont = '';
// A face that arrives late measures anew.
if (document.fonts) {
  document.fonts.addEventListener('loadingdone', () => LctuneWindow.widths.clear());
}
