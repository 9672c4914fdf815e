#!/usr/bin/python3
"""The calculator's page in headless Chromium, driven as a user drives it.

The scenario table that the Qt window and the Win32 harness run (exported as
JSON by scenarios_json) is played here with real clicks and keys through
ChromeDriver; the window's description (exported by window_json) says where
every control must stand. The page is served by this test from a local HTTP
server that sets the program file's Last-Modified date. axe-core checks the
window and every message box for what keeps the page from any user. The
designer's memos are read in a mirror that lays their text out as they do
(a table's columns, prose's wrapped lines), and its status texts by their
pixels.

Usage: browser_test.py SITE SCENARIOS WINDOW [unittest options]
  SITE       the built page folder
  SCENARIOS  scenarios_json, or the JSON it wrote
  WINDOW     window_json, or the JSON it wrote
axe-core is read from $LCTUNE_AXE_CORE, by default where scripts/deps.sh test
installs it (build/npm/node_modules/axe-core/axe.min.js).
"""

import base64
import hashlib
import email.utils
import functools
import http.server
import io
import json
import math
import os
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import unittest
import urllib.parse
from datetime import datetime, timezone

from PIL import Image
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

from headless_chromium import chromium_options, start_chromium
from painted_plot import read_plot

AXE_CORE = os.environ.get(
    "LCTUNE_AXE_CORE",
    os.path.join(
        os.path.dirname(os.path.abspath(__file__)),
        "../../build/npm/node_modules/axe-core/axe.min.js",
    ),
)
APPLICATION_TITLE = "lctune"  # the program file is lctune.wasm
DESIGNED_CAPTION = "Fernwick - Quillmar 2011"
DATA_ERROR = "Please put a value in all boxes highlighted in blue to allow this calculation."
DATE_ERROR = "Invalid argument to date encode."
COLOUR_LETTERS = {(255, 255, 255): "W", (0, 255, 255): "A", (255, 255, 0): "Y"}

SITE = SCENARIOS = WINDOW = None  # set by main()


def http_date(year, month, day):
    return email.utils.format_datetime(
        datetime(year, month, day, 12, tzinfo=timezone.utc), usegmt=True
    )


# The program file's Last-Modified by the first part of the path: the page is
# served under each of these folders. None: no such header.
DATES = {
    "": http_date(2011, 3, 5),
    "no-date": None,
    "date-1975": http_date(1975, 6, 1),
    "date-2110": http_date(2110, 6, 1),
    "date-unreadable": "the fifth of March",
    "stale-page": http_date(2011, 3, 5),
    "page-lacks-control": http_date(2011, 3, 5),
    "no-font": http_date(2011, 3, 5),
    "no-program": http_date(2011, 3, 5),
    "no-early-script": http_date(2011, 3, 5),
    "no-designer": http_date(2011, 3, 5),
}

# Files a folder's server says it has not got.
WITHHELD = {
    "no-program": "lctune.wasm",
    "no-font": "ms_sans_serif.woff2",
    "no-designer": "lctune-designer.wasm",
}

# Pages changed on their way, by the same first part of the path: a page
# written for another build (its stamp differs), a page whose window lacks a
# control the program has.
PAGE_EDITS = {
    "stale-page": (b'data-build="', b'data-build="0'),
    "page-lacks-control": (b'data-control="2"', b'data-controlled="2"'),
    # A page whose first, inline script never runs (as where a host rewrote
    # the page and its hash no longer matches).
    "no-early-script": (b"<script>", b'<script type="text/plain">'),
}

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript",
    ".css": "text/css",
    ".wasm": "application/wasm",
    ".woff2": "font/woff2",
    ".svg": "image/svg+xml",
    ".png": "image/png",
    ".webmanifest": "application/manifest+json",
    ".txt": "text/plain",
}


class Site(http.server.ThreadingHTTPServer):
    """The page folder on 127.0.0.1, on a port of its own."""

    daemon_threads = True

    def __init__(self, folder):
        self.folder = folder
        self.missing = []
        super().__init__(("127.0.0.1", 0), SiteHandler)
        self.origin = "http://127.0.0.1:%d" % self.server_port
        self.thread = threading.Thread(target=self.serve_forever, daemon=True)
        self.thread.start()

    def url(self, folder=""):
        return self.origin + "/" + (folder + "/" if folder else "")

    def stop(self):
        self.shutdown()
        self.server_close()


