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
/* global LctuneComboBox, LctuneMenu, lctuneShortcut, LctunePicture, lctuneText, lctuneSetText,
   lctuneSetColour, lctuneSetMemoLayout, lctuneMeasure, LctuneLocale, lctuneWaitForFont,
   lctuneMessageBox, lctuneCopy */

// The page's scripts, each in a file of its own, all run before the program:
//   web_window.js        a window in the page (this file)
//   web_run_queue.js     the page's windows, and its one call at a time
//   web_combo_box.js     the unit selector
//   web_menu.js          the context menu and the shortcuts
//   web_picture.js       a picture the program draws
//   web_control_text.js  the controls' texts, a memo's layout, the locale
//   web_font.js          the window's font, and its stand-in narrowed
//   web_message_box.js   the message box, and the clipboard

// What lctune_web_adopt returns where it takes over no window
// (web_form.cpp): no such window, or one written by another build.
const kLctuneNoWindow = -1;
const kLctuneOtherBuild = -2;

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
    const incomplete = this.adoptControls(elements);
    if (incomplete >= 0) return incomplete;
    for (const canvas of client.querySelectorAll('[data-picture]')) {
      this.pictures[Number(canvas.dataset.picture)] =
          new LctunePicture(canvas, this.listeners.signal);
    }
    this.adoptCommands(client, close, part('menu'));
    // The document's order is the tab order (window::TabOrder()).
    this.stops = elements.filter((e) => e.tabIndex >= 0);
    this.first = this.controls[firstFocus];
    this.defaultButton = client.querySelector('[data-default]');
    this.cancelButton = client.querySelector('[data-cancel]');
    this.setCaption(caption.textContent);  // the tab's title is the window's
    this.listenToWindow(close);
    // A window opened later waits on the font as the first did.
    const first = LctuneWindow.windows[0];
    this.ready = first && first !== this && first.ready ?
        first.ready :
        lctuneWaitForFont(this, fontFamily, fontPixels);
    return count;
  }

  listen(target, type, f, capture = false) {
    target.addEventListener(type, f, {signal: this.listeners.signal, capture});
  }

  // Each control's listeners; returns the index of a unit selector the
  // page holds only part of, else -1.
  adoptControls(elements) {
    for (const e of elements) {
      const control = Number(e.dataset.control);
      if (e.classList.contains('tk-combo')) {
        const combo = new LctuneComboBox(this, e, this.listeners.signal);
        if (!combo.complete) return control;
        this.combos.push(combo);
      } else if ('event' in e.dataset) {
        // A box's change as it is typed, a button's click.
        const button = e.classList.contains('tk-button');
        this.listen(e, button ? 'click' : 'input', () => this.dispatch(control));
      }
    }
    return -1;
  }

  // Its commands: the context menu on its background and labels, the
  // shortcuts anywhere in it, the links outside it.
  adoptCommands(client, close, menu) {
    const form = this.form;
    if (menu) {
      this.menu = new LctuneMenu(this, menu, this.listeners.signal);
      for (const item of this.menu.items) {
        this.shortcuts.push(
            [lctuneShortcut(item.getAttribute('aria-keyshortcuts')), Number(item.dataset.command)]);
      }
      this.listen(form, 'contextmenu', (event) => {
        const t = event.target;
        const background = t === form || t === client || t.classList.contains('tk-label') ||
            (form.querySelector('.tk-titlebar').contains(t) && t !== close);
        if (!background) return;
        event.preventDefault();
        this.menu.open(event.clientX, event.clientY);
      });
      // Where no control has the focus, the page's keys are the window's.
      this.listen(document, 'keydown', (event) => {
        if (event.target === document.body) this.onShortcut(event);
      });
    }
    for (const link of document.querySelectorAll(`a[data-window="${this.index}"]`)) {
      this.listen(link, 'click', (event) => {
        event.preventDefault();
        this.command(Number(link.dataset.command));
      });
    }
  }

  // Closing the main window ends the calculator as Exit does; another
  // window is only hidden.
  listenToWindow(close) {
    const form = this.form;
    this.listen(close, 'click', () => ('hides' in form.dataset ? this.hide() : this.quit()));
    this.listen(form, 'keydown', (event) => this.onKeyDown(event), true);
    this.listen(form, 'focusin', (event) => this.onFocusIn(event));
    this.listen(document, 'mousedown', (event) => {
      for (const combo of this.combos) {
        if (!combo.contains(event.target)) combo.open(false);
      }
    });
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

  // What the program reads and writes (web_control_text.js).
  text(control) {
    return lctuneText(this.controls[control]);
  }

  setText(control, text) {
    lctuneSetText(this.controls[control], text);
  }

  setColour(control, colour) {
    lctuneSetColour(this.controls[control], colour);
  }

  setMemoLayout(control, stop) {
    lctuneSetMemoLayout(this.controls[control], stop);
  }

  measure(control, texts) {
    return lctuneMeasure(this.controls[control], texts);
  }

  plot(picture, numbers, strings, alternative) {
    const p = this.pictures[picture];
    if (p) p.set(numbers, strings, alternative);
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

  // The message box and the clipboard (web_message_box.js).
  messageBox(text, caption, stop) {
    return lctuneMessageBox(this, text, caption, stop);
  }

  static copy(text) {
    return lctuneCopy(text);
  }

  // The locale (web_control_text.js).
  static readSeparator() {
    return LctuneLocale.separator();
  }

  static shortDate(year, month, day) {
    return LctuneLocale.shortDate(year, month, day);
  }
}
