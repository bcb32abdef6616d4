#!/usr/bin/env bash
# Cross-compiles the Windows-only code with MinGW-w64 and runs its tests
# under Wine on the current display. Called by test.sh inside its session.
set -euo pipefail
cd "$(dirname "$0")/.."
export WINEPREFIX="${WINEPREFIX:-${SESSION_RUNTIME:-$(mktemp -d)}/wine}"
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export LANG=C.UTF-8 LC_ALL=C.UTF-8
start=$(date +%s)
wineboot --init >/dev/null 2>&1
# A 150 % display (144 DPI): the window must scale itself.
wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 144 /f >/dev/null 2>&1
wineserver -w
prefix_done=$(date +%s)
cmake -S windows -B build-windows -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_TOOLCHAIN_FILE="$(pwd)/cmake/mingw-w64-x86_64.cmake" >/dev/null
cmake --build build-windows -j 2 --target windows_tests
built=$(date +%s)
status=0
(cd build-windows && ctest --output-on-failure --timeout 300) || status=$?
wineserver -k >/dev/null 2>&1 || true
echo "windows: wine prefix $((prefix_done - start)) s, build $((built - prefix_done)) s, tests $(( $(date +%s) - built )) s"
exit $status
