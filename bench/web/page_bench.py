#!/usr/bin/python3
"""The web page's benchmarks in headless Chromium.

- Navigation to the first painted window, lctune's page against the floor
  (bench/web/floor_page.cpp), alternating, both from one local server, with
  the browser's caches off (a first visit) and on (a return visit, lctune
  from its offline copy); and lctune's page clicked on Calc MinF + MaxF
  from the start until a click's results are painted: when the window first
  answers a click.
- A click to its results in the page, for each calculation button and a unit
  pick, through the browser's input pipeline, against the floor answering
  the same clicks with a plain script; served cross-origin isolated, for
  timers of 5 us instead of 100 us.
- The tuning designer: opened by its link to its first painted frame, on
  fresh loads, and a typed change of the inductance until its picture is
  redrawn and laid out.
- The bytes of the whole page, compressed: what the first paint needs, what
  is loaded once the window shows (the designer's program), and what takes
  the room in each program.

Usage: page_bench.py --site DIR --floor DIR [--runs N] [--clicks N] [--changes N]
"""

import argparse
import brotli
import functools
import glob
import gzip
import http.server
import os
import statistics
import struct
import subprocess
import tempfile
import threading
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tests", "web"))
from headless_chromium import chromium_options, start_chromium  # noqa: E402

# Set before any page script runs, in both pages alike: the time at which the
# window (Form1) is visible with its font loaded, its first frame rendered
# (requestAnimationFrame) and painted (the task after that frame).
PROBE = r"""
(function() {
  var probe = window.__lctuneProbe = {};
  function fontLoaded() {
    var loaded = false;
    document.fonts.forEach(function(face) {
      if (face.family.replace(/"/g, '') == 'MS Sans Serif' && face.status == 'loaded')
        loaded = true;
    });
    return loaded;
  }
  function check() {
    if (probe.painted !== undefined || probe.waiting) return;
    var form = document.getElementById('Form1');
    if (!form) return;
    if (probe.built === undefined) probe.built = performance.now();
    if (getComputedStyle(form).visibility != 'visible' || !fontLoaded()) return;
    probe.shown = performance.now();
    probe.waiting = true;
    requestAnimationFrame(function() {
      probe.frame = performance.now();
      var channel = new MessageChannel();
      channel.port1.onmessage = function() { probe.painted = performance.now(); };
      channel.port2.postMessage(0);
    });
  }
  // When the program file is compiled: from the first call to the first
  // module or instance.
  ['compileStreaming', 'compile', 'instantiateStreaming', 'instantiate'].forEach(function(name) {
    var original = WebAssembly[name];
    WebAssembly[name] = function() {
      if (probe.compiling === undefined) probe.compiling = performance.now();
      return original.apply(WebAssembly, arguments).then(function(result) {
        if (probe.compiled === undefined) probe.compiled = performance.now();
        return result;
      });
    };
  });
  new MutationObserver(check).observe(document, {subtree: true, childList: true, attributes: true});
  document.fonts.addEventListener('loadingdone', check);
  document.addEventListener('DOMContentLoaded', check);
  // The first click on Button1, as the input's time stamp gives it, and its
  // results (Edit5 coloured as a result) painted: the frame after and the
  // task after that frame.
  document.addEventListener('click', function(event) {
    if (probe.clicked !== undefined || event.target.id != 'Button1') return;
    probe.clicked = event.timeStamp;
    var box = document.getElementById('Edit5');
    var answered = function() {
      if (probe.answered !== undefined || box.dataset.colour != 'clYellow') return false;
      probe.answered = performance.now();
      requestAnimationFrame(function() {
        var channel = new MessageChannel();
        channel.port1.onmessage = function() { probe.answerPainted = performance.now(); };
        channel.port2.postMessage(0);
      });
      return true;
    };
    if (!answered()) {
      new MutationObserver(function(records, observer) {
        if (answered()) observer.disconnect();
      }).observe(box, {attributes: true, attributeFilter: ['data-colour']});
    }
  }, true);
})();
"""

