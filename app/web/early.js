// The first script of the page, inline in its head (allowed by its hash in
// the page's policy), so that it runs before anything else has arrived. It
// starts what the window's first showing waits on while the network is
// still busy: the program file, compiled as its bytes come in, its
// Last-Modified kept for the caption. lctune.js carries it too and runs it
// where the page's copy did not run.
(() => {
  if (window.lctuneEarly) return;
  const program = window.lctuneEarly = {file: 'lctune.wasm', modified: null};
  if (typeof fetch !== 'function' || typeof WebAssembly !== 'object') return;
  program.compiled = fetch(program.file, {credentials: 'same-origin'}).then((response) => {
    if (!response.ok) throw new Error(`${response.status} ${response.statusText}`);
    program.modified = response.headers.get('Last-Modified');
    // The browser's locale data, which the caption's date needs before the
    // window shows, loads once per process and takes tens of milliseconds:
    // here, while the program compiles, once the page has been parsed.
    const warm = () => {
      try {
        new Intl.DateTimeFormat(navigator.language, {dateStyle: 'short'}).format(0);
      } catch {
        // No short date form: the program falls back on its own.
      }
    };
    if (document.readyState === 'loading') {
      document.addEventListener('DOMContentLoaded', () => setTimeout(warm));
    } else {
      setTimeout(warm);
    }
    const copy = response.clone();
    // A server that sends it under another type than application/wasm.
    return WebAssembly.compileStreaming(response).catch(
        () => copy.arrayBuffer().then((bytes) => WebAssembly.compile(bytes)));
  });
  program.compiled.catch(() => {});  // reported when the program asks for it
})();
