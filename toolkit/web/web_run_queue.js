// The page's windows (web_window.js) and its one call at a time: a handler
// runs inside a call from a listener into the program that took its window
// over, the page's own calls into a program go the same way, and a message
// box suspends that call.

/* global LctuneWindow */

LctuneWindow.windows = {};  // by their index in the page
LctuneWindow.busy = false;
LctuneWindow.waiting = [];  // what waits for the page to be idle

// Runs f, a call into one of the page's programs, as the one call of the
// page (the caller has seen it idle): `form` marked busy (data-busy) until
// it returns, or until the promise it returns settles where it suspends.
// Resolves then, to f's result.
LctuneWindow.run = (f, form) => {
  LctuneWindow.busy = true;
  if (form) form.dataset.busy = 'true';  // a handler is running or suspended
  const done = () => {
    LctuneWindow.busy = false;
    if (form) delete form.dataset.busy;
    // Those waiting run in turn until one is suspended; the rest wait on.
    const waiting = LctuneWindow.waiting.splice(0);
    while (waiting.length && !LctuneWindow.busy) waiting.shift()();
    LctuneWindow.waiting.unshift(...waiting);
  };
  let result;
  try {
    result = f();
  } catch (e) {
    done();
    return Promise.reject(e);
  }
  if (result && typeof result.then === 'function') {
    return result.then(
        (value) => {
          done();
          return value;
        },
        (e) => {
          done();
          throw e;
        });
  }
  done();
  return Promise.resolve(result);
};

LctuneWindow.whenIdle = (f) => {
  if (LctuneWindow.busy) {
    LctuneWindow.waiting.push(f);
  } else {
    f();
  }
};