RESULT = r"""
var p = window.__lctuneProbe;
if (!p || p.painted === undefined) return null;
var fcp = performance.getEntriesByName('first-contentful-paint')[0];
var resources = {};
performance.getEntriesByType('resource').forEach(function(r) {
  resources[r.name.split('/').pop()] = r.responseEnd;
});
return {painted: p.painted, shown: p.shown, built: p.built, fcp: fcp ? fcp.startTime : null,
        compiling: p.compiling, compiled: p.compiled, clicked: p.clicked,
        answered: p.answered, answerPainted: p.answerPainted,
        html: performance.getEntriesByType('navigation')[0].responseEnd, resources: resources};
"""


class Handler(http.server.SimpleHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".woff2": "font/woff2",
        ".js": "text/javascript",
        ".webmanifest": "application/manifest+json",
    }

    def log_message(self, *args):
        pass


class IsolatedHandler(Handler):
    """Cross-origin isolated pages, whose timers are not coarsened to 100 us."""

    def end_headers(self):
        self.send_header("Cross-Origin-Opener-Policy", "same-origin")
        self.send_header("Cross-Origin-Embedder-Policy", "require-corp")
        super().end_headers()


def serve(root, handler=Handler):
    server = http.server.ThreadingHTTPServer(
        ("127.0.0.1", 0), functools.partial(handler, directory=root)
    )
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def browser(profile):
    driver = start_chromium(chromium_options(profile, "--window-size=800,600"))
    driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": PROBE})
    driver.execute_cdp_cmd("Network.enable", {})
    return driver


def visit(driver, url):
    driver.get("about:blank")
    driver.get(url)
    deadline = time.monotonic() + 20
    while time.monotonic() < deadline:
        result = driver.execute_script(RESULT)
        if result:
            return result
        time.sleep(0.005)
    raise RuntimeError(url + ": no painted window")


def visit_clicking(driver, url, at):
    """A navigation to the page clicking at `at` (Calc MinF + MaxF) all the
    while, a click every few milliseconds from the start, as an impatient
    user does: until the first click the window takes has its results
    painted. Clicks before the window shows meet the page behind it."""
    driver.get("about:blank")
    driver.get(url)
    deadline = time.monotonic() + 20
    while time.monotonic() < deadline:
        for _ in range(4):
            click(driver, *at)
        result = driver.execute_script(RESULT)
        if result and result["answerPainted"] is not None:
            return result
    raise RuntimeError(url + ": no click answered")


def median(values):
    return statistics.median(values)


def percentile(values, p):
    return statistics.quantiles(values, n=100, method="inclusive")[p - 1]


def first_paint(driver, base, runs, cached):
    driver.execute_cdp_cmd("Network.setCacheDisabled", {"cacheDisabled": not cached})
    driver.execute_cdp_cmd("Network.setBypassServiceWorker", {"bypass": not cached})
    pages = {"lctune": base + "/lctune/", "floor": base + "/floor/"}
    for _ in range(3):  # installs lctune's offline copy, fills the caches
        for url in pages.values():
            visit(driver, url)
    results = {name: [] for name in pages}
    for run in range(runs):
        order = list(pages) if run % 2 == 0 else list(reversed(pages))
        for name in order:
            results[name].append(visit(driver, pages[name]))
    # Where Calc MinF + MaxF stands, as the floor's page lays it out too.
    at = centre(driver, "Button1")
    results["clicked"] = [visit_clicking(driver, pages["lctune"], at) for _ in range(runs)]
    return results


