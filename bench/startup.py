"""Start-up time (process start to the first pixels drawn into its window,
as the X server reports them) and resident memory of the keyboard, beside a
bare Qt Widgets window with one label, in the same run. Needs a display with
a window manager (bench/run.sh starts one)."""

import os
import statistics
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "tests", "e2e"))
from harness import BUILD, ZERIKO  # noqa: E402


BARE = os.path.join(BUILD, "bench", "bare_label")
FIRST_PAINT = os.path.join(BUILD, "bench", "first_paint")
RUNS = int(os.environ.get("BENCH_RUNS", "7"))


def first_paint(command):
    """Milliseconds from spawning command to the first pixels in a window of
    it, measured outside the program (bench/first_paint.c, X DAMAGE); the
    pid; and the measuring process, which stops the program when its input
    closes."""
    watcher = subprocess.Popen([FIRST_PAINT] + command, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                               stderr=subprocess.DEVNULL, text=True)
    fields = watcher.stdout.readline().split()
    if len(fields) != 2:
        raise RuntimeError(f"no first paint from {command[0]}")
    return float(fields[1]), int(fields[0]), watcher


def summary(values):
    values = sorted(values)
    return statistics.median(values), values[int(0.9 * (len(values) - 1))]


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
            ms, pid, watcher = first_paint(command)
            time.sleep(2)  # settled, as a user would find it
            results[name][0].append(ms)
            results[name][1].append(resident_kib(pid) / 1024)
            watcher.stdin.close()
            watcher.wait(timeout=10)
            time.sleep(0.3)
    print(f"start-up to first pixels (X DAMAGE) and resident memory, {RUNS} runs")
    for name, (times, rss) in results.items():
        median, p90 = summary(times)
        print(f"  {name:7s} median {median:7.1f} ms  p90 {p90:7.1f} ms  {statistics.median(rss):6.1f} MiB"
              f"   (times {', '.join(f'{t:.0f}' for t in times)})")
    bare_t, bare_m = (statistics.median(v) for v in results["bare"])
    ours_t, ours_m = (statistics.median(v) for v in results["zeriko"])
    print(f"  ratio   {ours_t / bare_t:7.2f} x time  {ours_m / bare_m:6.2f} x memory")


if __name__ == "__main__":
    main()
