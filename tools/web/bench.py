#!/usr/bin/env python3
"""10,000 photon pairs in the page (headless Chromium, site/ from a local server) beside
the same run through the desktop window under Xvfb (bench/app/window_benchmark), on this
machine in one go, at device pixel ratios 1 and 2; how soon the title screen shows; and
Lighthouse's mobile figures (tools/web/lighthouse, pinned, installed by dev.sh web-bench).
Prints the figures; asserts nothing.

usage: tools/web/bench.py [--page-only]   (needs dev.sh web-bench's builds)
"""
import json
import os
import pathlib
import statistics
import subprocess
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import test as page_test  # noqa: E402  (the same server and browser as the tests)
from selenium.webdriver.support.ui import WebDriverWait  # noqa: E402

ROOT = page_test.ROOT
PAIRS = 10000
ROUNDS = 5


def page_seconds(density):
    """The page at this device pixel ratio, in a window that shows the desktop's arrangement
    at a scale of about 1."""
    server = page_test.Server()
    driver = page_test.chromium()
    try:
        driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": 1600, "height": 1000, "deviceScaleFactor": density, "mobile": False})
        driver.get(server.url + "index.html?time=12:00:00")
        title = driver.execute_async_script("""
            const done = arguments[0];
            const poll = () => document.querySelector('#Form1 [data-control=Command1]')
                ? done(performance.now()) : setTimeout(poll, 1);
            poll();""")
        driver.execute_script("document.querySelector('#Form1 [data-control=Command1]').click()")
        idle = "return !!document.getElementById('Form2') && !vumo.running()"
        wait = lambda: WebDriverWait(driver, 60, poll_frequency=0.01).until(lambda d: d.execute_script(idle))
        wait()
        runs = []
        for _ in range(ROUNDS):
            driver.execute_script("document.querySelector('#Form2 [data-control=Command3]').click()")  # Reset
            wait()
            runs.append(driver.execute_async_script("""
                const [pairs, done] = arguments;
                document.querySelector('#Form2 [data-control=Text6]').value = pairs;
                const t0 = performance.now();
                document.querySelector('#Form2 [data-control=Command1]').click();
                const finished = () => vumo.running() ? setTimeout(finished, 0)
                                                      : done((performance.now() - t0) / 1000);
                finished();""", str(PAIRS)))
        return runs, title / 1000
    finally:
        driver.quit()
        server.stop()


def window_seconds():
    out = subprocess.run(
        [str(ROOT / "bench/app/run_under_xvfb.sh"), str(ROOT / "build"),
         f"--benchmark_filter=BM_PairsThroughWindow/{PAIRS}/", "--benchmark_format=json"],
        capture_output=True, text=True, check=True).stdout
    runs = [b for b in json.loads(out)["benchmarks"] if b.get("run_type") == "iteration"]
    return [b["real_time"] / 1000 for b in runs]  # milliseconds per run


LIGHTHOUSE = ROOT / "tools/web/lighthouse/node_modules/.bin/lighthouse"


def lighthouse():
    """Lighthouse's mobile preset (a mid-range phone on a slow 4G network, simulated) against
    Debian's Chromium, the page from a plain local server that compresses nothing."""
    server = page_test.Server()
    try:
        report = subprocess.run(
            [str(LIGHTHOUSE), server.url + "index.html", "--quiet", "--output=json",
             "--only-categories=performance", "--chrome-flags=--headless=new --no-sandbox"],
            capture_output=True, text=True, check=True, timeout=300,
            env=dict(os.environ, CHROME_PATH="/usr/bin/chromium")).stdout
    finally:
        server.stop()
    report = json.loads(report)
    audits = report["audits"]
    # The largest paint's element, where Lighthouse names one.
    items = audits["largest-contentful-paint-element"].get("details", {}).get("items", [{}])
    nodes = items[0].get("items", [{}]) if items else [{}]
    element = nodes[0].get("node", {}) if nodes else {}
    print(f"Lighthouse {report['lighthouseVersion']}, mobile preset: performance "
          f"{round(100 * report['categories']['performance']['score'])}, first contentful paint "
          f"{audits['first-contentful-paint']['numericValue'] / 1000:.1f} s, largest contentful paint "
          f"{audits['largest-contentful-paint']['numericValue'] / 1000:.1f} s ({element.get('snippet', '?')[:60]}), "
          f"interactive {audits['interactive']['numericValue'] / 1000:.1f} s")


def main():
    pages = {density: page_seconds(density) for density in (1, 2)}
    window = window_seconds() if "--page-only" not in sys.argv else None
    for density, (page, title) in pages.items():
        best_page = min(page)
        print(f"{PAIRS:,} pairs in the page (headless Chromium) at a device pixel ratio of {density}: "
              f"best {best_page:.3f} s, median {statistics.median(page):.3f} s of {len(page)}")
        if window:
            print(f"  page / window at a device pixel ratio of {density}: {best_page / min(window):.2f}")
    if window:
        print(f"{PAIRS:,} pairs through the desktop window (Xvfb): {min(window):.3f} s")
    print(f"title screen shown {pages[1][1]:.3f} s after the navigation began (local server)")
    if LIGHTHOUSE.exists():
        lighthouse()


if __name__ == "__main__":
    main()