def report_first_paint(results, cached):
    state = "caches on, a return visit" if cached else "caches off, a first visit"
    lctune = [r["painted"] for r in results["lctune"]]
    floor = [r["painted"] for r in results["floor"]]
    ratio = median(lctune) / median(floor)
    print(f"navigation to first painted window, {state}, {len(lctune)} runs each, alternating:")
    print(
        f"  lctune {median(lctune):7.1f} ms  floor {median(floor):7.1f} ms  "
        f"ratio {ratio:.3f} (goal <= 1.25)"
    )
    fcp_l = [r["fcp"] for r in results["lctune"] if r["fcp"] is not None]
    fcp_f = [r["fcp"] for r in results["floor"] if r["fcp"] is not None]
    if fcp_l and fcp_f:
        print(
            f"  first contentful paint: lctune {median(fcp_l):.1f} ms, floor {median(fcp_f):.1f} ms"
        )
    # Where lctune's time goes, medians from navigation.
    steps = [("HTML received", lambda r: r["html"])]
    for name in ["lctune.css", "lctune.js", "lctune.wasm", "ms_sans_serif.woff2"]:
        steps.append((name + " received", lambda r, n=name: r["resources"].get(n)))
    steps += [
        ("compile called", lambda r: r["compiling"]),
        ("compiled", lambda r: r["compiled"]),
        ("window in the page", lambda r: r["built"]),
        ("window shown", lambda r: r["shown"]),
        ("window painted", lambda r: r["painted"]),
    ]
    for page in ["lctune", "floor"]:
        parts = []
        for label, get in steps:
            values = [v for v in map(get, results[page]) if v is not None]
            if values:
                parts.append(f"{label} {median(values):.1f}")
        print(f"  {page}: " + ", ".join(parts))
    # A click is two calls of the DevTools protocol, each answered once the
    # page has taken its event: while the page starts they come some 10 to
    # 40 ms apart, so the first click the window takes is late by up to that.
    # The window answers its first click at its first paint plus how long
    # that click took to be answered.
    clicking = results["clicked"]
    painted = median(r["painted"] for r in clicking)
    latency = median(r["answerPainted"] - r["clicked"] for r in clicking)
    answer = (painted + latency) / median(floor)
    print(
        f"  the first click answered, clicking Calc MinF + MaxF from the start, "
        f"{len(clicking)} runs: the window painted at {painted:.1f} ms, a click answered "
        f"(its results painted) {latency:.1f} ms after its input, {painted + latency:.1f} ms "
        f"in all, {answer:.3f} of the floor's first paint (goal <= 1.5); the bench's first "
        f"click taken at {median(r['clicked'] for r in clicking):.1f}, answered at "
        f"{median(r['answerPainted'] for r in clicking):.1f}"
    )
    return ratio, answer


# For each click on a button or a list item, from the input event (its
# timeStamp, when the browser took it) and from its arrival in the page (the
# first listener, capturing at the window): the results written (a listener
# on the target after the page's own) and the results laid out (style and
# layout brought up to date, bubbling at the window).
def first_intl(driver, base, runs=5):
    """The first locale-aware formatting in a fresh page: the caption's
    short date does one before the window is shown."""
    spent = []
    for _ in range(runs):
        visit(driver, base + "/floor/")
        spent.append(
            driver.execute_script(
                "var t = performance.now();"
                "new Intl.DateTimeFormat(navigator.language, {dateStyle: 'short'})"
                ".format(new Date());"
                "return performance.now() - t;"
            )
        )
    print(
        f"  the first Intl date format in a fresh page: {median(spent):.1f} ms "
        f"(the floor formats none)"
    )


CLICK_LISTENER = r"""
window.__clicks = [];
var arrived = 0, handled = 0;
window.addEventListener('click', function() { arrived = handled = performance.now(); }, true);
['Button1', 'Button2', 'Button4', 'Button5', 'ComboBox1-list'].forEach(function(id) {
  document.getElementById(id).addEventListener('click', function() {
    handled = performance.now();
  });
});
window.addEventListener('click', function(event) {
  var target = event.target;
  if (!target.classList.contains('tk-button') && !target.classList.contains('tk-item')) return;
  document.body.offsetHeight;
  getComputedStyle(document.getElementById('Edit6')).backgroundColor;
  var now = performance.now();
  window.__clicks.push([target.id, arrived - event.timeStamp, handled - arrived, now - handled]);
});
"""


