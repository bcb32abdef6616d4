"""Start-up time (process start to the first frame on screen) and resident
memory of the keyboard, beside a bare Qt Widgets window with one label, in the
same run. Needs a display with a window manager (bench/run.sh starts one)."""

import os
import statistics
import subprocess
import sys
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "tests", "e2e"))
from harness import BUILD, ZERIKO, stop  # noqa: E402


BARE = os.path.join(BUILD, "bench", "bare_label")
RUNS = int(os.environ.get("BENCH_RUNS", "7"))


def first_frame_seconds(command):
    """Seconds from spawning command to its first frame flushed to the screen,
    as Qt's painting log reports it (same mechanism for both programs)."""
    env = dict(os.environ, QT_LOGGING_RULES="qt.widgets.painting=true",
               QT_MESSAGE_PATTERN="%{time boot} %{message}")
    start = time.monotonic()
    proc = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                            text=True)
    for line in proc.stderr:
        fields = line.split(None, 1)
        if len(fields) == 2 and fields[1].startswith("Flushing"):
            flushed = float(fields[0])
            # Drain the rest so the program never blocks on a full pipe.
            threading.Thread(target=lambda: [None for _ in proc.stderr], daemon=True).start()
            return flushed - start, proc
    raise RuntimeError(f"no frame from {command[0]}")


def resident_kib(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return 0


def main():
    results = {"bare": ([], []), "zeriko": ([], [])}
    for _ in range(RUNS):
        for name, command in (("bare", [BARE]), ("zeriko", [ZERIKO])):
            seconds, proc = first_frame_seconds(command)
            time.sleep(2)  # settled, as a user would find it
            results[name][0].append(seconds * 1000)
            results[name][1].append(resident_kib(proc.pid) / 1024)
            stop(proc)
            time.sleep(0.3)
    print(f"start-up to first frame and resident memory, medians of {RUNS} runs")
    for name, (times, rss) in results.items():
        print(f"  {name:7s} {statistics.median(times):7.1f} ms  {statistics.median(rss):6.1f} MiB"
              f"   (times {', '.join(f'{t:.0f}' for t in times)})")
    bare_t, bare_m = (statistics.median(v) for v in results["bare"])
    ours_t, ours_m = (statistics.median(v) for v in results["zeriko"])
    print(f"  ratio   {ours_t / bare_t:7.2f} x time  {ours_m / bare_m:6.2f} x memory")


if __name__ == "__main__":
    main()
