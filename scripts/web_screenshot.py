#!/usr/bin/python3
"""Screenshot of the web page's window in headless Chromium after
"Calc MinF + MaxF", and, given a second file, of the tuning designer after
a fit to 7..7.2 MHz on 10 uH. Usage: web_screenshot.py URL OUT.png [DESIGNER.png]"""
import os
import sys
import tempfile
import time

from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "tests", "web"))
from headless_chromium import chromium_options, start_chromium  # noqa: E402

url, out = sys.argv[1:3]
designer_out = sys.argv[3] if len(sys.argv) > 3 else None
options = chromium_options(tempfile.mkdtemp(), "--lang=en-US", headless="--headless")
driver = start_chromium(options)
try:
    driver.execute_cdp_cmd(
        "Emulation.setDeviceMetricsOverride",
        {"width": 1010, "height": 1040, "deviceScaleFactor": 1, "mobile": False},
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
    if designer_out:
        driver.find_element(By.CSS_SELECTOR, 'a[href="#designer"]').click()
        designer = WebDriverWait(driver, 10).until(
            lambda d: d.find_element(By.ID, "Designer")
            if d.find_element(By.ID, "Designer").is_displayed()
            else None
        )
        for box, text in (("InductanceEdit", "10"), ("BandEdit", "7..7.2M")):
            field = driver.find_element(By.ID, box)
            field.send_keys(Keys.CONTROL + "a")
            field.send_keys(text)
        driver.find_element(By.ID, "FitButton").click()
        driver.execute_script("document.activeElement.blur()")
        time.sleep(0.3)
        designer.screenshot(designer_out)
finally:
    driver.quit()
print(out)
if designer_out:
    print(designer_out)
