#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Start-up of Calquor beside KmPlot, measured the same way from the outside under Xvfb:
# the time from starting the program to its main window being mapped, and the peak resident
# memory of its process tree until half a second after that. For Calquor also the peak until the
# web engine is loaded (on demand, for a page, a presentation or a movie that is not one of the
# program's own; the start dialog's animations play without it, so at start-up it is not loaded
# at all), and the time from the main window to its start dialog (the dialog's buttons are what
# the user clicks first). Runs
# alternate between the two programs; one warm-up run of each is left out; the medians of RUNS
# runs are reported.
#
# Then Calquor alone with its pages, PAGE_RUNS times (medians): the time from the main window to
# the first page shown in the start dialog, the time from the start dialog's first paint to its
# first animation frame on the screen, and the memory of all its processes (proportional set
# size, the web engine's helpers included) with the start dialog's animations running, and with
# three teaching windows open (the start dialog's "教学", then the toolbar's twice, each showing
# its courseware). These times come from the program's own trace (CALQUOR_STARTUP_TRACE=1).
#
#   bench/startup/run.sh [path/to/calquor]      (default build/shell/calquor; RUNS=7,
#                                                PAGE_RUNS=3, SCREEN=1280x800x24)
#
# KmPlot is installed with apt-get when missing (for this measurement only).
set -euo pipefail
cd "$(dirname "$0")/../.."
BIN="$(realpath "${1:-build/shell/calquor}")"
RUNS="${RUNS:-7}"
PAGE_RUNS="${PAGE_RUNS:-3}"
# The virtual screen, e.g. SCREEN=1920x1080x24 for the board scaled up on a projector.
SCREEN="${SCREEN:-1280x800x24}"
SETTLE_MS=500
[ -x "$BIN" ] || { echo "run.sh: no program at $BIN (build it first)" >&2; exit 1; }

