"""Time from a pointer click on an on-screen key to the character's arrival in
a target application, beside a minimal click keyboard (bench/click_keyboard.c:
one plain X window that sends an XTest key on button press) and a raw XTest
key event sent into the same target, all in the same run; and how often the
idle keyboard wakes up. Needs a display with a window manager (bench/run.sh
starts one)."""

import os
import queue
import statistics
import subprocess
import sys
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "tests", "e2e"))
from harness import BUILD, TARGET_APP, ZERIKO, X11, stop, wait_until  # noqa: E402
from test_typing import find_buttons  # noqa: E402

from Xlib import X, XK  # noqa: E402
from Xlib.ext import xtest  # noqa: E402

ROUNDS = int(os.environ.get("BENCH_KEYS", "400"))
CLICK_KEYBOARD = os.path.join(BUILD, "bench", "click_keyboard")
LETTERS = ["ض", "ص", "ث", "ق", "ف", "غ", "ع", "ه", "خ", "ح", "ج", "د", "ش", "س", "ي", "ب",
           "ل", "ا", "ت", "ن", "م", "ك", "ط"]


class Target:
    """Our target field; it prints the monotonic time of every text change."""

    def __init__(self):
        self.proc = subprocess.Popen([TARGET_APP, "", "--stamp"], stdout=subprocess.PIPE,
                                     stderr=subprocess.DEVNULL, text=True)
        self.changes = queue.Queue()
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        for line in self.proc.stdout:
            stamp, length = line.split()
            self.changes.put((int(stamp), int(length)))

    def arrival_after(self, length, timeout=5):
        """The time (ns) at which the text grew beyond length."""
        deadline = time.monotonic() + timeout
        while True:
            stamp, now = self.changes.get(timeout=max(0.01, deadline - time.monotonic()))
            if now > length:
                return stamp, now


def thread_wakeups(pid):
    total = 0
    for tid in os.listdir(f"/proc/{pid}/task"):
        with open(f"/proc/{pid}/task/{tid}/status") as f:
            for line in f:
                if line.startswith(("voluntary_ctxt_switches", "nonvoluntary_ctxt_switches")):
                    total += int(line.split()[1])
    return total


def summary(values):
    values = sorted(values)
    return statistics.median(values), values[int(0.9 * (len(values) - 1))]


def main():
    x = X11()
    target = Target()
    target_wid = wait_until(lambda: x.window_by_pid(target.proc.pid), what="target")
    wait_until(lambda: x.active_window() == target_wid, what="target active")

    # Key positions come from the accessibility tree of one run; the measured
    # run has accessibility off, as most users have.
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    probe = subprocess.Popen([ZERIKO], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    probe_wid = wait_until(lambda: x.window_by_pid(probe.pid), what="keyboard")
    keys = wait_until(lambda: (lambda b: b if "مسافة" in b else None)(find_buttons(probe.pid)),
                      timeout=20, what="accessible keys")
    px, py, _, _ = x.geometry(probe_wid)
    stop(probe)
    keyboard = subprocess.Popen([ZERIKO], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    wid = wait_until(lambda: x.window_by_pid(keyboard.pid), what="keyboard")
    wait_until(lambda: x.is_viewable(wid), what="keyboard shown")
    # The window manager may place the second window elsewhere.
    kx0, ky0, _, _ = x.geometry(wid)
    keys = {label: (cx - px + kx0, cy - py + ky0) for label, (cx, cy) in keys.items()}
    wait_until(lambda: x.root_property("_NUQTARA_BOUND_KEYCODES"), what="bound keys")
    # The minimal click keyboard, clear of both other windows.
    minimal = subprocess.Popen([CLICK_KEYBOARD, "1500", "850"])
    minimal_wid = wait_until(lambda: x.window_by_pid(minimal.pid), what="minimal keyboard")
    wait_until(lambda: x.is_viewable(minimal_wid), what="minimal keyboard shown")
    mx, my, mw, mh = x.geometry(minimal_wid)
    minimal_key = (mx + mw // 2, my + mh // 2)
    time.sleep(1)

    raw_keycode = x.d.keysym_to_keycode(XK.string_to_keysym("a"))
    length = 0
    ours, floor, raw = [], [], []

    def click(position):
        """Milliseconds from a click at position to the character's arrival;
        the pointer is already there, as a hand's is."""
        nonlocal length
        xtest.fake_input(x.d, X.MotionNotify, x=position[0], y=position[1])
        x.d.sync()
        time.sleep(0.03)
        start = time.monotonic_ns()
        xtest.fake_input(x.d, X.ButtonPress, 1)
        xtest.fake_input(x.d, X.ButtonRelease, 1)
        x.d.flush()
        stamp, length = target.arrival_after(length)
        time.sleep(0.03)
        return (stamp - start) / 1e6

    for i in range(ROUNDS):
        ours.append(click(keys[LETTERS[i % len(LETTERS)]]))
        floor.append(click(minimal_key))
        # The same target, a raw key event.
        start = time.monotonic_ns()
        xtest.fake_input(x.d, X.KeyPress, raw_keycode)
        xtest.fake_input(x.d, X.KeyRelease, raw_keycode)
        x.d.flush()
        stamp, length = target.arrival_after(length)
        raw.append((stamp - start) / 1e6)
        time.sleep(0.03)

    time.sleep(1)
    before = thread_wakeups(keyboard.pid)
    time.sleep(5)
    idle_wakeups = thread_wakeups(keyboard.pid) - before
    stop(keyboard)
    stop(minimal)
    stop(target.proc)
    x.close()

    om, op = summary(ours)
    fm, fp = summary(floor)
    rm, rp = summary(raw)
    print(f"click on a key -> character in the target, {ROUNDS} keys each")
    print(f"  on-screen key     median {om:6.2f} ms   p90 {op:6.2f} ms")
    print(f"  minimal keyboard  median {fm:6.2f} ms   p90 {fp:6.2f} ms")
    print(f"  raw XTest key     median {rm:6.2f} ms   p90 {rp:6.2f} ms")
    print(f"  ratio of medians: {om / fm:.2f} x the minimal keyboard, {om / rm:.2f} x the raw key")
    print(f"idle keyboard: {idle_wakeups} thread wake-ups in 5 s")


if __name__ == "__main__":
    main()
