"""Clicking on-screen keys of the real keyboard types into another application."""

import os
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from harness import ZERIKO, X11, start_target, stop, wait_until

import pyatspi


def find_buttons(pid):
    """Push buttons of the application with their screen rectangles, by accessible name."""
    found = {}
    for app in pyatspi.Registry.getDesktop(0):
        if app is None or app.get_process_id() != pid:
            continue

        def walk(node):
            for child in node:
                if child is None:
                    continue
                if child.getRoleName() == "push button" and child.name:
                    e = child.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
                    if e.width > 0:
                        found[child.name] = (e.x + e.width // 2, e.y + e.height // 2)
                else:
                    walk(child)

        walk(app)
    return found


class TypingTest(unittest.TestCase):
    def setUp(self):
        self.x = X11()
        self.tmp = tempfile.mkdtemp()
        self.out = os.path.join(self.tmp, "target.txt")
        self.target = start_target(self.out)
        self.target_wid = wait_until(lambda: self.x.window_by_pid(self.target.pid), what="target")
        wait_until(lambda: self.x.active_window() == self.target_wid, what="target active")
        env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        self.keyboard = subprocess.Popen([ZERIKO], env=env, stdout=subprocess.DEVNULL,
                                         stderr=subprocess.PIPE, text=True)
        self.wid = wait_until(lambda: self.x.window_by_pid(self.keyboard.pid), what="keyboard")
        wait_until(lambda: self.x.is_viewable(self.wid))
        # The keyboard binds its characters once it is up; a person would not
        # click before that either.
        wait_until(lambda: self.x.root_property("_NUQTARA_BOUND_KEYCODES"), what="bound keys")
        time.sleep(0.3)
        self.keys = wait_until(lambda: (lambda b: b if "مسافة" in b else None)(find_buttons(self.keyboard.pid)),
                               timeout=20, what="accessible keys")

    def tearDown(self):
        stop(self.keyboard)
        stop(self.target)
        self.x.close()

    def target_text(self):
        try:
            with open(self.out, encoding="utf-8") as f:
                return f.read()
        except FileNotFoundError:
            return ""

    def press(self, *labels):
        for label in labels:
            self.x.click(*self.keys[label])
            time.sleep(0.05)

    def expect(self, text):
        wait_until(lambda: self.target_text() == text, timeout=5,
                   what=f"target text {text!r} (have {self.target_text()!r})")

    def test_keys_type_into_the_focused_application(self):
        self.press("ب", "◌ِ", "س", "م", "مسافة", "ا", "ل", "ل", "ه")
        self.expect("بِسم الله")
        self.press("Enter", "لا", "⌫")
        self.expect("بِسم الله\nل")
        self.assertEqual(self.x.active_window(), self.target_wid)
        self.press("مسح")
        self.expect("")
        self.assertEqual(self.x.active_window(), self.target_wid, "the keyboard never takes focus")
        # Ended as a logout ends it: the keycodes it bound are free again.
        self.assertIn(0x01000628, self.x.bound_keysyms())
        self.keyboard.terminate()
        self.assertEqual(self.keyboard.wait(10), 0)
        self.assertNotIn(0x01000628, self.x.bound_keysyms())
        self.assertIsNone(self.x.root_property("_NUQTARA_BOUND_KEYCODES"))

    def test_idle_keyboard_does_no_work(self):
        def cpu_ticks():
            with open(f"/proc/{self.keyboard.pid}/stat") as f:
                fields = f.read().rsplit(")", 1)[1].split()
            return int(fields[11]) + int(fields[12])  # utime + stime

        self.press("ب")
        self.expect("ب")
        time.sleep(0.5)
        before = cpu_ticks()
        time.sleep(2)
        used = (cpu_ticks() - before) / os.sysconf("SC_CLK_TCK")
        self.assertLess(used, 0.1, "seconds of CPU in 2 s of idling")

    def test_fast_presses_stay_in_order(self):
        letters = ["ض", "ص", "ث", "ق", "ف", "غ", "ع", "ه", "خ", "ح", "ج", "د", "ذ", "ش", "س", "ي",
                   "ب", "ل", "ا", "ت", "ن", "م", "ك", "ط", "١", "٢", "٣"]
        for label in letters * 2:
            self.x.click(*self.keys[label])
        self.expect("".join(letters * 2))


if __name__ == "__main__":
    unittest.main()
