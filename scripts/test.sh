#!/usr/bin/env bash
# Installs what is missing, builds, starts a private X display with a window
# manager, runs every test with CTest and stops what it started.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$(pwd)

bash scripts/install-deps.sh
bash scripts/build.sh

RUNTIME=$(mktemp -d)
PIDS=()
cleanup() {
  for pid in "${PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${PIDS[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$RUNTIME"
}
trap cleanup EXIT

# A free display number.
N=91
while [ -e "/tmp/.X11-unix/X$N" ] || [ -e "/tmp/.X$N-lock" ]; do N=$((N + 1)); done
export DISPLAY=":$N"
# -noreset: keymap changes must survive clients disconnecting.
Xvfb "$DISPLAY" -screen 0 1920x1080x24 -noreset -nolisten tcp >"$RUNTIME/xvfb.log" 2>&1 &
PIDS+=($!)
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
xdpyinfo >/dev/null 2>&1 || { echo "test: Xvfb did not start" >&2; cat "$RUNTIME/xvfb.log" >&2; exit 1; }
openbox >"$RUNTIME/openbox.log" 2>&1 &
PIDS+=($!)
for _ in $(seq 100); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window && break; sleep 0.1; done

export XDG_RUNTIME_DIR="$RUNTIME"
export HOME="$RUNTIME/home"
mkdir -p "$HOME"
chmod 700 "$RUNTIME"

# A session bus with the accessibility bus: tests find keys as screen readers do.
eval "$(dbus-launch --sh-syntax)"
PIDS+=("$DBUS_SESSION_BUS_PID")
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$RUNTIME/atspi.log" 2>&1 &
PIDS+=($!)

cd "$ROOT/build"
ctest --output-on-failure --timeout 300
