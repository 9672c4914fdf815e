// The page around the calculator (an Emscripten --pre-js): where the program
// file comes from and when it was last written, what the user sees when the
// calculator cannot start or has ended, and the offline cache.
//
// This script loads async, so it may run before the page's body is parsed;
// the program starts only once it is (the window's elements are in it).
var lctuneEarly = window['lctuneEarly'];  // early.js, run just before this
Module['lctuneProgram'] = lctuneEarly;

function lctuneWhenParsed(f) {
  if (document.readyState == 'loading') document.addEventListener('DOMContentLoaded', f);
  else f();
}

function lctuneCannotStart(why) {
  lctuneWhenParsed(function() {
    var note = document.getElementById('CannotStart');
    document.getElementById('CannotStart-text').textContent = 'lctune: cannot start: ' + why;
    note.hidden = false;
  });
}
Module['lctuneCannotStart'] = lctuneCannotStart;
Module['onAbort'] = function(what) { lctuneCannotStart(String(what)); };

Module['lctuneEnded'] = function() {
  document.title = 'lctune';
  document.getElementById('Ended').hidden = false;
  document.getElementById('Restart').focus();
  window.close();  // where the browser lets a page close its own tab
};
lctuneWhenParsed(function() {
  document.getElementById('Restart').addEventListener('click', function() { location.reload(); });
});

Module['preRun'] = [function() {
  if (document.readyState != 'loading') return;
  addRunDependency('page');
  document.addEventListener('DOMContentLoaded', function() { removeRunDependency('page'); });
}];

if (typeof WebAssembly != 'object') lctuneCannotStart('this browser runs no WebAssembly');
else if (typeof fetch != 'function') lctuneCannotStart('this browser cannot fetch the program');

// The program file as early.js compiled it, its server's date
// (Last-Modified) kept for the caption.
Module['instantiateWasm'] = function(imports, receive) {
  var program = lctuneEarly;
  if (!program.compiled) return {};  // reported above
  var instantiated = program.compiled.then(function(module) {
    return WebAssembly.instantiate(module, imports).then(function(instance) {
      return {instance: instance, module: module};
    });
  });
  instantiated.then(function(result) {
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
