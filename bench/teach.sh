#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs each case of bench_teach in a fresh process under Xvfb (the memory of one case must not
# include another's, and the lesson's first opening must find no converted copy), then prints
# the rows with the load average of the machine at the time.
#   bench/teach.sh [path/to/bench_teach]      (default build-bench/bench/bench_teach)
set -euo pipefail
cd "$(dirname "$0")/.."
BIN="$(realpath "${1:-build-bench/bench/bench_teach}")"
for case in BM_OpenLesson BM_LessonMusic; do
    echo "load average before $case: $(cut -d' ' -f1-3 /proc/loadavg)"
    xvfb-run -a -s "-screen 0 1280x800x24" "$BIN" --benchmark_filter="^$case/" 2>/dev/null |
        grep -E '^BM_' || echo "$case failed"
done
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
