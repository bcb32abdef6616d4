"""The real host under X11: window life cycle, focus behaviour, the focus channel."""

import os
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from harness import (EMPTY_LAYOUT, PROBE_LAYOUT, X11, JsonLines, start_target, stop, wait_until)


class ProbeHost:
    def __init__(self, *args):
        self.proc = subprocess.Popen([os.path.join(PROBE_LAYOUT, "zeriko"), *args],
                                     stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     stderr=subprocess.PIPE, text=True, cwd="/")
        self.out = JsonLines(self.proc.stdout)

    def call(self, channel, method, arg=None):
        line = f"{channel} {method}" + ("" if arg is None else f" {arg}")
        self.proc.stdin.write(line + "\n")
        self.proc.stdin.flush()
        return self.out.next(key="reply")

    def focus(self, method, arg=None):
        return self.call("zeriko/window_focus", method, arg)


class HostTest(unittest.TestCase):
    def setUp(self):
        self.x = X11()
        self.tmp = tempfile.mkdtemp()
        self.procs = []

    def tearDown(self):
        for p in self.procs:
            stop(p)
        self.x.close()

    def start_probe(self, *args):
        host = ProbeHost(*args)
        self.procs.append(host.proc)
        return host

    def start_focused_target(self):
        target = start_target(os.path.join(self.tmp, "target.txt"))
        self.procs.append(target)
        wid = wait_until(lambda: self.x.window_by_pid(target.pid), what="target window")
        wait_until(lambda: self.x.active_window() == wid, what="target active")
        return wid

    def test_window_hidden_until_first_frame_then_shown_on_top(self):
        host = self.start_probe("--delay-root=1500")
        windows = wait_until(lambda: self.x.all_windows_of_pid(host.proc.pid), what="window created")
        # The view has no content yet: the window exists but is not shown.
        time.sleep(0.8)
        self.assertFalse(any(self.x.is_viewable(w) for w in windows))
        self.assertIsNone(self.x.window_by_pid(host.proc.pid))
        host.out.next(key="frame")
        wid = wait_until(lambda: self.x.window_by_pid(host.proc.pid), what="window managed")
        wait_until(lambda: self.x.is_viewable(wid), what="window shown")
        self.assertIn("_NET_WM_STATE_ABOVE", self.x.net_wm_state(wid))
        name = self.x.d.create_resource_object("window", wid).get_full_property(
            self.x.atom("_NET_WM_NAME"), self.x.atom("UTF8_STRING"))
        self.assertEqual(name.value.decode(), "Nuqtara")

    def test_click_keeps_focus_and_focus_calls_change_exactly_that(self):
        target = self.start_focused_target()
        host = self.start_probe()
        wid = wait_until(lambda: self.x.window_by_pid(host.proc.pid), what="probe window")
        wait_until(lambda: self.x.is_viewable(wid))
        x, y, w, h = self.x.geometry(wid)
        self.x.click(x + w // 2, y + h // 2)
        time.sleep(0.4)
        self.assertEqual(self.x.active_window(), target)
        self.assertEqual(self.x.input_focus_top(), target)

        reply = host.focus("setFocusable", "true")
        self.assertEqual((reply["reply"], reply["value"]), ("success", True))
        wait_until(lambda: self.x.active_window() == wid, what="window activated")
        wait_until(lambda: self.x.input_focus_top() == wid, what="keyboard focus on window")
        # Twice in a row: still focusable, answered again.
        self.assertEqual(host.focus("setFocusable", "true")["value"], True)

        reply = host.focus("setFocusable", "false")
        self.assertEqual((reply["reply"], reply["value"]), ("success", True))
        wait_until(lambda: self.x.active_window() == target, what="focus handed back")
        self.assertIn("_NET_WM_STATE_ABOVE", self.x.net_wm_state(wid))
        self.x.click(x + w // 2, y + h // 2)
        time.sleep(0.4)
        self.assertEqual(self.x.active_window(), target)
        # Already non-focusable: still answered, nothing changes.
        self.assertEqual(host.focus("setFocusable", "false")["value"], True)

        reply = host.focus("minimize", "7")
        self.assertEqual((reply["reply"], reply["value"]), ("success", True))
        wait_until(lambda: self.x.wm_state_iconic(wid), what="window iconified")
        self.assertEqual(host.focus("minimize")["value"], True)

    def test_focus_channel_refuses_bad_calls(self):
        host = self.start_probe()
        host.out.next(key="frame")
        for arg in ["1", '"true"', None]:
            with self.subTest(argument=arg):
                reply = host.focus("setFocusable", arg)
                self.assertEqual(reply, {"method": "setFocusable", "reply": "error",
                                         "code": "invalid_argument",
                                         "message": "setFocusable requires a boolean",
                                         "details": None})
        self.assertEqual(host.focus("Minimize")["reply"], "not_implemented")
        self.assertEqual(host.focus("setfocusable", "true")["reply"], "not_implemented")
        self.assertEqual(host.call("zeriko/other", "minimize")["reply"], "not_implemented")
        wid = wait_until(lambda: self.x.window_by_pid(host.proc.pid), what="probe window")
        self.assertFalse(self.x.wm_state_iconic(wid))

    def test_arguments_reach_the_entry_as_utf8(self):
        host = self.start_probe("plain", "two words", "كلمة")
        self.assertEqual(host.out.next(key="arguments")["arguments"], ["plain", "two words", "كلمة"])

    def test_closing_the_window_exits_with_zero(self):
        host = self.start_probe()
        wid = wait_until(lambda: self.x.window_by_pid(host.proc.pid))
        wait_until(lambda: self.x.is_viewable(wid))
        self.x.close_window(wid)
        self.assertEqual(host.proc.wait(10), 0)

    def test_missing_application_library_exits_with_one_and_one_line(self):
        proc = subprocess.run([os.path.join(EMPTY_LAYOUT, "zeriko")], capture_output=True,
                              text=True, timeout=20)
        self.assertEqual(proc.returncode, 1)
        lines = [l for l in proc.stderr.splitlines() if l.startswith("nuqtara.host:")]
        self.assertEqual(len(lines), 1, proc.stderr)
        self.assertIn(os.path.join(EMPTY_LAYOUT, "data", "app.so"), lines[0])

    def test_without_a_display_exits_with_one_and_one_line(self):
        env = {k: v for k, v in os.environ.items()
               if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
        proc = subprocess.run([os.path.join(PROBE_LAYOUT, "zeriko")], capture_output=True,
                              text=True, timeout=20, env=env)
        self.assertEqual(proc.returncode, 1, proc.stderr)
        self.assertEqual(proc.stderr.strip().splitlines(),
                         ["nuqtara.host: no X display (DISPLAY is not set): start Nuqtara inside an "
                          "X11 or XWayland session"])

    def test_wayland_session_runs_on_x11_and_says_so_once(self):
        # Qt's Wayland plug-in may be installed: without our choice Qt would
        # try the (here missing) Wayland compositor and fail.
        env = dict(os.environ, WAYLAND_DISPLAY="wayland-nuqtara-test", XDG_SESSION_TYPE="wayland")
        env.pop("QT_QPA_PLATFORM", None)
        proc = subprocess.Popen([os.path.join(PROBE_LAYOUT, "zeriko")], env=env, stdin=subprocess.PIPE,
                                stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        self.procs.append(proc)
        wid = wait_until(lambda: self.x.window_by_pid(proc.pid), what="window on X11")
        wait_until(lambda: self.x.is_viewable(wid))
        self.x.close_window(wid)
        self.assertEqual(proc.wait(10), 0)
        lines = [l for l in proc.stderr.read().splitlines() if l.startswith("nuqtara.host:")]
        self.assertEqual(lines, ["nuqtara.host: Wayland session: running through XWayland; applications "
                                 "that run natively on Wayland do not receive the keys"])


if __name__ == "__main__":
    unittest.main()
