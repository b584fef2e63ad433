#!/usr/bin/env python3
"""The web handheld in a real browser, as a worker at a saw would use it.

Runs "vantrel-cli serve" on a device root set up from the CLI tests' fixture
master, opens the page in Debian's Chromium (headless, through chromedriver
and Selenium) at phone size, types requests with the keyboard, and compares
the result cards with the rows "vantrel-cli allocate --format csv" prints for
the same request. Screenshots at phone, tablet and desktop size go to the
folder given with --screenshots.

  web_handheld_test.py VANTREL_CLI DEVICE_MASTER [--screenshots DIR]

Exit status 0 when every check passes, 1 on a failed check, 77 (skipped)
when no Chromium, chromedriver or Selenium is installed.
"""
import argparse
import csv
import io
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest

try:
    from selenium import webdriver
    from selenium.webdriver.chrome.service import Service
    from selenium.webdriver.common.by import By
    from selenium.webdriver.common.keys import Keys
    from selenium.webdriver.support.ui import Select, WebDriverWait
except ImportError:
    webdriver = None

ARGS = None
PHONE, TABLET, DESKTOP = (360, 640), (768, 1024), (1280, 800)


def find_browser():
    for name in ("chromium", "chromium-browser", "google-chrome"):
        path = os.environ.get("VANTREL_CHROMIUM") or shutil.which(name)
        if path:
            return path
    return None


def cli(*args):
    return subprocess.run([ARGS.cli, *args], capture_output=True, text=True, check=False)


class Server:
    """A running "vantrel-cli serve", ended with SIGINT."""

    def __init__(self, *args):
        self.out = tempfile.TemporaryFile(mode="w+")
        self.process = subprocess.Popen([ARGS.cli, "serve", *args], stdout=self.out,
                                        stderr=subprocess.DEVNULL)
        deadline = time.time() + 10
        self.url = None
        while time.time() < deadline and not self.url:
            self.out.seek(0)
            found = re.search(r"on (http://[^ ]+/)\n", self.out.read())
            self.url = found and found.group(1)
            time.sleep(0.05)
        if not self.url:
            self.stop()
            raise RuntimeError("vantrel-cli serve did not start")
        self.out.seek(0)
        self.printed = self.out.read()

    def stop(self):
        self.process.send_signal(signal.SIGINT)
        return self.process.wait(timeout=10)


