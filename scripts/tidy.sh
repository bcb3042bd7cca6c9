#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs clang-tidy with the checks of .clang-tidy over every tracked C++ source that the build
# compiles (and through them our headers). Exits non-zero on any finding.
#   scripts/tidy.sh [BUILD_DIR]     default: build (configured and built here when needed)
# TIDY_JOBS sets how many files are checked at once (default: the number of cores).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD="${1:-build}"
# Not among the packages of scripts/setup.sh: the test suite does not run it, and it brings a
# whole compiler with it.
if ! command -v clang-tidy >/dev/null; then
  echo "Installing: clang-tidy"
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  $SUDO apt-get update -q
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends clang-tidy
fi
# The sources include what the build generates (moc files, resources), so the tree is built
# first; the compile commands come with it.
if [ ! -f "$BUILD/build.ninja" ] && [ ! -f "$BUILD/Makefile" ]; then
  cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release
fi
cmake "$BUILD" -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null
cmake --build "$BUILD" -j "$(nproc)"

mapfile -d '' -t files < <(/usr/bin/python3 - "$BUILD/compile_commands.json" <<'PY'
import json, os, subprocess, sys
tracked = set(subprocess.run(["git", "ls-files", "-z", "--", "*.cpp"], check=True,
                             capture_output=True).stdout.decode().split("\0"))
top = os.getcwd()
seen = set()
for entry in json.load(open(sys.argv[1])):
    path = os.path.relpath(os.path.join(entry["directory"], entry["file"]), top)
    if path in tracked and path not in seen:
        seen.add(path)
        sys.stdout.write(path + "\0")
PY
)
echo "clang-tidy over ${#files[@]} files"
log=$(mktemp)
trap 'rm -f "$log"' EXIT
started=$(date +%s)
status=0
printf '%s\0' "${files[@]}" |
  xargs -0 -n 1 -P "${TIDY_JOBS:-$(nproc)}" clang-tidy -p "$BUILD" --quiet >"$log" 2>&1 ||
  status=$?
# A header included by many files is reported by each of them: each finding once.
findings=$(grep -E '^[^ ].*:[0-9]+:[0-9]+: (warning|error): ' "$log" | sort -u || true)
echo "clang-tidy: $(($(date +%s) - started)) s"
if [ -n "$findings" ]; then
  printf '%s\n' "$findings"
  echo "clang-tidy: $(printf '%s\n' "$findings" | wc -l) findings"
  exit 1
fi
if [ $status -ne 0 ]; then
  # Failed without a finding: a file that clang could not read, or clang-tidy itself.
  tail -n 30 "$log"
  echo "clang-tidy failed (status $status)"
  exit 1
fi
echo "clang-tidy: no findings"
