// The message box over a window (web_window.js), and the clipboard: what a
// handler waits on, suspended (web_form.js).

/* exported lctuneMessageBox, lctuneCopy */

function lctuneElement(tag, className, parent) {
  const e = document.createElement(tag);
  e.className = className;
  parent.appendChild(e);
  return e;
}

// The dialog's title bar: the window's cloned, which the style sheet shows
// with only its caption and close button.
function lctuneMessageBoxBar(form, dialog, caption) {
  const bar = form.querySelector('.tk-titlebar').cloneNode(true);
  for (const e of bar.querySelectorAll('[id]')) {
    e.id = e.id.replace(form.id, dialog.id);
  }
  bar.querySelector('.tk-caption').textContent = caption;
  bar.querySelector('.tk-close').addEventListener('click', () => dialog.close());
  dialog.appendChild(bar);
}

function lctuneMessageBoxBody(dialog, text, stop) {
  const body = lctuneElement('div', 'tk-dialog-body', dialog);
  if (stop) {
    const icon = lctuneElement('span', 'tk-stop', body);
    icon.id = 'MessageBox-icon';
    icon.setAttribute('role', 'img');
    icon.setAttribute('aria-label', 'Error');
  }
  const message = lctuneElement('p', 'tk-dialog-text', body);
  message.id = 'MessageBox-text';
  message.textContent = text;
  const buttons = lctuneElement('div', 'tk-dialog-buttons', dialog);
  const ok = lctuneElement('button', 'tk-button', buttons);
  ok.id = 'MessageBox-OK';
  ok.type = 'button';
  ok.textContent = 'OK';
  ok.addEventListener('click', () => dialog.close());
  return ok;
}

// The message box over the window `owner`: its title bar, the text, the
// stop icon where asked, and OK; resolves once the user has dismissed it.
function lctuneMessageBox(owner, text, caption, stop) {
  const previous = document.activeElement;
  const form = owner.form;
  const dialog = lctuneElement('dialog', 'tk-dialog', document.body);
  dialog.id = 'MessageBox';
  dialog.setAttribute('aria-labelledby', 'MessageBox-caption');
  dialog.setAttribute('aria-describedby', 'MessageBox-text');
  const font = getComputedStyle(form);
  dialog.style.fontFamily = font.fontFamily;
  dialog.style.fontSize = font.fontSize;
  lctuneMessageBoxBar(form, dialog, caption);
  const ok = lctuneMessageBoxBody(dialog, text, stop);
  form.classList.add('tk-inactive');
  dialog.showModal();
  ok.focus();
  return new Promise((resolve) => {
    // OK, the close button and Esc all end up here.
    dialog.addEventListener('close', () => {
      dialog.remove();
      if (owner.form) owner.form.classList.remove('tk-inactive');
      if (previous && previous.isConnected && previous.focus) previous.focus();
      resolve();
    });
  });
}

// A selected text copied the older way: 1 where it was taken, else 0.
function lctuneCopySelected(text) {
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
}

// Puts the text on the clipboard: the browser's asynchronous clipboard,
// else a selected text copied the older way. Resolves to 1 where either
// took it, 0 where neither did.
function lctuneCopy(text) {
  const clipboard = navigator.clipboard;
  if (!clipboard || typeof clipboard.writeText !== 'function') {
    return Promise.resolve(lctuneCopySelected(text));
  }
  return clipboard.writeText(text).then(() => 1, () => lctuneCopySelected(text));
}
