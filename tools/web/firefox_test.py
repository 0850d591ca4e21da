#!/usr/bin/env python3
"""The page in Firefox ESR, when it is installed (`apt-get install firefox-esr`; skipped
otherwise): the counter boxes' edges at scales that leave a pixel of the desktop's less than
a device pixel. Debian has no geckodriver, so Firefox is driven through its own Marionette
protocol: length-prefixed JSON over a local TCP port.

usage: tools/web/firefox_test.py   (run from anywhere; needs dev.sh web-test's builds)
"""
import base64
import importlib.util
import json
import pathlib
import shutil
import socket
import subprocess
import tempfile
import time
import unittest

HERE = pathlib.Path(__file__).resolve().parent
# The browser tests' server and edge check, loaded by path (a module named "test" is Python's own).
page_module = importlib.util.spec_from_file_location("page_test", HERE / "test.py")
page_test = importlib.util.module_from_spec(page_module)
page_module.loader.exec_module(page_test)

FIREFOX = shutil.which("firefox-esr")


class Marionette:
    """A headless Firefox with a fresh profile, its window's viewport at width × height CSS
    pixels, at the device pixel ratio given."""

    def __init__(self, width, height, ratio):
        self.profile = tempfile.TemporaryDirectory()
        with socket.socket() as probe:
            probe.bind(("127.0.0.1", 0))
            port = probe.getsockname()[1]
        prefs = {"marionette.port": port, "layout.css.devPixelsPerPx": str(ratio)}
        (pathlib.Path(self.profile.name) / "user.js").write_text(
            "".join(f"user_pref({json.dumps(name)}, {json.dumps(value)});\n" for name, value in prefs.items()))
        self.process = subprocess.Popen(
            [FIREFOX, "--headless", "--marionette", "--no-remote", "--profile", self.profile.name,
             f"--width={width}", f"--height={height}"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        deadline = time.monotonic() + 30
        while True:
            try:
                self.socket = socket.create_connection(("127.0.0.1", port), timeout=30)
                break
            except OSError:
                if time.monotonic() > deadline or self.process.poll() is not None:
                    self.close()
                    raise
                time.sleep(0.1)
        self.stream = self.socket.makefile("rb")
        self.next_id = 0
        self.receive()  # the greeting
        self.command("WebDriver:NewSession", {"capabilities": {}})
        for _ in range(3):  # the window around the viewport, past the browser's own bars
            inner = self.js("return [innerWidth, innerHeight]")
            if inner == [width, height]:
                break
            window = self.command("WebDriver:GetWindowRect")
            self.command("WebDriver:SetWindowRect", {"width": window["width"] + width - inner[0],
                                                     "height": window["height"] + height - inner[1]})

    def receive(self):
        length = b""
        while not length.endswith(b":"):
            byte = self.stream.read(1)
            if not byte:
                raise ConnectionError("Firefox closed the connection")
            length += byte
        return json.loads(self.stream.read(int(length[:-1])))

    def command(self, name, parameters=None):
        self.next_id += 1
        message = json.dumps([0, self.next_id, name, parameters or {}]).encode()
        self.socket.sendall(str(len(message)).encode() + b":" + message)
        _, _, error, result = self.receive()
        if error:
            raise RuntimeError(f"{name}: {error}")
        return result

    def js(self, script, *args):
        return self.command("WebDriver:ExecuteScript", {"script": script, "args": list(args)})["value"]

    def wait(self, script, seconds=20):
        deadline = time.monotonic() + seconds
        while not self.js(script):
            if time.monotonic() > deadline:
                raise TimeoutError(script)
            time.sleep(0.05)

    def screenshot(self):
        return base64.b64decode(self.command("WebDriver:TakeScreenshot", {"full": False})["value"])

    def close(self):
        try:
            self.command("Marionette:Quit")
        except Exception:  # never connected, or gone already
            pass
        try:
            self.process.wait(10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        self.profile.cleanup()


@unittest.skipUnless(FIREFOX, "firefox-esr is not installed")
class FirefoxPage(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server = page_test.Server()

    @classmethod
    def tearDownClass(cls):
        cls.server.stop()

    def test_the_counter_boxes_edges_show_at_fractional_scales(self):
        # Gecko rounds a line to whole device pixels before the screen's scale and left out
        # the ones the scale made thinner than a device pixel where they fell between two.
        for width, height, ratio in ((1440, 900, 1), (1440, 900, 1.5)):
            with self.subTest(viewport=f"{width}x{height}", ratio=ratio):
                firefox = Marionette(width, height, ratio)
                try:
                    firefox.command("WebDriver:Navigate", {"url": self.server.url + "index.html?time=12:00:00"})
                    firefox.wait("return !!document.querySelector('#Form1 [data-control=Command1]')")
                    firefox.js("document.querySelector('#Form1 [data-control=Command1]').click()")
                    firefox.wait("return !!document.getElementById('Form2') && !vumo.running()")
                    edges = firefox.js(page_test.COUNTER_EDGES)
                    self.assertLess(edges["scale"], 1)
                    self.assertEqual(len(edges["boxes"]), 12)
                    self.assertEqual(page_test.missing_edges(firefox.screenshot(), edges), [])
                finally:
                    firefox.close()


if __name__ == "__main__":
    unittest.main(verbosity=2)
