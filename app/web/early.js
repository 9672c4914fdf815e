// The first script of the page, inline in its head (allowed by its hash in
// the page's policy), so that it runs before anything else has arrived. It
// starts what the window's first showing waits on while the network is
// still busy: the program file, compiled as its bytes come in, its
// Last-Modified kept for the caption. lctune.js carries it too and runs it
// where the page's copy did not run.
(function() {
  if (window.lctuneEarly) return;
  var program = window.lctuneEarly = {file: 'lctune.wasm', modified: null};
  if (typeof fetch == 'function' && typeof WebAssembly == 'object') {
    program.compiled = fetch(program.file, {credentials: 'same-origin'}).then(function(response) {
      if (!response.ok) throw new Error(response.status + ' ' + response.statusText);
      program.modified = response.headers.get('Last-Modified');
      var copy = response.clone();
      return WebAssembly.compileStreaming(response).catch(function() {
        // A server that sends it under another type than application/wasm.
        return copy.arrayBuffer().then(function(bytes) { return WebAssembly.compile(bytes); });
      });
    });
    program.compiled.catch(function() {});  // reported when the program asks for it
  }
})();
