// A window's font (web_window.js): waited on before the window first shows,
// and where it is missing, the stand-in face narrowed to fit.

/* exported lctuneWaitForFont */

// Whether a font of this family is at hand, by the widths it gives.
function lctuneHasFont(family, pixels) {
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

// Where the window's font is missing, the stand-in face is narrowed until
// every text the page lists (#Form1-fit: window::TextsToFit()) fits its
// width, but never below the list's data-narrowest: the rule of
// window::StandInNarrowing, measured here in the face the browser drew.
function lctuneNarrow(owner) {
  const form = owner.form;
  const fit = document.getElementById(`${form.id}-fit`);
  const context = document.createElement('canvas').getContext('2d');
  if (!fit || !context) return;
  const style = getComputedStyle(form);
  let factor = 1;
  for (const item of fit.children) {
    const slant = item.classList.contains('tk-italic') ? 'italic ' : '';
    context.font = `${slant}${style.fontSize} ${style.fontFamily}`;
    const natural = context.measureText(item.textContent).width;
    const width = Number(item.dataset.width);
    if (natural > width) factor = Math.min(factor, width / natural);
  }
  factor = Math.max(factor, Number(fit.dataset.narrowest));
  form.dataset.fontNarrowed = String(factor);
  if (factor >= 1) return;
  for (const e of owner.controls) {
    e.style.transformOrigin = '0 0';
    e.style.transform = `scaleX(${factor})`;
    // A control sized to its caption stays so; the others keep their width.
    if (!e.classList.contains('tk-autosize')) e.style.width = `${e.offsetWidth / factor}px`;
  }
  for (const combo of owner.combos) combo.narrow(factor);
}

// Resolves once the window `owner` has its font, or has given up on it:
// its data-font the family drawn, or empty where it fell back.
function lctuneWaitForFont(owner, family, pixels) {
  const fontQuery = `${pixels}px "${family}"`;
  const load = document.fonts && document.fonts.load ?
      document.fonts.load(fontQuery).catch(() => []) :
      Promise.resolve([]);
  // A font that never arrives does not hold the window back for long.
  const late = new Promise((resolve) => setTimeout(resolve, 3000, null));
  return Promise.race([load, late]).then((faces) => {
    const loaded = faces && faces.length > 0;
    owner.form.dataset.font = loaded || lctuneHasFont(family, pixels) ? family : '';
    if (!owner.form.dataset.font) lctuneNarrow(owner);
  });
}
