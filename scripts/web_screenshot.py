#!/usr/bin/python3
"""Screenshot of the web page's window in headless Chromium after
"Calc MinF + MaxF". Usage: web_screenshot.py URL OUT.png"""
import sys
import tempfile
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import WebDriverWait

url, out = sys.argv[1:3]
options = webdriver.ChromeOptions()
options.binary_location = "/usr/bin/chromium"
for flag in (
    "--headless",
    "--no-sandbox",
    "--disable-gpu",
    "--disable-quic",
    "--no-first-run",
    "--disable-background-networking",
    "--disable-component-update",
    "--disable-sync",
    "--lang=en-US",
    "--user-data-dir=" + tempfile.mkdtemp(),
):
    options.add_argument(flag)
driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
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
