"""Helpers for end-to-end tests on a real X display (Xvfb with a window manager)."""

import json
import os
import queue
import subprocess
import threading
import time

from Xlib import X, Xatom, display, error, protocol
from Xlib.ext import xtest

BUILD = os.environ.get("NUQTARA_BUILD_DIR", os.path.join(os.path.dirname(__file__), "..", "..", "build"))
ZERIKO = os.path.join(BUILD, "zeriko")
PROBE_LAYOUT = os.path.join(BUILD, "tests", "probe_layout")
EMPTY_LAYOUT = os.path.join(BUILD, "tests", "empty_layout")
TARGET_APP = os.path.join(BUILD, "tests", "target_app")


def wait_until(predicate, timeout=10.0, interval=0.02, what="condition"):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        value = predicate()
        if value:
            return value
        time.sleep(interval)
    raise AssertionError(f"timed out waiting for {what}")


class X11:
    def __init__(self):
        self.d = display.Display()
        self.root = self.d.screen().root

    def close(self):
        self.d.close()

    def atom(self, name):
        return self.d.intern_atom(name)

    def client_windows(self):
        prop = self.root.get_full_property(self.atom("_NET_CLIENT_LIST"), Xatom.WINDOW)
        return list(prop.value) if prop else []

    def window_by_pid(self, pid):
        for wid in self.client_windows():
            w = self.d.create_resource_object("window", wid)
            try:
                p = w.get_full_property(self.atom("_NET_WM_PID"), Xatom.CARDINAL)
            except error.BadWindow:
                continue  # listed, but already gone
            if p and p.value[0] == pid:
                return wid
        return None

    def all_windows_of_pid(self, pid):
        """Also windows the window manager does not list yet (unmapped)."""
        found = []

        def walk(w):
            try:
                p = w.get_full_property(self.atom("_NET_WM_PID"), Xatom.CARDINAL)
                if p and p.value[0] == pid:
                    found.append(w.id)
                for c in w.query_tree().children:
                    walk(c)
            except Exception:
                pass

        walk(self.root)
        return found

    def root_property(self, name):
        prop = self.root.get_full_property(self.atom(name), X.AnyPropertyType)
        return list(prop.value) if prop else None

    def bound_keysyms(self):
        first = self.d.display.info.min_keycode
        count = self.d.display.info.max_keycode - first + 1
        return {sym for row in self.d.get_keyboard_mapping(first, count) for sym in row if sym}

    def is_viewable(self, wid):
        w = self.d.create_resource_object("window", wid)
        try:
            return w.get_attributes().map_state == X.IsViewable
        except Exception:
            return False

    def active_window(self):
        prop = self.root.get_full_property(self.atom("_NET_ACTIVE_WINDOW"), Xatom.WINDOW)
        return prop.value[0] if prop and len(prop.value) else 0

    def input_focus_top(self):
        """The client window that holds the X input focus."""
        focus = self.d.get_input_focus().focus
        if not hasattr(focus, "id"):
            return 0
        clients = set(self.client_windows())
        w = focus
        while w and w.id != self.root.id:
            if w.id in clients:
                return w.id
            w = w.query_tree().parent
        return focus.id

    def net_wm_state(self, wid):
        w = self.d.create_resource_object("window", wid)
        prop = w.get_full_property(self.atom("_NET_WM_STATE"), Xatom.ATOM)
        return {self.d.get_atom_name(a) for a in (prop.value if prop else [])}

    def wm_state_iconic(self, wid):
        w = self.d.create_resource_object("window", wid)
        prop = w.get_full_property(self.atom("WM_STATE"), self.atom("WM_STATE"))
        return bool(prop) and prop.value[0] == 3

    def geometry(self, wid):
        w = self.d.create_resource_object("window", wid)
        g = w.get_geometry()
        t = w.translate_coords(self.root, 0, 0)
        return (-t.x, -t.y, g.width, g.height)

    def click(self, x, y):
        # Paced like a quick hand: the pointer arrives, then press, then release.
        xtest.fake_input(self.d, X.MotionNotify, x=int(x), y=int(y))
        self.d.sync()
        time.sleep(0.012)
        xtest.fake_input(self.d, X.ButtonPress, 1)
        self.d.sync()
        time.sleep(0.012)
        xtest.fake_input(self.d, X.ButtonRelease, 1)
        self.d.sync()

    def close_window(self, wid):
        """What the window manager's close button does: WM_DELETE_WINDOW."""
        w = self.d.create_resource_object("window", wid)
        event = protocol.event.ClientMessage(
            window=w, client_type=self.atom("WM_PROTOCOLS"),
            data=(32, [self.atom("WM_DELETE_WINDOW"), X.CurrentTime, 0, 0, 0]))
        w.send_event(event)
        self.d.sync()


class JsonLines:
    """Reads a child's standard output as JSON lines on a thread."""

    def __init__(self, stream):
        self.q = queue.Queue()
        self.all = []
        threading.Thread(target=self._run, args=(stream,), daemon=True).start()

    def _run(self, stream):
        for line in stream:
            line = line.strip()
            if line.startswith("{"):
                self.q.put(json.loads(line))

    def next(self, timeout=10.0, key=None):
        deadline = time.monotonic() + timeout
        while True:
            remaining = deadline - time.monotonic()
            if remaining <= 0:
                raise AssertionError(f"no output line with {key!r}")
            item = self.q.get(timeout=remaining)
            self.all.append(item)
            if key is None or key in item:
                return item


GTK_TARGET = os.path.join(os.path.dirname(__file__), "..", "support", "gtk_target.py")


def start_target(out_path, toolkit="qt"):
    """A text field of ours that writes its text to out_path on every change."""
    command = [TARGET_APP, out_path] if toolkit == "qt" else ["/usr/bin/python3", GTK_TARGET, out_path]
    return subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def stop(proc, timeout=5):
    if proc.poll() is None:
        proc.terminate()
        try:
            proc.wait(timeout)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.wait()
