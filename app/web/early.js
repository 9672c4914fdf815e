// The first script of the page, inline in its head (allowed by its hash in
// the page's policy), so that it runs before anything else has arrived. It
// starts what the window's first showing waits on while the network is
// still busy: the program file, compiled as its bytes come in, its
// Last-Modified kept for the caption; and the browser's locale data for the
// caption's date, loaded by a worker (locale_worker.js) off the page's
// thread.
// lctune.js carries it too and runs it where the page's copy did not run.
(() => {
  if (window.lctuneEarly) return;
  const program = window.lctuneEarly = {file: 'lctune.wasm', modified: null};
  if (typeof fetch === 'function' && typeof WebAssembly === 'object') {
    program.compiled = fetch(program.file, {credentials: 'same-origin'}).then((response) => {
      if (!response.ok) throw new Error(`${response.status} ${response.statusText}`);
      program.modified = response.headers.get('Last-Modified');
      const copy = response.clone();
      // A server that sends it under another type than application/wasm.
      return WebAssembly.compileStreaming(response).catch(
          () => copy.arrayBuffer().then((bytes) => WebAssembly.compile(bytes)));
    });
    program.compiled.catch(() => {});  // reported when the program asks for it
  }
  try {
    new Worker('lctune-locale.js');
  } catch {
    // No worker: the program loads the locale data as it formats the date.
  }
})();
