#!/usr/bin/env bash
# Installs what is missing, builds, and starts the keyboard on the current display.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
if [ -z "${DISPLAY:-}" ]; then
  echo "run: no X display (DISPLAY is not set); start the keyboard from an X11 session" >&2
  exit 1
fi
exec ./build/zeriko "$@"
