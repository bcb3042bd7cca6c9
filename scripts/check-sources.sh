#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the tracked sources: each starts with its SPDX licence line and the C++ ones are formatted
# as .clang-format says. Exits non-zero and names the files that are not; exits 77 (skipped) when
# the source folder is not a git checkout, since only git knows which files are ours.
set -uo pipefail
cd "$(dirname "$0")/.."
if ! command -v git >/dev/null || ! git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  echo "not a git checkout: source check skipped"
  exit 77
fi
status=0
# NUL-separated so that no name is quoted or split.
mapfile -d '' -t cxx < <(git ls-files -z -- '*.cpp' '*.h' '*.c')
mapfile -d '' -t scripts < <(git ls-files -z -- '*.sh' '*.py' '*.cmake' 'CMakeLists.txt' \
  '*/CMakeLists.txt' '.ci/run')
for f in "${cxx[@]}" "${scripts[@]}"; do
  [ -f "$f" ] || continue
  if ! head -n 3 -- "$f" | grep -q 'SPDX-License-Identifier: GPL-3.0-or-later'; then
    echo "no SPDX line: $f"
    status=1
  fi
done
if command -v clang-format >/dev/null; then
  # One run over all files (one process a file takes a minute on a busy machine); the files it
  # names in its errors are the unformatted ones.
  if [ ${#cxx[@]} -gt 0 ] && ! out=$(clang-format --dry-run -Werror -- "${cxx[@]}" 2>&1 >/dev/null); then
    mapfile -t bad < <(printf '%s\n' "$out" | sed -n 's/^\(.*\):[0-9]*:[0-9]*: error: .*/\1/p' | sort -u)
    if [ ${#bad[@]} -eq 0 ]; then
      printf '%s\n' "$out" | head -n 20
    fi
    for f in "${bad[@]}"; do
      echo "not formatted (run clang-format -i): $f"
    done
    status=1
  fi
else
  echo "clang-format is not installed" >&2
  status=1
fi
[ $status -eq 0 ] && echo "sources: ${#cxx[@]} C/C++ and ${#scripts[@]} script files checked"
exit $status