# The floor's answer to a click: a plain script that writes what a
# calculation writes (two result texts, six box colours by name, which the
# style sheet colours), for what the browser itself takes to show a result;
# and for a unit pick, what the unit list does besides (the list closed, the
# item's text in the focused unit field).
FLOOR_HANDLER = r"""
let n = 0;
const results = () => {
  n++;
  ['Edit1', 'Edit2', 'Edit3', 'Edit4', 'Edit5', 'Edit6'].forEach((box, k) => {
    document.getElementById(box).dataset.colour = k < 4 ? 'clAqua' : 'clYellow';
  });
  document.getElementById('Edit5').value = (7.766 + n / 1000).toFixed(3);
  document.getElementById('Edit6').value = (41.094 + n / 1000).toFixed(3);
};
['Button1', 'Button2', 'Button4', 'Button5'].forEach((id) => {
  document.getElementById(id).addEventListener('click', results);
});
const field = document.getElementById('ComboBox1');
const list = document.getElementById('ComboBox1-list');
document.getElementById('ComboBox1-button').addEventListener('mousedown', (event) => {
  event.preventDefault();
  field.focus();
  list.hidden = !list.hidden;
});
list.addEventListener('mousedown', (event) => event.preventDefault());
list.addEventListener('click', (event) => {
  list.hidden = true;
  field.value = event.target.textContent;
  results();
});
"""


def centre(driver, element_id):
    rect = driver.execute_script(
        "var r = document.getElementById(arguments[0]).getBoundingClientRect();"
        "return [r.left + r.width / 2, r.top + r.height / 2];",
        element_id,
    )
    return rect


def click(driver, x, y):
    for kind in ("mousePressed", "mouseReleased"):
        driver.execute_cdp_cmd(
            "Input.dispatchMouseEvent",
            {"type": kind, "x": x, "y": y, "button": "left", "clickCount": 1},
        )


ACTIONS = [
    ("Button1", "Calc MinF + MaxF"),
    ("Button2", "Calc Stray C"),
    ("Button4", "Calc Min/Max C's from L/U freqs"),
    ("Button5", "Calc L"),
]
PICK = "unit pick with its repeat"


def play(driver, count):
    """The rounds of clicks, alike on either page: every calculation button,
    then a unit picked from the list. Returns each click's row by what it did:
    (in the page, from input, handler, layout, input delay)."""
    driver.execute_script(CLICK_LISTENER)
    places = {name: centre(driver, name) for name, _ in ACTIONS}
    drop = centre(driver, "ComboBox1-button")
    for i in range(count):
        # A new inductance each round, so that every command writes new
        # texts, as it does in use; laid out before the clicks.
        driver.execute_script(
            'document.getElementById("Edit1").value = arguments[0]; document.body.offsetHeight;',
            f"{1 + i % 50 / 100:.2f}",
        )
        for name, _ in ACTIONS:
            click(driver, *places[name])
        click(driver, *drop)  # opens the list
        item = f"ComboBox1-item{i % 3}"
        click(driver, *centre(driver, item))
        if driver.execute_script('return document.getElementById("MessageBox") != null'):
            raise RuntimeError(
                "a message box came up: "
                + driver.execute_script(
                    'return document.getElementById("MessageBox-text").textContent'
                )
            )
    labels = dict(ACTIONS)
    groups = {}
    for target, delay, handler, layout in driver.execute_script("return window.__clicks"):
        group = groups.setdefault(labels.get(target, PICK), [])
        group.append((handler + layout, delay + handler + layout, handler, layout, delay))
    return groups


def print_rows(label, rows):
    columns = list(zip(*rows))
    cells = [f"{median(c) * 1000:5.0f} / {percentile(c, 99) * 1000:5.0f}" for c in columns]
    print(
        f"  {label:38s} "
        + " ".join(f"{c:>13s}" for c in cells[:2])
        + "  "
        + " ".join(f"{c:>11s}" for c in cells[2:])
    )


