#!/usr/bin/env python3
"""The program as a screen reader sees it, through AT-SPI: run under a virtual X display
with a window manager and a private session bus (accessibility_test.sh).

usage: accessibility_test.py PROGRAM DATA-FOLDER
"""
import os
import re
import subprocess
import sys
import time

import pyatspi

PROGRAM, DATA = sys.argv[1], sys.argv[2]
# Asking for the desktop starts the registry, which must run before the program does: a
# program that starts first is never listed.
DESKTOP = pyatspi.Registry.getDesktop(0)
COUNTER = re.compile(r"^(左|右): (\S+) (\d+) (個|回)$")
failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
        print("FAIL:", message, file=sys.stderr)


def wait(condition, what, seconds=15):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        value = condition()
        if value:
            return value
        time.sleep(0.05)
    print("FAIL: timed out waiting for", what, file=sys.stderr)
    sys.exit(1)


def application():
    for app in DESKTOP:
        if app is not None and app.name == "Vumo":
            return app
    return None


def descendants(node):
    for child in node:
        if child is None:
            continue
        yield child
        yield from descendants(child)


def window(name):
    app = application()
    return app and next((w for w in app if w is not None and w.name == name), None)


def find(node, role, name=None):
    return next((o for o in descendants(node)
                 if o.getRoleName() == role and (name is None or o.name == name)), None)


def key(*keys):
    subprocess.run(["xdotool", "key", "--clearmodifiers", *keys], check=True)


def menu_shown():
    """A menu's window is a window of the program's class named by the program alone."""
    tree = subprocess.run(["xwininfo", "-root", "-tree"], capture_output=True, text=True).stdout
    ids = re.findall(r'(0x[0-9a-f]+) "Vumo": \("vumo" "Vumo"\)', tree)
    return any("IsViewable" in subprocess.run(["xwininfo", "-id", i], capture_output=True,
                                              text=True).stdout for i in ids)


def active(frame):
    return frame.getState().contains(pyatspi.STATE_ACTIVE)


env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
program = subprocess.Popen([PROGRAM], cwd=DATA, env=env)
try:
    title = wait(lambda: window("Lorvane"), "the title window")
    check(title.getRoleName() == "frame", f"the title window is a {title.getRoleName()}")
    find(title, "push button", "OK").queryAction().doAction(0)

    main = wait(lambda: window("  Vumo  ( Lorvane )"), "the main window")
    check(main.getRoleName() == "frame", f"the main window is a {main.getRoleName()}")
    status = find(main, "status bar")
    pairs = find(main, "text", "Start ボタン １クリック当たりの入射光子数, 個")
    pairs.queryEditableText().setTextContents("100")
    find(main, "push button", "Start").queryAction().doAction(0)
    ended = wait(lambda: status.name.startswith("100 対を実行しました") and status.name,
                 "the end of the run on the status line")

    # Each counter names the number it shows; the status line's counts come from the
    # program's own counters, the names from the labels' texts.
    counters = {(m[1], m[2]): int(m[3])
                for m in (COUNTER.match(o.name) for o in descendants(main)
                          if o.getRoleName() == "label") if m}
    check(len(counters) == 10, f"{len(counters)} counters name their number: {counters}")
    check(counters.get(("左", "入射光子総数")) == 100 and counters.get(("右", "入射光子総数")) == 100,
          f"100 pairs, 100 photons a side: {counters}")
    for side in ("左", "右"):
        line = re.search(side + r": ([^。]*)", ended)[1]
        announced = {name: int(n) for name, n in re.findall(r"(\S+) (\d+)", line)}
        shown = {name: n for (s, name), n in counters.items() if s == side}
        check(announced == shown, f"{side}: announced {announced}, shown {shown}")

    effective = next(o for o in descendants(main)
                     if o.name.startswith("スペクトルから算出した実効エネルギー "))
    check(re.fullmatch(r"スペクトルから算出した実効エネルギー \d\d\.\d\d keV", effective.name),
          f"effective energy named {effective.name!r}")
    check(re.search(r"半価層: \d+\.\d+ mmAL", effective.description),
          f"effective energy's description {effective.description!r} has no half-value layer")
    check(any(re.fullmatch(r"最後の光子のエネルギー \d+\.\d keV", o.name) for o in descendants(main)),
          "the last photon's energy names its number")

    # The spectra window, from the menu that Shift+F10 opens as the Menu key does: its
    # fourth entry. A frame, its choices named by their captions; F5 there runs.
    key("shift+F10")
    # A menu is not in the application's tree: its window is waited for.
    wait(menu_shown, "the menu's window")
    key("Down", "Down", "Down", "Down", "Return")
    spectra = wait(lambda: window("スペクトル – Vumo"), "the spectra window")
    check(spectra.getRoleName() == "frame", f"the spectra window is a {spectra.getRoleName()}")
    names = sorted(o.name for o in descendants(spectra) if o.getRoleName() == "combo box")
    check(names == ["目盛", "縦軸"], f"the spectra window's choices are named {names}")
    subprocess.run(["xdotool", "search", "--name", "^スペクトル – Vumo$", "windowactivate", "--sync"],
                   check=True, capture_output=True)
    wait(lambda: active(spectra), "the spectra window to be active")
    key("F5")
    wait(lambda: status.name.startswith("100 対を実行しました") and status.name != ended,
         "a run started by F5 in the spectra window")
    wait(lambda: any(o.name == "左: 入射光子総数 200 個" for o in descendants(main)),
         "the counters after the second run")

    # The spectra window's figures, read beside the name of their spectrum.
    figures = [o for o in descendants(spectra)
               if o.getRoleName() == "label" and re.match(r"光子数 \d+, 平均エネルギー ", o.description)]
    check(len(figures) == 6, f"{len(figures)} of the six spectra's figures are read")

    for keys, name in (("ctrl+r", "結果の一覧"), ("F1", "ヘルプ")):
        key(keys)
        other = wait(lambda: window(name), f"the window {name}")
        check(other.getRoleName() == "frame", f"{name} is a {other.getRoleName()}")
    # The help's headings, as entries of its contents, the lessons among them.
    help_contents = find(window("ヘルプ"), "tree", "目次")
    # Qt shows a tree's entries as the cells of a tree table.
    headings = [o.name for o in descendants(help_contents) if o.getRoleName() == "table cell"]
    check("授業の手引き" in headings and "3. スラブの厚さと散乱" in headings,
          f"the help's contents: {headings}")
finally:
    program.kill()
    program.wait()

sys.exit(1 if failures else 0)
