#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs each case of bench_hosted in a fresh process under Xvfb (memory of one case must not
# include another's), then prints the rows together.
#   bench/hosted.sh [path/to/bench_hosted]      (default build-bench/bench/bench_hosted)
set -euo pipefail
cd "$(dirname "$0")/.."
BIN="$(realpath "${1:-build-bench/bench/bench_hosted}")"
for case in BM_Page BM_Swf BM_Ppt; do
    xvfb-run -a -s "-screen 0 1280x800x24" "$BIN" --benchmark_filter="^$case/" 2>/dev/null |
        grep -E '^BM_' || echo "$case failed"
done
