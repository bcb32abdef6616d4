#!/usr/bin/env bash
# Runs a test with another default source on the session's sound server and
# puts the usual one back afterwards.
set -uo pipefail
source_name="$1"
shift
pactl set-default-source "$source_name"
"$@"
status=$?
pactl set-default-source mic_feed.monitor
exit $status