def clicks(driver, base, count):
    driver.execute_cdp_cmd("Network.setCacheDisabled", {"cacheDisabled": False})
    driver.execute_cdp_cmd("Network.setBypassServiceWorker", {"bypass": False})
    visit(driver, base + "/lctune/")
    lctune = play(driver, count)
    visit(driver, base + "/floor/")
    driver.execute_script(FLOOR_HANDLER)
    floor = play(driver, count)
    print(f"click to results in the page, {count} of each, median / 99th percentile in us:")
    print(
        f'  {"":38s} {"in the page":>13s} {"from input":>13s}  {"handler":>11s} '
        f'{"layout":>11s} {"input delay":>11s}'
    )
    worst = [0, 0]
    for label, rows in lctune.items():
        print_rows(label, rows)
        worst = [
            max(worst[0], median(r[0] for r in rows)),
            max(worst[1], percentile([r[0] for r in rows], 99)),
        ]
    buttons = [row for label, rows in floor.items() if label != PICK for row in rows]
    print_rows("floor, a plain script: the buttons", buttons)
    print_rows("floor, a plain script: the unit pick", floor[PICK])
    floor_handler = {PICK: median(r[2] for r in floor[PICK])}
    above = []
    for label, rows in lctune.items():
        base_handler = floor_handler.get(label, median(r[2] for r in buttons))
        above.append(f"{label} {(median(r[2] for r in rows) - base_handler) * 1000:.0f}")
    print("  handler above the floor's, median us (goal <= 300): " + ", ".join(above))
    print("  in the page: from the click reaching the page to its results laid out")
    print("  (goal: median < 1 ms, 99th percentile < 5 ms); from input: from the")
    print("  input event's time stamp; handler: to the results written; layout: the")
    print("  style and layout of the results; input delay: input event to the page's")
    print("  first listener")
    return worst


# ---- the tuning designer -----------------------------------------------------

# Opened by a click on its link below the window: from the click reaching the
# page (the first listener) to the designer's first painted frame, the next
# animation frame once it is visible with its picture drawn (and the task
# after that frame, as PROBE's "painted").
DESIGNER_OPENING = r"""
var probe = window.__designer = {}, drawnBefore = arguments[0];
function designer() {
  return Object.values(LctuneWindow.windows).find(w => w.form && w.form.id == 'Designer');
}
window.addEventListener('click', function() {
  if (probe.arrived === undefined) probe.arrived = performance.now();
}, true);
function check() {
  if (probe.shown !== undefined || probe.arrived === undefined) return;
  var form = document.getElementById('Designer'), d = designer();
  if (!form || form.hidden || getComputedStyle(form).visibility != 'visible') return;
  if (!d || !d.pictures[0] || d.pictures[0].draws <= drawnBefore) return;
  probe.shown = performance.now();
  requestAnimationFrame(function() {
    probe.frame = performance.now();
    var channel = new MessageChannel();
    channel.port1.onmessage = function() { probe.painted = performance.now(); };
    channel.port2.postMessage(0);
  });
}
new MutationObserver(check).observe(document,
    {subtree: true, childList: true, attributes: true, attributeFilter: ['inert', 'hidden']});
"""

# The picture as drawn, to tell a frame that drew something new from one
# that did not; outside any timing.
CANVAS = r"""
var canvas = document.getElementById('Picture');
var data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
var first = data[0] | data[1] << 8 | data[2] << 16 | data[3] << 24, h = 0, mixed = false;
var words = new Int32Array(data.buffer);
for (var i = 0; i < words.length; i++) {
  h = Math.imul(h ^ words[i], 16777619);
  mixed = mixed || words[i] != first;
}
return mixed ? h : null;
"""

# A typed change of the inductance: from the input event reaching the page
# (capturing at the window) to the picture redrawn (a listener on the field
# after the page's own, which redraws the canvas) and laid out (bubbling at
# the window), with the picture's count of drawings before and after.
DESIGNER_TYPING = r"""
window.__typed = [];
var arrived = 0, handled = 0, before = 0;
var field = document.getElementById('InductanceEdit');
var picture = Object.values(LctuneWindow.windows).find(
    w => w.form && w.form.id == 'Designer').pictures[0];
window.addEventListener('input', function() {
  arrived = handled = performance.now();
  before = picture.draws;
}, true);
field.addEventListener('input', function() { handled = performance.now(); });
window.addEventListener('input', function(event) {
  if (event.target !== field) return;
  document.body.offsetHeight;
  getComputedStyle(document.getElementById('Picture')).width;
  var now = performance.now();
  window.__typed.push([now - arrived, handled - arrived, now - handled, picture.draws - before]);
});
"""


