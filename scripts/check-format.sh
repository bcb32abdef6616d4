#!/usr/bin/env bash
# Fails when a C++ file is not formatted as .clang-format says, naming the
# command that fixes it. Checks the files changed since NUQTARA_FORMAT_BASE
# (a git revision) when it is set, else every tracked C++ file.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ -n "${NUQTARA_FORMAT_BASE:-}" ]; then
  mapfile -t files < <(git diff --name-only --diff-filter=d "$NUQTARA_FORMAT_BASE" -- '*.cpp' '*.h')
else
  mapfile -t files < <(git ls-files -- '*.cpp' '*.h')
fi
[ ${#files[@]} -eq 0 ] && exit 0
bad=()
for f in "${files[@]}"; do
  [ -f "$f" ] || continue
  clang-format --dry-run --Werror "$f" >/dev/null 2>&1 || bad+=("$f")
done
if [ ${#bad[@]} -gt 0 ]; then
  echo "check-format: not formatted: ${bad[*]}" >&2
  echo "check-format: fix with: clang-format -i ${bad[*]}" >&2
  exit 1
fi
echo "check-format: ${#files[@]} files formatted"
