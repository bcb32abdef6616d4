#!/usr/bin/env bash
# Installs the pinned firebase-tools for the conformance tests (no lock file
# is kept; the version is pinned in package.json).
set -euo pipefail
cd "$(dirname "$0")"
if [ -x node_modules/.bin/firebase ] && node_modules/.bin/firebase --version 2>/dev/null | grep -qx "$(node -p 'require("./package.json").dependencies["firebase-tools"]')"; then
  exit 0
fi
if ! command -v npm >/dev/null 2>&1; then
  SUDO=""; if [ "$(id -u)" != 0 ]; then SUDO="sudo"; fi
  $SUDO apt-get install -y -q nodejs npm
fi
npm install --omit=optional --no-audit --no-fund --no-package-lock --loglevel=error