class SiteHandler(http.server.BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def do_HEAD(self):
        self.serve(False)

    def do_GET(self):
        self.serve(True)

    def serve(self, body):
        path = urllib.parse.urlsplit(self.path).path.lstrip("/")
        folder, _, rest = path.partition("/")
        if folder not in DATES or not _:
            folder, rest = "", path
        name = rest or "index.html"
        if WITHHELD.get(folder) == name:
            self.send_error(404)
            return
        file = os.path.join(self.server.folder, name)
        if ".." in name.split("/") or not os.path.isfile(file):
            self.server.missing.append(self.path)
            self.send_error(404)
            return
        with open(file, "rb") as f:
            data = f.read()
        if name == "index.html" and folder in PAGE_EDITS:
            data = data.replace(*PAGE_EDITS[folder])
        self.send_response(200)
        self.send_header(
            "Content-Type", TYPES.get(os.path.splitext(name)[1], "application/octet-stream")
        )
        self.send_header("Content-Length", str(len(data)))
        self.send_header("Cache-Control", "no-cache")
        if name.endswith(".wasm") and DATES[folder] is not None:
            self.send_header("Last-Modified", DATES[folder])
        self.end_headers()
        if body:
            try:
                self.wfile.write(data)
            except (BrokenPipeError, ConnectionResetError):
                pass  # a tab closed while its files still came


def start_browser(language):
    profile = tempfile.mkdtemp(prefix="lctune-chromium-")
    options = chromium_options(profile, "--window-size=900,600", "--lang=" + language)
    options.add_experimental_option("prefs", {"intl.accept_languages": language})
    options.set_capability("goog:loggingPrefs", {"browser": "ALL", "performance": "ALL"})
    driver = start_chromium(options)
    driver.set_script_timeout(15)
    driver.set_page_load_timeout(30)
    driver.profile = profile
    return driver


def stop_browser(driver):
    try:
        driver.quit()
    finally:
        shutil.rmtree(driver.profile, ignore_errors=True)


def load_json(source):
    if source.endswith(".json"):
        with open(source) as f:
            return json.load(f)
    return json.loads(subprocess.run([source], check=True, capture_output=True, text=True).stdout)


def rgb(css):
    numbers = re.findall(r"[\d.]+", css)
    if len(numbers) == 4 and float(numbers[3]) == 0:
        return None  # transparent
    return tuple(round(float(n)) for n in numbers[:3])


def letter(css):
    return COLOUR_LETTERS.get(rgb(css), "?")


# What the page shows, read in one go: the six boxes, the unit field, the
# window and any message box.
STATE_JS = r"""
const byId = id => document.getElementById(id);
const boxes = [1, 2, 3, 4, 5, 6].map(n => byId('Edit' + n));
const form = byId('Form1');
const dialog = document.querySelector('dialog');
const state = {
  form: !!form && !!boxes[0],
  visible: !!form && getComputedStyle(form).visibility == 'visible',
  texts: boxes.map(b => b ? b.value : null),
  colours: boxes.map(b => b ? getComputedStyle(b).backgroundColor : ''),
  unit: byId('ComboBox1') ? byId('ComboBox1').value : null,
  focus: document.activeElement ? document.activeElement.id : '',
  busy: !!form && 'busy' in form.dataset,  // a handler runs or waits
  dialog: null,
  ended: !!byId('Ended') && !byId('Ended').hidden,
  cannotStart: !!byId('CannotStart') && !byId('CannotStart').hidden,
};
if (dialog) {
  const describedBy = dialog.getAttribute('aria-describedby');
  const text = describedBy && byId(describedBy);
  state.dialog = {
    open: dialog.open,
    text: text ? text.textContent : null,
    shown: dialog.innerText.split('\n').filter(line => line.trim() != ''),
    images: [...dialog.querySelectorAll('[role=img], img, svg')].filter(
        e => e.getBoundingClientRect().width > 0).length,
    buttons: [...dialog.querySelectorAll('button')].filter(
        e => e.getBoundingClientRect().width > 0 && e.textContent.trim() != '').map(
        e => e.textContent.trim()),
  };
}
return state;
"""

# An element's box in the viewport, and whether a click at its centre
# reaches it (nothing covers it there).
RECT_JS = r"""
const e = typeof arguments[0] == 'string' ? document.getElementById(arguments[0]) : arguments[0];
const r = e.getBoundingClientRect();
const hit = document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2);
return [r.left, r.top, r.width, r.height, !!hit && e.contains(hit)];
"""


# axe-core's findings on the page as it stands, one line each.
AXE_JS = r"""
const done = arguments[arguments.length - 1];
axe.run(document, {resultTypes: ['violations']}).then(
    result => done(result.violations.map(v => v.id + ' (' + v.impact + '): ' + v.help + ': ' +
        v.nodes.map(n => n.target.join(' ')).join(', '))),
    error => done(['axe-core failed: ' + error]));
"""


@functools.cache
def axe_source():
    if not os.path.isfile(AXE_CORE):
        raise AssertionError(AXE_CORE + " is missing (bash scripts/deps.sh test installs it)")
    with open(AXE_CORE, encoding="utf-8") as f:
        return f.read()


def axe_violations(driver):
    """What axe-core finds wrong in the page, injected once per document."""
    if not driver.execute_script("return typeof axe == 'object'"):
        driver.execute_script(axe_source())
    return driver.execute_async_script(AXE_JS)


class Failures:
    """Checks that go on after a failure, each printed as it happens."""

    def __init__(self, case):
        self.case = case
        self.messages = []

    def check(self, ok, what, detail=""):
        if not ok:
            message = "%s %s" % (what, detail) if detail else what
            # On a line of its own, after unittest's name of the case.
            print(
                "%sFAIL [%s] %s" % ("" if self.messages else "\n", self.case, message),
                file=sys.stderr,
                flush=True,
            )
            self.messages.append(message)
        return ok

    def equal(self, got, want, what):
        return self.check(got == want, what, "got %r, want %r" % (got, want))

    def done(self, test):
        if self.messages:
            test.fail("\n".join(self.messages))


class Page:
    """One start of the calculator in a tab of its own."""

    def __init__(self, driver, url, failures, opened_by_script=False, first_script=None):
        """first_script: run in the tab before any of the page's own."""
        self.driver = driver
        self.failures = failures
        self.origin = urllib.parse.urlsplit(url)._replace(path="", query="", fragment="").geturl()
        self.start_boxes = []
        self.opener = None
        if opened_by_script:
            self.opener = driver.current_window_handle
            before = set(driver.window_handles)
            driver.execute_script("window.open(arguments[0])", url)
            self.wait(lambda: set(driver.window_handles) - before, "a tab opened by the page")
            driver.switch_to.window((set(driver.window_handles) - before).pop())
        else:
            driver.switch_to.new_window("tab")
            if first_script:
                driver.execute_cdp_cmd(
                    "Page.addScriptToEvaluateOnNewDocument", {"source": first_script}
                )
            driver.get(url)
        self.handle = driver.current_window_handle
        # A box may come before the window.
        deadline = time.monotonic() + 20
        while time.monotonic() < deadline:
            state = self.state()
            if state["dialog"] and state["dialog"]["open"]:
                self.start_boxes.append(self.answer(state))
            elif state["visible"] or state["cannotStart"]:
                break
            time.sleep(0.02)
        state = self.state()
        failures.check(
            state["visible"], "the window shows", "cannot start" if state["cannotStart"] else ""
        )

    def wait(self, ready, what, seconds=10):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            got = ready()
            if got:
                return got
            time.sleep(0.02)
        raise AssertionError("timed out waiting for " + what)

    def state(self):
        return self.driver.execute_script(STATE_JS)

    def check_accessible(self, what):
        """axe-core finds nothing in the page as it stands."""
        self.failures.equal(axe_violations(self.driver), [], what + ": axe-core's violations")

    def element(self, name):
        return self.driver.find_element(By.ID, name)

    def js(self, script, *args):
        return self.driver.execute_script(script, *args)

    def keys(self, *keys):
        ActionChains(self.driver, duration=0).send_keys(*keys).perform()

    def select_all(self):
        ActionChains(self.driver, duration=0).key_down(Keys.CONTROL).send_keys("a").key_up(
            Keys.CONTROL
        ).perform()

    def rect(self, target):
        return self.js(RECT_JS, target)

    def centre(self, target):
        left, top, width, height, _ = self.rect(target)
        return left + width / 2, top + height / 2

    def click_at(self, x, y):
        """A left click as the mouse gives it, to whatever is on top there."""
        for kind in ("mousePressed", "mouseReleased"):
            self.driver.execute_cdp_cmd(
                "Input.dispatchMouseEvent",
                {"type": kind, "x": x, "y": y, "button": "left", "buttons": 1, "clickCount": 1},
            )

    def click_on(self, target, what):
        left, top, width, height, reached = self.rect(target)
        self.failures.check(reached, what + " can be clicked", "something covers it")
        self.click_at(left + width / 2, top + height / 2)

    # What a user does.
    def type(self, name, text):
        self.click_on(name, name)
        self.select_all()
        self.keys(text if text else Keys.BACKSPACE)

    def click(self, name):
        self.click_on(name, name)

    def pick(self, index):
        """Opens the unit list with the arrow at the selector's right end and
        clicks the item."""
        left, top, width, height, _ = self.rect("ComboBox1")
        self.click_at(left + width - 8, top + height / 2)
        listbox = self.element("ComboBox1").get_attribute("aria-controls")
        options = self.js(
            "return [...document.getElementById(arguments[0])"
            '.querySelectorAll("[role=option]")]',
            listbox,
        )
        self.failures.check(
            self.js(
                "return document.getElementById(arguments[0])" ".getClientRects().length > 0",
                listbox,
            ),
            "the arrow opens the unit list",
        )
        self.click_on(options[index], "unit item %d" % index)

    def type_unit(self, text):
        self.click_on("ComboBox1", "ComboBox1")
        self.select_all()
        self.keys(text)

    def act(self, step):
        act, target, value = step["act"], step["target"], step["value"]
        if act == "type":
            self.type(target, value)
        elif act == "click":
            self.click(target)
        elif act == "pick":
            self.pick(int(value))
        elif act == "typeUnit":
            self.type_unit(value)
        elif act != "look":
            raise ValueError("unknown act " + act)

    def boxes_after(self, action=None):
        """Runs an action; every message box it opens is read and answered
        until the page is still. Returns what the boxes showed, and the page
        as it then stands."""
        if action:
            action()
        seen = []
        deadline = time.monotonic() + 15
        while time.monotonic() < deadline:
            state = self.state()
            if state["dialog"] is None and not state["busy"]:
                return seen, state
            if state["dialog"] and state["dialog"]["open"]:
                seen.append(self.answer(state))
            else:
                time.sleep(0.01)  # closing: the command goes on after it has gone
        self.failures.check(False, "the page settles")
        return seen, self.state()

    def answer(self, state):
        """Reads the open box, tries the window behind it, presses OK."""
        dialog = self.driver.find_element(By.CSS_SELECTOR, "dialog[open]")
        seen = dict(state["dialog"])
        seen["title"] = dialog.accessible_name
        seen["role"] = dialog.aria_role
        seen["colours"] = "".join(letter(c) for c in state["colours"])
        seen["windowVisible"] = state["visible"]
        left, top, width, height, _ = self.rect(dialog)
        shot = self.driver.execute_cdp_cmd(
            "Page.captureScreenshot",
            {"clip": {"x": left, "y": top, "width": width, "height": height, "scale": 1}},
        )
        seen["red"] = red_pixels(base64.b64decode(shot["data"]))
        self.check_accessible("the box " + repr(seen["text"]))
        if state["visible"]:
            # Nothing behind the box takes input: a click on Clear, a click
            # into a box and typing, Tab.
            before = self.state()
            self.click_at(*self.centre("Button6"))
            self.click_at(*self.centre("Edit1"))
            self.keys("9", Keys.TAB, "9", Keys.TAB)
            after = self.state()
            seen["inputBehind"] = [
                what for what in ("texts", "colours", "unit") if after[what] != before[what]
            ]
            if after["focus"] and self.js(
                'return !!document.getElementById("Form1").contains(document.activeElement)'
            ):
                seen["inputBehind"].append("focus in " + after["focus"])
            seen["textsShown"] = after["texts"]
        oks = [b for b in dialog.find_elements(By.TAG_NAME, "button") if b.accessible_name == "OK"]
        if oks:
            self.click_on(oks[0], "OK")
        else:
            self.failures.check(False, "the box has an OK button", str(seen["shown"]))
            self.js('document.querySelector("dialog[open]").close()')
        return seen

    def texts(self):
        return "|".join(self.state()["texts"])

    def caption(self):
        return self.js('return document.getElementById("Form1-caption").textContent')

    def title(self):
        return self.js("return document.title").replace("\xa0", " ")

    def foreign_resources(self):
        return [
            url
            for url in self.js('return performance.getEntriesByType("resource").map(e => e.name)')
            if not url.startswith(self.origin + "/")
        ]

    def close(self):
        if self.handle in self.driver.window_handles:
            self.driver.switch_to.window(self.handle)
            foreign = self.foreign_resources()
            self.failures.check(not foreign, "loads from its own origin only", str(foreign))
            self.driver.close()
        self.driver.switch_to.window(self.opener or self.driver.window_handles[0])


def red_pixels(png):
    """Strongly red pixels: the stop icon is a red disc."""
    image = Image.open(io.BytesIO(png)).convert("RGB")
    return sum(1 for r, g, b in image.getdata() if r > 180 and g < 80 and b < 80)


def comma(text):
    return text.replace(".", ",") if text else text


def run_scenario(test, driver, site, scenario, separator="."):
    """One scenario of the table on a fresh start of the page."""
    failures = Failures(scenario["name"])
    page = Page(driver, site.url(), failures)
    convert = comma if separator == "," else (lambda text: text)
    try:
        for number, step in enumerate(scenario["steps"], 1):
            where = "step %d (%s %s %r)" % (number, step["act"], step["target"], step["value"])
            step = dict(step, value=convert(step["value"]), texts=convert(step["texts"]))
            boxes, state = page.boxes_after(lambda: page.act(step))
            check_boxes(failures, where, boxes, step["box"])
            if boxes and "textsShown" in boxes[-1]:
                # Once a box is dismissed the command changes no text.
                failures.equal(
                    state["texts"], boxes[-1]["textsShown"], where + ": texts after the box"
                )
            if step["texts"] is not None:
                failures.equal("|".join(state["texts"]), step["texts"], where + ": texts")
            if step["colours"] is not None:
                failures.equal(
                    "".join(letter(c) for c in state["colours"]),
                    step["colours"],
                    where + ": colours",
                )
            if step["unit"] is not None:
                failures.equal(state["unit"], step["unit"], where + ": unit")
    finally:
        page.close()
    failures.done(test)


def check_boxes(failures, where, boxes, want):
    if want is None:
        failures.check(not boxes, where + ": no box", str([b["shown"] for b in boxes]))
        return
    if not failures.check(len(boxes) == 1, where + ": one box", "%d showed" % len(boxes)):
        return
    box = boxes[0]
    title = APPLICATION_TITLE if want["title"] == SCENARIOS["applicationTitle"] else want["title"]
    failures.equal(box["title"], title, where + ": title")
    failures.equal(box["role"], "dialog", where + ": a dialog")
    failures.equal(box["text"], want["text"], where + ": text")
    failures.equal(box["shown"], [title, want["text"], "OK"], where + ": what the box shows")
    failures.equal(box["buttons"], ["OK"], where + ": buttons")
    if want["stopIcon"]:
        failures.check(
            box["images"] == 1 and box["red"] > 200,
            where + ": stop icon",
            "%d images, %d red pixels" % (box["images"], box["red"]),
        )
    else:
        failures.check(
            box["images"] == 0 and box["red"] == 0,
            where + ": no icon",
            "%d images, %d red pixels" % (box["images"], box["red"]),
        )
    failures.equal(box["colours"], want["colours"], where + ": colours while shown")
    failures.equal(box.get("inputBehind"), [], where + ": input behind the box")


class Browser(unittest.TestCase):
    """Cases that share the run's browser (en-US) and server."""

    driver = None
    site = None

    @classmethod
    def setUpClass(cls):
        if Browser.driver is None:
            Browser.site = Site(SITE)
            Browser.driver = start_browser("en-US")

    def page(self, failures, folder="", **kwargs):
        return Page(self.driver, self.site.url(folder), failures, **kwargs)


def service_worker_controls(driver):
    """Whether a service worker takes the page within 12 s."""
    return driver.execute_async_script(
        r"""
        const done = arguments[arguments.length - 1];
        const check = () => navigator.serviceWorker.controller ? done(true) :
                            setTimeout(check, 20);
        setTimeout(() => done(false), 12000);
        check();"""
    )


class ScenarioTable(Browser):
    """Every scenario of the table, in en-US."""


class WithCommaBrowser(Browser):
    """A second browser beside the first, whose language writes a decimal
    comma."""

    comma_driver = None

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.comma_driver = start_browser("de-DE")

    @classmethod
    def tearDownClass(cls):
        stop_browser(cls.comma_driver)


class CommaLanguage(WithCommaBrowser):
    """The table again in a browser whose language writes a decimal comma."""

    def test_caption_in_the_short_date_form(self):
        failures = Failures("de-DE caption")
        page = Page(self.comma_driver, self.site.url(), failures)
        failures.equal(page.js("return navigator.language"), "de-DE", "language")
        failures.equal(page.caption(), DESIGNED_CAPTION + "   Version date: 05.03.11", "caption")
        page.close()
        failures.done(self)

    def test_a_point_is_no_separator(self):
        failures = Failures("de-DE point")
        page = Page(self.comma_driver, self.site.url(), failures)
        page.type("Edit1", "1.0")
        boxes, _ = page.boxes_after(lambda: page.click("Button1"))
        check_boxes(
            failures,
            "Calc MinF + MaxF",
            boxes,
            {
                "title": APPLICATION_TITLE,
                "text": "'1.0' is not a valid floating point value.",
                "stopIcon": True,
                "colours": "AAAAWW",
            },
        )
        page.type("Edit1", "1,0")
        failures.check(not page.boxes_after(lambda: page.click("Button1"))[0], "no box")
        failures.equal(page.texts(), "1,0|5|415|10|7,766|41,094", "texts")
        page.close()
        failures.done(self)


# Every control as the page built it: its place in the viewport, its look
# and its content.
CONTROLS_JS = r"""
return arguments[0].map(name => {
  const e = document.getElementById(name);
  if (!e) return null;
  const r = e.getBoundingClientRect();
  const style = getComputedStyle(e);
  const owned = e.getAttribute('aria-controls');
  const list = owned && document.getElementById(owned);
  return {
    tag: e.tagName.toLowerCase(), type: e.type || '', rect: [r.left, r.top, r.width, r.height],
    text: e.tagName == 'INPUT' || e.tagName == 'TEXTAREA' ? e.value : e.textContent,
    family: style.fontFamily, size: style.fontSize, italic: style.fontStyle == 'italic',
    whiteSpace: style.whiteSpace, overflow: [style.overflowX, style.overflowY],
    scrollbars: [e.offsetWidth - e.clientWidth, e.offsetHeight - e.clientHeight],
    wrap: e.getAttribute('wrap'),
    tabIndex: e.tabIndex,
    options: list ? [...list.querySelectorAll('[role=option]')].map(o => o.textContent) : null,
    selected: list ? [...list.querySelectorAll('[role=option]')].filter(
        o => o.getAttribute('aria-selected') == 'true').length : null,
  };
});
"""


def overlaps(a, b):
    return a[0] < b[0] + b[2] and b[0] < a[0] + a[2] and a[1] < b[1] + b[3] and b[1] < a[1] + a[3]


ITALIC_OVERHANG = 6  # pixels, at 11 pixels high
ROLES = {"TEdit": "textbox", "TMemo": "textbox", "TButton": "button", "TComboBox": "combobox"}


class Window(Browser):
    """The window as it starts: its controls, caption, focus and keys."""

    def test_every_control_where_the_description_puts_it(self):
        failures = Failures("layout")
        page = self.page(failures)
        controls = WINDOW["controls"]
        form = WINDOW["form"]
        shown = page.js(CONTROLS_JS, [c["name"] for c in controls])
        by_name = dict(zip((c["name"] for c in controls), shown))
        if not failures.check(by_name["Edit1"] is not None, "Edit1 exists"):
            failures.done(self)
        # The client area's origin, from the first box; every control keeps
        # its place from there.
        x0 = by_name["Edit1"]["rect"][0] - controls[0]["left"]
        y0 = by_name["Edit1"]["rect"][1] - controls[0]["top"]
        left, top, width, height, _ = page.rect("Form1")
        failures.equal((left, top), (form["startLeft"], form["startTop"]), "Form1 at 20, 20")
        failures.check(
            0 <= x0 - left <= 8 and 18 <= y0 - top <= 32,
            "the client area under the title bar",
            "at %r in %r" % ((x0, y0), (left, top)),
        )
        failures.check(
            x0 + form["clientWidth"] <= left + width and y0 + form["clientHeight"] <= top + height,
            "the form holds 681 x 273",
            "%r" % ((left, top, width, height),),
        )
        fonts = page.js(
            'return [...document.fonts].filter(f => f.status == "loaded")'
            '.map(f => f.family.replace(/"/g, ""))'
        )
        failures.check(form["fontFamily"] in fonts, "the window font is loaded", str(fonts))
        placed = {}
        for c in controls:
            name, e = c["name"], by_name[c["name"]]
            if not failures.check(e is not None, name + " exists"):
                continue
            place = [e["rect"][0] - x0, e["rect"][1] - y0, e["rect"][2], e["rect"][3]]
            placed[name] = place
            want = [c["left"], c["top"], c["width"], c["height"]]
            if c["class"] == "TLabel":
                failures.equal(
                    [round(v, 1) for v in place[:2]] + [place[3]],
                    want[:2] + [want[3]],
                    name + ": left, top, height",
                )
                # Sized to its caption in the metric clone of the window font.
                # The designed width of an italic caption counts the slant
                # that GDI adds to a slanted bitmap font; the browser's does
                # not. Label26's text is our own, at most its designed width.
                narrowest = want[2] - (4 + ITALIC_OVERHANG if c["italic"] else 4)
                if name == "Label26":
                    narrowest = 1
                failures.check(
                    narrowest <= place[2] <= want[2] + 4,
                    name + ": width",
                    "got %.1f, want %d" % (place[2], want[2]),
                )
                failures.check(
                    place[0] + place[2] <= form["clientWidth"], name + ": within the client area"
                )
                failures.equal(e["tabIndex"] < 0, True, name + ": no tab stop")
            else:
                failures.equal([round(v, 1) for v in place], want, name + ": place and size")
                failures.equal(e["tabIndex"] >= 0, True, name + ": a tab stop")
            failures.check(
                e["family"].replace('"', "").startswith(form["fontFamily"]),
                name + ": font",
                e["family"],
            )
            failures.equal(e["size"], "%dpx" % form["fontPixelHeight"], name + ": font size")
            failures.equal(e["italic"], c["italic"], name + ": italic")
            if c["class"] == "TMemo":
                failures.equal(e["text"], "\n".join(c["lines"]), name + ": the varicap table")
                failures.check(
                    e["whiteSpace"] in ("pre-wrap", "break-spaces") and e["wrap"] != "off",
                    name + ": word-wrapped",
                    e["whiteSpace"],
                )
                failures.check(
                    not {"scroll", "auto"} & set(e["overflow"]) and e["scrollbars"] == [0, 0],
                    name + ": no scroll bars",
                    "%r %r" % (e["overflow"], e["scrollbars"]),
                )
            elif c["class"] == "TComboBox":
                failures.equal(e["text"], c["caption"], name + ": text")
                failures.equal(e["options"], c["lines"], name + ": list items")
                failures.equal(e["selected"], 0, name + ": no item selected")
            else:
                failures.equal(e["text"], c["caption"], name + ": caption or text")
                if c["class"] != "TEdit":
                    failures.check(
                        e["whiteSpace"].startswith("pre") or e["whiteSpace"] == "break-spaces",
                        name + ": keeps its blanks",
                        e["whiteSpace"],
                    )
            if c["class"] != "TLabel":
                element = page.element(name)
                failures.equal(element.aria_role, ROLES[c["class"]], name + ": role")
                failures.equal(
                    element.accessible_name,
                    c["accessibleName"] or c["caption"],
                    name + ": accessible name",
                )
        # The unit list: rows a line of the window font high, all three shown.
        left, top, width, height, _ = page.rect("ComboBox1")
        page.click_at(left + width - 8, top + height / 2)
        rows = page.js(
            "const list = document.getElementById(arguments[0]);"
            "const box = list.getBoundingClientRect();"
            'return [...list.querySelectorAll("[role=option]")].map(o => {'
            "  const r = o.getBoundingClientRect();"
            "  return [r.height, r.top >= box.top && r.bottom <= box.bottom + 0.5];})",
            page.element("ComboBox1").get_attribute("aria-controls"),
        )
        failures.equal(rows, [[form["listRowHeight"], True]] * 3, "the unit list rows")
        page.keys(Keys.ESCAPE)
        # A label that runs into a box or button its designed place keeps
        # clear of; a box or button covers a label it overlaps.
        for c in controls:
            if c["class"] != "TLabel" or c["name"] not in placed:
                continue
            designed = [c["left"], c["top"], c["width"], c["height"]]
            for other in controls:
                if other["class"] == "TLabel" or other["name"] not in placed:
                    continue
                box = placed[other["name"]]
                if not overlaps(placed[c["name"]], box):
                    continue
                if not overlaps(designed, box):
                    failures.check(False, c["name"] + " runs into " + other["name"])
                    continue
                label = placed[c["name"]]
                x = (max(label[0], box[0]) + min(label[0] + label[2], box[0] + box[2])) / 2 + x0
                y = (max(label[1], box[1]) + min(label[1] + label[3], box[1] + box[3])) / 2 + y0
                failures.equal(
                    page.js(
                        "const e = document.elementFromPoint(arguments[0], "
                        "arguments[1]); return e && e.id",
                        x,
                        y,
                    ),
                    other["name"],
                    other["name"] + " covers " + c["name"],
                )
        page.close()
        failures.done(self)

    def test_starts_at_twenty_twenty_with_the_version_date_in_the_caption(self):
        failures = Failures("start-up")
        page = self.page(failures)
        failures.equal(page.start_boxes, [], "no box at start")
        caption = DESIGNED_CAPTION + "   Version date: 3/5/11"
        failures.equal(page.caption(), caption, "caption")
        failures.equal(
            page.element("Form1").accessible_name, " ".join(caption.split()), "the window is named"
        )
        failures.equal(page.title(), caption, "document.title")
        failures.check(
            page.js(
                'return getComputedStyle(document.getElementById("Form1-caption"))' ".whiteSpace"
            ).startswith("pre"),
            "the caption keeps its blanks",
        )
        failures.equal(page.rect("Form1")[:2], [20, 20], "window at 20, 20")
        state = page.state()
        failures.equal("|".join(state["texts"]), "1|5|415|10||", "texts")
        failures.equal("".join(letter(c) for c in state["colours"]), "WWWWWW", "colours")
        failures.equal(state["unit"], "uH", "unit")
        failures.equal(state["focus"], WINDOW["firstFocus"], "the first focus")
        failures.equal(
            page.js(
                "const e = document.activeElement;"
                "return [e.selectionStart, e.selectionEnd, e.value.length]"
            ),
            [0, 1, 1],
            "its text selected",
        )
        page.close()
        failures.done(self)

    def test_caption_dates_the_build_where_the_server_dates_nothing(self):
        failures = Failures("no Last-Modified")
        page = self.page(failures, "no-date")
        # Linked with the program file, or at SOURCE_DATE_EPOCH where the build
        # was given one.
        built = datetime.fromtimestamp(
            float(
                os.environ.get(
                    "SOURCE_DATE_EPOCH", os.path.getmtime(os.path.join(SITE, "lctune.wasm"))
                )
            )
        )
        date = "%d/%d/%02d" % (built.month, built.day, built.year % 100)
        failures.equal(page.caption(), DESIGNED_CAPTION + "   Version date: " + date, "caption")
        page.close()
        failures.done(self)

    def check_unreadable_date(self, folder):
        failures = Failures(folder)
        page = self.page(failures, folder)
        if failures.equal(len(page.start_boxes), 1, "one box before the window"):
            box = page.start_boxes[0]
            failures.equal(box["title"], APPLICATION_TITLE, "title")
            failures.equal(box["text"], DATE_ERROR, "text")
            failures.check(box["images"] == 1 and box["red"] > 200, "stop icon")
            failures.equal(box["windowVisible"], False, "the window not yet shown")
        failures.equal(page.caption(), DESIGNED_CAPTION, "the designed caption alone")
        failures.equal(page.title(), DESIGNED_CAPTION, "document.title")
        failures.equal(page.rect("Form1")[:2], [20, 20], "window at 20, 20")
        failures.equal(page.state()["focus"], WINDOW["firstFocus"], "the first focus")
        boxes, state = page.boxes_after(lambda: page.click("Button1"))
        failures.equal("|".join(state["texts"]), "1|5|415|10|7.766|41.094", "calculates")
        page.close()
        failures.done(self)

    def test_date_in_1975_is_reported(self):
        self.check_unreadable_date("date-1975")

    def test_date_in_2110_is_reported(self):
        self.check_unreadable_date("date-2110")

    def test_date_that_is_no_date_is_reported(self):
        self.check_unreadable_date("date-unreadable")

    def test_a_page_that_cannot_start_says_why(self):
        # A page of another build, whose window lacks a control; a server
        # without the program file.
        cases = [
            (
                "stale-page",
                "lctune: cannot start: the page's window was written for another build of lctune",
            ),
            ("page-lacks-control", "lctune: cannot start: the page's window has no control Edit3"),
            ("no-program", "lctune: cannot start: lctune.wasm: 404 Not Found"),
        ]
        failures = Failures("cannot start")
        for folder, why in cases:
            page = self.page(Failures(folder + ", its start"), folder)
            state = page.state()
            failures.check(state["cannotStart"], folder + ": says it cannot start")
            failures.equal(
                page.js('return document.getElementById("CannotStart-text").textContent'),
                why,
                folder + ": why",
            )
            failures.equal(state["visible"], False, folder + ": no window shown")
            page.close()
        failures.done(self)

    def test_starts_where_the_early_script_did_not_run(self):
        failures = Failures("no early script")
        page = self.page(failures, "no-early-script")
        failures.equal(
            page.js('return document.querySelectorAll("script:not([src]):not([type])")' ".length"),
            0,
            "no inline script to run",
        )
        failures.equal(page.caption(), DESIGNED_CAPTION + "   Version date: 3/5/11", "caption")
        boxes, state = page.boxes_after(lambda: page.click("Button1"))
        failures.equal("|".join(state["texts"]), "1|5|415|10|7.766|41.094", "calculates")
        page.close()
        failures.done(self)

    def test_axe_core_finds_nothing_in_the_window(self):
        failures = Failures("axe-core")
        page = self.page(failures)
        page.check_accessible("the window at start")
        failures.equal(
            page.js(
                "const h = document.querySelectorAll('h1');"
                "return [h.length, h[0] && h[0].id, !!document.querySelector('main #Form1')]"
            ),
            [1, "Form1-caption", True],
            "the caption the page's heading, the window its main content",
        )
        left, top, width, height, _ = page.rect("ComboBox1")
        page.click_at(left + width - 8, top + height / 2)
        page.keys(Keys.ARROW_DOWN)
        page.check_accessible("the unit list open")
        page.keys(Keys.ESCAPE)
        page.boxes_after(lambda: page.click("Button1"))
        page.check_accessible("a result shown")
        page.close()
        failures.done(self)

    def test_stand_in_face_fits_every_text(self):
        # Without the window's font the page draws a sans face, narrowed by
        # the window layer's rule: each text it lists fits its width, the
        # tightest just so, unless the floor holds the face wider.
        failures = Failures("stand-in face")
        page = self.page(failures, "no-font")
        form = WINDOW["form"]
        got = page.js(
            r"""
            const form = document.getElementById('Form1');
            const fit = document.getElementById('Form1-fit');
            const factor = Number(form.dataset.fontNarrowed);
            const probe = document.createElement('span');
            probe.className = 'tk-label';
            document.getElementById('Form1-client').appendChild(probe);
            const texts = [...fit.children].map(item => {
              probe.textContent = item.textContent;
              probe.style.fontStyle = item.classList.contains('tk-italic') ? 'italic' : 'normal';
              return [item.textContent, Number(item.dataset.width),
                      probe.getBoundingClientRect().width * factor];
            });
            probe.remove();
            return {font: form.dataset.font, factor: factor, texts: texts,
                    narrowest: Number(fit.dataset.narrowest)};"""
        )
        failures.equal(got["font"], "", "the window's font is missing")
        factor, narrowest = got["factor"], got["narrowest"]
        failures.check(narrowest <= factor < 1, "the face is narrowed", str(factor))
        listed = {text for text, _, _ in got["texts"]}
        for c in WINDOW["controls"]:
            wanted = [c["caption"]] if c["class"] == "TLabel" else []
            wanted += c["lines"] if c["class"] == "TMemo" else []
            for text in wanted:
                failures.check(text in listed, "fits its width: " + text)
        if factor > narrowest:
            for text, width, drawn in got["texts"]:
                failures.check(drawn <= width + 0.5, text + " fits", "%.1f > %d" % (drawn, width))
            failures.check(
                max(drawn / width for _, width, drawn in got["texts"]) > 0.98,
                "the tightest text just fits",
            )
        shown = page.js(CONTROLS_JS, [c["name"] for c in WINDOW["controls"]])
        for c, e in zip(WINDOW["controls"], shown):
            if c["class"] == "TLabel":
                failures.check(
                    e["rect"][2] <= c["width"] + 1,
                    c["name"] + " within its designed width",
                    "%.1f > %d" % (e["rect"][2], c["width"]),
                )
            else:
                failures.equal(round(e["rect"][2], 1), c["width"], c["name"] + " keeps its width")
            failures.equal(e["size"], "%dpx" % form["fontPixelHeight"], c["name"] + ": font size")
        page.close()
        failures.done(self)

    def test_tab_order_selects_box_text(self):
        failures = Failures("tab order")
        page = self.page(failures)
        page.type("Edit5", "12")
        page.type("Edit6", "34")
        page.click("Edit1")  # a caret, no selection
        visited = []
        for _ in SCENARIOS["tabOrder"]:
            page.keys(Keys.TAB)
            name, selection = page.js(
                "const e = document.activeElement; return [e.id, "
                '"selectionStart" in e ? [e.selectionStart, e.selectionEnd, '
                "e.value.length] : null]"
            )
            visited.append(name)
            kind = next((c["class"] for c in WINDOW["controls"] if c["name"] == name), None)
            if kind in ("TEdit", "TComboBox"):
                failures.check(
                    selection[0] == 0 and selection[1] == selection[2] > 0,
                    "Tab selects the text of " + name,
                    str(selection),
                )
        order = SCENARIOS["tabOrder"]
        failures.equal(visited, order[1:] + order[:1], "tab order")
        # The document's order gives it: no index above 0.
        failures.equal(
            page.js(
                "const client = document.getElementById('Form1-client');"
                "return [...client.querySelectorAll('*')].filter(e => e.tabIndex >= 0)"
                ".map(e => e.id)"
            ),
            order,
            "the stops in the document's order",
        )
        failures.equal(
            page.js(
                "return [...document.querySelectorAll('[tabindex]')].filter(e => e.tabIndex > 0)"
            ),
            [],
            "no positive tabindex",
        )
        ActionChains(self.driver, duration=0).key_down(Keys.SHIFT).send_keys(Keys.TAB).key_up(
            Keys.SHIFT
        ).perform()
        failures.equal(page.state()["focus"], order[-1], "Shift+Tab goes back")
        page.close()
        failures.done(self)

    def test_memo_takes_enter_and_gives_up_tab(self):
        failures = Failures("memo")
        page = self.page(failures)
        page.click("Memo1")
        before = page.js('return document.getElementById("Memo1").value')
        page.keys(Keys.END, Keys.ENTER)
        after = page.js('return document.getElementById("Memo1").value')
        failures.equal(len(after), len(before) + 1, "Enter starts a line")
        failures.check(
            "\n" in after.replace(before, "", 1) or after.count("\n") > before.count("\n"),
            "a line break",
        )
        failures.equal(page.state()["focus"], "Memo1", "the focus stays")
        page.keys(Keys.TAB)
        order = SCENARIOS["tabOrder"]
        failures.equal(page.state()["focus"], order[order.index("Memo1") + 1], "Tab moves on")
        failures.equal(
            page.js('return document.getElementById("Memo1").value'), after, "no tab in the memo"
        )
        page.close()
        failures.done(self)

    def test_enter_and_escape_press_no_button(self):
        failures = Failures("Enter and Esc")
        page = self.page(failures)
        seen = []
        for stop in SCENARIOS["tabOrder"]:
            page.js("document.getElementById(arguments[0]).focus()", stop)
            if stop == "Memo1":
                continue  # Enter starts a line there
            for key in (Keys.ENTER, Keys.RETURN, Keys.ESCAPE):
                seen += page.boxes_after(lambda: page.keys(key))[0]
        state = page.state()
        failures.equal(seen, [], "no box")
        failures.equal("|".join(state["texts"]), "1|5|415|10||", "texts")
        failures.equal("".join(letter(c) for c in state["colours"]), "WWWWWW", "colours")
        failures.check(state["visible"] and not state["ended"], "still running")
        page.close()
        failures.done(self)

    def test_unit_field_neither_selects_nor_adds_on_enter(self):
        failures = Failures("unit field")
        page = self.page(failures)
        page.type_unit("nH")
        seen, _ = page.boxes_after(lambda: page.keys(Keys.ENTER))
        page.click("Edit1")
        combo = next(c for c in WINDOW["controls"] if c["name"] == "ComboBox1")
        shown = page.js(CONTROLS_JS, ["ComboBox1"])[0]
        failures.equal(seen, [], "no box")
        failures.equal(shown["text"], "nH", "the typed text stays")
        failures.equal(shown["options"], combo["lines"], "the list as it was")
        failures.equal(shown["selected"], 0, "no item selected")
        page.close()
        failures.done(self)


class Exit(Browser):
    """Exit ends the calculator at once."""

    def check_ended(self, failures, page):
        page.wait(lambda: page.state()["ended"], "the end")
        state = page.state()
        failures.equal(state["form"], False, "the window is gone")
        failures.equal(state["dialog"], None, "no question")
        failures.check(
            "has ended" in page.js("return document.body.innerText"), "says it has ended"
        )
        failures.equal(
            page.element(state["focus"]).aria_role if state["focus"] else None,
            "button",
            "offers to start again",
        )

    def test_exit_while_a_result_shows(self):
        failures = Failures("exit")
        page = self.page(failures)
        page.boxes_after(lambda: page.click("Button1"))
        page.click("Button3")
        self.check_ended(failures, page)
        # Starting it again.
        page.keys(Keys.ENTER)
        page.wait(lambda: page.state()["visible"], "the window again")
        failures.equal(page.caption(), DESIGNED_CAPTION + "   Version date: 3/5/11", "caption")
        failures.equal(page.texts(), "1|5|415|10||", "texts")
        page.close()
        failures.done(self)

    def test_closing_the_window_ends_it(self):
        failures = Failures("close")
        page = self.page(failures)
        close = page.js(
            'return [...document.getElementById("Form1").querySelectorAll("button")]'
            '.filter(b => b.getAttribute("aria-label") == "Close")'
        )
        if failures.equal(len(close), 1, "a close button"):
            page.click_on(close[0], "close")
            self.check_ended(failures, page)
        page.close()
        failures.done(self)

    def test_exit_closes_a_tab_the_page_opened(self):
        failures = Failures("exit closes")
        page = self.page(failures, opened_by_script=True)
        page.click("Button3")
        page.wait(lambda: page.handle not in self.driver.window_handles, "the tab to close")
        page.close()
        failures.done(self)


class Origin(Browser):
    """The page loads nothing from elsewhere."""

    def test_strict_content_security_policy(self):
        failures = Failures("CSP")
        page = self.page(failures)
        policy = page.js(
            'const m = document.querySelector("meta[http-equiv=Content-Security-Policy]");'
            "return m && m.content"
        )
        directives = {}
        for part in (policy or "").split(";"):
            words = part.split()
            if words:
                directives[words[0]] = words[1:]
        failures.equal(directives.get("default-src"), ["'none'"], "default-src")
        # Scripts inline in the page are allowed one by one, by their hashes.
        inline = page.js(
            'return [...document.querySelectorAll("script:not([src])")]' ".map(s => s.textContent)"
        )
        hashes = {
            "'sha256-%s'" % base64.b64encode(hashlib.sha256(text.encode()).digest()).decode()
            for text in inline
        }
        failures.check(len(inline) >= 1, "the page has its early script inline")
        for name, sources in directives.items():
            allowed = {"'self'", "'none'", "'wasm-unsafe-eval'"}
            if name == "script-src":
                failures.equal(
                    {s for s in sources if s.startswith("'sha256-")},
                    hashes,
                    "script-src allows exactly the inline scripts",
                )
                allowed |= hashes
            failures.check(
                set(sources) <= allowed, name + " allows only its own origin", str(sources)
            )
        for name in ("script-src", "style-src", "font-src", "connect-src", "img-src"):
            failures.check(name in directives, name + " given")
        # And the browser keeps to it.
        blocked = page.driver.execute_async_script(
            r"""
            const done = arguments[arguments.length - 1];
            document.addEventListener('securitypolicyviolation', e => done(e.blockedURI));
            const img = document.createElement('img');
            img.src = 'http://127.0.0.2:9/elsewhere.png';
            document.body.appendChild(img);
            setTimeout(() => done(null), 3000);"""
        )
        failures.equal(blocked, "http://127.0.0.2:9/elsewhere.png", "a foreign image is blocked")
        page.js('document.querySelector("img").remove(); performance.clearResourceTimings()')
        page.close()
        failures.done(self)

    def test_network_log_holds_its_own_origin_only(self):
        failures = Failures("network")
        self.driver.get_log("performance")
        self.driver.get_log("browser")
        page = self.page(failures)
        page.type("Edit1", "abc")
        page.boxes_after(lambda: page.click("Button1"))
        page.type("Edit1", "1")
        page.boxes_after(lambda: page.pick(0))
        page.close()
        urls = []
        for entry in self.driver.get_log("performance"):
            message = json.loads(entry["message"])["message"]
            # The browser's own pages (chrome://) are no part of the page.
            if message["method"] == "Network.requestWillBeSent" and not message["params"].get(
                "documentURL", ""
            ).startswith("chrome"):
                urls.append(message["params"]["request"]["url"])
        failures.check(
            any(u.endswith(".wasm") for u in urls), "the log shows the page loading", str(urls)
        )
        foreign = [u for u in urls if not u.startswith(self.site.origin + "/")]
        failures.equal(foreign, [], "requests elsewhere")
        errors = [e["message"] for e in self.driver.get_log("browser") if e["level"] == "SEVERE"]
        failures.equal(errors, [], "console errors")
        failures.done(self)


STORAGE_JS = r"""
const done = arguments[arguments.length - 1];
Promise.all([caches.keys(), indexedDB.databases ? indexedDB.databases() : []]).then(
    ([keys, databases]) => done({caches: keys, databases: databases.map(d => d.name),
        local: localStorage.length, session: sessionStorage.length, cookie: document.cookie}));
"""


class Offline(Browser):
    """After one visit the calculator starts with the server stopped."""

    def test_second_start_with_the_server_stopped(self):
        failures = Failures("offline")
        site = Site(SITE)
        try:
            page = Page(self.driver, site.url(), failures)
            page.driver.set_script_timeout(15)
            controlled = service_worker_controls(page.driver)
            failures.check(controlled, "a service worker takes the page")
            caption = page.caption()
            page.close()
        finally:
            site.stop()
        page = Page(self.driver, site.url(), failures)
        failures.equal(page.caption(), caption, "the same caption offline")
        # The browser routes the page's files to the copy itself, without
        # starting the worker for them.
        sources = page.js(
            "return [performance.getEntriesByType('navigation')[0]]"
            ".concat(performance.getEntriesByType('resource'))"
            ".map(e => e.name.split('/').pop() + ' ' + e.workerFinalSourceType)"
        )
        failures.check(
            sources and all(s.endswith(" cache") for s in sources),
            "every file from the copy by the static routes",
            str(sources),
        )
        failures.equal(page.state()["focus"], WINDOW["firstFocus"], "the first focus")
        boxes, state = page.boxes_after(lambda: page.click("Button1"))
        failures.equal("|".join(state["texts"]), "1|5|415|10|7.766|41.094", "calculates")
        reached = page.driver.execute_async_script(
            r"""
            const done = arguments[arguments.length - 1];
            fetch('NOTICE.txt', {cache: 'no-store'}).then(() => done(true), () => done(false));"""
        )
        failures.equal(reached, False, "the server is gone")
        stored = page.driver.execute_async_script(STORAGE_JS)
        failures.check(
            len(stored["caches"]) == 1
            and not stored["databases"]
            and stored["local"] == stored["session"] == 0
            and stored["cookie"] == "",
            "stores nothing but its offline copy",
            str(stored),
        )
        # Ended and started again, still offline.
        page.click("Button3")
        page.wait(lambda: page.state()["ended"], "the end")
        page.keys(Keys.ENTER)
        page.wait(lambda: page.state()["visible"], "the window again")
        failures.equal(page.caption(), caption, "caption after starting again")
        page.close()
        failures.done(self)


# --- the tuning designer ---------------------------------------------------

DESIGNER_COLOURS = {(255, 255, 255): "clWindow", (0, 255, 255): "clAqua", (255, 255, 0): "clYellow"}

# The clipboard as the test sees it: the browser's asynchronous clipboard
# replaced by one that records what it is given, or refuses; the older
# execCommand way refuses too unless asked to record.
CLIPBOARD_JS = r"""
const [takes, older] = arguments;
window.lctuneCopied = [];
const record = (text) => { window.lctuneCopied.push(text); };
if (older) {
  navigator.clipboard.writeText = () => Promise.reject(new DOMException('no', 'NotAllowedError'));
  document.execCommand = (command) => {
    if (command !== 'copy') return false;
    const e = document.activeElement;
    record(e.value.substring(e.selectionStart, e.selectionEnd));
    return true;
  };
} else {
  navigator.clipboard.writeText = (text) => takes ? (record(text), Promise.resolve()) :
      Promise.reject(new DOMException('no', 'NotAllowedError'));
  document.execCommand = () => false;
}
"""

# The designer's controls as the page shows them, and its picture's drawings.
# A read-only memo, laid out for the text the program last gave it, filled
# with 100 short rows, then with one row of 3000 characters: whether it
# scrolls down, whether it scrolls across, and whether the long row stands no
# higher than one short one (wrapped, it would take some 60 rows); and
# whether the program's text was a table (has a tab); its own text put back
# after.
MEMO_SCROLLS_JS = r"""
const memo = document.getElementById(arguments[0]);
const before = memo.value;
const height = (text) => {
  memo.value = text;
  return memo.scrollHeight;
};
memo.value = Array.from({length: 100}, (_, i) => 'row ' + i).join('\n');
memo.scrollTop = 1e6;
const down = memo.scrollTop > 0;
const one = height('W');
const long = height('W'.repeat(3000));
memo.scrollLeft = 1e6;
const across = memo.scrollLeft > 0;
memo.value = before;
return [down, across, long <= one, before.includes('\t')];
"""

# A read-only memo's text laid out again in a measuring mirror: a hidden
# element with the memo's font, tab stops, white-space and wrapping, as wide
# as the memo's content where it wraps, holding the same text with a span for
# each cell (tab-separated) or, with arguments[1], for each word, so that
# every cell's or word's place can be read as the memo paints it. The
# mirror's size against the memo's text's own shows it lays the text out as
# the memo does: the memo, shrunk for a moment to no height (and, unwrapped,
# no width) with its scrollbars as they were, scrolls over its text and
# padding alone.
MEMO_MIRROR_JS = r"""
const memo = document.getElementById(arguments[0]);
const words = arguments[1];
const style = getComputedStyle(memo);
const mirror = document.createElement('div');
for (const p of ['fontFamily', 'fontSize', 'fontStyle', 'fontWeight', 'fontKerning',
                 'letterSpacing', 'wordSpacing', 'lineHeight', 'tabSize', 'whiteSpace',
                 'overflowWrap', 'wordBreak', 'textRendering']) {
  mirror.style[p] = style[p];
}
const px = (v) => parseFloat(v) || 0;
const pad = [px(style.paddingLeft), px(style.paddingRight), px(style.paddingTop),
             px(style.paddingBottom)];
const content = memo.clientWidth - pad[0] - pad[1];
const wraps = style.whiteSpace != 'pre' && style.whiteSpace != 'nowrap';
Object.assign(mirror.style, {position: 'absolute', left: '0', top: '0', visibility: 'hidden',
  margin: '0', padding: '0', border: '0', boxSizing: 'content-box',
  width: wraps ? content + 'px' : 'max-content'});
// Pieces between separators are spans; the separators plain text.
const lines = memo.value.split('\n').map((line, i) => {
  if (i > 0) mirror.appendChild(document.createTextNode('\n'));
  const spans = [];
  line.split(words ? /(\s+)/ : /(\t)/).forEach((piece, k) => {
    if (k % 2) {
      mirror.appendChild(document.createTextNode(piece));
    } else if (!words || piece) {
      const span = document.createElement('span');
      span.textContent = piece;
      spans.push(mirror.appendChild(span));
    }
  });
  return spans;
});
document.body.appendChild(mirror);
const origin = mirror.getBoundingClientRect();
const cells = lines.map((line) => line.map((span) => {
  const r = span.getBoundingClientRect();
  const rows = [...span.getClientRects()].map((q) => [q.left - origin.left, q.right - origin.left]);
  return {x: r.left - origin.left, width: r.width, text: span.textContent, rows: rows};
}));
mirror.remove();
const out = {
  cells: cells, mirror: [origin.width, origin.height], content: content, pad: pad,
  scroll: [memo.scrollWidth, memo.scrollHeight], client: [memo.clientWidth, memo.clientHeight],
};
const saved = memo.style.cssText;
const [top, left] = [memo.scrollTop, memo.scrollLeft];
const scrolls = memo.scrollHeight > memo.clientHeight;
memo.style.minHeight = '0';
memo.style.height = '0';
memo.style.overflowY = scrolls ? 'scroll' : 'hidden';
if (!wraps) {
  memo.style.minWidth = '0';
  memo.style.width = '0';
  memo.style.overflowX = 'hidden';
}
out.natural = [memo.scrollWidth, memo.scrollHeight, memo.clientWidth];
memo.style.cssText = saved;
[memo.scrollTop, memo.scrollLeft] = [top, left];
return out;
"""

# A label's text as it stands in the page: shown or not, the rendered
# width of its text (a Range over it) against the label's box, the
# ancestors whose overflow clips it, whether it lies inside its window's
# client area, and what the pointer meets along its middle.
LABEL_SEEN_JS = r"""
const e = document.getElementById(arguments[0]);
// The page scrolled to it (into the view less the page's scrollbars), not
// its window: a box that clips scrolls too.
const at = e.getBoundingClientRect();
const [w, h] = [document.documentElement.clientWidth, document.documentElement.clientHeight];
const centre = (from, to, size) => (from < 0 || to > size ? (from + to - size) / 2 : 0);
window.scrollBy(centre(at.left, at.right, w), centre(at.top, at.bottom, h));
const range = document.createRange();
range.selectNodeContents(e);
const t = range.getBoundingClientRect();
const style = getComputedStyle(e);
const client = e.closest('.tk-client').getBoundingClientRect();
const inside = (r, q) => r.left >= q.left - 0.5 && r.right <= q.right + 0.5 &&
    r.top >= q.top - 0.5 && r.bottom <= q.bottom + 0.5;
const clips = [];
for (let a = e.parentElement; a; a = a.parentElement) {
  const s = getComputedStyle(a);
  const clipping = s.overflowX != 'visible' || s.overflowY != 'visible';
  if (clipping && !inside(t, a.getBoundingClientRect())) clips.push(a.id || a.tagName);
}
const covered = [];
for (let x = t.left + 1; x < t.right - 1; x += 4) {
  const hit = document.elementFromPoint(x, t.top + t.height / 2);
  if (!hit || !e.contains(hit)) covered.push(hit ? hit.id || hit.tagName : 'nothing');
}
return {
  shown: e.getClientRects().length > 0 && style.visibility == 'visible' &&
      !e.closest('[hidden], [inert]'),
  text: [t.left, t.top, t.width, t.height],
  box: [e.clientWidth, e.scrollWidth], clips: clips, inside: inside(t, client),
  covered: [...new Set(covered)],
  page: [window.scrollX, window.scrollY],
};
"""

# The keys and inputs that reach the page's boxes, as a user's typing gives
# them, recorded from here on.
KEYS_JS = r"""
window.lctuneKeys = [];
for (const type of ['keydown', 'input']) {
  document.addEventListener(type, (e) => {
    if (e.target.id) {
      window.lctuneKeys.push({type: type, target: e.target.id, key: e.key || '',
        ctrl: !!(e.ctrlKey || e.metaKey || e.altKey), data: e.data || '',
        inputType: e.inputType || ''});
    }
  }, true);
}
"""

DESIGNER_JS = r"""
const byId = id => document.getElementById(id);
const form = byId('Designer');
const texts = {}, colours = {};
for (const name of arguments[0]) {
  const e = byId(name);
  if (!e) continue;
  texts[name] = 'value' in e && e.tagName != 'BUTTON' ? e.value : e.textContent;
  colours[name] = getComputedStyle(e).backgroundColor;
}
const windows = typeof LctuneWindow == 'function' ? LctuneWindow.windows : {};
const designer = Object.values(windows).find(w => w.form && w.form.id == 'Designer');
return {
  shown: !!form && !form.hidden && getComputedStyle(form).visibility == 'visible',
  texts: texts, colours: colours,
  draws: designer && designer.pictures[0] ? designer.pictures[0].draws : 0,
  copied: window.lctuneCopied || [],
  focus: document.activeElement ? document.activeElement.id : '',
};
"""


class DesignerPage(Page):
    """A start of the page whose designer is driven."""

    def state(self):
        state = super().state()
        # A handler of either window runs or waits.
        state["busy"] = self.js("return !!document.querySelector('[data-busy]')")
        return state

    def rect(self, target):
        self.js(
            "const e = typeof arguments[0] == 'string' ? document.getElementById(arguments[0]) :"
            " arguments[0]; e.scrollIntoView({block: 'nearest', inline: 'nearest'});",
            target,
        )
        return super().rect(target)

    def designer(self, names=()):
        return self.js(DESIGNER_JS, list(names))

    def main_texts(self, texts, separator):
        """The main window's Edit1, unit and Edit2, typed as a user does."""
        inductance, unit, stray = texts.split("|")
        if separator == ",":
            inductance, stray = inductance.replace(".", ","), stray.replace(".", ",")
        self.type("Edit1", inductance)
        self.type_unit(unit)
        self.type("Edit2", stray)

    def open_designer(self, how):
        """Opens the designer the way asked, and waits until it shows."""
        if how == "shortcut":
            self.click("Edit1")
            ActionChains(self.driver, duration=0).key_down(Keys.CONTROL).key_down(
                Keys.SHIFT
            ).send_keys("d").key_up(Keys.SHIFT).key_up(Keys.CONTROL).perform()
        elif how == "menu":
            self.context_click("Label2")
            self.click_on("Form1-menu0", "the menu item")
        elif how == "link":
            self.click_on("Form1-link0", "the link")
        else:
            raise ValueError(how)
        self.wait(lambda: self.designer()["shown"], "the designer to show after " + how)
        self.boxes_after()

    def context_click(self, target):
        x, y = self.centre(target)
        for kind in ("mousePressed", "mouseReleased"):
            self.driver.execute_cdp_cmd(
                "Input.dispatchMouseEvent",
                {"type": kind, "x": x, "y": y, "button": "right", "buttons": 2, "clickCount": 1},
            )

    def pick_item(self, combo, item):
        self.click_on(combo + "-button", combo + "'s arrow")
        items = self.js(
            "return [...document.getElementById(arguments[0]).querySelectorAll('[role=option]')]",
            combo + "-list",
        )
        found = [e for e in items if e.text == item]
        if self.failures.check(len(found) == 1, "%s lists %s" % (combo, item)):
            self.click_on(found[0], item)

    def act_designer(self, step):
        act, target, value = step["act"], step["target"], step["value"]
        if act == "type":
            self.type(target, value)
        elif act == "pick":
            self.pick_item(target, value)
        elif act == "click":
            self.click(target)
        elif act != "look":
            raise ValueError("unknown act " + act)

    def plot(self):
        """The picture's last drawing as the page was given it, and its pixels."""
        got = self.js(
            "const w = Object.values(LctuneWindow.windows).find(w => w.form.id == 'Designer');"
            "const p = w.pictures[0];"
            "return [p.plot, p.canvas.toDataURL('image/png'), p.canvas.width, p.canvas.height,"
            " p.draws, document.getElementById('Picture-text').textContent]"
        )
        plot, url, width, height, draws, alternative = got
        image = Image.open(io.BytesIO(base64.b64decode(url.split(",", 1)[1]))).convert("RGB")
        return read_plot(plot), image, draws, alternative


OPENINGS = ("shortcut", "menu", "link")


def check_mirror(failures, what, m, wraps):
    """The mirror lays the memo's text out as the memo does: as high, with
    the memo's padding, as the memo's text; unwrapped, as wide (the memo
    scrolls over its leading padding, and its trailing one too in some
    browsers); wrapped, at the memo's own width, which shrinking it kept."""
    width, height = m["mirror"]
    left, right, top, bottom = m["pad"]
    got_width, got_height, client = m["natural"]
    if wraps:
        same_width = client == m["client"][0]
    else:
        same_width = width + left - 1 <= got_width <= width + left + right + 1
    return failures.check(
        same_width and abs(got_height - (height + top + bottom)) <= 1,
        what + ": the mirror measures what the memo shows",
        "the memo's text %r, the mirror %r" % (m["natural"], m["mirror"]),
    )


def check_columns(failures, what, m, gap):
    """A table: every tab-separated column starts at one x, the tab stops
    one distance apart, the widest cell a tab ends plus the gap."""
    if not check_mirror(failures, what, m, False):
        return
    rows = [line for line in m["cells"] if len(line) > 1]
    if not failures.check(rows, what + ": a table", "no line has a tab"):
        return
    widest = max(cell["width"] for line in rows for cell in line[:-1])
    stop = min(line[1]["x"] for line in rows)
    failures.check(
        abs(stop - (widest + gap)) <= 1,
        what + ": a tab stop of the widest cell and the gap",
        "the stop at %.2f px, the widest cell %.2f px, the gap %d px" % (stop, widest, gap),
    )
    for k in range(1, max(len(line) for line in rows)):
        xs = [line[k]["x"] for line in rows if len(line) > k]
        failures.check(
            max(xs) - min(xs) <= 0.5 and abs(min(xs) - k * stop) <= 0.5,
            what + ": column %d starts at one x, %d stops in" % (k + 1, k),
            "from %.2f to %.2f px, want %.2f" % (min(xs), max(xs), k * stop),
        )


def check_wrapped(failures, what, m):
    """Prose: every line reads without scrolling sideways, no word cut."""
    failures.check(
        m["scroll"][0] <= m["client"][0],
        what + ": reads without scrolling sideways",
        "%d px of text in %d" % (m["scroll"][0], m["client"][0]),
    )
    if not check_mirror(failures, what, m, True):
        return
    cut = [
        cell["text"]
        for line in m["cells"]
        for cell in line
        if any(left < -0.5 or right > m["content"] + 0.5 for left, right in cell["rows"])
    ]
    failures.check(not cut, what + ": no word cut at the box's edge", "%r" % cut)


def ink_columns(png):
    """The columns of a shot that hold a pixel of black text: darker than
    the window's face and the page around it."""
    image = Image.open(io.BytesIO(png)).convert("RGB")
    width, height = image.size
    return [
        x for x in range(width) if any(max(image.getpixel((x, y))) < 110 for y in range(height))
    ]


def check_seen(page, failures, what, control):
    """A label's text is seen whole: shown, its box as wide as the text,
    clipped by nothing, inside its window, covered by nothing, and drawn in
    pixels from its first letter to its last."""
    seen = page.js(LABEL_SEEN_JS, control)
    left, top, width, height = seen["text"]
    failures.check(seen["shown"], what + " is shown")
    failures.check(
        0 < width <= seen["box"][0] + 1 and seen["box"][1] <= seen["box"][0],
        what + ": its box holds its text",
        "%.2f px of text, the box %r" % (width, seen["box"]),
    )
    failures.check(not seen["clips"], what + ": clipped by nothing", "by %r" % seen["clips"])
    failures.check(seen["inside"], what + ": inside its window")
    failures.check(not seen["covered"], what + ": covered by nothing", "by %r" % seen["covered"])
    if width <= 0 or height <= 0:
        return
    shot = page.driver.execute_cdp_cmd(
        "Page.captureScreenshot",
        {
            "clip": {
                "x": left + seen["page"][0],
                "y": top + seen["page"][1],
                "width": width,
                "height": height,
                "scale": 1,
            }
        },
    )
    ink = ink_columns(base64.b64decode(shot["data"]))
    failures.check(
        bool(ink) and ink[0] <= 2 and ink[-1] >= width - 4,
        what + ": drawn from its first letter to its last",
        "ink in columns %s of %.1f" % ("%d..%d" % (ink[0], ink[-1]) if ink else "none", width),
    )


def check_typed(failures, what, keys, control, text):
    """The text went in as a keyboard types it: a key down for each
    character, each inserted as it came."""
    pressed = [
        k["key"]
        for k in keys
        if k["type"] == "keydown"
        and k["target"] == control
        and len(k["key"]) == 1
        and not k["ctrl"]
    ]
    inserted = "".join(
        k["data"]
        for k in keys
        if k["type"] == "input" and k["target"] == control and k["inputType"] == "insertText"
    )
    failures.equal(pressed, list(text), what + ": a key for each character")
    failures.equal(inserted, text, what + ": inserted as typed")


def run_designer_scenario(test, driver, site, scenario, how):
    """One scenario of the designer's table on a fresh start of the page,
    as designer_scenario_test drives it on in-memory controls."""
    failures = Failures("designer " + scenario["name"])
    page = DesignerPage(driver, site.url(), failures)
    try:
        page.js(CLIPBOARD_JS, scenario["clipboardTakes"], False)
        page.main_texts(scenario["mainWindow"], scenario["separator"])
        page.open_designer(how)
        page.js(KEYS_JS)
        names = {c["control"] for step in scenario["steps"] for c in step["checks"]} - {""}
        for number, step in enumerate(scenario["steps"], 1):
            where = "step %d (%s %s %r)" % (number, step["act"], step["target"], step["value"])
            # A first look sees what opening drew.
            before = 0 if number == 1 and step["act"] == "look" else page.designer()["draws"]
            page.js("window.lctuneKeys = []")
            boxes, _ = page.boxes_after(lambda: page.act_designer(step))
            if step["act"] == "type":
                keys = page.js("return window.lctuneKeys")
                check_typed(failures, where, keys, step["target"], step["value"])
            shown = page.designer(names)
            want_box = None
            for check in step["checks"]:
                what, control, value = check["what"], check["control"], check["value"]
                text = shown["texts"].get(control)
                label = "%s: %s" % (where, control)
                if what == "text":
                    failures.equal(text, value, label)
                    if control.endswith("Status") and value:
                        check_seen(page, failures, label, control)
                elif what == "contains":
                    failures.check(
                        text is not None and value in text, label, "%r in %r" % (value, text)
                    )
                elif what == "line":
                    failures.check(
                        text is not None and value in text.split("\n"), label, "%r" % text
                    )
                elif what == "colour":
                    failures.equal(
                        DESIGNER_COLOURS.get(rgb(shown["colours"].get(control, "")), "?"),
                        value,
                        label + " colour",
                    )
                elif what == "clipboard":
                    copied = shown["copied"]
                    failures.equal(copied[-1] if copied else "", value, where + ": the clipboard")
                elif what == "box":
                    want_box = value
                elif what == "plot":
                    failures.equal(
                        "drawn" if shown["draws"] > before else "kept", value, where + ": plot"
                    )
                elif what == "columns":
                    check_columns(
                        failures,
                        label,
                        page.js(MEMO_MIRROR_JS, control, False),
                        WINDOW["tableColumnGap"],
                    )
                elif what == "wrapped":
                    check_wrapped(failures, label, page.js(MEMO_MIRROR_JS, control, True))
                else:
                    failures.check(False, label, "no such check: " + what)
            if want_box is None:
                failures.check(not boxes, where + ": no box", str([b["text"] for b in boxes]))
            elif failures.equal(len(boxes), 1, where + ": one box"):
                failures.equal(boxes[0]["text"], want_box, where + ": the box's text")
    finally:
        page.close()
    failures.done(test)


class DesignerTable(WithCommaBrowser):
    """Every scenario of the designer's table through the page, opened in
    turn by the shortcut, the context menu and the link."""


def oracle_f(spice, L, Cs, layout=0, trimmer=0.0, padder=0.0):
    """f(V) in MHz of the oracle's junction curve (the SPICE line's CJO, VJ, M)
    on L uH and Cs pF, with the parts in the layout (tank.h's two)."""
    cjo, vj, m = (
        float(v) for v in re.search(r"CJO=([\d.]+)p VJ=([\d.]+) M=([\d.]+)", spice).groups()
    )

    def f(V):
        cv = cjo / (1 + V / vj) ** m
        if layout == 1:
            branch = (cv + trimmer) * padder / (cv + trimmer + padder)
        elif layout == 2:
            branch = cv * padder / (cv + padder) + trimmer
        else:
            branch = cv
        return 1 / (2 * math.pi * math.sqrt(L * 1e-6 * (Cs + branch) * 1e-12)) / 1e6

    return f


def linear(scale):
    """A scale of the picture as the linear mapping it is, and back."""
    a, b = scale["min"], scale["max"]
    p, q = scale["pixelMin"], scale["pixelMax"]
    return (lambda v: p + (v - a) / (b - a) * (q - p)), (lambda x: a + (x - p) / (q - p) * (b - a))


def blue_rows(image, column, top, bottom):
    """Runs of rows in a column drawn in the frequency curves' blue, each as
    its weighted middle (in pixels, a row's centre at row + 0.5)."""
    runs, run = [], []
    for row in range(int(top) + 1, int(bottom)):
        r, g, b = image.getpixel((column, row))
        weight = max(0, b - r - 20) / 130
        if weight > 0.15:
            run.append((row + 0.5, weight))
        elif run:
            runs.append(run)
            run = []
    if run:
        runs.append(run)
    return [sum(y * w for y, w in run) / sum(w for _, w in run) for run in runs]


def curve_at(image, plot, volts, f, column, failures, what, dashed=False):
    """The blue curve nearest where f puts it in the column (or, dashed, in
    the next columns that have it) lies within a pixel of it."""
    x_of, V_of = linear(plot["volts"])
    y_of, _ = linear(plot["frequency"])
    frame = plot["frame"]
    for c in range(column, column + (12 if dashed else 1)):
        want = y_of(f(V_of(c + 0.5)))
        found = [y for y in blue_rows(image, c, frame[1], frame[3]) if abs(y - want) < 4]
        if found:
            return failures.check(
                abs(found[0] - want) <= 1,
                what,
                "column %d: drawn at %.2f, f puts it at %.2f" % (c, found[0], want),
            )
    return failures.check(False, what, "no curve near column %d" % column)


def check_scales_against_ticks(failures, plot, image):
    """The scales map each tick label's value to where its tick mark is
    drawn (black pixels), and the label stands beside it."""
    frame = plot["frame"]
    x_of, _ = linear(plot["volts"])
    y_of, _ = linear(plot["frequency"])
    labels = {"volts": [], "frequency": []}
    for t in plot["texts"]:
        try:
            value = float(t["text"].replace(",", "."))
        except ValueError:
            continue
        if t["anchor"] == 1 and t["y"] > frame[3]:
            labels["volts"].append((value, t))
        elif t["anchor"] == 2 and t["x"] < frame[0]:
            labels["frequency"].append((value, t))
    failures.check(len(labels["volts"]) >= 3, "the volts ticks are labelled")
    failures.check(len(labels["frequency"]) >= 3, "the frequency ticks are labelled")

    def dark(x, y):
        return sum(image.getpixel((int(x), int(y)))) < 200

    for value, t in labels["volts"]:
        x = x_of(value)
        failures.check(abs(t["x"] - x) < 0.01, "the label %s under its tick" % t["text"])
        failures.check(
            any(dark(c, frame[3] + 3) for c in (math.floor(x) - 1, math.floor(x), math.ceil(x))),
            "the tick mark of %s V drawn at %.1f" % (t["text"], x),
        )
    for value, t in labels["frequency"]:
        y = y_of(value)
        failures.check(
            any(dark(frame[0] - 3, r) for r in (math.floor(y) - 1, math.floor(y), math.ceil(y))),
            "the tick mark of %s MHz drawn at %.1f" % (t["text"], y),
        )
        text_pixels = sum(
            dark(x, yy)
            for x in range(int(t["x"]) - 20, int(t["x"]))
            for yy in range(int(y) - 5, int(y) + 5)
        )
        failures.check(text_pixels > 5, "the label %s MHz drawn beside its tick" % t["text"])


class DesignerPicture(Browser):
    """The picture checked in its pixels against the oracle's f(V)."""

    def design(self, name):
        return next(d for d in SCENARIOS["designer"]["designs"] if d["name"] == name)

    def test_curve_where_the_oracle_puts_it_and_the_band_shaded(self):
        failures = Failures("designer picture")
        spice = SCENARIOS["designer"]["spice"]
        bb135 = self.design("BB135")
        f = oracle_f(spice, bb135["L"], bb135["Cs"])
        # The oracle's f is the one the table's figures come from.
        for V, want in ((bb135["V0"], bb135["minF"]), (bb135["V1"], bb135["maxF"])):
            failures.check(abs(f(V) / float(want) - 1) < 2e-5, "oracle f(%g)" % V, "%r" % f(V))
        page = DesignerPage(self.driver, self.site.url(), failures)
        page.open_designer("shortcut")
        plot, image, _, alternative = page.plot()
        failures.equal(list(image.size), [plot["width"], plot["height"]], "the canvas' pixels")
        check_scales_against_ticks(failures, plot, image)
        x_of, _ = linear(plot["volts"])
        ends = (math.floor(x_of(bb135["V0"])) + 2, math.floor(x_of(bb135["V1"])) - 3)
        middle = math.floor(x_of((bb135["V0"] + bb135["V1"]) / 2))
        for column, where in ((ends[0], "left end"), (middle, "middle"), (ends[1], "right end")):
            curve_at(image, plot, plot["volts"], f, column, failures, "f at the " + where)
        failures.check(plot["band"] is None, "no band before one is typed")
        failures.check(bb135["minF"] in alternative, "the picture's text alternative", alternative)

        # The wanted band, and the fit: the snapped parts' curve beside the
        # exact one, where the oracle's snapped tank puts it.
        fitted = self.design("BB135_fitted")
        fmin, fmax = SCENARIOS["designer"]["fitBand"]
        page.type("InductanceEdit", "%g" % fitted["L"])
        page.type("BandEdit", "%g..%gM" % (fmin, fmax))
        page.boxes_after(lambda: page.click("FitButton"))
        plot, image, _, _ = page.plot()
        check_scales_against_ticks(failures, plot, image)
        y_of, _ = linear(plot["frequency"])
        top, bottom = y_of(fmax), y_of(fmin)
        band = [
            (x, y)
            for x in range(int(plot["frame"][0]) + 3, int(plot["frame"][2]) - 3, 7)
            for y in range(int(plot["frame"][1]) + 2, int(plot["frame"][3]) - 2)
            if image.getpixel((x, y)) == tuple((plot["bandColour"] >> s) & 255 for s in (16, 8, 0))
        ]
        failures.check(len(band) > 1000, "the band is shaded", "%d pixels" % len(band))
        if band:
            rows = [y for _, y in band]
            failures.check(
                abs(min(rows) - top) <= 1.5 and abs(max(rows) + 1 - bottom) <= 1.5,
                "the band from %g to %g MHz" % (fmin, fmax),
                "rows %d..%d, want %.1f..%.1f" % (min(rows), max(rows), top, bottom),
            )
        snapped = oracle_f(
            spice, fitted["L"], fitted["Cs"], fitted["layout"], fitted["trimmer"], fitted["padder"]
        )
        for V, want in ((fitted["V0"], fitted["minF"]), (fitted["V1"], fitted["maxF"])):
            failures.check(
                abs(snapped(V) / float(want) - 1) < 2e-5,
                "oracle snapped f(%g)" % V,
                "%r" % snapped(V),
            )
        x_of, V_of = linear(plot["volts"])
        ends = (math.floor(x_of(fitted["V0"])) + 2, math.floor(x_of(fitted["V1"])) - 14)
        for column, where in zip(ends, ("left end", "right end")):
            curve_at(
                image,
                plot,
                plot["volts"],
                snapped,
                column,
                failures,
                "snapped f at the " + where,
                dashed=True,
            )
        # The exact parts meet the band's ends, away from the snapped curve.
        exact_left = y_of(fmin)
        got = blue_rows(image, ends[0], plot["frame"][1], plot["frame"][3])
        failures.check(
            any(abs(y - exact_left) <= 1.5 for y in got),
            "the exact curve at the band's lower end on the left",
            "%r, want %.1f" % (got, exact_left),
        )
        failures.check(
            abs(y_of(snapped(V_of(ends[0] + 0.5))) - exact_left) > 10,
            "the snapped curve away from the exact one",
        )
        page.close()
        failures.done(self)

    def test_drawn_at_the_device_pixels(self):
        failures = Failures("designer picture at 2x")
        page = DesignerPage(self.driver, self.site.url(), failures)
        page.open_designer("link")
        self.driver.execute_cdp_cmd(
            "Emulation.setDeviceMetricsOverride",
            {"width": 900, "height": 600, "deviceScaleFactor": 2, "mobile": False},
        )
        # Headless Chromium may render no frame of its own after an emulated
        # change (a screen does), and a new scale takes effect at a frame.
        self.driver.execute_cdp_cmd("Page.captureScreenshot", {})
        try:
            page.wait(
                lambda: page.js("return document.getElementById('Picture').width") == 2 * 528,
                "the picture drawn again at 2x",
            )
            plot, image, _, _ = page.plot()
            failures.equal(list(image.size), [2 * plot["width"], 2 * plot["height"]], "pixels")
            # A one-pixel grid line covers two whole device pixels: no grey blur.
            frame = plot["frame"]
            x = next(x1 for x1, y1, x2, y2 in plot["grid"] if x1 == x2 and x1 > frame[0] + 10)
            row = int(frame[1] * 2 + 6)
            line = [image.getpixel((c, row)) for c in range(int(x * 2) - 4, int(x * 2) + 5)]
            blurred = [p for p in line if p != (255, 255, 255) and p != (225, 225, 225)]
            failures.equal(
                sum(1 for p in line if p == (225, 225, 225)), 2, "the grid line 2 pixels"
            )
            failures.equal(blurred, [], "no blurred pixels beside it")
        finally:
            self.driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})
        page.close()
        failures.done(self)