# The designer made ahead: its picture given and drawn (0 until then).
PREPARED = r"""
var d = typeof LctuneWindow == 'function' &&
    Object.values(LctuneWindow.windows).find(w => w.form && w.form.id == 'Designer');
return d && d.pictures[0] && !d.pictures[0].pending ? d.pictures[0].draws : 0;
"""


def designer_opening(driver, base, runs):
    """The designer opened by its link on fresh loads of the page, once the
    page has made it ahead (as it does when it has time to spare after its
    window shows): ms from the click in the page to its first frame, and to
    that frame painted."""
    frames, painted = [], []
    for _ in range(runs):
        visit(driver, base + "/lctune/")
        deadline = time.monotonic() + 10
        while not driver.execute_script(PREPARED):
            if time.monotonic() > deadline:
                raise RuntimeError("the page did not make the designer ahead")
            time.sleep(0.01)
        drawn = driver.execute_script(PREPARED)
        driver.execute_script(DESIGNER_OPENING, drawn)
        x, y = driver.execute_script(
            "var a = document.querySelector('a[href=\"#designer\"]');"
            "a.scrollIntoView({block: 'nearest'}); var r = a.getBoundingClientRect();"
            "return [r.left + r.width / 2, r.top + r.height / 2];"
        )
        click(driver, x, y)
        deadline = time.monotonic() + 20
        probe = {}
        while "painted" not in probe:
            if time.monotonic() > deadline:
                raise RuntimeError("the designer's link opened no painted designer")
            time.sleep(0.005)
            probe = driver.execute_script("return window.__designer")
        if driver.execute_script(CANVAS) is None:
            raise RuntimeError("the designer's first frame has no picture in it")
        frames.append(probe["frame"] - probe["arrived"])
        painted.append(probe["painted"] - probe["arrived"])
    return frames, painted


def designer_typing(driver, count):
    """Typed changes of the inductance in the open designer, each a new
    value; rows of (laid out, handler, layout) in ms."""
    driver.execute_script(
        "document.getElementById('BandEdit').value = '7..7.2M';"
        "var f = document.getElementById('InductanceEdit'); f.focus();"
        "document.body.offsetHeight;"
    )
    driver.execute_script(DESIGNER_TYPING)
    shown = driver.execute_script(CANVAS)
    for i in range(count):
        # The whole field's text typed over, as one input event.
        driver.execute_script("document.getElementById('InductanceEdit').select();")
        driver.execute_cdp_cmd("Input.insertText", {"text": f"{1 + (i + 1) % 50 / 100:.2f}"})
        if i < 5:
            now = driver.execute_script(CANVAS)
            if now == shown:
                raise RuntimeError("a typed change painted the same picture")
            shown = now
    rows = driver.execute_script("return window.__typed")
    if len(rows) != count or any(row[3] != 1 for row in rows):
        raise RuntimeError("a typed change did not redraw the picture once")
    return [row[:3] for row in rows]


def designer(driver, base, runs, count):
    driver.execute_cdp_cmd("Network.setCacheDisabled", {"cacheDisabled": False})
    driver.execute_cdp_cmd("Network.setBypassServiceWorker", {"bypass": False})
    frames, painted = designer_opening(driver, base, runs)
    print(f"the designer in the page, made ahead, opened by its link on {runs} fresh loads, ms:")
    print(
        f"  to its first frame: median {median(frames):.1f}, max {max(frames):.1f}; "
        f"that frame painted: median {median(painted):.1f}, max {max(painted):.1f} "
        f"(goal <= 50 ms)"
    )
    rows = designer_typing(driver, count)
    print(f"  a typed change of the inductance, {count} changes, median / 99th percentile in ms:")
    for label, column in zip(
        ["redrawn and laid out (goal p99 < 16 ms)", "handler", "layout"], zip(*rows)
    ):
        print(f"    {label:40s} {median(column):6.2f} / {percentile(column, 99):6.2f}")


