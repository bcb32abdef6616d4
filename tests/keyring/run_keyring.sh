#!/usr/bin/env bash
# Runs the keyring tests inside a private session bus with an unlocked
# GNOME keyring as the Secret Service; stops both afterwards.
set -euo pipefail
tests="$1"
export HOME=$(mktemp -d)
export XDG_DATA_HOME="$HOME/.local/share" XDG_RUNTIME_DIR="$HOME/run"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
trap 'rm -rf "$HOME"' EXIT
dbus-run-session -- bash -c '
  printf nuqtara-test | gnome-keyring-daemon --foreground --unlock --components=secrets >/dev/null 2>&1 &
  keyring=$!
  gdbus wait --session --timeout 20 org.freedesktop.secrets
  "$0"; status=$?
  kill $keyring; wait $keyring 2>/dev/null
  exit $status' "$tests"
