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
from gi.repository import GLib
from Xlib import X, XK
from Xlib.ext import xtest


def find_buttons(pid, objects=False, role="push button"):
    """Push buttons (or other controls of `role`) of the application by
    accessible name: their centres on the screen, or the accessible objects
    themselves."""
    found = {}
    for app in pyatspi.Registry.getDesktop(0):
        if app is None or app.get_process_id() != pid:
            continue

        def walk(node):
            for child in node:
                if child is None:
                    continue
                try:
                    if child.getRoleName() == role and child.name:
                        e = child.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
                        if e.width > 0:
                            found[child.name] = child if objects else (e.x + e.width // 2, e.y + e.height // 2)
                    else:
                        walk(child)
                except GLib.GError:
                    continue  # the widget went away while we looked (e.g. the top bar was rebuilt)

        walk(app)
    return found


def mirrored_text(pid):
    """The text of the keyboard's text area, as a screen reader reads it."""
    for app in pyatspi.Registry.getDesktop(0):
        if app is None or app.get_process_id() != pid:
            continue
        found = pyatspi.findDescendant(app, lambda n: n is not None and n.getRoleName() == "text")
        if found is not None:
            return found.queryText().getText(0, -1)
    return None


class TypingTest(unittest.TestCase):
    toolkit = "qt"

    def setUp(self):
        self.x = X11()
        self.addCleanup(self.x.close)
        self.tmp = tempfile.mkdtemp()
        self.out = os.path.join(self.tmp, "target.txt")
        self.target = start_target(self.out, self.toolkit)
        self.addCleanup(stop, self.target)
        self.target_wid = wait_until(lambda: self.x.window_by_pid(self.target.pid), what="target")
        wait_until(lambda: self.x.active_window() == self.target_wid, what="target active")
        env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        self.keyboard = subprocess.Popen([ZERIKO], env=env, stdout=subprocess.DEVNULL,
                                         stderr=subprocess.PIPE, text=True)
        self.addCleanup(stop, self.keyboard)
        self.wid = wait_until(lambda: self.x.window_by_pid(self.keyboard.pid), what="keyboard")
        wait_until(lambda: self.x.is_viewable(self.wid))
        # The keyboard binds its characters once it is up; a person would not
        # click before that either.
        wait_until(lambda: self.x.root_property("_NUQTARA_BOUND_KEYCODES"), what="bound keys")
        time.sleep(0.3)
        self.keys = wait_until(lambda: (lambda b: b if "مسافة" in b else None)(find_buttons(self.keyboard.pid)),
                               timeout=20, what="accessible keys")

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

    def test_typing_with_an_arabic_layout_switched_on(self):
        # Some letters now have keys of their own; the switch drops every
        # binding the keyboard made, and it makes them again.
        subprocess.run(["setxkbmap", "-layout", "ara,us"], check=True)
        self.addCleanup(subprocess.run, ["setxkbmap", "-layout", "us"], check=True)
        time.sleep(1)
        self.press("ب", "◌ِ", "س", "م", "مسافة", "ا", "ل", "ل", "ه", "Enter", "١", "٢", "؟")
        self.expect("بِسم الله\n١٢؟")

    def test_other_key_events_between_clicks_keep_the_keys_working(self):
        # Key events from another source (here a second XTest client; on a
        # desktop the physical keyboard) make the server announce a new
        # keyboard, which must not cost the keyboard its bindings.
        a = self.x.d.keysym_to_keycode(XK.string_to_keysym("a"))
        for label in ["ا", "ت", "◌ّ", "٢"]:
            self.press(label)
            xtest.fake_input(self.x.d, X.KeyPress, a)
            xtest.fake_input(self.x.d, X.KeyRelease, a)
            self.x.d.sync()
            time.sleep(0.1)
        self.expect("اaتaّa٢a")

    def test_pressing_keys_through_accessibility_types_like_a_click(self):
        keys = find_buttons(self.keyboard.pid, objects=True)
        self.assertEqual(keys["◌َ"].description, "فتحة")
        for label in ["ت", "◌َ", "مسافة", "٣"]:
            action = keys[label].queryAction()
            self.assertEqual(action.getName(0), "Press")
            action.doAction(0)
            time.sleep(0.15)
        self.expect("تَ ٣")
        self.assertEqual(self.x.active_window(), self.target_wid)
        self.assertEqual(mirrored_text(self.keyboard.pid), "تَ ٣")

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
        # About 15 clicks a second, faster than hands go.
        for label in letters * 2:
            self.x.click(*self.keys[label])
            time.sleep(0.04)
        self.expect("".join(letters * 2))


class GtkTargetTest(TypingTest):
    """The same typing into a GTK text view."""
    toolkit = "gtk"

    # The layout switch and idling are the keyboard's own business, shown above.
    test_typing_with_an_arabic_layout_switched_on = None
    test_idle_keyboard_does_no_work = None
    test_pressing_keys_through_accessibility_types_like_a_click = None
    test_other_key_events_between_clicks_keep_the_keys_working = None


class NoXTestTest(unittest.TestCase):
    """An X server without XTest: the keyboard still works as a text pad."""

    def setUp(self):
        n = 140
        while os.path.exists(f"/tmp/.X11-unix/X{n}") or os.path.exists(f"/tmp/.X{n}-lock"):
            n += 1
        self.display = f":{n}"
        self.xvfb = subprocess.Popen(["Xvfb", self.display, "-screen", "0", "1280x800x24", "-noreset",
                                      "-nolisten", "tcp", "-extension", "XTEST"],
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.addCleanup(stop, self.xvfb)
        wait_until(lambda: os.path.exists(f"/tmp/.X11-unix/X{n}"), what="Xvfb without XTest")
        self.err = tempfile.TemporaryFile(mode="w+")
        env = dict(os.environ, DISPLAY=self.display, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        self.keyboard = subprocess.Popen([ZERIKO], env=env, stdout=subprocess.DEVNULL, stderr=self.err)
        self.addCleanup(stop, self.keyboard)

    def test_keys_are_mirrored_and_one_line_says_why_nothing_is_typed(self):
        keys = wait_until(lambda: (lambda b: b if "مسافة" in b else None)(
            find_buttons(self.keyboard.pid, objects=True)), timeout=20, what="accessible keys")
        for label in ["ب", "ت", "ب", "ت", "Enter", "⌫"]:
            keys[label].queryAction().doAction(0)
            time.sleep(0.15)  # a press through accessibility shows the key down for 100 ms
        wait_until(lambda: mirrored_text(self.keyboard.pid) == "بتبت", what="mirrored text")
        self.assertIsNone(self.keyboard.poll(), "still running")
        self.err.seek(0)
        lines = [line for line in self.err.read().splitlines() if line.strip()]
        self.assertEqual(lines, ["nuqtara.typing: the X server has no XTest extension; keys are shown here "
                                 "but not typed elsewhere"])


if __name__ == "__main__":
    unittest.main()
