// The page around the calculator (an Emscripten --pre-js): where the program
// file comes from and when it was last written, what the user sees when the
// calculator cannot start or has ended, and the offline cache.
//
// This script loads async, so it may run before the page's body is parsed;
// the program starts only once it is (the window's elements are in it).
/* global LctuneWindow */
const lctuneEarly = window['lctuneEarly'];  // early.js, run just before this
Module['lctuneProgram'] = lctuneEarly;

function lctuneWhenParsed(f) {
  if (document.readyState === 'loading') {
    document.addEventListener('DOMContentLoaded', f);
  } else {
    f();
  }
}

function lctuneCannotStart(why) {
  lctuneWhenParsed(() => {
    document.getElementById('CannotStart-text').textContent = `lctune: cannot start: ${why}`;
    document.getElementById('CannotStart').hidden = false;
  });
}
Module['lctuneCannotStart'] = lctuneCannotStart;
Module['onAbort'] = (what) => lctuneCannotStart(String(what));

Module['lctuneEnded'] = () => {
  document.title = 'lctune';
  document.getElementById('Ended').hidden = false;
  document.getElementById('Restart').focus();
  window.close();  // where the browser lets a page close its own tab
};
lctuneWhenParsed(() => {
  document.getElementById('Restart').addEventListener('click', () => location.reload());
});

// The address #designer opens the tuning designer, at start as later (the
// links below the window point there).
const kLctuneDesignerFragment = '#designer';
Module['lctuneWantsDesigner'] = () => location.hash === kLctuneDesignerFragment;
window.addEventListener('hashchange', () => {
  if (location.hash === kLctuneDesignerFragment) LctuneWindow.openFragment(location.hash);
});

// Once the window shows and the page has time to spare, the designer is
// made ahead, hidden: its first opening then only fills and shows it. On a
// fresh page the first run of its code alone took about 40 ms.
Module['lctuneStarted'] = () => {
  const first = LctuneWindow.windows[0];
  if (!first || !first.ready) return;
  const idle = window.requestIdleCallback || ((f) => setTimeout(f, 200));
  const prepare = () => first.enter('lctune_page_prepare_designer', []);
  first.ready.then(() => requestAnimationFrame(() => idle(() => LctuneWindow.whenIdle(prepare))));
};

Module['preRun'] = [() => {
  if (document.readyState !== 'loading') return;
  addRunDependency('page');
  document.addEventListener('DOMContentLoaded', () => removeRunDependency('page'));
}];

if (typeof WebAssembly !== 'object') {
  lctuneCannotStart('this browser runs no WebAssembly');
} else if (typeof fetch !== 'function') {
  lctuneCannotStart('this browser cannot fetch the program');
}

// The program file as early.js compiled it, its server's date
// (Last-Modified) kept for the caption.
Module['instantiateWasm'] = (imports, receive) => {
  const program = lctuneEarly;
  if (!program.compiled) return {};  // reported above
  const instantiated = program.compiled.then(
      (module) =>
          WebAssembly.instantiate(module, imports).then((instance) => ({instance, module})));
  instantiated.then(
      (result) => receive(result.instance, result.module),
      (e) => lctuneCannotStart(`${program.file}: ${e && e.message ? e.message : e}`));
  return {};
};

if ('serviceWorker' in navigator && window.isSecureContext) {
  // Refused: no offline copy, and the page works as it is.
  window.addEventListener('load', () => navigator.serviceWorker.register('sw.js').catch(() => {}));
}
