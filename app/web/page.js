// The page around the calculator (an Emscripten --pre-js): where the program
// file comes from and when it was last written, what the user sees when the
// calculator cannot start or has ended, the designer's program, loaded
// after the window, and the offline cache.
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
  lctuneDesigner.ended = true;
  if (lctuneDesigner.program) {
    lctuneDesigner.program.then((program) => program.ccall('lctune_designer_end', null, [], []))
        .catch(() => {});
  }
  document.title = 'lctune';
  document.getElementById('Ended').hidden = false;
  document.getElementById('Restart').focus();
  window.close();  // where the browser lets a page close its own tab
};
lctuneWhenParsed(() => {
  document.getElementById('Restart').addEventListener('click', () => location.reload());
});

// The address #designer opens the tuning designer, #measure the measure
// window, at start as later (the links below the window point there).
Module['lctuneWantedCommand'] = () => {
  const link = [...document.querySelectorAll('a[data-window="0"][data-command]')].find(
      (a) => a.getAttribute('href') === location.hash);
  return link ? Number(link.dataset.command) : -1;
};
window.addEventListener('hashchange', () => LctuneWindow.openFragment(location.hash));

// The tuning designer is a program of its own (designer_main.cpp, linked
// with the toolkit's library but not its page script, which this program
// carries for both). Once the window shows, each of its steps waits for a
// moment the page has to spare: its script and program file fetched and
// compiled as they arrive, the program started, then the designer made
// ahead, hidden, so that its first opening only fills and shows it. The
// calculator's first paint never waits on it, nor a click for long; an
// opening before then takes the steps at once.
const lctuneDesigner = {
  script: 'lctune-designer.js',
  file: 'lctune-designer.wasm',
  program: null,  // a promise of its module, once asked for
  soon: false,    // wanted now: no step waits any longer
  wake: [],       // the steps waiting for a moment to spare
  ended: false,   // with the calculator
};

function lctuneSpareMoment() {
  const designer = lctuneDesigner;
  if (designer.soon) return Promise.resolve();
  const idle = window.requestIdleCallback || ((f) => setTimeout(f, 50));
  return new Promise((resolve) => {
    designer.wake.push(resolve);
    idle(resolve, {timeout: 3000});
  });
}

// f, a call into a program, as the page's one call once none other runs.
function lctuneRunFree(f, form) {
  return new Promise((resolve) => LctuneWindow.whenIdle(resolve))
      .then(() => (LctuneWindow.busy ? lctuneRunFree(f, form) : LctuneWindow.run(f, form)));
}

// Resolves to what the export returns (a number, if anything).
function lctuneDesignerCall(program, name, args) {
  const types = args.map((a) => (typeof a === 'string' ? 'string' : 'number'));
  return lctuneRunFree(
      () => program.ccall(name, 'number', types, args, {async: true}),
      document.getElementById('Designer'));
}

// The designer's program file compiled as it arrives, and its script run:
// resolves to the compiled module.
function lctuneFetchDesigner(designer) {
  const compiled = fetch(designer.file, {credentials: 'same-origin'}).then((response) => {
    if (!response.ok) {
      throw new Error(`${designer.file}: ${response.status} ${response.statusText}`);
    }
    const copy = response.clone();
    return WebAssembly.compileStreaming(response).catch(
        () => copy.arrayBuffer().then((bytes) => WebAssembly.compile(bytes)));
  });
  const script = new Promise((resolve, reject) => {
    const element = document.createElement('script');
    element.src = designer.script;
    element.async = true;
    element.onload = resolve;
    element.onerror = () => reject(new Error(`${designer.script}: not loaded`));
    document.head.appendChild(element);
  });
  return Promise.all([compiled, script]).then(([module]) => module);
}

// Resolves to the designer's program, started; soon: without waiting for
// moments to spare. A failure is tried again at the next call.
function lctuneLoadDesigner(soon) {
  const designer = lctuneDesigner;
  if (soon && !designer.soon) {
    designer.soon = true;
    for (const wake of designer.wake.splice(0)) wake();
  }
  if (designer.program) return designer.program;
  const step = (f) => lctuneSpareMoment().then(() => {
    if (designer.ended) throw new Error('the calculator has ended');
    return f();
  });
  const started = (module) => new Promise((resolve, reject) => {
    window['lctuneDesignerProgram']({
      instantiateWasm: (imports, receive) => {
        WebAssembly.instantiate(module, imports)
            .then((instance) => receive(instance, module))
            .catch(reject);
        return {};
      },
      onAbort: (what) => reject(new Error(String(what))),
    }).then(resolve, reject);
  });
  const program = designer.program =
      step(() => lctuneFetchDesigner(designer)).then((module) => step(() => started(module)));
  program.catch(() => {
    if (designer.program === program) designer.program = null;
  });
  return program;
}

// The browser's number format for the decimal separator, which every event
// reads: its first use loads locale data (3 to 4 ms), so that is done in the
// first moment to spare once the window shows, not in the first click. The
// designer is made ahead once the window has shown and the page has been
// left alone a while (the first seconds are the first clicks'), in the
// program's steps (lctune_designer_prepare), each in a moment to spare: in
// one piece its first run took 35 to 50 ms, in steps 3 to 15 ms each. Once
// the user opens it, the opening makes it and the steps stop.
const kLctuneDesignerAfterMs = 2000;
Module['lctuneStarted'] = () => {
  const first = LctuneWindow.windows[0];
  if (!first || !first.ready) return;
  const stopped = () => lctuneDesigner.soon || lctuneDesigner.ended;
  const prepare = (program, step) => lctuneSpareMoment().then(() => {
    if (stopped()) return null;
    return lctuneDesignerCall(program, 'lctune_designer_prepare', [step])
        .then((more) => (more ? prepare(program, step + 1) : null));
  });
  const start = () => {
    lctuneSpareMoment().then(() => LctuneWindow.readSeparator());
    setTimeout(() => {
      lctuneLoadDesigner(false)
          .then((program) => prepare(program, 0))
          .catch(() => {});  // reported if the user opens it
    }, kLctuneDesignerAfterMs);
  };
  first.ready.then(() => requestAnimationFrame(start));
};

// The main window's command: [its handler, the main window's boxes].
// Where the program cannot start, an error box over the main window says
// why, as one for a failed command does.
Module['lctuneOpenOwned'] = (texts) => {
  lctuneLoadDesigner(true).then(
      (program) => lctuneDesignerCall(program, 'lctune_owned_open', texts), (e) => {
        const first = LctuneWindow.windows[0];
        if (lctuneDesigner.ended || !first || !first.form) return;
        const why = e && e.message ? e.message : String(e);
        lctuneRunFree(
            () => first.messageBox(`The tuning designer cannot start: ${why}.`, 'lctune', 1),
            first.form);
      });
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
