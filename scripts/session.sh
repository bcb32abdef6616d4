# Sourced by the test and benchmark scripts: a private X display with a window
# manager, a session bus and the accessibility bus, all stopped on exit.

export SESSION_RUNTIME=$(mktemp -d)
SESSION_PIDS=()
session_cleanup() {
  for pid in "${SESSION_PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${SESSION_PIDS[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$SESSION_RUNTIME"
}
trap session_cleanup EXIT

start_session() {
  # A free display number.
  local n=91
  while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
  export DISPLAY=":$n"
  # -noreset: keymap changes must survive clients disconnecting.
  Xvfb "$DISPLAY" -screen 0 1920x1080x24 -noreset -nolisten tcp >"$SESSION_RUNTIME/xvfb.log" 2>&1 &
  SESSION_PIDS+=($!)
  for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
  if ! xdpyinfo >/dev/null 2>&1; then
    echo "session: Xvfb did not start" >&2
    cat "$SESSION_RUNTIME/xvfb.log" >&2
    return 1
  fi
  openbox >"$SESSION_RUNTIME/openbox.log" 2>&1 &
  SESSION_PIDS+=($!)
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window && break
    sleep 0.1
  done

  export XDG_RUNTIME_DIR="$SESSION_RUNTIME"
  export HOME="$SESSION_RUNTIME/home"
  mkdir -p "$HOME"
  chmod 700 "$SESSION_RUNTIME"

  # A session bus with the accessibility bus: tests find keys as screen readers do.
  eval "$(dbus-launch --sh-syntax)"
  SESSION_PIDS+=("$DBUS_SESSION_BUS_PID")
  /usr/libexec/at-spi-bus-launcher --launch-immediately >"$SESSION_RUNTIME/atspi.log" 2>&1 &
  SESSION_PIDS+=($!)

  # A sound server of our own whose speaker is a null sink: playback runs
  # for real and nothing is heard.
  pulseaudio -n --daemonize=no --exit-idle-time=-1 --disable-shm=yes -L module-native-protocol-unix \
    -L "module-null-sink sink_name=speaker" >"$SESSION_RUNTIME/pulse.log" 2>&1 &
  SESSION_PIDS+=($!)
  for _ in $(seq 100); do pactl info >/dev/null 2>&1 && break; sleep 0.1; done
  # Microphones for the recording tests: what is played into a feed sink is
  # heard on its monitor, the default source. One at 16 kHz mono, one that
  # delivers 48 kHz stereo float.
  pactl load-module module-null-sink sink_name=mic_feed format=s16le rate=16000 channels=1 >/dev/null
  pactl load-module module-null-sink sink_name=mic48_feed format=float32le rate=48000 channels=2 >/dev/null
  pactl set-default-source mic_feed.monitor
}
