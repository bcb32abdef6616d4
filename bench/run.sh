#!/usr/bin/env bash
# Benchmarks (not tests): start-up and memory beside a bare Qt window, click to
# arrival beside raw XTest, and the time one key press takes inside the
# keyboard. Builds first, runs on a private display, stops what it started.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh --tests
bash scripts/build.sh

source scripts/session.sh
start_session

/usr/bin/python3 bench/startup.py
echo
/usr/bin/python3 bench/latency.py
echo
echo "one key press inside the keyboard (300 presses each)"
build/bench/key_handling
