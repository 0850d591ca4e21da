#!/usr/bin/env python3
"""The web edition in a real Chromium (Debian's, through chromium-driver): the page over
http and the single file from file://, fixed-clock runs against the Linux vumo-batch,
presses during a run, every listed viewport, offline use, both languages, touch, and the
screenshots of the main screen.

usage: tools/web/test.py [--screenshots-to DIR] [Page.test_name ...]   (run from anywhere; needs dev.sh web-test's builds)
"""
import contextlib
import functools
import http.server
import io
import json
import math
import os
import re
import shutil
import tempfile
import pathlib
import subprocess
import sys
import threading
import time
import unittest

from PIL import Image
from selenium import webdriver
from selenium.common.exceptions import TimeoutException
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import WebDriverWait

ROOT = pathlib.Path(__file__).resolve().parents[2]
WEB = ROOT / "build/web"
BATCH = ROOT / "build/tools/batch/vumo-batch"
NODE_BATCH = WEB / "cmake/tools/batch/vumo-batch.js"
DATA = ROOT / "physics-data"
SCREENSHOTS = WEB / "screenshots"
WEBKIT_LOG = WEB / "webkitgtk-driver.log"
# What MiniBrowser writes when WebKitGTK's web process dies. Every later command of the
# session then fails, so the tests after it fail too.
WEB_PROCESS_CRASH = "WebProcess CRASHED"

# Conditions as the text boxes take them, with the time that seeds the run.
CONDITIONS = [
    {"time": "12:00:00", "Text1": "100", "Text2": "2.5", "Text3": "1", "Text4": "0", "Text11": "20", "Text6": "300"},
    {"time": "08:30:15", "Text1": "40", "Text2": "2.5", "Text3": "0.5", "Text4": "0", "Text11": "20", "Text6": "300"},
    {"time": "23:59:59", "Text1": "150", "Text2": "2.5", "Text3": "1", "Text4": "0.5", "Text11": "35", "Text6": "300"},
    {"time": "06:05:04", "Text1": "70", "Text2": "1", "Text3": "2", "Text4": "0.1", "Text11": "0.3", "Text6": "300"},
]
BATCH_OPTIONS = {"Text1": "--kv", "Text2": "--inh", "Text3": "--al", "Text4": "--cu",
                 "Text11": "--thickness", "Text6": "--pairs"}
# The labels of the counters, left and right, by the batch tool's names.
COUNTERS = {"left": {"incident": "Label39", "transmittedPrimary": "Label40", "photoelectric": "Label36",
                     "coherent": "Label37", "incoherent": "Label38"},
            "right": {"incident": "Label46", "transmittedPrimary": "Label42", "photoelectric": "Label49",
                      "coherent": "Label48", "incoherent": "Label47"}}
# The menu's entries, as a right click, a long press and the menu button open it.
MENU_ENTRIES = ["結果をコピー", "画像を保存…", "画像をコピー", "スペクトル", "実行を止める",
                "結果の一覧…", "毎回ちがう乱数", "全画面", "ヘルプ", "English"]
# Windows wide enough for the desktop's arrangement at a scale of 0.9 or more.
DESKTOP_VIEWPORTS = [(1440, 900), (1920, 1080)]
# Devices the pupils have, at a device pixel ratio of 2 with touch.
TOUCH_VIEWPORTS = {(820, 1180): "iPad portrait", (1180, 820): "iPad landscape",
                   (1366, 633): "Chromebook maximised", (390, 844): "phone"}


# The counter boxes of the main screen with their edges' widths, the scale and the density.
COUNTER_EDGES = """
    const form = document.getElementById('Form2');
    return {scale: Number(form.dataset.scale), ratio: devicePixelRatio, innerWidth,
            boxes: [...form.querySelectorAll('.OutputLabel')].map(e => {
              const r = e.getBoundingClientRect(), style = getComputedStyle(e);
              return {name: e.dataset.control, box: [r.left, r.top, r.right, r.bottom],
                      widths: ['Top', 'Left', 'Bottom', 'Right'].map(side => parseFloat(style['border' + side + 'Width']))};
            })};"""


def missing_edges(png, edges):
    """The counter boxes' edges that a screenshot does not show: along each edge, at three
    places, no pixel within one and a half of the edge's line at least halfway from the box's
    ground to the edge's colour (the shadow's grey above and left, white below and right)."""
    image = Image.open(io.BytesIO(png)).convert("RGB")
    pixels = image.load()
    zoom = image.width / edges["innerWidth"]  # image pixels to a CSS pixel
    distance = lambda a, b: sum(abs(x - y) for x, y in zip(a, b))
    missing = []
    for box in edges["boxes"]:
        left, top, right, bottom = (zoom * v for v in box["box"])
        for edge, line, inward, colour in (("top", top, 1, (128, 128, 128)), ("left", left, 1, (128, 128, 128)),
                                           ("bottom", bottom - 1, -1, (255, 255, 255)),
                                           ("right", right - 1, -1, (255, 255, 255))):
            for fraction in (0.25, 0.5, 0.75):
                if edge in ("top", "bottom"):
                    x = int(left + fraction * (right - left))
                    at = lambda offset: pixels[x, int(line + offset)]
                else:
                    y = int(top + fraction * (bottom - top))
                    at = lambda offset: pixels[int(line + offset), y]
                ground = at(inward * 4)
                if min(distance(at(offset), colour) for offset in (-1.5, -0.5, 0.5, 1.5)) > distance(ground, colour) / 2:
                    missing.append(f"{box['name']} {edge} at {fraction}")
    return missing


def batch(condition, *output, program=None):
    command = program or [str(BATCH)]
    args = [*command, "--data", str(DATA), "--time", condition["time"]]
    for box, option in BATCH_OPTIONS.items():
        args += [option, condition[box]]
    return subprocess.run(args + list(output), capture_output=True, text=True, check=True).stdout


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".webmanifest": "application/manifest+json"}

    def log_message(self, *args):
        pass


class Server:
    """site/ on http://127.0.0.1, a plain static server with no special headers."""

    def __init__(self, site=WEB / "site", handler_class=QuietHandler):
        handler = functools.partial(handler_class, directory=str(site))
        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()
        self.url = f"http://127.0.0.1:{self.httpd.server_address[1]}/"

    def stop(self):
        self.httpd.shutdown()
        self.httpd.server_close()


def chromium():
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    options.add_argument("--headless=new")
    options.add_argument("--window-size=1600,1100")
    options.add_argument("--lang=ja")
    if os.geteuid() == 0:
        options.add_argument("--no-sandbox")  # Chromium's sandbox refuses to run as root
    return webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)