need=()
command -v kmplot >/dev/null || need+=(kmplot)
command -v xvfb-run >/dev/null || need+=(xvfb xauth)
command -v dbus-run-session >/dev/null || need+=(dbus)
[ -e /usr/include/X11/Xlib.h ] || need+=(libx11-dev)
command -v cc >/dev/null || need+=(gcc)
command -v xdotool >/dev/null || need+=(xdotool)
if [ ${#need[@]} -gt 0 ]; then
    SUDO=""
    [ "$(id -u)" -ne 0 ] && SUDO="sudo"
    $SUDO apt-get update -q
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends "${need[@]}"
fi

WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
cc -O2 -Wall -Wextra -o "$WORK/mapwait" bench/startup/mapwait.c -lX11
# Both programs get the same fresh home for their settings and caches.
mkdir -p "$WORK/home"
# The resolution advice would hold the start dialog back until it is answered.
mkdir -p "$WORK/home/.config/Local AppWizard-Generated Applications"
printf '[Settings]\nNoResolutionAdvice=1\n' \
    >"$WORK/home/.config/Local AppWizard-Generated Applications/Calquor.conf"

cat >"$WORK/measure.sh" <<'INNER'
set -euo pipefail
WORK="$1"; BIN="$2"; RUNS="$3"; SETTLE="$4"
mkdir -p "$WORK/runtime" && chmod 700 "$WORK/runtime"
# A runtime folder of its own: a Calquor already open on the display must not take the start.
export XDG_RUNTIME_DIR="$WORK/runtime" HOME="$WORK/home" XDG_CONFIG_HOME="$WORK/home/.config" XDG_CACHE_HOME="$WORK/home/.cache"
export XDG_DATA_HOME="$WORK/home/.local/share" QT_QPA_PLATFORM=xcb
cd content
for i in $(seq 0 "$RUNS"); do
    for prog in calquor kmplot; do
        if [ "$prog" = calquor ]; then
            line="$(MAPWAIT_THEN=Tarnwick MAPWAIT_ENGINE=calquor_webengine \
                "$WORK/mapwait" Calquor "$SETTLE" -- "$BIN" 2>/dev/null)" || line=timeout
        else
            line="$("$WORK/mapwait" KmPlot "$SETTLE" -- kmplot 2>/dev/null)" || line=timeout
        fi
        # Run 0 warms the disk cache and builds the programs' caches; it is not counted.
        if [ "$i" -gt 0 ]; then echo "$prog $line"; fi
        sleep 0.3
    done
done
INNER

cat >"$WORK/pages.sh" <<'INNER'
set -uo pipefail
WORK="$1"; BIN="$2"; RUNS="$3"
mkdir -p "$WORK/runtime" && chmod 700 "$WORK/runtime"
export XDG_RUNTIME_DIR="$WORK/runtime" HOME="$WORK/home" XDG_CONFIG_HOME="$WORK/home/.config" XDG_CACHE_HOME="$WORK/home/.cache"
export XDG_DATA_HOME="$WORK/home/.local/share" QT_QPA_PLATFORM=xcb CALQUOR_STARTUP_TRACE=1
cd content
# Proportional set size of a process and all its descendants, in kB.
tree_pss() {
    local pids="$1" grew=1 p total=0 kb
    while [ "$grew" = 1 ]; do
        grew=0
        for p in $(ps -e -o pid=,ppid= | awk -v s=" $pids " \
            'index(s, " " $2 " ") && !index(s, " " $1 " ") {print $1}'); do
            pids="$pids $p"
            grew=1
        done
    done
    for p in $pids; do
        kb="$(awk '/^Pss:/ {print $2}' "/proc/$p/smaps_rollup" 2>/dev/null)"
        total=$((total + ${kb:-0}))
    done
    echo "$total"
}
# Waits until the trace holds COUNT lines of EVENT (at most SECONDS s); 1 when it does not.
wait_trace() {
    local event="$1" count="$2" seconds="$3" i
    for i in $(seq $((seconds * 10))); do
        [ "$(grep -c "^calquor-trace $event " "$TRACE")" -ge "$count" ] && return 0
        sleep 0.1
    done
    return 1
}
first() { grep -m1 "^calquor-trace $1 " "$TRACE" | awk '{print $3}'; }
for i in $(seq 0 "$RUNS"); do
    TRACE="$WORK/trace.$i"
    : >"$TRACE"
    setsid "$BIN" 2>"$TRACE" &
    pid=$!
    result="timeout"
    if wait_trace start-page 2 90; then
        # The animations play a while before they are measured.
        sleep 2
        anim="$(tree_pss "$pid")"
        page_ms="$(awk -v a="$(first start-page)" -v b="$(first main-window)" \
            'BEGIN {printf "%.1f", a - b}')"
        frame_ms="$(awk -v a="$(first start-page)" -v b="$(first start-dialog)" \
            'BEGIN {printf "%.1f", a - b}')"
        dialog="$(xdotool search --name Tarnwick | head -1)"
        main="$(xdotool search --name ' - Calquor' | head -1)"
        # "教学" in the start dialog (dialog units 60,88 30x24, two pixels each), then the
        # toolbar's "教学" twice, the main window raised over the teaching windows each time.
        xdotool mousemove --window "$dialog" 150 200 click 1
        wait_trace teach-window 1 20
        for n in 2 3; do
            xdotool windowraise "$main"
            sleep 0.5
            xdotool mousemove --window "$main" 212 32 click 1
            wait_trace teach-window "$n" 20
        done
        if wait_trace teach-page 3 180; then
            sleep 2
            result="$page_ms $anim $(tree_pss "$pid") $frame_ms"
        fi
    fi
    kill -TERM -- "-$pid" 2>/dev/null
    sleep 1
    kill -KILL -- "-$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    # Run 0 warms the caches (the courseware's conversion among them); it is not counted.
    if [ "$i" -gt 0 ]; then echo "calquor-pages $result"; fi
done
INNER

echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
xvfb-run -a -s "-screen 0 $SCREEN" dbus-run-session -- \
    bash "$WORK/measure.sh" "$WORK" "$BIN" "$RUNS" "$SETTLE_MS" >"$WORK/results.txt" 2>/dev/null
echo "load average after the start-up runs: $(cut -d' ' -f1-3 /proc/loadavg)"
xvfb-run -a -s "-screen 0 $SCREEN" dbus-run-session -- \
    bash "$WORK/pages.sh" "$WORK" "$BIN" "$PAGE_RUNS" >"$WORK/pages.txt" 2>/dev/null
echo "load average after the page runs: $(cut -d' ' -f1-3 /proc/loadavg)"

median() { sort -n | awk '{a[NR]=$1} END {print (NR%2) ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2}'; }
col() { grep "^$1 " "$WORK/results.txt" | awk -v c="$2" '{print $c}' | median; }
for prog in calquor kmplot; do
    if grep "^$prog " "$WORK/results.txt" | grep -q timeout; then
        echo "$prog: a run timed out" >&2
        exit 1
    fi
done
calquor_ms="$(col calquor 2)" kmplot_ms="$(col kmplot 2)"
calquor_kb="$(col calquor 3)" kmplot_kb="$(col kmplot 3)"
dialog_ms="$(col calquor 4)" engine_kb="$(col calquor 5)" engine_ms="$(col calquor 6)"
mb() { awk -v k="$1" 'BEGIN {printf "%.1f", k / 1024}'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", a / b}'; }
echo
echo "Start-up beside KmPlot: medians of $RUNS runs each (after one warm-up), screen $SCREEN"
printf '%-52s %9s %9s %7s\n' "" calquor kmplot ratio
printf '%-52s %9.0f %9.0f %7s\n' "main window mapped (ms)" "$calquor_ms" "$kmplot_ms" \
    "$(ratio "$calquor_ms" "$kmplot_ms")"
printf '%-52s %9s %9s %7s\n' "peak memory until the web engine loads (MB)" "$(mb "$engine_kb")" \
    "$(mb "$kmplot_kb")" "$(ratio "$engine_kb" "$kmplot_kb")"
printf '%-52s %9s %9s %7s\n' "peak memory until ${SETTLE_MS} ms after the window (MB)" \
    "$(mb "$calquor_kb")" "$(mb "$kmplot_kb")" "$(ratio "$calquor_kb" "$kmplot_kb")"
printf '%-52s %9s\n' "start dialog mapped, after the main window (ms)" "$dialog_ms"
printf '%-52s %9s\n' "web engine loaded, after the main window (ms)" "$engine_ms"
echo "  (-1: not within ${SETTLE_MS} ms)"
echo
echo "Calquor with its pages: medians of $PAGE_RUNS runs (after one warm-up)"
if grep -q "^calquor-pages timeout" "$WORK/pages.txt" || ! grep -q "^calquor-pages" "$WORK/pages.txt"; then
    echo "  a run did not show its pages in time:"
    cat "$WORK/pages.txt"
else
    pcol() { grep "^calquor-pages " "$WORK/pages.txt" | awk -v c="$1" '{print $c}' | median; }
    printf '%-52s %9.0f\n' "first page shown in the start dialog (ms after window)" "$(pcol 2)"
    printf '%-52s %9.1f\n' "first animation frame (ms after the start dialog)" "$(pcol 5)"
    printf '%-52s %9.0f\n' "all processes, start dialog animating (MiB, PSS)" \
        "$(awk -v k="$(pcol 3)" 'BEGIN {print k / 1024}')"
    printf '%-52s %9.0f\n' "all processes, three teaching windows (MiB, PSS)" \
        "$(awk -v k="$(pcol 4)" 'BEGIN {print k / 1024}')"
fi
echo
echo "all runs (program, ms, peak kB, dialog ms, peak kB before the engine, engine ms):"
cat "$WORK/results.txt"
echo "page runs (first page ms, kB animating, kB with three teaching windows, frame ms after dialog):"
cat "$WORK/pages.txt"
