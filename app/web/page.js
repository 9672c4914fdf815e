// The page around the calculator (an Emscripten --pre-js): where the program
// file comes from and when it was last written, what the user sees when the
// calculator cannot start or has ended, and the offline cache.
Module['lctuneProgram'] = {file: 'lctune.wasm', modified: null};

function lctuneCannotStart(why) {
  var note = document.getElementById('CannotStart');
  document.getElementById('CannotStart-text').textContent = 'lctune: cannot start: ' + why;
  note.hidden = false;
}
Module['lctuneCannotStart'] = lctuneCannotStart;
Module['onAbort'] = function(what) { lctuneCannotStart(String(what)); };

Module['lctuneEnded'] = function() {
  document.title = 'lctune';
  document.getElementById('Ended').hidden = false;
  document.getElementById('Restart').focus();
  window.close();  // where the browser lets a page close its own tab
};
document.getElementById('Restart').addEventListener('click', function() { location.reload(); });

if (typeof WebAssembly != 'object') lctuneCannotStart('this browser runs no WebAssembly');

// The program file is fetched here, rather than by the loader, to read the
// date its server gives it (Last-Modified) for the caption.
Module['instantiateWasm'] = function(imports, receive) {
  var program = Module['lctuneProgram'];
  var url = typeof wasmBinaryFile == 'string' ? wasmBinaryFile : program.file;
  program.file = new URL(url, location.href).pathname.split('/').pop();
  fetch(url, {credentials: 'same-origin'}).then(function(response) {
    if (!response.ok) throw new Error(response.status + ' ' + response.statusText);
    program.modified = response.headers.get('Last-Modified');
    var copy = response.clone();
    return WebAssembly.instantiateStreaming(response, imports).catch(function() {
      // A server that sends it under another type than application/wasm.
      return copy.arrayBuffer().then(function(bytes) {
        return WebAssembly.instantiate(bytes, imports);
      });
    });
  }).then(function(result) {
    receive(result.instance, result.module);
  }, function(e) {
    lctuneCannotStart(program.file + ': ' + (e && e.message ? e.message : String(e)));
  });
  return {};
};

if ('serviceWorker' in navigator && window.isSecureContext) {
  window.addEventListener('load', function() {
    navigator.serviceWorker.register('sw.js').catch(function() {
      // No offline copy; the page works as it is.
    });
  });
}
