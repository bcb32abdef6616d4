#!/usr/bin/env bash
# Installs what is missing, builds, starts a private X display with a window
# manager, runs every test with CTest and stops what it started.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$(pwd)

bash scripts/install-deps.sh --tests
# The Firebase Auth emulator for the conformance tests (npm, pinned version).
bash tests/emulator/install.sh
# Formatting first: it fails fast and names the command that fixes it.
bash scripts/check-format.sh
bash scripts/build.sh

source scripts/session.sh
start_session

status=0
(cd "$ROOT/build" && ctest --output-on-failure --timeout 300) || status=$?
# The Windows-only code: MinGW-w64 build, tests under Wine on this display.
bash "$ROOT/scripts/test-windows.sh" || status=$?
exit $status