MENU_JS = r"""
const menu = document.getElementById('Form1-menu');
return {shown: !!menu && !menu.hidden && menu.getClientRects().length > 0,
        focus: document.activeElement ? document.activeElement.id : '',
        hash: location.hash};
"""


class DesignerWindow(Browser):
    """The designer as a window of the page: how it opens, what it is, and
    the main window beside it as it was."""

    def background(self, page):
        """A point of the main window's client area where no control is."""
        left, top, _, _, _ = page.rect("Form1-client")
        x, y = left + 200, top + 100
        failures = page.failures
        failures.equal(
            page.js("return document.elementFromPoint(arguments[0], arguments[1]).id", x, y),
            "Form1-client",
            "the background point",
        )
        return x, y

    def close_designer(self, page):
        page.click_on("Designer-close", "the designer's close button")
        page.wait(lambda: not page.designer()["shown"], "the designer to hide")

    def test_opens_by_menu_shortcut_link_and_address(self):
        failures = Failures("opening the designer")
        page = DesignerPage(self.driver, self.site.url(), failures)
        # The context menu on the background: the one item, focused; Esc
        # closes it, the focus back where it was, nothing opened.
        page.click("Edit2")
        x, y = self.background(page)
        for kind in ("mousePressed", "mouseReleased"):
            self.driver.execute_cdp_cmd(
                "Input.dispatchMouseEvent",
                {"type": kind, "x": x, "y": y, "button": "right", "buttons": 2, "clickCount": 1},
            )
        menu = page.js(MENU_JS)
        failures.check(menu["shown"], "the menu opens on the background")
        failures.equal(menu["focus"], "Form1-menu0", "its item takes the focus")
        item = page.element("Form1-menu0")
        failures.equal(item.aria_role, "menuitem", "a menu item")
        failures.equal(
            item.accessible_name.split("Ctrl")[0].strip(),
            WINDOW["openDesigner"]["item"],
            "the item's name",
        )
        failures.check(WINDOW["openDesigner"]["shortcut"] in item.text, "the item names its keys")
        page.check_accessible("the context menu open")
        page.keys(Keys.ESCAPE)
        menu = page.js(MENU_JS)
        failures.check(not menu["shown"], "Esc closes the menu")
        failures.equal(menu["focus"], "Edit2", "the focus back on Edit2")
        failures.check(not page.designer()["shown"], "Esc opens nothing")
        # On a box the browser's own menu: not the window's.
        page.context_click("Edit1")
        failures.check(not page.js(MENU_JS)["shown"], "no window menu on a box")
        page.keys(Keys.ESCAPE)
        # On a label, taken by the keyboard.
        page.context_click("Label2")
        failures.check(page.js(MENU_JS)["shown"], "the menu opens on a label")
        # Down and Home: the designer's item, the first, whatever follows it.
        page.keys(Keys.ARROW_DOWN, Keys.HOME, Keys.ENTER)
        page.wait(lambda: page.designer()["shown"], "the designer by the menu and Enter")
        page.boxes_after()
        failures.equal(
            page.designer()["focus"], WINDOW["designer"]["firstFocus"], "its first focus"
        )
        failures.check(not page.js(MENU_JS)["shown"], "the menu closed")
        # Closed, it only hides; the focus goes back to the main window.
        self.close_designer(page)
        failures.check(page.state()["visible"], "the main window stays")
        failures.check(
            page.designer()["focus"].startswith("Edit"), "the focus back in the main window"
        )
        # The shortcut, its default prevented.
        page.js(
            "window.lctunePrevented = [];"
            "document.addEventListener('keydown', e => lctunePrevented.push(e.defaultPrevented));"
        )
        page.click("Edit3")
        ActionChains(self.driver, duration=0).key_down(Keys.CONTROL).key_down(Keys.SHIFT).send_keys(
            "d"
        ).key_up(Keys.SHIFT).key_up(Keys.CONTROL).perform()
        page.wait(lambda: page.designer()["shown"], "the designer by Ctrl+Shift+D")
        failures.check(page.js("return lctunePrevented.pop()"), "the shortcut's default prevented")
        self.close_designer(page)
        # The link below the window, without leaving the page.
        page.click_on("Form1-link0", "the link")
        page.wait(lambda: page.designer()["shown"], "the designer by the link")
        failures.equal(page.js(MENU_JS)["hash"], "", "the link opens it in place")
        self.close_designer(page)
        # The address: #designer typed later, and at start.
        page.js("location.hash = arguments[0]", "#" + WINDOW["openDesigner"]["fragment"])
        page.wait(lambda: page.designer()["shown"], "the designer by #designer")
        page.close()
        page = DesignerPage(
            self.driver, self.site.url() + "#" + WINDOW["openDesigner"]["fragment"], failures
        )
        page.wait(lambda: page.designer()["shown"], "the designer at start by #designer")
        page.boxes_after()
        failures.check(page.state()["visible"], "the main window shows too")
        failures.equal(
            page.designer()["focus"], WINDOW["designer"]["firstFocus"], "designer in front"
        )
        page.close()
        failures.done(self)

    def test_measure_window_opens_by_its_link_with_its_figures(self):
        failures = Failures("measure window")
        page = DesignerPage(self.driver, self.site.url(), failures)
        measure = (
            "const form = document.getElementById('Measure');"
            "const picture = document.getElementById('MeasurePicture');"
            "const pixels = picture.getContext('2d')"
            ".getImageData(0, 0, picture.width, picture.height).data;"
            "let inked = 0;"
            "for (let i = 0; i < pixels.length; i += 4) inked += pixels[i] < 128 ? 1 : 0;"
            "return {shown: !form.hidden, inked,"
            " L: document.getElementById('LEdit').value,"
            " stray: document.getElementById('StrayResultEdit').value,"
            " srf: document.getElementById('SrfEdit').value};"
        )
        page.click_on("Form1-link1", "the measure window's link")
        page.wait(lambda: page.js(measure)["shown"], "the measure window by its link")
        page.wait(lambda: page.js(measure)["L"] != "", "its figures")
        state = page.js(measure)
        # 1/f^2 0.25 and 1 at 18 and 81 pF: L 301.551 uH, 3 pF, sqrt(28) MHz.
        failures.equal(state["L"], "301.551", "L")
        failures.equal(state["stray"], "3.00000", "the stray C")
        failures.equal(state["srf"], "5.29150", "the self-resonance")
        failures.check(state["inked"] > 100, "its picture drawn", state["inked"])
        failures.check(not page.designer()["shown"], "the designer not opened")
        page.check_accessible("the measure window open")
        page.close()
        failures.done(self)

    def test_designer_where_its_description_puts_it(self):
        failures = Failures("designer window")
        page = DesignerPage(self.driver, self.site.url(), failures)
        page.open_designer("shortcut")
        described = WINDOW["designer"]
        controls = described["controls"]
        names = [c["name"] for c in controls] + [p["name"] for p in described["pictures"]]
        shown = dict(zip(names, page.js(CONTROLS_JS, names)))
        # Places in the client area, read in one go whatever the page's scroll.
        places = page.js(
            "const client = document.getElementById('Designer-client').getBoundingClientRect();"
            "return arguments[0].map(name => {"
            "  const r = document.getElementById(name).getBoundingClientRect();"
            "  return [r.left - client.left, r.top - client.top];})",
            names,
        )
        for c, (x, y) in zip(controls + described["pictures"], places):
            e = shown[c["name"]]
            if not failures.check(e is not None, c["name"] + " exists"):
                continue
            place = [round(x, 1), round(y, 1)]
            failures.equal(place, [c["left"], c["top"]], c["name"] + ": place")
            if c.get("class") not in ("TLabel", None):
                failures.equal(round(e["rect"][2], 1), c["width"], c["name"] + ": width")
                failures.equal(e["size"], "%dpx" % described["form"]["fontPixelHeight"], c["name"])
                element = page.element(c["name"])
                failures.equal(element.aria_role, ROLES[c["class"]], c["name"] + ": role")
                failures.equal(
                    element.accessible_name,
                    c["accessibleName"] or c["caption"],
                    c["name"] + ": accessible name",
                )
        picture = page.element(described["pictures"][0]["name"])
        failures.equal(picture.aria_role, "image", "the picture's role")
        failures.equal(picture.accessible_name, described["pictures"][0]["accessibleName"], "name")
        failures.check(
            "MHz" in page.js("return document.getElementById('Picture-text').textContent"),
            "the picture's text alternative",
        )
        # The boxes it only shows cannot be typed into.
        layouts = set()
        for c in controls:
            if c["readOnly"]:
                before = page.designer([c["name"]])["texts"][c["name"]]
                page.click(c["name"])
                page.keys("9x", Keys.BACKSPACE)
                failures.equal(
                    page.designer([c["name"]])["texts"][c["name"]], before, c["name"] + " read-only"
                )
                if c["class"] == "TMemo":
                    # A table scrolls past its box both ways, a long row staying one row;
                    # prose scrolls down only, a long line wrapped.
                    *scrolls, table = page.js(MEMO_SCROLLS_JS, c["name"])
                    failures.equal(
                        scrolls,
                        [True, True, True] if table else [True, False, False],
                        c["name"] + (" scrolls, unwrapped" if table else " scrolls down, wrapped"),
                    )
                    layouts.add(table)
        # Opened, the tuning table is a table and the fit's memo, empty, prose.
        failures.equal(layouts, {True, False}, "a table and prose among the memos")
        # The tab order, round from the last stop to the first.
        page.click(described["tabOrder"][-1])
        visited = []
        for _ in described["tabOrder"]:
            page.keys(Keys.TAB)
            visited.append(page.designer()["focus"])
        order = described["tabOrder"]
        failures.equal(visited, order, "the designer's tab order")
        page.check_accessible("the designer open")
        page.pick_item("VaricapCombo", "BB200")
        page.check_accessible("the designer after a pick")
        page.close()
        failures.done(self)

    def test_made_ahead_hidden_then_opened_from_the_main_window(self):
        failures = Failures("the designer made ahead")
        page = DesignerPage(self.driver, self.site.url(), failures)
        title = page.js("return document.title")
        page.wait(lambda: page.designer()["draws"] > 0, "the page to make the designer ahead")
        ahead = page.designer()
        failures.check(not ahead["shown"], "made hidden")
        failures.equal(ahead["focus"], WINDOW["firstFocus"], "the focus stays in the main window")
        failures.equal(page.js("return document.title"), title, "the title stays")
        # Opened, it starts from what the main window holds now.
        page.type("Edit1", "2.5")
        page.open_designer("link")
        failures.equal(
            page.designer(["InductanceEdit"])["texts"]["InductanceEdit"],
            "2.5",
            "the main window's L",
        )
        page.close()
        failures.done(self)

    def test_main_window_unchanged_beside_it(self):
        failures = Failures("main window beside the designer")
        page = DesignerPage(self.driver, self.site.url(), failures)
        page.js("document.activeElement.blur()")

        def shot():
            left, top, width, height, _ = page.rect("Form1")
            return self.driver.execute_cdp_cmd(
                "Page.captureScreenshot",
                {"clip": {"x": left, "y": top, "width": width, "height": height, "scale": 1}},
            )["data"]

        before = shot()
        page.context_click("Label2")
        page.keys(Keys.ESCAPE)
        page.open_designer("link")
        page.type("StrayEdit", "7")
        self.close_designer(page)
        page.js("document.activeElement.blur(); window.scrollTo(0, 0)")
        failures.check(shot() == before, "the main window's pixels as before")
        # Both windows take input: the main window calculates meanwhile.
        page.open_designer("shortcut")
        # Opened again it starts from the main window's stray C.
        failures.equal(page.designer(["StrayEdit"])["texts"]["StrayEdit"], "5", "opened again")
        page.type("StrayEdit", "7")
        boxes, state = page.boxes_after(lambda: page.click("Button1"))
        failures.equal(
            "|".join(state["texts"]), "1|5|415|10|7.766|41.094", "the main window calculates"
        )
        failures.check(page.designer()["shown"], "the designer stays open")
        failures.equal(
            page.designer(["StrayEdit"])["texts"]["StrayEdit"], "7", "and keeps its text"
        )
        page.close()
        failures.done(self)

    def test_opens_offline(self):
        failures = Failures("designer offline")
        site = Site(SITE)
        try:
            page = DesignerPage(self.driver, site.url(), failures)
            controlled = service_worker_controls(page.driver)
            failures.check(controlled, "a service worker takes the page")
            page.close()
        finally:
            site.stop()
        page = DesignerPage(self.driver, site.url(), failures)
        page.open_designer("link")
        bb135 = next(d for d in SCENARIOS["designer"]["designs"] if d["name"] == "BB135")
        failures.equal(page.designer(["MinFEdit"])["texts"]["MinFEdit"], bb135["minF"], "figures")
        failures.check(page.plot()[2] > 0, "the picture drawn")
        page.close()
        failures.done(self)

    def test_copies_the_older_way_where_the_clipboard_refuses(self):
        failures = Failures("designer clipboard, the older way")
        page = DesignerPage(self.driver, self.site.url(), failures)
        page.js(CLIPBOARD_JS, True, True)
        page.open_designer("menu")
        boxes, _ = page.boxes_after(lambda: page.click("CopySpiceButton"))
        failures.equal(boxes, [], "no box")
        failures.equal(page.designer()["copied"], [SCENARIOS["designer"]["spice"]], "copied")
        failures.equal(page.designer()["focus"], "CopySpiceButton", "the focus stays")
        page.close()
        failures.done(self)


