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
//   #MessageBox        the modal <dialog> while a box shows, with
//                      #MessageBox-caption, #MessageBox-text, #MessageBox-OK,
//                      #MessageBox-close, and #MessageBox-icon for the stop icon
//
// Modality: a handler runs inside a call from a listener into the program
// (LctuneWindow.enter). A message box suspends that call (Asyncify) until
// the dialog closes; meanwhile the dialog is modal, so the rest of the page
// is inert, and enter refuses any second call, as a disabled window drops
// the input it is sent.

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

// The calculator's window in the page, once the program has taken it over.
class LctuneWindow {
  constructor() {
    this.listeners = new AbortController();  // every listener on the page
    this.form = null;
    this.controls = [];  // by index in the description
    this.stops = [];     // the tab order
    this.combos = [];
    this.busy = false;
    this.waiting = [];
    this.separator = 46;  // '.'
    this.separatorLanguage = null;
    this.tabbing = false;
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
      if (e.classList.contains('tk-combo')) {
        const combo = new LctuneComboBox(this, e, signal);
        if (!combo.complete) return Number(e.dataset.control);
        this.combos.push(combo);
      } else if ('event' in e.dataset) {
        listen(e, 'click', () => this.dispatch(Number(e.dataset.control)));
      }
    }
    // The document's order is the tab order (window::TabOrder()).
    this.stops = elements.filter((e) => e.tabIndex >= 0);
    this.first = this.controls[firstFocus];
    this.defaultButton = client.querySelector('[data-default]');
    this.cancelButton = client.querySelector('[data-cancel]');
    this.setCaption(caption.textContent);  // the tab's title is the window's
    // Closing the window ends the calculator as Exit does.
    listen(close, 'click', () => this.quit());
    listen(form, 'keydown', (event) => this.onKeyDown(event), true);
    listen(form, 'focusin', (event) => this.onFocusIn(event));
    listen(document, 'mousedown', (event) => {
      for (const combo of this.combos) {
        if (!combo.contains(event.target)) combo.open(false);
      }
    });
    this.ready = this.waitForFont(fontFamily, fontPixels);
    return count;
  }

  destroy() {
    this.listeners.abort();
    if (this.form) this.form.remove();
    this.form = this.caption = this.first = null;
    this.controls = [];
    this.stops = [];
    this.combos = [];
  }

  // Calls an exported function of the program from a listener, unless a
  // call is already running or suspended, or the window is not yet shown
  // (still inert: start-up may itself be waiting on a message box).
  enter(name, args) {
    const form = this.form;
    if (this.busy || !form || form.inert) return;
    this.busy = true;
    form.dataset.busy = 'true';  // a handler is running or suspended
    const done = () => {
      this.busy = false;
      delete form.dataset.busy;
      for (const f of this.waiting.splice(0)) f();
    };
    let result;
    try {
      result = ccall(name, null, args.map(() => 'number'), args, {async: true});
    } catch (e) {
      done();
      throw e;
    }
    if (result && typeof result.then === 'function') {
      result.then(done, (e) => {
        done();
        throw e;
      });
    } else {
      done();
    }
  }

  whenIdle(f) {
    if (this.busy) {
      this.waiting.push(f);
    } else {
      f();
    }
  }

  // The event of a control, with the decimal separator of the moment.
  dispatch(control) {
    this.enter('lctune_web_dispatch', [control, this.readSeparator()]);
  }

  // The caption of the tab keeps the caption's runs of blanks.
  setCaption(text) {
    this.caption.textContent = text;
    this.form.setAttribute('aria-label', text);
    document.title = text.replace(/ (?= )/g, '\u00a0');
  }

  text(control) {
    const e = this.controls[control];
    return e && 'value' in e && e.tagName !== 'BUTTON' ? e.value : '';
  }

  // The same text or colour again changes nothing (not even the caret), and
  // costs the browser a layout, most of all in the focused field.
  setText(control, text) {
    const e = this.controls[control];
    if (e && e.tagName === 'INPUT' && e.value !== text) e.value = text;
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

  show() {
    this.ready.then(() => {
      if (!this.form) return;
      this.form.inert = false;
      this.focusStop(this.first);
    });
  }

  // Ends the window once the events queued before it have been dispatched.
  quit() {
    setTimeout(() => this.whenIdle(() => this.enter('lctune_web_end', [])));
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
  readSeparator() {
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
}