class WebHandheld(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.dir = tempfile.TemporaryDirectory()
        cls.root = os.path.join(cls.dir.name, "device")
        assert cli("device", "init", cls.root).returncode == 0
        assert cli("setup", "--master", ARGS.master, "--device-root", cls.root).returncode == 0
        cls.server = Server("--device-root", cls.root, "--listen", "127.0.0.1:0")
        options = webdriver.ChromeOptions()
        options.binary_location = find_browser()
        for flag in ("--headless=new", "--disable-gpu", "--disable-quic", "--no-first-run",
                     "--disable-background-networking", "--disable-component-update",
                     "--disable-sync", "--lang=ja",
                     "--user-data-dir=" + os.path.join(cls.dir.name, "profile")):
            options.add_argument(flag)
        # Chromium starts as root only without its sandbox; users are not root.
        if hasattr(os, "geteuid") and os.geteuid() == 0:
            options.add_argument("--no-sandbox")
        driver = shutil.which("chromedriver") or "/usr/bin/chromedriver"
        cls.browser = webdriver.Chrome(service=Service(driver), options=options)
        cls.browser.set_window_rect(width=PHONE[0], height=PHONE[1])

    @classmethod
    def tearDownClass(cls):
        cls.browser.quit()
        assert cls.server.stop() == 0
        cls.dir.cleanup()

    def open(self, size=PHONE):
        self.set_viewport(size)
        self.browser.get(self.server.url)
        WebDriverWait(self.browser, 10).until(
            lambda b: b.find_element(By.TAG_NAME, "body").get_attribute("data-ready") == "true")

    def set_viewport(self, size):
        # The window's outer size is the page's viewport in headless mode only
        # after the metrics are set.
        self.browser.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": size[0], "height": size[1], "deviceScaleFactor": 1, "mobile": size == PHONE})

    def type_request(self, grade, **fields):
        """Chooses the grade and types the fields with the keyboard, as a worker would."""
        Select(self.browser.find_element(By.ID, "grade")).select_by_visible_text(grade)
        for name, text in fields.items():
            field = self.browser.find_element(By.ID, name)
            field.send_keys(Keys.CONTROL, "a")
            field.send_keys(Keys.DELETE)
            field.send_keys(text)

    def press(self, button_id):
        self.browser.find_element(By.ID, button_id).click()

    def wait_for_answer(self):
        WebDriverWait(self.browser, 10).until(lambda b: b.execute_script(
            "return document.querySelectorAll('#results li').length > 0"
            " || !document.getElementById('no-rows').hidden"
            " || document.getElementById('messages').textContent.length > 0"))

    def cards(self):
        return self.browser.find_elements(By.CSS_SELECTOR, "#results .card")

    def cli_rows(self, *options):
        run = cli("allocate", "--device-root", self.root, "--format", "csv", *options)
        return list(csv.DictReader(io.StringIO(run.stdout)))

    def test_cards_show_the_command_lines_rows(self):
        self.open()
        self.type_request("SS400", thickness="20", width="100", length="200", quantity="1")
        self.press("allocate")
        self.wait_for_answer()
        rows = self.cli_rows("--grade", "SS400", "--thickness", "20", "--width", "100",
                             "--length", "200")
        cards = self.cards()
        self.assertGreater(len(rows), 3)
        self.assertEqual(len(cards), len(rows))
        for card, row in zip(cards, rows):
            self.assertEqual(card.find_element(By.CLASS_NAME, "code").text, row["商品ｺｰﾄﾞ"])
            self.assertEqual(card.find_element(By.CLASS_NAME, "material").text, row["材料情報"])
            for line in card.find_elements(By.CLASS_NAME, "line"):
                label = line.find_element(By.CLASS_NAME, "label").text.strip()
                self.assertEqual(line.find_element(By.CLASS_NAME, "value").text, row[label].strip())
        # A tap opens the row's details: every column of the row.
        cards[0].click()
        details = self.browser.find_element(By.ID, "row-0")
        self.assertTrue(details.is_displayed())
        self.assertEqual(cards[0].get_attribute("aria-expanded"), "true")
        shown = dict(zip([dt.text for dt in details.find_elements(By.TAG_NAME, "dt")],
                         [dd.text for dd in details.find_elements(By.TAG_NAME, "dd")]))
        self.assertEqual(shown, {name: value.strip() for name, value in rows[0].items()})
        self.screenshots("cards")

    def test_a_refused_field_shows_the_handhelds_message(self):
        self.open()
        self.type_request("SS400", thickness="20", width="100", length="200", quantity="")
        self.press("allocate")
        self.wait_for_answer()
        self.assertEqual(self.browser.find_element(By.ID, "messages").text,
                         "個数は 1 以上 999 以下の数値を入力してください")
        self.assertEqual(self.cards(), [])
        self.type_request("SS400", thickness="1-2", quantity="1")
        self.press("allocate")
        WebDriverWait(self.browser, 10).until(
            lambda b: "数値を入力してください。" in b.find_element(By.ID, "messages").text)
        # The field that did not convert has the focus, as on the handheld.
        self.assertEqual(self.browser.switch_to.active_element.get_attribute("id"), "thickness")
        self.screenshots("refused")

    def test_clear_brings_back_the_defaults(self):
        self.open()
        self.type_request("S45C", thickness="20", width="30", length="40", allowance="2",
                          quantity="3")
        self.press("clear")
        values = [self.browser.find_element(By.ID, name).get_attribute("value")
                  for name in ("grade", "thickness", "width", "length", "allowance", "quantity")]
        self.assertEqual(values, ["", "", "", "", "0", ""])

    def test_the_keyboard_alone_runs_a_request(self):
        self.open()
        grade = self.browser.find_element(By.ID, "grade")
        grade.send_keys("S4")  # a select picks the entry typed
        for text in ("40", "45", "120"):
            self.browser.switch_to.active_element.send_keys(Keys.TAB)
            self.browser.switch_to.active_element.send_keys(text)
        self.browser.switch_to.active_element.send_keys(Keys.TAB, Keys.TAB, "6", Keys.ENTER)
        self.wait_for_answer()
        rows = self.cli_rows("--grade", "S45C", "--thickness", "40", "--width", "45", "--length",
                             "120", "--quantity", "6")
        self.assertEqual([c.find_element(By.CLASS_NAME, "code").text for c in self.cards()],
                         [row["商品ｺｰﾄﾞ"] for row in rows])

    def test_controls_are_named_and_large_enough(self):
        self.open()
        unnamed = self.browser.execute_script("""
            const bad = [];
            for (const el of document.querySelectorAll('input:not([type=radio]), select')) {
              const named = el.labels && el.labels.length > 0 || el.getAttribute('aria-label');
              if (!named) bad.push(el.id || el.outerHTML);
            }
            return bad;""")
        self.assertEqual(unnamed, [])
        small = self.browser.execute_script("""
            const small = [];
            for (const el of document.querySelectorAll('#product input:not([type=radio]), #product select, button')) {
              const r = el.getBoundingClientRect();
              if (r.height < 44) small.push(el.id + ' ' + r.height);
            }
            return small;""")
        self.assertEqual(small, [])
        modes = [self.browser.find_element(By.ID, name).get_attribute("inputmode")
                 for name in ("thickness", "width", "length", "allowance", "quantity")]
        self.assertEqual(modes, ["decimal"] * 5)

    def test_parameters_are_kept_per_browser_until_reset(self):
        self.open()
        self.browser.find_element(By.ID, "params-panel").click()
        kerf = self.browser.find_element(By.CSS_SELECTOR, "input[data-name=kerf]")
        self.assertEqual(kerf.get_attribute("value"), "1.9")
        kerf.send_keys(Keys.CONTROL, "a")
        kerf.send_keys("5.0", Keys.TAB)
        self.open()
        self.browser.find_element(By.ID, "params-panel").click()
        kerf = self.browser.find_element(By.CSS_SELECTOR, "input[data-name=kerf]")
        self.assertEqual(kerf.get_attribute("value"), "5.0")
        self.type_request("SS400", thickness="20", width="100", length="200", quantity="1")
        self.press("allocate")
        self.wait_for_answer()
        rows = self.cli_rows("--grade", "SS400", "--thickness", "20", "--width", "100",
                             "--length", "200", "--param", "kerf=5")
        self.assertEqual([c.find_element(By.CLASS_NAME, "code").text for c in self.cards()],
                         [row["商品ｺｰﾄﾞ"] for row in rows])
        self.press("params-reset")
        kerf = self.browser.find_element(By.CSS_SELECTOR, "input[data-name=kerf]")
        self.assertEqual(kerf.get_attribute("value"), "1.9")

    def test_a_scanned_code_shows_its_records(self):
        self.open()
        # A scanner types the code and Enter into the search field.
        self.browser.find_element(By.ID, "product-code").send_keys("P005", Keys.ENTER)
        WebDriverWait(self.browser, 10).until(
            lambda b: b.find_elements(By.CSS_SELECTOR, "#found li"))
        self.assertEqual([li.text for li in self.browser.find_elements(By.CSS_SELECTOR, "#found li")],
                         ["P005 SS400 19.8x210.0"])
        field = self.browser.find_element(By.ID, "product-code")
        field.send_keys(Keys.CONTROL, "a")
        field.send_keys("NOPE", Keys.ENTER)
        WebDriverWait(self.browser, 10).until(
            lambda b: "NOPE" in b.find_element(By.ID, "found").text)
        self.assertEqual(self.browser.find_element(By.ID, "found").text,
                         "NOPE: 該当する材料がありません")

    def test_without_the_token_the_page_is_refused(self):
        server = Server("--device-root", self.root, "--listen", "0.0.0.0:0")
        try:
            port = server.url.rsplit(":", 1)[1].rstrip("/")
            self.browser.get(f"http://127.0.0.1:{port}/")
            WebDriverWait(self.browser, 10).until(
                lambda b: b.find_element(By.ID, "pairing").is_displayed())
            self.assertEqual(self.browser.find_elements(By.CSS_SELECTOR, "#grade option")[1:], [])
            token = re.search(r"token=([0-9a-f]{64})", server.printed).group(1)
            self.browser.get(f"http://127.0.0.1:{port}/pair?token={token}")
            WebDriverWait(self.browser, 10).until(
                lambda b: b.find_element(By.TAG_NAME, "body").get_attribute("data-ready") == "true")
            self.assertGreater(len(self.browser.find_elements(By.CSS_SELECTOR, "#grade option")), 1)
        finally:
            self.assertEqual(server.stop(), 0)

    def screenshots(self, name):
        if not ARGS.screenshots:
            return
        os.makedirs(ARGS.screenshots, exist_ok=True)
        for size in (PHONE, TABLET, DESKTOP):
            self.set_viewport(size)
            path = os.path.join(ARGS.screenshots, f"{name}-{size[0]}x{size[1]}.png")
            height = self.browser.execute_script("return document.body.scrollHeight")
            self.browser.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
                "width": size[0], "height": max(size[1], height), "deviceScaleFactor": 1,
                "mobile": size == PHONE})
            self.browser.save_screenshot(path)
        self.set_viewport(PHONE)


def main():
    global ARGS
    parser = argparse.ArgumentParser()
    parser.add_argument("cli")
    parser.add_argument("master")
    parser.add_argument("--screenshots")
    ARGS, rest = parser.parse_known_args()
    if webdriver is None or not find_browser() or not shutil.which("chromedriver"):
        print("skipped: Chromium, chromedriver or Selenium is not installed")
        return 77
    suite = unittest.defaultTestLoader.loadTestsFromTestCase(WebHandheld)
    result = unittest.TextTestRunner(verbosity=2).run(suite)
    return 0 if result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main())
