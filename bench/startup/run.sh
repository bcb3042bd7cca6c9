#!/usr/bin/env bash
# Start-up of Calquor beside KmPlot, measured the same way from the outside under Xvfb:
# the time from starting the program to its main window being mapped, and the peak resident
# memory of its process tree until half a second after that. For Calquor also the time from the
# main window to its start dialog (the dialog's buttons are what the user clicks first). Runs
# alternate between the two programs; one warm-up run of each is left out; the medians of RUNS
# runs are reported.
#
#   bench/startup/run.sh [path/to/calquor]      (default build/shell/calquor; RUNS=7,
#                                                SCREEN=1280x800x24)
#
# KmPlot is installed with apt-get when missing (for this measurement only).
set -euo pipefail
cd "$(dirname "$0")/../.."
BIN="$(realpath "${1:-build/shell/calquor}")"
RUNS="${RUNS:-7}"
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
export HOME="$WORK/home" XDG_CONFIG_HOME="$WORK/home/.config" XDG_CACHE_HOME="$WORK/home/.cache"
export XDG_DATA_HOME="$WORK/home/.local/share" QT_QPA_PLATFORM=xcb
cd content
for i in $(seq 0 "$RUNS"); do
    for prog in calquor kmplot; do
        if [ "$prog" = calquor ]; then
            line="$(MAPWAIT_THEN=Tarnwick "$WORK/mapwait" Calquor "$SETTLE" -- "$BIN" 2>/dev/null)" ||
                line=timeout
        else
            line="$("$WORK/mapwait" KmPlot "$SETTLE" -- kmplot 2>/dev/null)" || line=timeout
        fi
        # Run 0 warms the disk cache and builds the programs' caches; it is not counted.
        if [ "$i" -gt 0 ]; then echo "$prog $line"; fi
        sleep 0.3
    done
done
INNER

xvfb-run -a -s "-screen 0 $SCREEN" dbus-run-session -- \
    bash "$WORK/measure.sh" "$WORK" "$BIN" "$RUNS" "$SETTLE_MS" >"$WORK/results.txt" 2>/dev/null

median() { sort -n | awk '{a[NR]=$1} END {print (NR%2) ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2}'; }
echo "runs per program: $RUNS (after one warm-up each)"
printf '%-8s %14s %16s\n' program "start (ms)" "peak RSS (MB)"
for prog in calquor kmplot; do
    if grep "^$prog " "$WORK/results.txt" | grep -q timeout; then
        echo "$prog: a run timed out" >&2
        exit 1
    fi
    ms="$(grep "^$prog " "$WORK/results.txt" | awk '{print $2}' | median)"
    kb="$(grep "^$prog " "$WORK/results.txt" | awk '{print $3}' | median)"
    printf '%-8s %14.0f %16.1f\n' "$prog" "$ms" "$(awk -v k="$kb" 'BEGIN {print k / 1024}')"
    eval "${prog}_ms=$ms ${prog}_kb=$kb"
done
dialog_ms="$(grep "^calquor " "$WORK/results.txt" | awk '{print $4}' | median)"
echo "start dialog mapped after the main window (ms, median; -1: not within ${SETTLE_MS} ms): $dialog_ms"
awk -v a="$calquor_ms" -v b="$kmplot_ms" -v c="$calquor_kb" -v d="$kmplot_kb" \
    'BEGIN {printf "time ratio calquor/kmplot: %.2f   memory ratio: %.2f\n", a / b, c / d}'
echo "all runs (program, ms, kB):"
cat "$WORK/results.txt"
