#!/usr/bin/env bash
# Runs the keyring tests inside a private session bus with an unlocked
# GNOME keyring as the Secret Service and stops both; then once more with no
# bus at all, over the sign-in the first run left in the keyring.
set -euo pipefail
tests="$1"
export HOME=$(mktemp -d)
export XDG_DATA_HOME="$HOME/.local/share" XDG_RUNTIME_DIR="$HOME/run"
export NUQTARA_KEPT_CONFIG="$HOME/kept-config"
mkdir -p "$XDG_RUNTIME_DIR" "$NUQTARA_KEPT_CONFIG" && chmod 700 "$XDG_RUNTIME_DIR"
trap 'rm -rf "$HOME"' EXIT
dbus-run-session -- bash -c '
  printf nuqtara-test | gnome-keyring-daemon --foreground --unlock --components=secrets >/dev/null 2>&1 &
  keyring=$!
  gdbus wait --session --timeout 20 org.freedesktop.secrets
  "$0" --gtest_filter="SecretService.*"; status=$?
  kill $keyring; wait $keyring 2>/dev/null
  exit $status' "$tests"
DBUS_SESSION_BUS_ADDRESS="unix:path=$HOME/no-bus" "$tests" --gtest_filter="KeyringGone.*"
