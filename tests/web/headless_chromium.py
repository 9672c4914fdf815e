"""Headless Chromium as every page driver here starts it: Debian's chromium
and chromedriver (or LCTUNE_CHROMIUM and LCTUNE_CHROMEDRIVER), quiet and
offline, in a profile of its own."""

import os

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

CHROMIUM = os.environ.get("LCTUNE_CHROMIUM", "/usr/bin/chromium")
CHROMEDRIVER = os.environ.get("LCTUNE_CHROMEDRIVER", "/usr/bin/chromedriver")


def chromium_options(profile, *flags, headless="--headless=new"):
    """Options for a browser with its profile in `profile` and `flags` more."""
    options = webdriver.ChromeOptions()
    options.binary_location = CHROMIUM
    for flag in (
        headless,
        "--no-sandbox",
        "--disable-gpu",
        "--disable-quic",
        "--no-first-run",
        "--disable-background-networking",
        "--disable-component-update",
        "--disable-sync",
        "--user-data-dir=" + profile,
        *flags,
    ):
        options.add_argument(flag)
    return options


def start_chromium(options):
    return webdriver.Chrome(service=Service(CHROMEDRIVER), options=options)
