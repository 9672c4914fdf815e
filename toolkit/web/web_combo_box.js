// The editable unit selector of a window (web_window.js): a text field, its
// drop button and its list.

/* exported LctuneComboBox */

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