# Texts only the designer's code holds: the window's (window/designer.h),
# the tuning curve's (design/tuning.cpp) and the SPICE line's
# (design/varicap.cpp).
DESIGNER_TEXTS = [
    b"a wanted band is needed to fit",
    b"The clipboard would not take the text",
    b"the number of points must be 2 to",
    b".model ",
]


# When the page's window first shows (the main window no longer inert), and
# every file the page asked for, with when it asked, from the start of the
# page.
SHOWN_AT_JS = r"""
window.lctuneShownAt = null;
new MutationObserver(() => {
  const form = document.getElementById('Form1');
  if (window.lctuneShownAt == null && form && !form.inert) {
    window.lctuneShownAt = performance.now();
  }
}).observe(document, {subtree: true, childList: true, attributes: true});
"""
REQUESTED_JS = r"""
return [window.lctuneShownAt, Object.fromEntries(performance.getEntriesByType('resource').map(
    e => [e.name.split('/').pop(), e.startTime]))];
"""


class DesignerProgram(Browser):
    """The designer as a program of its own, which the page loads once the
    calculator's window shows."""

    def test_the_calculators_program_holds_no_designer(self):
        failures = Failures("the calculator's program")
        programs = {}
        for name in ("lctune.wasm", "lctune-designer.wasm"):
            with open(os.path.join(SITE, name), "rb") as f:
                programs[name] = f.read()
        for text in DESIGNER_TEXTS:
            failures.check(text not in programs["lctune.wasm"], "the calculator's holds %r" % text)
            failures.check(
                text in programs["lctune-designer.wasm"], "the designer's lacks %r" % text
            )
        failures.done(self)

    def test_loaded_once_the_window_shows(self):
        failures = Failures("the designer loaded after the window")
        page = DesignerPage(self.driver, self.site.url(), failures, first_script=SHOWN_AT_JS)
        page.wait(lambda: page.designer()["draws"] > 0, "the page to make the designer ahead")
        shown, requested = page.js(REQUESTED_JS)
        failures.check(shown is not None, "the window's showing seen")
        for name in ("lctune-designer.js", "lctune-designer.wasm"):
            at = requested.get(name)
            failures.check(
                at is not None and shown is not None and at > shown,
                name + " asked for after the window shows",
                "at %r, the window shown at %r" % (at, shown),
            )
        failures.check(
            requested.get("lctune.wasm", math.inf) < (shown or 0),
            "the calculator's program before it",
            str(requested),
        )
        page.close()
        failures.done(self)

    def test_ends_with_the_calculator(self):
        failures = Failures("the designer ends with the calculator")
        page = DesignerPage(self.driver, self.site.url(), failures)
        page.open_designer("link")
        page.click("Button3")
        page.wait(lambda: page.state()["ended"], "the end")
        failures.equal(
            page.js("return document.getElementById('Designer')"), None, "the designer gone too"
        )
        page.close()
        failures.done(self)

    def test_a_designer_that_cannot_start_says_why_over_the_main_window(self):
        failures = Failures("the designer cannot start")
        page = DesignerPage(self.driver, self.site.url("no-designer"), failures)
        why = "The tuning designer cannot start: lctune-designer.wasm: 404 Not Found."
        # Each opening tries again, and says so again.
        for how, target in (("the link", "Form1-link0"), ("the menu", "Form1-menu0")):
            if how == "the menu":
                page.context_click("Label2")
            page.click_on(target, how)
            page.wait(lambda: page.state()["dialog"], "a box after " + how)
            boxes, state = page.boxes_after()
            if failures.equal(len(boxes), 1, how + ": one box"):
                box = boxes[0]
                failures.equal(box["text"], why, how + ": its text")
                failures.equal(box["title"], APPLICATION_TITLE, how + ": its title")
                failures.check(box["images"] == 1 and box["red"] > 200, how + ": stop icon")
                failures.equal(box.get("inputBehind"), [], how + ": input behind the box")
            failures.check(not page.designer()["shown"], how + ": no designer")
            failures.check(state["visible"], how + ": the main window stays")
        # The calculator goes on.
        boxes, state = page.boxes_after(lambda: page.click("Button1"))
        failures.equal(boxes, [], "no box")
        failures.equal("|".join(state["texts"]), "1|5|415|10|7.766|41.094", "calculates")
        page.close()
        failures.done(self)


