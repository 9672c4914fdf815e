// A window's commands (web_window.js): its context menu, and the keyboard
// shortcuts its items name.

/* exported LctuneMenu, lctuneShortcut */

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