class Page(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server = Server()
        cls.driver = chromium()

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()
        cls.server.stop()

    def setUp(self):
        self.set_viewport(1600, 1000)

    # ----- helpers -----

    def set_viewport(self, width, height):
        self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": width, "height": height, "deviceScaleFactor": 1, "mobile": False})

    def js(self, script, *args):
        return self.driver.execute_script(script, *args)

    def wait(self, condition, seconds=20):
        return WebDriverWait(self.driver, seconds, poll_frequency=0.02).until(
            lambda driver: condition())

    def control(self, name, form="Form2"):
        return self.driver.find_element(By.CSS_SELECTOR, f'#{form} [data-control="{name}"]')

    def text(self, name):
        return self.js("const e = document.querySelector(`#Form2 [data-control='${arguments[0]}']`);"
                       "return e.tagName === 'INPUT' ? e.value : e.textContent;", name)

    def open(self, query="", url=None):
        self.driver.get((url or self.server.url + "index.html") + query)
        self.wait(lambda: self.js("return !!document.querySelector('#Form1 [data-control=Command1]')"))

    def open_main(self, query=""):
        self.open(query)
        self.control("Command1", "Form1").click()
        self.wait(lambda: self.js("return !!document.querySelector('#Form2') && !vumo.running()"))

    def type_into(self, name, text):
        box = self.control(name)
        box.clear()
        box.send_keys(text)

    def wait_for_run(self, seconds=60):
        self.wait(lambda: not self.js("return vumo.running()"), seconds)

    def start(self):
        self.control("Command1").click()
        self.wait_for_run()

    # ----- opening -----

    def test_opens_over_http_and_from_a_file(self):
        for url in (self.server.url + "index.html", (WEB / "vumo.html").as_uri()):
            with self.subTest(url=url):
                self.open(url=url)
                self.assertEqual(self.js("return document.title"), "Lorvane")
                self.assertIsNotNone(self.control("Label6", "Form1"))
                self.control("Command1", "Form1").click()
                self.wait(lambda: self.js("return !!document.getElementById('Form2')"))
                self.assertEqual(self.js("return document.querySelector('#Form1')"), None)
                self.assertEqual(self.text("Text1"), "100")
                self.start()
                self.assertEqual(self.text("Label39"), "100")

    def test_the_page_fetches_nothing_from_another_site(self):
        self.open_main()
        origins = self.js("return performance.getEntriesByType('resource').map(e => new URL(e.name).origin)")
        self.assertTrue(origins)
        self.assertEqual(set(origins), {self.server.url.rstrip("/")})

    # ----- the same histories -----

    def test_fixed_clock_runs_give_the_batch_tools_figures(self):
        for condition in CONDITIONS:
            with self.subTest(**condition):
                self.open_main("?time=" + condition["time"])
                for box in BATCH_OPTIONS:
                    self.type_into(box, condition[box])
                self.start()
                expected = json.loads(batch(condition, "--json"))
                for view, labels in COUNTERS.items():
                    for counter, label in labels.items():
                        self.assertEqual(self.text(label), str(expected[view][counter]), label)
                self.assertEqual(self.text("Label65"), expected["effectiveEnergyText"])
                # The histogram, the counters and the conditions, byte for byte.
                self.assertEqual(self.js("return vumo.resultsTable()"), batch(condition, "--tsv"))

    def test_the_batch_tool_under_node_writes_the_same_bytes(self):
        for condition in CONDITIONS:
            for output in ("--json", "--tsv"):
                with self.subTest(time=condition["time"], output=output):
                    self.assertEqual(
                        batch(condition, output, program=["node", "--no-experimental-fetch", str(NODE_BATCH)]),
                        batch(condition, output))

    @contextlib.contextmanager
    def altered_copy(self, good, changed):
        """site/ served with one number of the module's built-in ICRU.dat changed, and a data
        folder for vumo-batch with the same change."""
        with tempfile.TemporaryDirectory() as scratch:
            scratch = pathlib.Path(scratch)
            site = scratch / "site"
            shutil.copytree(WEB / "site", site)
            module = (site / "vumo-module.wasm").read_bytes()
            self.assertEqual(module.count(good), 1)
            (site / "vumo-module.wasm").write_bytes(module.replace(good, changed))
            data = scratch / "data"
            data.mkdir()
            (data / "ICRU.dat").write_bytes((DATA / "ICRU.dat").read_bytes().replace(good, changed))
            shutil.copyfile(DATA / "Mus_Vumo.dat", data / "Mus_Vumo.dat")
            server = Server(site)
            try:
                yield server, data
            finally:
                server.stop()

    def message_after_ok(self, server):
        self.open(url=server.url + "index.html")
        self.control("Command1", "Form1").click()
        self.wait(lambda: self.js("return !!document.getElementById('message')"))
        return self.driver.find_element(By.CSS_SELECTOR, "#message p").text

    def test_a_damaged_data_file_is_refused_with_the_desktops_message(self):
        # A coefficient that is not a number.
        with self.altered_copy(b"1.332473e+00", b"1.332473e+0x") as (server, data):
            refused = subprocess.run([str(BATCH), "--data", str(data)], capture_output=True, text=True)
            self.assertEqual(refused.returncode, 1)
            self.assertEqual(self.message_after_ok(server), refused.stderr.splitlines()[0])
            self.driver.find_element(By.CSS_SELECTOR, "#message button").click()
            self.wait(lambda: self.js("return !!document.getElementById('Form1')"))

    def test_a_module_with_altered_data_shows_the_desktops_notice(self):
        # A plausible change: one coefficient in its last digit.
        with self.altered_copy(b"1.332473e+00", b"1.332474e+00") as (server, data):
            noticed = subprocess.run([str(BATCH), "--data", str(data), "--pairs", "1"], capture_output=True, text=True)
            self.assertEqual(noticed.returncode, 0)
            self.assertEqual(self.message_after_ok(server), noticed.stderr.splitlines()[0])
            self.driver.find_element(By.CSS_SELECTOR, "#message button").click()
            self.wait(lambda: not self.js("return vumo.running()"))
            self.start()
            self.assertEqual(self.text("Label39"), "100")

    def test_an_invalid_fixed_time_is_refused_on_the_title_screen(self):
        for time_text in ("25:00:00", "12:00"):
            with self.subTest(time=time_text):
                self.open("?time=" + time_text)
                self.wait(lambda: self.js("return !!document.getElementById('message')"), 2)
                message = self.driver.find_element(By.CSS_SELECTOR, "#message p").text
                self.assertIn(f"time={time_text}", message)
                self.driver.find_element(By.CSS_SELECTOR, "#message button").click()
                self.control("Command1", "Form1").click()  # OK tells it again, and stays
                self.wait(lambda: self.js("return !!document.getElementById('message')"), 2)
                self.assertIsNone(self.js("return document.getElementById('Form2')"))

    def test_exit_on_the_title_screen_says_how_to_close_the_tab(self):
        self.open()
        self.open()  # a tab with a history, which a script may not close
        self.control("Command2", "Form1").click()
        self.wait(lambda: self.js("return !!document.getElementById('message')"), 2)
        self.assertIn("タブを閉じて", self.driver.find_element(By.CSS_SELECTOR, "#message p").text)

    def test_the_loading_text_shows_at_once_and_a_failed_module_says_so(self):
        gate = threading.Event()

        class Held(QuietHandler):
            def do_GET(self):
                if self.path.endswith(".wasm"):
                    gate.wait(10)
                super().do_GET()

        server = Server(handler_class=Held)
        try:
            self.driver.get(server.url + "index.html")
            loading = self.driver.find_element(By.ID, "loading")
            self.assertTrue(loading.is_displayed())
            self.assertIn("読み込み中…", loading.text)
            self.assertIsNone(self.js("return document.getElementById('Form1')"))
            gate.set()
            self.wait(lambda: self.js("return !!document.getElementById('Form1')"))
            self.assertIsNone(self.js("return document.getElementById('loading')"))
        finally:
            gate.set()
            server.stop()

        class Missing(QuietHandler):
            def do_GET(self):
                if self.path.endswith(".wasm"):
                    self.send_error(404)
                else:
                    super().do_GET()

        server = Server(handler_class=Missing)
        try:
            self.driver.get(server.url + "index.html")
            self.wait(lambda: self.driver.find_element(By.ID, "failure").is_displayed(), 10)
            self.assertIn("WebAssembly", self.driver.find_element(By.ID, "failure").text)
        finally:
            server.stop()

    def test_full_width_digits_are_read_as_on_the_desktop(self):
        self.open_main("?time=12:00:00")
        self.assertEqual(self.control("Text6").get_attribute("inputmode"), "decimal")
        self.type_into("Text6", "２５０")
        self.start()
        self.assertEqual(self.text("Label39"), "250")

    # ----- presses during a run -----

    def track_pixels(self, name):
        """Pixels of the view in track colours (red, green, magenta)."""
        return self.js("""
            const canvas = document.querySelector(`#Form2 [data-control='${arguments[0]}'] canvas`);
            const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
            let n = 0;
            for (let i = 0; i < data.length; i += 4) {
              const [r, g, b] = [data[i], data[i + 1], data[i + 2]];
              if ((r === 255 && g === 0) || (r === 0 && g === 255 && b === 0)) ++n;
            }
            return n;""", name)

    def nested_pairs_done(self):
        """The pairs the running title counts for the innermost Start of 1000."""
        found = re.search(r"(\d+) / 1000\b", self.js("return document.title"))
        return int(found.group(1)) if found else -1

    def test_clear_start_and_reset_inside_a_running_start(self):
        self.open_main("?time=12:00:00")
        self.type_into("Text6", "100000")
        self.control("Command1").click()
        self.wait(lambda: int(self.text("Label39")) > 2000)
        self.assertTrue(self.js("return vumo.running()"))

        # A nested Start in slow motion: from now on a pair takes about a second.
        self.control("Check1").click()
        self.type_into("Text6", "1000")
        self.control("Command1").click()
        self.wait(lambda: self.nested_pairs_done() >= 0, 5)  # the nested one runs
        # From the end of one of its pairs to the end of the next: the pauses between, while
        # the run it interrupts waits.
        first = self.nested_pairs_done()
        self.wait(lambda: self.nested_pairs_done() > first, 5)
        done, counted, began = self.nested_pairs_done(), int(self.text("Label39")), time.monotonic()
        self.wait(lambda: self.nested_pairs_done() > done, 5)
        self.assertGreater(time.monotonic() - began, 0.2, "a slow-motion pair takes its pauses")
        self.assertLessEqual(int(self.text("Label39")), counted + 3)
        before = self.track_pixels("Picture2")
        self.control("Command4").click()  # Clear
        self.wait(lambda: self.track_pixels("Picture2") < before / 4, 3)
        self.assertTrue(self.js("return vumo.running()"))

        # Reset zeroes the counters and restores every default while the run goes on.
        self.control("Command3").click()
        self.wait(lambda: int(self.text("Label39")) < 10)
        self.assertEqual([self.text(b) for b in ("Text1", "Text2", "Text3", "Text4", "Text11", "Text6")],
                         ["100", "2.5", "1", "0", "20", "100"])
        self.assertTrue(self.js("return vumo.running()"))

        # Exit during the run: the title screen within 0.1 s.
        elapsed = self.js("""
            const t0 = performance.now();
            document.querySelector('#Form2 [data-control=Command2]').click();
            return document.getElementById('Form1') ? performance.now() - t0 : null;""")
        self.assertIsNotNone(elapsed)
        self.assertLess(elapsed, 100)
        self.assertFalse(self.js("return vumo.running()"))
        # A new main screen starts afresh.
        self.control("Command1", "Form1").click()
        self.wait(lambda: self.js("return !!document.getElementById('Form2')"))
        self.wait(lambda: self.text("Label39") == "0")
        self.start()
        self.assertEqual(self.text("Label39"), "100")

    def test_a_storm_of_presses_with_exit_and_ok_reaches_no_given_up_module(self):
        self.open_main("?time=12:00:00")
        self.driver.get_log("browser")  # what came before
        # Each round: a run, a nested Start, Exit from inside them, and OK pressed twice at once.
        self.js("""
            const press = (form, name) => document.querySelector(`#${form} [data-control=${name}]`).click();
            const rounds = [];
            for (let round = 0; round < 6; ++round) {
              rounds.push(() => { document.querySelector('#Form2 [data-control=Text6]').value = '100000';
                                  press('Form2', 'Command1'); });
              rounds.push(() => { press('Form2', 'Command1'); press('Form2', 'Command4'); });
              rounds.push(() => press('Form2', 'Command2'));
              rounds.push(() => { press('Form1', 'Command1'); press('Form1', 'Command1'); });
            }
            const next = () => {
              const step = rounds.shift();
              if (!step) {
                window.stormDone = true;
                return;
              }
              try { step(); } catch (error) { /* the screen a step needs is still opening */ }
              setTimeout(next, 30);
            };
            next();""")
        self.wait(lambda: self.js("return window.stormDone === true"))
        # The last OK's screen, once its program has loaded.
        self.wait(lambda: self.js("return !!document.getElementById('Form2') && !vumo.running()"))
        if self.js("return !!document.getElementById('Form2')"):
            self.control("Command2").click()
        self.control("Command1", "Form1").click()
        self.wait(lambda: self.js("return !!document.getElementById('Form2') && !vumo.running()"))
        errors = [entry["message"] for entry in self.driver.get_log("browser") if entry["level"] == "SEVERE"]
        self.assertEqual(errors, [])
        self.assertEqual(len(self.driver.find_elements(By.ID, "Form2")), 1)

    def test_a_nested_start_finishes_before_the_run_it_interrupts(self):
        self.open_main("?time=12:00:00")
        self.type_into("Text6", "60000")
        self.control("Command1").click()
        self.wait(lambda: int(self.text("Label39")) > 100)
        # Pressed from the page's script, at once: the driver's own click takes a second.
        self.js("document.querySelector('#Form2 [data-control=Text6]').value = '50';"
                "document.querySelector('#Form2 [data-control=Command1]').click();")
        self.wait_for_run()
        # Every pair of both Starts: the outer one's 60,000 and the nested 50.
        self.assertEqual(self.text("Label39"), "60050")
        self.assertEqual(self.text("Label46"), "60050")
        # The nested Start ended first, at depth 2, with its own 50 pairs.
        rows = [line.split("\t") for line in self.js("return vumo.runsTable()").splitlines()[1:]]
        self.assertEqual([(row[1], row[2]) for row in rows], [("2", "終了"), ("1", "終了")])
        self.assertEqual([row[8] for row in rows], ["50", "60000"])

    def test_starts_nest_64_deep_on_the_suspended_stack(self):
        self.open_main("?time=12:00:00")
        self.control("Check1").click()  # slow motion: every Start is still running
        self.type_into("Text6", "1000")
        # Seventy presses at once: each Start takes the next from inside its own yields;
        # beyond 64 levels a press only beeps.
        self.js("const start = document.querySelector('#Form2 [data-control=Command1]');"
                "for (let i = 0; i < 70; ++i) start.click();")
        # Every press taken, each Start nested inside the one before or beeped away.
        self.wait(lambda: self.js("return document.title").startswith("実行中") and
                  self.js("return vumo.queued()") == 0, 10)
        self.driver.find_element(By.TAG_NAME, "body").send_keys("\ue00c")  # Esc stops them all
        self.wait_for_run(10)
        rows = [line.split("\t") for line in self.js("return vumo.runsTable()").splitlines()[1:]]
        self.assertEqual([row[1] for row in rows], [str(depth) for depth in range(64, 0, -1)])
        self.assertEqual({row[2] for row in rows}, {"停止"})

    def test_slow_motion_pauses_and_still_takes_presses(self):
        self.open_main("?time=12:00:00")
        self.control("Check1").click()
        self.type_into("Text6", "3")
        began = time.monotonic()
        self.control("Command1").click()
        self.wait(lambda: self.text("Label39") == "1")
        self.control("Command4").click()  # handled inside the pause
        self.wait_for_run()
        self.assertEqual(self.text("Label39"), "3")
        self.assertGreater(time.monotonic() - began, 0.6, "three slow-motion pairs take seconds")

    def test_a_refused_condition_shows_the_desktops_message_and_waits_for_ok(self):
        self.open_main()
        self.type_into("Text1", "4")
        self.control("Command1").click()
        self.wait(lambda: self.js("return !!document.getElementById('message')"))
        message = self.driver.find_element(By.CSS_SELECTOR, "#message p").text
        self.assertIn("kV", message)
        self.assertTrue(self.js("return vumo.running()"), "the handler waits for OK")
        self.driver.find_element(By.CSS_SELECTOR, "#message button").click()
        self.wait_for_run()
        self.assertTrue(self.control("Text1").is_enabled())

    # ----- the screen in the window -----

    def settle(self, width, height):
        """Waits for the viewport, and for the resize event's arrangement by the second frame."""
        self.wait(lambda: self.js("return [innerWidth, innerHeight]") == [width, height])
        self.driver.execute_async_script("requestAnimationFrame(() => requestAnimationFrame(arguments[0]))")

    def test_wide_windows_show_the_desktops_arrangement_scaled_to_fit(self):
        self.open_main()
        rows = {row["name"]: row for row in self.js("return JSON.parse(vumo.layout()).form2.rows")}
        start = rows["Command1"]
        for width, height in DESKTOP_VIEWPORTS:
            with self.subTest(viewport=f"{width}x{height}"):
                self.set_viewport(width, height)
                self.settle(width, height)
                geometry = self.js("""
                    const form = document.getElementById('Form2').getBoundingClientRect();
                    const start = document.querySelector('#Form2 [data-control=Command1]').getBoundingClientRect();
                    const root = document.documentElement;
                    return {form: [form.left, form.top, form.right, form.bottom],
                            start: [start.left - form.left, start.top - form.top, start.width, start.height],
                            scroll: [root.scrollWidth, root.scrollHeight, innerWidth, innerHeight],
                            scale: Number(document.getElementById('Form2').dataset.scale)};""")
                left, top, right, bottom = geometry["form"]
                self.assertGreaterEqual(left, -0.5)
                self.assertGreaterEqual(top, -0.5)
                self.assertLessEqual(right, width + 0.5)
                self.assertLessEqual(bottom, height + 0.5)
                scroll_width, scroll_height, inner_width, inner_height = geometry["scroll"]
                self.assertLessEqual(scroll_width, inner_width)
                self.assertLessEqual(scroll_height, inner_height)
                scale = geometry["scale"]
                self.assertGreaterEqual(scale, 0.9)
                expected = [start["x"] // 15 * scale, start["y"] // 15 * scale,
                            start["width"] // 15 * scale, start["height"] // 15 * scale]
                for got, want in zip(geometry["start"], expected):
                    self.assertAlmostEqual(got, want, delta=1)

    # Windows whose scale leaves a pixel of the desktop's less than a device pixel: at the
    # screenshots' size, on a screen at 150 %, and a browser zoomed out to 69 %.
    FRACTIONAL_SCALES = [(1440, 900, 1), (1440, 900, 1.5), (1492, 988, 0.69)]

    def emulate_density(self, width, height, ratio):
        self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": width, "height": height, "deviceScaleFactor": ratio, "mobile": False})

    def test_the_counter_boxes_edges_show_at_fractional_scales(self):
        for width, height, ratio in self.FRACTIONAL_SCALES:
            with self.subTest(viewport=f"{width}x{height}", ratio=ratio):
                self.emulate_density(width, height, ratio)
                self.open_main("?time=12:00:00")
                self.settle(width, height)
                edges = self.js(COUNTER_EDGES)
                self.assertAlmostEqual(edges["ratio"], ratio, places=2)
                self.assertGreater(edges["scale"] * ratio % 1, 0.05, "device pixels per desktop pixel, fractional")
                self.assertEqual(len(edges["boxes"]), 12)
                for box in edges["boxes"]:
                    # Each edge's whole device pixels before the scale, and what the scale leaves.
                    for width_css in box["widths"]:
                        shown = math.floor(width_css * edges["ratio"] + 1e-6) * edges["scale"]
                        self.assertGreaterEqual(shown, 1, box["name"])
                self.assertEqual(missing_edges(self.driver.get_screenshot_as_png(), edges), [])

    # Every control on the main screen: what a finger presses, with its size and place, and
    # the smallest text a pupil reads there (its font size times any zoom around it).
    MEASURE = """
        const touched = [...document.querySelectorAll(
            '#Form2 button, #Form2 input[type=text], #Form2 label.CheckBox, #menuButton')];
        const zoomOf = e => { let z = 1; for (; e; e = e.parentElement) z *= Number(getComputedStyle(e).zoom) || 1; return z; };
        const small = [];
        for (const e of document.querySelectorAll('#Form2 .control')) {
          if (e.hidden || !e.textContent.trim() || e.children.length > 1) continue;
          const pixels = parseFloat(getComputedStyle(e).fontSize) * zoomOf(e);
          if (pixels < 15.5) small.push(e.dataset.control + ' ' + pixels.toFixed(1));
        }
        const root = document.documentElement;
        return {controls: touched.filter(e => e.offsetParent).map(e => {
                  const r = e.getBoundingClientRect(), z = zoomOf(e);
                  return [e.dataset.control || e.id, r.width * z, r.height * z, r.left, r.right];
                }),
                small, scrollWidth: root.scrollWidth, innerWidth};"""

    def test_tablets_and_phones_get_the_large_arrangement_at_touch_size(self):
        self.open_main("?time=12:00:00")
        self.start()
        try:
            for (width, height), device in TOUCH_VIEWPORTS.items():
                with self.subTest(device=device):
                    self.emulate_device(width, height)
                    self.settle(width, height)
                    self.assertTrue(self.js("return document.getElementById('Form2').classList.contains('large')"))
                    measured = self.js(self.MEASURE)
                    self.assertLessEqual(measured["scrollWidth"], measured["innerWidth"], "no sideways scroll")
                    names = [name for name, *_ in measured["controls"]]
                    for name in ("Command1", "Command2", "Command3", "Command4", "Text1", "Text6", "Check1", "Check2",
                                 "menuButton"):
                        self.assertIn(name, names)
                    for name, w, h, left, right in measured["controls"]:
                        self.assertGreaterEqual(min(w, h), 44, f"{name} {w:.0f}x{h:.0f}")
                        self.assertGreaterEqual(left, -0.5, name)
                        self.assertLessEqual(right, width + 0.5, f"{name} is cut off")
                    if device != "phone":  # a phone may make a long line smaller to show it whole
                        self.assertEqual(measured["small"], [])
        finally:
            self.end_emulation()

    def emulate_device(self, width, height):
        self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": width, "height": height, "deviceScaleFactor": 2, "mobile": True})
        self.driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})

    def end_emulation(self):
        self.driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": False})

    # The title screen with a message over it: what a finger presses there, and every text
    # at the size it is shown with (its font size times the screen's scale).
    MEASURE_TITLE = """
        const form = document.getElementById('Form1'), message = document.querySelector('#message .box');
        const scale = Number(form.dataset.scale), root = document.documentElement;
        const name = e => e.dataset.control || e.id || e.textContent;
        const texts = [...form.querySelectorAll('.control, #language'), ...message.querySelectorAll('*')]
            .filter(e => e.textContent.trim() && e.getClientRects().length > 0);
        const box = e => { const r = e.getBoundingClientRect(); return [r.left, r.top + scrollY, r.right, r.bottom + scrollY]; };
        const ok = form.querySelector('[data-control=Command1]').getBoundingClientRect();
        const formBox = form.getBoundingClientRect();
        return {large: form.classList.contains('large'), scale,
                okPlace: [ok.left - formBox.left, ok.top - formBox.top],
                controls: [...form.querySelectorAll('button'), ...message.querySelectorAll('button')].map(e => {
                  const r = e.getBoundingClientRect();
                  return [name(e), r.width, r.height];
                }),
                small: texts.map(e => [name(e), parseFloat(getComputedStyle(e).fontSize) * (form.contains(e) ? scale : 1)])
                            .filter(([, pixels]) => pixels < 16 - 0.01),
                // Beyond the page's width or length, or clipped inside its own box.
                cut: texts.filter(e => { const [left, top, right, bottom] = box(e);
                                         return left < -0.5 || right > innerWidth + 0.5 || top < -0.5 ||
                                                bottom > root.scrollHeight + 0.5 || e.scrollWidth > e.clientWidth + 1; })
                          .map(name),
                message: box(message), scrollWidth: root.scrollWidth, innerWidth};"""

    def test_the_title_screen_and_its_messages_at_touch_size(self):
        viewports = {**{viewport: "desktop" for viewport in DESKTOP_VIEWPORTS}, **TOUCH_VIEWPORTS,
                     (844, 390): "phone landscape"}
        self.open("?time=25:00:00")  # a refused time: the title screen with its message over it
        ok = next(row for row in self.js("return JSON.parse(vumo.layout()).form1.rows") if row["name"] == "Command1")
        try:
            for language in ("ja", "en"):
                for (width, height), device in viewports.items():
                    with self.subTest(language=language, device=device):
                        if device == "desktop":
                            self.end_emulation()
                            self.set_viewport(width, height)
                        else:
                            self.emulate_device(width, height)
                        self.settle(width, height)
                        measured = self.js(self.MEASURE_TITLE)
                        if device == "desktop":  # the desktop's places, scaled
                            self.assertFalse(measured["large"])
                            self.assertGreaterEqual(measured["scale"], 0.9)
                            for got, want in zip(measured["okPlace"], (ok["x"] // 15, ok["y"] // 15)):
                                self.assertAlmostEqual(got, want * measured["scale"], delta=1)
                            continue
                        self.assertTrue(measured["large"])
                        self.assertLessEqual(measured["scrollWidth"], measured["innerWidth"], "no sideways scroll")
                        self.assertEqual(len(measured["controls"]), 4, "OK, Exit, the language and the message's OK")
                        for name, w, h in measured["controls"]:
                            self.assertGreaterEqual(min(w, h), 44, f"{name} {w:.0f}x{h:.0f}")
                        self.assertEqual(measured["small"], [])
                        self.assertEqual(measured["cut"], [])
                        left, _, right, _ = measured["message"]
                        self.assertGreaterEqual(left, -0.5)
                        self.assertLessEqual(right, width + 0.5)
                if language == "ja":
                    self.driver.find_element(By.CSS_SELECTOR, "#message button").click()
                    self.driver.find_element(By.ID, "language").click()  # the title anew, in English
                    self.wait(lambda: self.js("return !!document.getElementById('message')"), 2)
        finally:
            self.end_emulation()
        self.assertIn("time=25:00:00", self.driver.find_element(By.CSS_SELECTOR, "#message p").text)

    def test_after_a_rotation_the_surfaces_have_the_device_pixels_they_cover(self):
        self.emulate_device(820, 1180)
        try:
            self.open_main("?time=12:00:00")
            self.start()
            tracks = self.track_pixels("Picture2")
            self.assertGreater(tracks, 0)
            sizes = """
                return [...document.querySelectorAll('#Form2 canvas')].map(c => {
                  const r = c.getBoundingClientRect();
                  return [c.width, c.height, Math.round(r.width * devicePixelRatio), Math.round(r.height * devicePixelRatio)];
                });"""
            for width, height in ((1180, 820), (820, 1180)):
                self.emulate_device(width, height)
                self.settle(width, height)
                self.wait(lambda: all(c[:2] == c[2:] for c in self.js(sizes)), 5)
                self.wait_for_run()
                # The tracks are kept, scaled with the view; the graph is drawn anew.
                self.assertGreater(self.track_pixels("Picture2"), tracks / 4)
            self.assertEqual(self.text("Label39"), "100")
        finally:
            self.end_emulation()

    def test_captions_fit_their_controls_in_both_languages(self):
        for language, query in (("ja", ""), ("en", "?lang=en")):
            with self.subTest(language=language):
                self.open_main(query)
                self.assertEqual(self.js("return document.documentElement.lang"), language)
                overflowing = self.js("""
                    const layout = JSON.parse(vumo.layout());
                    const rows = Object.fromEntries(layout.form2.rows.concat(layout.form1.rows).map(r => [r.name, r]));
                    const bad = [];
                    for (const e of document.querySelectorAll('#Form2 [data-control]')) {
                      const row = rows[e.dataset.control];
                      if (row.width > 0 && row.height > 0 && row.kind !== 'View' && row.kind !== 'Graph'
                          && row.kind !== 'Picture' && (e.scrollWidth > e.clientWidth + 1 || e.scrollHeight > e.clientHeight + 1))
                        bad.push(e.dataset.control + ' ' + e.scrollWidth + '>' + e.clientWidth);
                      if (row.room > 0) {
                        const room = Math.floor((row.x + row.room) / 15) - Math.floor(row.x / 15) - 1;
                        const range = document.createRange();
                        range.selectNodeContents(e);
                        if (range.getBoundingClientRect().width / Number(document.getElementById('Form2').dataset.scale) > room + 0.5)
                          bad.push(e.dataset.control + ' beyond its frame');
                      }
                    }
                    return bad;""")
                self.assertEqual(overflowing, [])
        self.assertEqual(self.text("Label14"), "Incident photons")
        self.assertEqual(self.control("Command1").text, "Start")

    def test_the_english_page_shows_no_japanese(self):
        cjk = re.compile(r"[\u3040-\u30ff\u3400-\u9fff\uff01-\uffef]")  # kana, kanji, full-width forms
        self.open_main("?lang=en&time=12:00:00")
        self.start()
        self.assertIsNone(cjk.search(self.js("return document.getElementById('Form2').textContent")))
        body = self.driver.find_element(By.TAG_NAME, "body")
        self.js("document.activeElement.blur()")
        for keys in ("\ue009r", "\ue009e", "\ue031"):  # Ctrl+R, Ctrl+E, F1
            body.send_keys(keys)
        self.wait(lambda: self.js("return !document.getElementById('SpectraWindow').hidden"), 2)
        # The help page is the desktop's English page, which names the other language too.
        for panel in ("Runs", "SpectraWindow", "Help .title"):
            text = self.js("const p = document.querySelector('#' + arguments[0]);"
                           "return [p.textContent].concat([...p.querySelectorAll('[title]')].map(e => e.title)).join(' ')",
                           panel)
            self.assertIsNone(cjk.search(text), f"{panel}: {text[:200]}")
        self.js("document.getElementById('Help').hidden = true")
        entries = [e.get_attribute("textContent") for e in self.open_menu()]
        self.assertEqual([e for e in entries if cjk.search(e)], ["日本語"], "only the other language's own name")

    def test_the_language_switch_gives_english(self):
        self.open()
        self.assertEqual(self.control("Label6", "Form1").text, "連続スペクトルＸ線　vs　単一(実効)エネルギーＸ線")
        self.driver.find_element(By.ID, "language").click()
        self.assertIn("Continuous spectrum", self.control("Label6", "Form1").text)
        self.assertIn("lang=en", self.driver.current_url)
        self.control("Command1", "Form1").click()
        self.wait(lambda: self.js("return !!document.getElementById('Form2')"))
        self.assertEqual(self.text("Label14"), "Incident photons")

    # ----- touch and the menu -----

    def test_a_long_press_opens_the_menu_and_copy_results_copies_the_table(self):
        self.open_main("?time=12:00:00")
        self.start()
        self.js("""
            const target = document.querySelector('#Form2 [data-control=Label45]');
            const r = target.getBoundingClientRect();
            target.dispatchEvent(new PointerEvent('pointerdown', {bubbles: true, pointerType: 'touch',
                                                                  clientX: r.left + 5, clientY: r.top + 5}));""")
        self.wait(lambda: self.js("return !!document.getElementById('menu')"), 2)
        self.assertEqual(self.menu_captions(), MENU_ENTRIES)
        self.driver.execute_cdp_cmd("Browser.grantPermissions", {
            "origin": self.server.url.rstrip("/"), "permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]})
        self.driver.find_elements(By.CSS_SELECTOR, "#menu button")[0].click()
        copied = self.driver.execute_async_script(
            "navigator.clipboard.readText().then(arguments[0], e => arguments[0]('failed: ' + e))")
        self.assertEqual(copied, self.js("return vumo.resultsTable()"))

    def test_the_menu_button_opens_every_entry_and_stop_shows_during_a_run(self):
        self.emulate_device(820, 1180)
        try:
            self.open_main("?time=12:00:00")
            self.assertFalse(self.driver.find_element(By.ID, "stopButton").is_displayed())
            for index, panel in ((3, "SpectraWindow"), (5, "Runs"), (8, "Help")):
                self.driver.find_element(By.ID, "menuButton").click()
                entries = self.driver.find_elements(By.CSS_SELECTOR, "#menu button")
                self.assertEqual(len(entries), len(MENU_ENTRIES))
                self.assertEqual(self.menu_captions(), MENU_ENTRIES)
                entries[index].click()
                self.wait(lambda: self.driver.find_element(By.ID, panel).is_displayed(), 10)
                self.js("arguments[0].hidden = true", self.driver.find_element(By.ID, panel))
            self.type_into("Text6", "100000")
            self.control("Command1").click()
            stop = self.driver.find_element(By.ID, "stopButton")
            self.wait(lambda: stop.is_displayed(), 5)
            self.assertGreaterEqual(min(stop.size["width"], stop.size["height"]), 44)
            stop.click()
            self.wait_for_run(5)
            self.assertLess(int(self.text("Label39")), 100000)
            self.wait(lambda: not stop.is_displayed(), 10)
        finally:
            self.end_emulation()

    def test_every_panel_fits_every_viewport_and_the_spectra_wrap_when_narrow(self):
        try:
            for (width, height), device in {**TOUCH_VIEWPORTS, (1280, 720): "laptop"}.items():
                with self.subTest(device=device):
                    if device == "laptop":
                        self.end_emulation()
                        self.set_viewport(width, height)
                    else:
                        self.emulate_device(width, height)
                    self.open_main()
                    for index, panel in ((3, "SpectraWindow"), (5, "Runs"), (8, "Help")):
                        self.driver.find_element(By.ID, "menuButton").click()
                        self.driver.find_elements(By.CSS_SELECTOR, "#menu button")[index].click()
                        self.wait(lambda: self.driver.find_element(By.ID, panel).is_displayed(), 10)
                        if panel == "SpectraWindow":
                            self.wait(lambda: self.driver.find_elements(By.ID, "plot5"), 10)
                            first, second = (self.js(f"return document.getElementById('plot{i}').getBoundingClientRect()")
                                             for i in (0, 3))
                            # The right view's beam beside the left one's, or below it when narrow.
                            if width >= 1280:
                                self.assertAlmostEqual(second["top"], first["top"], delta=1)
                            else:
                                self.assertAlmostEqual(second["left"], first["left"], delta=1)
                                self.assertGreater(second["top"], first["bottom"])
                        box = self.js("return arguments[0].getBoundingClientRect()",
                                      self.driver.find_element(By.ID, panel))
                        self.assertGreaterEqual(box["left"], -0.5, panel)
                        self.assertGreaterEqual(box["top"], -0.5, panel)
                        self.assertLessEqual(box["right"], width + 0.5, panel)
                        self.assertLessEqual(box["bottom"], height + 0.5, panel)
                        self.js("arguments[0].hidden = true", self.driver.find_element(By.ID, panel))
        finally:
            self.end_emulation()

    def test_stop_ends_a_run_and_its_nested_start_and_the_runs_panel_lists_both(self):
        self.open_main("?time=12:00:00")
        self.type_into("Text6", "100000")
        self.control("Command1").click()
        self.wait(lambda: int(self.text("Label39")) > 500)
        self.js("document.querySelector('#Form2 [data-control=Command1]').click()")  # nested, at once
        self.wait(lambda: self.js("return document.title").startswith("実行中"))
        body = self.driver.find_element(By.TAG_NAME, "body")
        body.send_keys("\ue00c")  # Esc
        self.wait_for_run(5)
        counted = self.text("Label39")
        self.assertGreater(int(counted), 500, "the counters stay as the run left them")
        self.assertFalse(self.control("Text1").is_enabled(), "the conditions stay as at a run's end")
        self.assertEqual(self.js("return document.title"), "Vumo ( Lorvane )")  # blanks collapsed
        self.assertFalse(self.driver.find_element(By.ID, "Runs").is_displayed())
        self.js("document.activeElement.blur()")
        body.send_keys("\ue009r")  # Ctrl+R
        self.wait(lambda: self.driver.find_element(By.ID, "Runs").is_displayed(), 2)
        rows = self.driver.find_elements(By.CSS_SELECTOR, "#RunsTable tr")
        self.assertEqual(len(rows), 3, "the header, the nested Start's row and the outer one's")
        table = self.js("return vumo.runsTable()").splitlines()
        self.assertEqual(len(table), 3)
        self.assertEqual([line.split("\t")[2] for line in table[1:]], ["停止", "停止"])
        self.assertEqual([line.split("\t")[1] for line in table[1:]], ["2", "1"])
        # The plot's points are the rows: both ran 20 cm, so one point per view, the mean
        # of the two rows' transmissions with their spread.
        points = self.js("return vumo.runsPoints()")
        for view, (incident, transmitted, shown) in (("left", (11, 12, 6)), ("right", (17, 18, 7))):
            values = [int(line.split("\t")[transmitted]) / int(line.split("\t")[incident])
                      for line in table[1:]]
            self.assertEqual(len(points[view]), 1)
            thickness, mean, spread, count = points[view][0]
            self.assertEqual((thickness, count), (20, 2))
            self.assertAlmostEqual(mean, sum(values) / 2, places=12)
            self.assertAlmostEqual(spread, abs(values[0] - values[1]) / 2 ** 0.5, places=12)
            cells = [row.find_elements(By.TAG_NAME, "td")[shown].get_attribute("textContent")
                     for row in rows[1:]]
            # In % to three significant digits.
            self.assertEqual(cells, [f"{100 * v:.{max(0, 2 - math.floor(math.log10(100 * v)))}f}"
                                     if v > 0 else "0" for v in values])
        self.driver.find_element(By.ID, "ClearRuns").click()
        self.wait(lambda: len(self.driver.find_elements(By.CSS_SELECTOR, "#RunsTable tr")) == 1, 2)

    def test_keys_open_the_main_screen_and_press_start(self):
        self.open("?time=12:00:00")
        self.driver.find_element(By.TAG_NAME, "body").send_keys("\ue007")  # Return
        self.wait(lambda: self.js("return !!document.getElementById('Form2')"))
        self.wait(lambda: self.text("Label39") == "0")
        self.assertEqual(self.js("return document.activeElement.dataset.control"), "Command1")
        self.driver.find_element(By.TAG_NAME, "body").send_keys("\ue035")  # F5
        self.wait(lambda: self.text("Label39") == "100")
        self.wait_for_run()
        self.assertTrue(self.driver.current_url.endswith("?time=12:00:00"), "F5 ran, not reloaded")

    def test_save_and_copy_the_picture(self):
        downloads = WEB / "downloads"
        if downloads.exists():
            for old in downloads.iterdir():
                old.unlink()
        downloads.mkdir(exist_ok=True)
        self.driver.execute_cdp_cmd("Browser.setDownloadBehavior",
                                    {"behavior": "allow", "downloadPath": str(downloads)})
        self.set_viewport(1492, 988)  # the screen at scale 1: the desktop window's client size
        self.open_main("?time=12:00:00")
        self.start()
        self.js("document.activeElement.blur()")
        self.driver.find_element(By.TAG_NAME, "body").send_keys("\ue009s")  # Ctrl+S
        self.wait(lambda: [p for p in downloads.iterdir() if p.suffix == ".png"], 10)
        saved = next(p for p in downloads.iterdir() if p.suffix == ".png")
        self.assertRegex(saved.name, r"^vumo-\d{4}-\d\d-\d\d-\d{6}\.png$")
        png = saved.read_bytes()
        self.assertEqual(png[:8], b"\x89PNG\r\n\x1a\n")
        width, height = int.from_bytes(png[16:20], "big"), int.from_bytes(png[20:24], "big")
        self.assertEqual([width, height], [1492, 988], "the whole screen at the density it is shown with")

        self.driver.execute_cdp_cmd("Browser.grantPermissions", {
            "origin": self.server.url.rstrip("/"), "permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]})
        self.driver.find_element(By.TAG_NAME, "body").send_keys("\ue009\ue008c")  # Ctrl+Shift+C
        types = self.driver.execute_async_script("""
            const done = arguments[0];
            const read = tries => navigator.clipboard.read().then(items => {
              const found = items.flatMap(item => item.types);
              if (found.includes('image/png') || tries === 0) done(found);
              else setTimeout(() => read(tries - 1), 100);
            }, error => done(String(error)));
            read(30);""")
        self.assertIn("image/png", types)

    def test_the_page_is_small(self):
        import gzip
        site = WEB / "site"
        names = ["index.html", "vumo.css", "vumo.js", "vumo-texts.js", "vumo-module.js", "vumo-module.wasm"]
        compressed = sum(len(gzip.compress((site / name).read_bytes(), 9)) for name in names)
        print(f"\n  the page, its script and the module: {compressed / 1e6:.2f} MB compressed", file=sys.stderr)
        self.assertLess(compressed, 1.5e6)

    def menu_captions(self):
        return self.js("return [...document.querySelectorAll('#menu button')].map(b => b.firstChild.textContent.replace(/^[\u3000✓] ?/, ''))")

    def open_menu(self):
        self.js("""
            const target = document.querySelector('#Form2 [data-control=Label45]');
            const r = target.getBoundingClientRect();
            target.dispatchEvent(new MouseEvent('contextmenu', {bubbles: true, clientX: r.left + 5, clientY: r.top + 5}));""")
        return self.driver.find_elements(By.CSS_SELECTOR, "#menu button")

    def explained_controls(self):
        """Each row of the main screen that needs an explanation, with it: (row, name, tip)."""
        layout = self.js("return JSON.parse(vumo.layout())")
        needs = {"Button", "TextBox", "CheckBox", "OutputLabel", "View", "Graph"}
        explanations = layout["form2"]["explanations"]
        rows = [row for row in layout["form2"]["rows"] if row["kind"] in needs]
        self.assertEqual({row["name"] for row in rows}, set(explanations), "one explanation per control")
        return [(row, *explanations[row["name"]]) for row in rows]

    def test_every_control_is_explained_and_the_language_switches_during_a_run(self):
        self.open_main("?time=12:00:00")
        translations = self.js("return window.VUMO_TRANSLATIONS")
        english = lambda text: translations.get(text) or text
        controls = self.explained_controls()
        for row, accessible, tip in controls:
            element = self.control(row["name"])
            target = element.find_element(By.TAG_NAME, "input") if row["kind"] == "CheckBox" else element
            self.assertEqual(target.get_attribute("aria-label"), accessible, row["name"])
            self.assertEqual(target.get_attribute("aria-description"), tip, row["name"])
            self.assertEqual(element.get_attribute("title"), row["toolTip"], row["name"])
        self.assertEqual(self.control("Picture2").get_attribute("role"), "img")

        self.type_into("Text6", "100000")
        self.control("Command1").click()
        self.wait(lambda: int(self.text("Label39")) > 500)
        entries = self.open_menu()
        entries[-1].click()  # "English", by its own name
        self.wait(lambda: self.text("Label14") == "Incident photons")
        self.assertTrue(self.js("return vumo.running()"), "the run goes on in the other language")
        self.assertEqual(self.js("return document.documentElement.lang"), "en")
        for row, accessible, tip in controls:
            element = self.control(row["name"])
            target = element.find_element(By.TAG_NAME, "input") if row["kind"] == "CheckBox" else element
            self.assertEqual(target.get_attribute("aria-label"), english(accessible), row["name"])
            if row["name"] == "Label65":  # its tooltip and description follow the run
                continue
            self.assertEqual(target.get_attribute("aria-description"), english(tip), row["name"])
            self.assertEqual(element.get_attribute("title"), english(row["toolTip"]), row["name"])
        # A caption beside its box moves with its new width.
        caption, box = self.control("Label1_1"), self.control("Text1")
        right = self.js("return arguments[0].offsetLeft + arguments[0].offsetWidth", caption)
        gap = self.js("return JSON.parse(vumo.layout()).besideGap")
        self.assertEqual(right, self.js("return arguments[0].offsetLeft", box) - gap)
        self.wait(lambda: not self.js("return document.title").startswith("実行中"))
        self.driver.find_element(By.TAG_NAME, "body").send_keys("\ue00c")  # Esc stops
        self.wait_for_run(5)
        self.assertIn("\n", self.control("Label65").get_attribute("title"), "the half-value layer's line")
        self.assertIn(translations["結果の一覧"], self.driver.find_element(By.ID, "Runs").get_attribute("textContent"))
        self.driver.find_element(By.TAG_NAME, "body").send_keys("\ue031")  # F1
        self.wait(lambda: self.driver.find_element(By.ID, "Help").is_displayed(), 2)
        self.assertEqual(self.driver.find_element(By.CSS_SELECTOR, "#HelpText h1").text, "Vumo Help")
        self.assertTrue(self.js("return vumo.resultsTable()").startswith(translations["Ｘ線管電圧 (kV)"] + "\t"))

    def test_the_spectra_panel_follows_the_run(self):
        self.open_main("?time=12:00:00")
        self.js("document.activeElement.blur()")
        self.driver.find_element(By.TAG_NAME, "body").send_keys("\ue009e")  # Ctrl+E
        self.wait(lambda: self.driver.find_element(By.ID, "SpectraWindow").is_displayed(), 2)
        self.wait(lambda: self.driver.find_elements(By.ID, "figures0"), 2)
        self.type_into("Text6", "20000")
        self.control("Command1").click()
        self.wait(lambda: int(self.text("Label39")) > 1000)
        during = self.driver.find_element(By.ID, "figures0").text
        self.wait_for_run()
        after = self.driver.find_element(By.ID, "figures0").text
        self.assertNotEqual(during, after, "the panel follows the run")
        self.assertIn("20000", after.replace(",", ""), "the left view's entrance spectrum holds every pair")
        red = self.js("""
            const c = document.getElementById('plot0'); const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
            let n = 0; for (let i = 0; i < d.length; i += 4) if (d[i] === 255 && d[i + 1] === 0) ++n; return n;""")
        self.assertGreater(red, 500)
        self.driver.find_element(By.ID, "axisChoice").send_keys("\ue015")  # the logarithmic axis
        self.wait(lambda: self.js("return document.getElementById('figures0').textContent") != "", 2)
        self.assertEqual(len(self.driver.find_elements(By.CSS_SELECTOR, "#SpectraWindow canvas")), 6)

    def test_the_spectra_panel_holds_a_run_under_the_next(self):
        """0 mm against 2 mm of aluminium: the held run's spectra stay, drawn faintly, while the
        next run is drawn, and the copy gives them as the first run copied them."""
        self.open_main("?time=12:00:00")
        self.js("document.activeElement.blur()")
        self.driver.find_element(By.TAG_NAME, "body").send_keys("\ue009e")  # Ctrl+E
        self.wait(lambda: self.driver.find_elements(By.ID, "figures0"), 2)
        for box, value in (("Text6", "2000"), ("Text11", "5"), ("Text3", "0")):
            self.type_into(box, value)
        self.start()
        first = [line.split("\t") for line in self.js("return vumo.spectraTable()").splitlines()]
        pale = """
            const [id, colour] = arguments; const c = document.getElementById(id);
            const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
            const rgb = [1, 3, 5].map(i => parseInt(colour.slice(i, i + 2), 16));
            let n = 0; for (let i = 0; i < d.length; i += 4) if (d[i] === rgb[0] && d[i + 1] === rgb[1] && d[i + 2] === rgb[2]) ++n;
            return n;"""
        fill = self.js("return JSON.parse(vumo.layout()).spectra.heldFill")
        self.assertLess(self.js(pale, "plot0", fill), 20, "the tick numbers' edges only")
        self.driver.find_element(By.ID, "holdSpectra").click()
        self.wait_for_run(5)
        # Reset, which unlocks the conditions: the live spectra empty, the held ones stay.
        self.control("Command3").click()
        self.wait_for_run(5)
        for box, value in (("Text6", "2000"), ("Text11", "5"), ("Text3", "2")):
            self.type_into(box, value)
        self.start()
        now = [line.split("\t") for line in self.js("return vumo.spectraTable()").splitlines()]
        self.assertEqual(len(now), len(first))
        self.assertEqual(now[0][7], "保持 連続スペクトルＸ線：入射")
        for row in range(1, len(now)):
            self.assertEqual(now[row][7:], first[row][1:], row)
        self.assertNotEqual([row[1:7] for row in now[1:]], [row[1:] for row in first[1:]], "another run")
        # Drawn faintly where the first run's entrance stands above the second's.
        self.wait(lambda: self.js(pale, "plot0", fill) > 100, 2)
        self.driver.find_element(By.ID, "holdSpectra").click()
        self.wait(lambda: self.js(pale, "plot0", fill) < 20, 2)
        self.assertEqual(len(self.js("return vumo.spectraTable()").splitlines()[1].split("\t")), 7)

    def test_independent_random_numbers_from_the_menu(self):
        self.open_main("?time=12:00:00")
        entry = self.open_menu()[6]
        self.assertEqual(entry.get_attribute("aria-checked"), "false")
        entry.click()
        self.assertEqual(self.open_menu()[6].get_attribute("aria-checked"), "true")
        self.js("document.getElementById('menu').remove()")
        self.start()
        self.assertNotEqual(self.js("return vumo.resultsTable()"), batch(CONDITIONS[0] | {"Text6": "100"}, "--tsv"),
                            "another run than the fixed clock's")

    def test_the_menu_keys_and_panels_are_the_programs_tables(self):
        self.open_main("?time=12:00:00")
        layout = self.js("return JSON.parse(vumo.layout())")
        shown = [e for e in layout["menu"] if not e["desktopOnly"]]
        items = self.open_menu()
        self.assertEqual([i.get_attribute("data-action") for i in items],
                         [e["action"] for e in shown if e["action"] != "Separator"])
        self.assertEqual(len(self.driver.find_elements(By.CSS_SELECTOR, "#menu hr")),
                         sum(e["action"] == "Separator" for e in shown))
        for item, entry in zip(items, [e for e in shown if e["action"] != "Separator"]):
            caption, keys = item.find_elements(By.TAG_NAME, "span")
            if entry["caption"] is not None:
                self.assertEqual(caption.get_attribute("textContent").lstrip("✓ 　"), entry["caption"])
            self.assertEqual(keys.get_attribute("textContent"), (entry["keys"] or [""])[0])
        self.js("document.getElementById('menu').remove()")
        # Every button key presses its button.
        self.type_into("Text6", "0")
        self.js("document.activeElement.blur()")
        for key in layout["buttonKeys"]:
            *modifiers, name = key["key"].split("+")
            clicks = self.js("""
                const [button, name, ctrl, shift] = arguments;
                let clicks = 0;
                const count = () => ++clicks;
                const control = document.querySelector(`#Form2 [data-control="${button}"]`);
                control.addEventListener("click", count);
                document.body.dispatchEvent(new KeyboardEvent("keydown", {
                    key: name.length === 1 ? name.toLowerCase() : name, ctrlKey: ctrl, shiftKey: shift,
                    bubbles: true, cancelable: true}));
                control.removeEventListener("click", count);
                return clicks;""", key["button"], name, "Ctrl" in modifiers, "Shift" in modifiers)
            self.assertEqual(clicks, 1, key)
            self.wait_for_run(5)
        # The panels' controls with the program's texts.
        spectra, runs = layout["spectra"], layout["runs"]
        for control in [c["control"] for c in spectra["choices"]] + [spectra["copy"], runs["copy"], runs["clear"]]:
            element = self.driver.find_element(By.ID, control["name"])
            self.assertEqual(element.get_attribute("title"), control["toolTip"], control["name"])
        for control in [spectra["copy"], runs["copy"], runs["clear"]]:
            element = self.driver.find_element(By.ID, control["name"])
            self.assertEqual(element.get_attribute("textContent"), control["text"], control["name"])
            self.assertEqual(element.get_attribute("aria-label"), control["accessibleName"], control["name"])
        self.assertEqual(self.driver.find_element(By.ID, runs["table"]["name"]).get_attribute("title"),
                         runs["table"]["toolTip"])
        hold = self.driver.find_element(By.ID, spectra["hold"]["name"])
        self.assertEqual(hold.get_attribute("type"), "checkbox")
        self.assertEqual(hold.get_attribute("aria-label"), spectra["hold"]["accessibleName"])
        self.assertEqual(self.js("return arguments[0].parentElement.title", hold), spectra["hold"]["toolTip"])
        self.assertEqual(self.js("return arguments[0].parentElement.textContent", hold), spectra["hold"]["text"])
        self.driver.find_element(By.TAG_NAME, "body").send_keys("\ue009e")  # Ctrl+E
        self.wait(lambda: self.driver.find_elements(By.ID, "plot5"), 2)
        for cell in range(6):
            plot = self.driver.find_element(By.ID, f"plot{cell}")
            self.assertEqual(plot.get_attribute("title"), spectra["spectra"][cell % 3]["toolTip"])
            self.assertEqual(self.js("return arguments[0].width / (window.devicePixelRatio || 1)", plot),
                             spectra["leftMargin"] + spectra["plotWidth"] + spectra["rightMargin"])

    def runs_rows(self):
        """The runs table as the page copies it, each row by its columns' captions."""
        lines = self.js("return vumo.runsTable()").rstrip("\n").split("\n")
        captions = lines[0].split("\t")
        return [dict(zip(captions, line.split("\t"))) for line in lines[1:]]

    def test_press_sequences_leave_the_rows_of_the_shared_table(self):
        table = json.loads((ROOT / "tests/support/press_sequences.json").read_text(encoding="utf-8"))
        press = """
            const buttons = {Start: "Command1", Clear: "Command4", Reset: "Command3"};
            for (const name of arguments[0]) {
              if (name === "Stop") document.body.dispatchEvent(new KeyboardEvent("keydown", {key: "Escape", bubbles: true}));
              else document.querySelector(`#Form2 [data-control="${buttons[name]}"]`).click();
            }"""
        for sequence in table["sequences"]:
            with self.subTest(sequence["name"]):
                self.open_main("?time=12:00:00")
                self.js("document.activeElement.blur()")
                if sequence["running"] is None:
                    self.type_into("Text6", sequence["pairs"])
                    self.js(press, sequence["presses"])
                else:
                    self.type_into("Text6", sequence["running"])
                    if sequence.get("slow"):
                        self.control("Check1").find_element(By.TAG_NAME, "input").click()
                    # Start returns at the run's first turn of the page: the count box and the
                    # presses come inside the run, at its beginning.
                    self.js("document.querySelector('#Form2 [data-control=Command1]').click();"
                            "document.querySelector('#Form2 [data-control=Text6]').value = arguments[1];" + press,
                            sequence["presses"], sequence["pairs"])
                # Seconds, not the run's own pace: a press that fails to end a wait or a run shows here.
                self.wait(lambda: len(self.runs_rows()) >= len(sequence["rows"]) and not self.js("return vumo.running()"), 10)
                rows = self.runs_rows()
                self.assertEqual(len(rows), len(sequence["rows"]))
                for shown, expected in zip(rows, sequence["rows"]):
                    self.assertEqual({column: shown[column] for column in expected}, expected)

    def test_every_visit_runs_the_code_fetched_when_the_page_loaded(self):
        self.open_main("?time=12:00:00")
        for _ in range(2):  # Exit, and OK again: each visit a module of its own
            self.control("Command2").click()
            self.wait(lambda: self.js("return !!document.getElementById('Form1')"))
            self.control("Command1", "Form1").click()
            self.wait(lambda: self.js("return !!document.querySelector('#Form2') && !vumo.running()"))
        self.start()
        self.assertEqual(self.text("Label39"), "100")
        fetched = self.js("return performance.getEntriesByType('resource')"
                          ".filter(e => e.name.endsWith('vumo-module.wasm')).length")
        self.assertEqual(fetched, 1)

    # ----- offline -----

    def test_the_page_opens_again_offline(self):
        server = Server()
        try:
            self.open(url=server.url + "index.html")
            self.driver.execute_async_script(
                "navigator.serviceWorker.ready.then(() => arguments[0]())")
            self.open(url=server.url + "index.html")  # now under the worker's control
            self.assertTrue(self.js("return !!navigator.serviceWorker.controller"))
        finally:
            server.stop()
        self.open(url=server.url + "index.html?lang=en")
        self.control("Command1", "Form1").click()
        self.wait(lambda: self.js("return !!document.getElementById('Form2')"))
        self.start()
        self.assertEqual(self.text("Label39"), "100")

    # ----- screenshots -----

    def test_screenshots_of_the_main_screen_after_a_run(self):
        SCREENSHOTS.mkdir(parents=True, exist_ok=True)
        for name, query in (("web-screenshot.png", "?time=12:00:00"),
                            ("web-screenshot-en.png", "?time=12:00:00&lang=en")):
            self.set_viewport(1440, 900)
            self.open_main(query)
            self.start()
            self.js("document.activeElement.blur()")
            path = SCREENSHOTS / name
            self.assertTrue(self.driver.save_screenshot(str(path)))
        # The large arrangement as an iPad in portrait shows it, at half its device pixels.
        self.emulate_device(820, 1180)
        try:
            self.open_main("?time=12:00:00&lang=en")
            self.start()
            self.js("document.activeElement.blur()")
            path = SCREENSHOTS / "web-screenshot-ipad.png"
            self.assertTrue(self.driver.save_screenshot(str(path)))
        finally:
            self.end_emulation()
        Image.open(path).reduce(2).save(path, optimize=True)


class WebKitPage(Page):
    """The same page in WebKitGTK, the engine family of Safari on the iPad, through Debian's
    webkit2gtk-driver, under a private Xvfb at a device pixel ratio of 2: opening, fixed-clock
    results, presses during a run, the large arrangement, rotation, the menu button and the
    panels, loading, altered data and a refused fixed time. WebKitGTK knows no device
    emulation: a "device" is the browser's window at that size, without touch."""

    TESTS = {"test_opens_over_http_and_from_a_file", "test_fixed_clock_runs_give_the_batch_tools_figures",
             "test_clear_start_and_reset_inside_a_running_start",
             "test_tablets_and_phones_get_the_large_arrangement_at_touch_size",
             "test_the_title_screen_and_its_messages_at_touch_size",
             "test_the_counter_boxes_edges_show_at_fractional_scales",
             "test_after_a_rotation_the_surfaces_have_the_device_pixels_they_cover",
             "test_the_menu_button_opens_every_entry_and_stop_shows_during_a_run",
             "test_every_panel_fits_every_viewport_and_the_spectra_wrap_when_narrow",
             "test_the_loading_text_shows_at_once_and_a_failed_module_says_so",
             "test_a_module_with_altered_data_shows_the_desktops_notice",
             "test_an_invalid_fixed_time_is_refused_on_the_title_screen"}

    @classmethod
    def setUpClass(cls):
        cls.server = Server()
        read, write = os.pipe()
        cls.display = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "3200x2600x24",
                                        "-nolisten", "tcp"], pass_fds=(write,), stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as announced:  # the display's number, on a line of its own
            number = announced.readline().strip()
        environment = {"DISPLAY": ":" + number, "GDK_SCALE": "2"}
        saved = {name: os.environ.get(name) for name in environment}
        os.environ.update(environment)
        try:
            options = webdriver.WebKitGTKOptions()
            options.binary_location = "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser"
            options.add_argument("--automation")
            # The driver's output holds MiniBrowser's, where a crash of its web process shows.
            cls.driver = webdriver.WebKitGTK(options=options, service_log_path=str(WEBKIT_LOG))
        finally:
            for name, value in saved.items():
                if value is None:
                    os.environ.pop(name)
                else:
                    os.environ[name] = value

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()
        cls.display.terminate()
        cls.display.wait()
        cls.server.stop()

    def setUp(self):
        if self._testMethodName not in self.TESTS:
            self.skipTest("Chromium only: it needs the DevTools protocol or the clipboard")
        super().setUp()

    # The window at the size that gives the page this viewport, past the browser's toolbar.
    def set_viewport(self, width, height):
        outer = [width, height]
        inner = self.js("return [innerWidth, innerHeight]")
        for _ in range(4):
            if inner == [width, height]:
                return
            before = inner
            self.driver.set_window_size(*outer)
            try:  # the page sees the new size later than the call returns
                self.wait(lambda: self.js("return [innerWidth, innerHeight]") != before, 3)
            except TimeoutException:
                pass
            inner = self.js("return [innerWidth, innerHeight]")
            if inner == [width, height]:
                return
            if inner[0] > width and outer[0] <= width:
                self.skipTest(f"MiniBrowser's window is {inner[0]} px wide at the narrowest")
            outer = [outer[0] + width - inner[0], outer[1] + height - inner[1]]
        self.fail(f"the window gives {inner[0]}x{inner[1]}, not {width}x{height}")

    def emulate_device(self, width, height):
        self.set_viewport(width, height)

    FRACTIONAL_SCALES = [(1440, 900, 2)]  # the display's own density

    def emulate_density(self, width, height, ratio):
        self.set_viewport(width, height)

    def end_emulation(self):
        pass


def run_every_test():
    """Chromium's tests, then WebKitGTK's. Under a heavily loaded machine WebKitGTK's web
    process has died a few times in a day's runs, in different tests, never in a rerun; the
    WebKitGTK tests then run once more, in a new browser, only when MiniBrowser logged that
    crash, and the log names the tests it failed."""
    runner = unittest.TextTestRunner(verbosity=2)
    load = unittest.defaultTestLoader.loadTestsFromTestCase
    chromium_passed = runner.run(load(Page)).wasSuccessful()
    webkit = runner.run(load(WebKitPage))
    crashed = WEBKIT_LOG.is_file() and WEB_PROCESS_CRASH in WEBKIT_LOG.read_text(errors="replace")
    if not webkit.wasSuccessful() and crashed:
        failed = sorted({test.id().split(".")[-1] for test, _ in webkit.errors + webkit.failures})
        print(f"WebKitGTK's web process crashed ({WEB_PROCESS_CRASH}); failed after it: "
              + ", ".join(failed) + ". The WebKitGTK tests run once more, in a new browser.",
              file=sys.stderr)
        webkit = runner.run(load(WebKitPage))
    return chromium_passed and webkit.wasSuccessful()


if __name__ == "__main__":
    if "--screenshots-to" in sys.argv:
        SCREENSHOTS = pathlib.Path(sys.argv[sys.argv.index("--screenshots-to") + 1]).resolve()
        del sys.argv[1:]
    if len(sys.argv) > 1:  # tests named on the command line
        unittest.main(verbosity=2)
    sys.exit(0 if run_every_test() else 1)
