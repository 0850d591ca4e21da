#!/usr/bin/env python3
"""10,000 photon pairs in the page (headless Chromium, site/ from a local server) beside
the same run through the desktop window under Xvfb (bench/app/window_benchmark), on this
machine in one go; and how soon the title screen shows. Prints the figures; asserts nothing.

usage: tools/web/bench.py   (needs dev.sh web-bench's builds)
"""
import json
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


def page_seconds():
    server = page_test.Server()
    driver = page_test.chromium()
    try:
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


def main():
    page, title = page_seconds()
    window = window_seconds()
    best_page, best_window = min(page), min(window)
    print(f"{PAIRS:,} pairs in the page (headless Chromium): best {best_page:.3f} s, "
          f"median {statistics.median(page):.3f} s of {len(page)}")
    print(f"{PAIRS:,} pairs through the desktop window (Xvfb): {best_window:.3f} s")
    print(f"page / window: {best_page / best_window:.2f}")
    print(f"title screen shown {title:.3f} s after the navigation began (local server)")


if __name__ == "__main__":
    main()
