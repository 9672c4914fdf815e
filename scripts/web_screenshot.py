#!/usr/bin/python3
"""Screenshot of the web page's window in headless Chromium after
"Calc MinF + MaxF". Usage: web_screenshot.py URL OUT.png"""
import os
import sys
import tempfile
import time

from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import WebDriverWait

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "tests", "web"))
from headless_chromium import chromium_options, start_chromium  # noqa: E402

url, out = sys.argv[1:3]
options = chromium_options(tempfile.mkdtemp(), "--lang=en-US", headless="--headless")
driver = start_chromium(options)
try:
    driver.execute_cdp_cmd(
        "Emulation.setDeviceMetricsOverride",
        {"width": 760, "height": 360, "deviceScaleFactor": 1, "mobile": False},
    )
    driver.get(url)
    form = WebDriverWait(driver, 20).until(
        lambda d: d.find_element(By.ID, "Form1")
        if d.find_element(By.ID, "Form1").is_displayed()
        else None
    )
    driver.find_element(By.ID, "Button1").click()
    driver.execute_script("document.activeElement.blur()")
    time.sleep(0.3)
    form.screenshot(out)
finally:
    driver.quit()
print(out)