# ---- sizes -------------------------------------------------------------------


def leb(data, at):
    value = shift = 0
    while True:
        byte = data[at]
        at += 1
        value |= (byte & 0x7F) << shift
        shift += 7
        if byte < 0x80:
            return value, at


def wasm_parts(path, symbols):
    """Bytes of the program file by what they are: code by origin, data, the rest."""
    data = open(path, "rb").read()
    at = 8
    imported = 0
    parts = {}
    names = {}
    if symbols and os.path.exists(symbols):
        for line in open(symbols):
            index, _, name = line.rstrip("\n").partition(":")
            names[int(index)] = name
        demangled = subprocess.run(
            ["c++filt"], input="\n".join(names.values()), text=True, capture_output=True
        ).stdout.split("\n")
        names = dict(zip(names.keys(), demangled))
    while at < len(data):
        section = data[at]
        size, body = leb(data, at + 1)
        end = body + size
        if section == 2:  # imports: count the functions
            count, p = leb(data, body)
            for _ in range(count):
                for _ in range(2):
                    length, p = leb(data, p)
                    p += length
                kind = data[p]
                p += 1
                if kind == 0:
                    _, p = leb(data, p)
                    imported += 1
                elif kind == 1:
                    p += 1
                    flags, p = leb(data, p)
                    _, p = leb(data, p)
                    if flags & 1:
                        _, p = leb(data, p)
                elif kind == 2:
                    flags, p = leb(data, p)
                    _, p = leb(data, p)
                    if flags & 1:
                        _, p = leb(data, p)
                else:
                    p += 2
        if section == 10:  # code: each function by where it comes from
            count, p = leb(data, body)
            for i in range(count):
                length, q = leb(data, p)
                origin = code_origin(names.get(imported + i, ""))
                parts[origin] = parts.get(origin, 0) + (q - p) + length
                p = q + length
        elif section == 11:
            # fast_float's 128-bit powers of five, 2 x 651 words, are the bulk.
            table = data.find(struct.pack("<QQ", 0xEEF453D6923BD65A, 0x113FAA2906A13B3F), body, end)
            if table >= 0:
                parts["data: fast_float's table of powers of five"] = 2 * 651 * 8
            parts["data: texts and the other tables"] = (
                end - at - (2 * 651 * 8 if table >= 0 else 0)
            )
        else:
            parts["other sections"] = parts.get("other sections", 0) + end - at
        at = end
    return parts


def code_origin(name):
    rules = [
        ("lctune::core", "code: core (formulas, number text, extended type)"),
        ("fast_float", "code: fast_float"),
        ("lctune::toolkit", "code: web toolkit"),
        ("lctune::design", "code: design (varicaps, tank, padding)"),
        ("lctune::report", "code: report (the design's texts)"),
        ("lctune::", "code: window, commands, start-up"),
        ("asyncify", "code: Asyncify"),
        ("__cxa", "code: C++ exceptions"),
        ("__cxxabi", "code: C++ exceptions"),
        ("_Unwind", "code: C++ exceptions"),
        ("std::", "code: C++ library"),
        ("__", "code: C and C++ run time"),
    ]
    for key, origin in rules:
        if key in name:
            return origin
    return "code: C library, other" if name else "code: unnamed"


# What the window's first paint needs; what the page loads once it shows
# (the designer's program); the rest (the icon of the tab, the manifest, the
# offline copy's worker). The large icon is fetched only to install.
FIRST_PAINT = [
    "index.html",
    "lctune.css",
    "lctune.js",
    "lctune.wasm",
    "lctune-locale.js",
    "ms_sans_serif.woff2",
    "lctune-16.png",
]
LATER = ["lctune-designer.js", "lctune-designer.wasm"]
REST = ["lctune.webmanifest", "lctune.svg", "sw.js"]


