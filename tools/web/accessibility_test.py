#!/usr/bin/env python3
"""The page as a screen reader and a keyboard user meet it, in Debian's Chromium: axe-core
(pinned in tools/web/package.json, installed by `npm ci` there) finds no serious or
critical violation in either language at three viewports, on the title screen, on the
main screen after a run and with each panel open; Esc closes the topmost panel and gives
the focus back; a polite live region announces the end of a run with its counts.

usage: tools/web/accessibility_test.py   (after dev.sh web-test's builds)
"""
import importlib.util
import pathlib
import unittest

from selenium.webdriver.common.keys import Keys

HERE = pathlib.Path(__file__).resolve().parent
# The page tests' module, loaded by its path: "test" would be the standard library's package.
page_module = importlib.util.spec_from_file_location("page_test", HERE / "test.py")
page_test = importlib.util.module_from_spec(page_module)
page_module.loader.exec_module(page_test)

AXE = HERE / "node_modules/axe-core/axe.min.js"
# A tablet held landscape, a Chromebook, a projector.
VIEWPORTS = [(1180, 820), (1366, 768), (1920, 1080)]
# The keys that open each panel, and the panel.
PANELS = [(Keys.CONTROL + "r", "Runs"), (Keys.CONTROL + "e", "SpectraWindow"), (Keys.F1, "Help")]


class Accessibility(unittest.TestCase):
    setUpClass = classmethod(page_test.Page.setUpClass.__func__)
    tearDownClass = classmethod(page_test.Page.tearDownClass.__func__)
    set_viewport = page_test.Page.set_viewport
    js = page_test.Page.js
    wait = page_test.Page.wait
    control = page_test.Page.control
    open = page_test.Page.open
    open_main = page_test.Page.open_main
    wait_for_run = page_test.Page.wait_for_run
    start = page_test.Page.start

    impacts = ("serious", "critical")

    def serious_violations(self):
        if not self.js("return !!window.axe"):
            self.js(AXE.read_text())
        violations = self.driver.execute_async_script(
            "const done = arguments[arguments.length - 1];"
            "axe.run(document).then(r => done(r.violations.map(v => ({id: v.id, impact: v.impact,"
            " nodes: v.nodes.map(n => n.target.join(' ') + ': ' + n.failureSummary)}))));")
        return [v for v in violations if v["impact"] in self.impacts]

    def press(self, keys):
        self.driver.switch_to.active_element.send_keys(keys)

    def visible(self, panel):
        return self.js("return !document.getElementById(arguments[0]).hidden", panel)

    def test_no_serious_or_critical_violation_in_any_state(self):
        self.driver.set_script_timeout(30)
        for language, query in (("ja", "?time=12:00:00"), ("en", "?time=12:00:00&lang=en")):
            for width, height in VIEWPORTS:
                with self.subTest(language=language, viewport=f"{width}x{height}"):
                    self.set_viewport(width, height)
                    self.open(query)
                    self.assertEqual(self.serious_violations(), [], "title screen")
                    self.open_main(query)
                    self.start()
                    self.assertEqual(self.serious_violations(), [], "main screen after a run")
                    for keys, panel in PANELS:
                        self.press(keys)
                        self.wait(lambda: self.visible(panel), 5)
                        self.assertEqual(self.serious_violations(), [], f"{panel} open")
                        self.press(Keys.ESCAPE)
                        self.wait(lambda: not self.visible(panel), 5)

    def test_escape_closes_the_topmost_panel_and_gives_the_focus_back(self):
        self.set_viewport(1366, 768)
        self.open_main("?time=12:00:00")
        for keys, panel in PANELS:
            with self.subTest(panel=panel):
                self.control("Text11").click()
                self.press(keys)
                self.wait(lambda: self.visible(panel), 5)
                self.assertTrue(self.js("return document.getElementById(arguments[0])"
                                        ".contains(document.activeElement)", panel),
                                "the focus moves into the panel")
                close = self.js("const r = document.querySelector('#' + arguments[0] + ' .close')"
                                ".getBoundingClientRect(); return [r.width, r.height]", panel)
                self.assertGreaterEqual(min(close), 24, "the close button is a target of 24 px")
                self.press(Keys.ESCAPE)
                self.wait(lambda: not self.visible(panel), 5)
                self.assertEqual(self.js("return document.activeElement.dataset.control"), "Text11")
        # Two panels open during a slow run: Esc closes the one opened last, then the other,
        # the focus going back the way it came, and only the third Esc stops the run.
        self.control("Check1").click()
        self.control("Command1").click()
        self.press(Keys.CONTROL + "r")
        self.wait(lambda: self.visible("Runs"), 5)
        self.press(Keys.F1)
        self.wait(lambda: self.visible("Help"), 5)
        self.press(Keys.ESCAPE)
        self.wait(lambda: not self.visible("Help"), 5)
        self.assertTrue(self.visible("Runs"))
        self.assertTrue(self.js("return document.getElementById('Runs').contains(document.activeElement)"))
        self.press(Keys.ESCAPE)
        self.wait(lambda: not self.visible("Runs"), 5)
        self.assertEqual(self.js("return document.activeElement.dataset.control"), "Command1")
        self.assertTrue(self.js("return vumo.running()"), "Esc closed the panels, not the run")
        self.press(Keys.ESCAPE)
        self.wait_for_run(5)

    def test_shift_f10_opens_the_menu_as_the_menu_key_does(self):
        # The browser turns Shift+F10 into the same contextmenu event as the Menu key.
        self.set_viewport(1366, 768)
        self.open_main("?time=12:00:00")
        self.control("Command4").click()
        self.press(Keys.SHIFT + Keys.F10)
        self.wait(lambda: self.js("const m = document.getElementById('menu');"
                                  "return !!m && m.contains(document.activeElement)"), 5)
        self.press(Keys.ESCAPE)
        self.wait(lambda: self.js("return !document.getElementById('menu')"), 5)

    def test_the_end_of_a_run_is_announced_with_its_counts(self):
        self.set_viewport(1366, 768)
        self.open_main("?time=12:00:00")
        region = self.js("const r = document.querySelector('[aria-live=polite]');"
                         "return r && [r.getAttribute('role'), r.textContent]")
        self.assertEqual(region, ["status", ""])
        self.start()
        said = self.js("return document.querySelector('[aria-live=polite]').textContent")
        counts = [self.js("return document.querySelector(`#Form2 [data-control='${arguments[0]}']`)"
                          ".textContent", name)
                  for name in ("Label39", "Label40", "Label36", "Label37", "Label38")]
        self.assertTrue(said.startswith("100 対を実行しました。左: 入射光子総数 100, 透過１次光子 "
                                        f"{counts[1]}, 光電効果 {counts[2]}, 干渉性散乱 {counts[3]},"
                                        f" 非干渉性散乱 {counts[4]}。右: "), said)


if __name__ == "__main__":
    unittest.main(verbosity=2)
