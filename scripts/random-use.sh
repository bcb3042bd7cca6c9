#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Uses the program at random for any seed and length, in-process and offscreen, with the real
# waits on but short (tests/random/tst_random_use.cpp says what it does).
#
#   scripts/random-use.sh [--seed N] [--seconds N] [--steps N] [--build DIR]
#
# The seed is random unless given; the sanitizer build (build-asan/, made by ./test.sh) is used
# when it is there. On a failure it prints the seed and the last 50 steps.
set -euo pipefail
cd "$(dirname "$0")/.."

seed="" seconds=60 steps="" build=""
while [ $# -gt 0 ]; do
  case "$1" in
    --seed) seed="$2"; shift 2 ;;
    --seconds) seconds="$2"; shift 2 ;;
    --steps) steps="$2"; shift 2 ;;
    --build) build="$2"; shift 2 ;;
    *) echo "usage: $0 [--seed N] [--seconds N] [--steps N] [--build DIR]" >&2; exit 2 ;;
  esac
done
if [ -z "$seed" ]; then seed=$(od -An -N4 -tu4 /dev/urandom | tr -d ' '); fi
if [ -z "$build" ]; then
  if [ -x build-asan/tests/random/tst_random_use ]; then build=build-asan; else build=build; fi
fi
exe="$build/tests/random/tst_random_use"
if [ ! -x "$exe" ]; then
  echo "$exe is not built: run ./test.sh (or cmake --build $build --target tst_random_use)" >&2
  exit 2
fi

log=$(mktemp /tmp/calquor-random-use.XXXXXX)
trap 'rm -f "$log"' EXIT
args=(--seed "$seed" --seconds "$seconds" --log "$log")
if [ -n "$steps" ]; then args+=(--steps "$steps"); fi
echo "random use: seed $seed, up to ${seconds} s, $build"
status=0
no_web=0
case "$build" in *asan*) no_web=1 ;; esac
QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 CALQUOR_NO_WEBENGINE=$no_web \
ASAN_OPTIONS="detect_leaks=0:abort_on_error=1" \
UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
  "$exe" "${args[@]}" || status=$?
if [ "$status" -ne 0 ]; then
  echo "random use FAILED (status $status), seed $seed; the last 50 steps:" >&2
  tail -n 50 "$log" >&2
  echo "again: $0 --seed $seed --seconds $seconds${steps:+ --steps $steps} --build $build" >&2
fi
exit "$status"