def sizes(site):
    print("the whole page, bytes: as served, gzip -9, brotli -q 11:")
    total = [0, 0, 0]
    for group, files, goal in [
        ("what the first paint needs", FIRST_PAINT, "goal: at most 90 KB = 90000 gzip"),
        ("loaded once the window shows", LATER, None),
        ("the rest", REST, None),
    ]:
        subtotal = [0, 0, 0]
        for name in files:
            raw = open(os.path.join(site, name), "rb").read()
            row = [len(raw), len(gzip.compress(raw, 9)), len(brotli.compress(raw, quality=11))]
            subtotal = [a + b for a, b in zip(subtotal, row)]
            print(f"  {name:22s} {row[0]:8d} {row[1]:8d} {row[2]:8d}")
        total = [a + b for a, b in zip(total, subtotal)]
        print(
            f'  {"= " + group:40s} {subtotal[0]:8d} {subtotal[1]:8d} {subtotal[2]:8d}'
            + (f"  ({goal})" if goal else "")
        )
    print(
        f'  {"= the whole page":40s} {total[0]:8d} {total[1]:8d} {total[2]:8d}  '
        f"(goal: at most 250 KB = 250000 compressed)"
    )
    for program in ["lctune", "lctune-designer"]:
        parts = wasm_parts(
            os.path.join(site, program + ".wasm"), os.path.join(site, program + ".js.symbols")
        )
        print(f"  {program}.wasm by what it holds (bytes as served):")
        for origin, size in sorted(parts.items(), key=lambda kv: -kv[1]):
            print(f"    {origin:52s} {size:8d}")
    # The script: Emscripten's run time around the page's own JavaScript.
    source = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
    own = 0
    scripts = sorted(glob.glob(os.path.join(source, "toolkit", "web", "*.js")))
    for name in [os.path.relpath(s, source) for s in scripts] + [
        "app/web/page.js",
        "app/web/page_library.js",
    ]:
        own += len(gzip.compress(open(os.path.join(source, name), "rb").read(), 9))
    print(
        f"  lctune.js: the toolkit and page scripts about {own} of its gzip bytes "
        f"(their sources, compressed alone), the rest Emscripten's run time"
    )
    return total[1]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--site", required=True)
    parser.add_argument("--floor", required=True)
    parser.add_argument("--runs", type=int, default=20)
    parser.add_argument("--clicks", type=int, default=400)
    parser.add_argument("--changes", type=int, default=500)
    only = parser.add_mutually_exclusive_group()
    only.add_argument(
        "--only-designer", action="store_true", help="time only the designer's opening and redraw"
    )
    only.add_argument(
        "--only-first-paint", action="store_true", help="time only the first paint and click"
    )
    args = parser.parse_args()

    if not args.only_designer and not args.only_first_paint:
        sizes(args.site)
    with tempfile.TemporaryDirectory() as root:
        os.symlink(os.path.abspath(args.site), os.path.join(root, "lctune"))
        os.symlink(os.path.abspath(args.floor), os.path.join(root, "floor"))
        server = serve(root)
        base = f"http://127.0.0.1:{server.server_address[1]}"
        isolated = serve(root, IsolatedHandler)
        isolated_base = f"http://127.0.0.1:{isolated.server_address[1]}"
        with tempfile.TemporaryDirectory() as profile:
            driver = browser(profile)
            try:
                if not args.only_designer:
                    for cached in (False, True):
                        report_first_paint(first_paint(driver, base, args.runs, cached), cached)
                if not args.only_designer and not args.only_first_paint:
                    first_intl(driver, base)
                    clicks(driver, isolated_base, args.clicks)
                if not args.only_first_paint:
                    designer(driver, isolated_base, args.runs, args.changes)
            finally:
                driver.quit()
        server.shutdown()
        isolated.shutdown()


if __name__ == "__main__":
    main()