def add_designer_scenario_cases():
    for number, scenario in enumerate(SCENARIOS["designer"]["scenarios"]):

        def run(self, scenario=scenario, how=OPENINGS[number % len(OPENINGS)]):
            driver = self.comma_driver if scenario["separator"] == "," else self.driver
            run_designer_scenario(self, driver, self.site, scenario, how)

        setattr(DesignerTable, "test_" + scenario["name"], run)


def add_scenario_cases():
    for scenario in SCENARIOS["scenarios"]:

        def en(self, scenario=scenario):
            run_scenario(self, self.driver, self.site, scenario)

        def de(self, scenario=scenario):
            run_scenario(self, self.comma_driver, self.site, scenario, ",")

        setattr(ScenarioTable, "test_" + scenario["name"], en)
        setattr(CommaLanguage, "test_" + scenario["name"], de)


def tearDownModule():
    if Browser.driver is not None:
        stop_browser(Browser.driver)
    if Browser.site is not None:
        Browser.site.stop()
        if Browser.site.missing:
            raise AssertionError("the page asked for files it lacks: %s" % Browser.site.missing)


def main():
    global SITE, SCENARIOS, WINDOW
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    SITE = os.path.abspath(sys.argv[1])
    SCENARIOS = load_json(sys.argv[2])
    WINDOW = load_json(sys.argv[3])
    add_scenario_cases()
    add_designer_scenario_cases()
    unittest.main(argv=[sys.argv[0]] + sys.argv[4:], verbosity=2)


if __name__ == "__main__":
    main()
