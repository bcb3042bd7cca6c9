#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Takes docs/screenshot.png: Calquor on a virtual 800 x 600 screen, the size its form is laid
# out for, with a plotted curve.
# Builds nothing: pass the program (default build/shell/calquor) and optionally the output file.
# Needs xvfb-run, xdotool and ImageMagick's import.
set -euo pipefail
cd "$(dirname "$0")/.."
BIN="$(realpath "${1:-build/shell/calquor}")"
OUT="$(realpath -m "${2:-docs/screenshot.png}")"
for tool in xvfb-run xdotool import; do
    command -v "$tool" >/dev/null || { echo "screenshot.sh: $tool is missing" >&2; exit 1; }
done
[ -x "$BIN" ] || { echo "screenshot.sh: no program at $BIN (build it first)" >&2; exit 1; }
mkdir -p "$(dirname "$OUT")"

# Fresh settings in which the resolution advice is switched off, so no box covers the window
# should the screen size ever change.
CONFIG="$(mktemp -d)"
trap 'rm -rf "$CONFIG"' EXIT
mkdir -p "$CONFIG/Local AppWizard-Generated Applications"
printf '[Settings]\nNoResolutionAdvice=1\n' \
    >"$CONFIG/Local AppWizard-Generated Applications/Calquor.conf"

XDG_CONFIG_HOME="$CONFIG" xvfb-run -a -s "-screen 0 800x600x24" bash -c '
    set -euo pipefail
    BIN="$1"; OUT="$2"
    cd content
    "$BIN" & PID=$!
    WIN="$(xdotool search --sync --onlyvisible --name " - Calquor$" | head -1)"
    # The start dialog asks what to do first: close it, the board is what is wanted here.
    for i in $(seq 15); do
        START="$(xdotool search --onlyvisible --name "Calquor-----Tarnwick" 2>/dev/null | head -1)"
        if [ -n "$START" ]; then
            eval "$(xdotool getwindowgeometry --shell "$START")"
            xdotool mousemove $((X + 64)) $((Y + 200)) click 1 # its "绘图" button
            sleep 0.8
            if xdotool search --onlyvisible --name "Calquor-----Tarnwick" >/dev/null 2>&1; then
                xdotool key Escape
                sleep 0.5
            fi
            break
        fi
        sleep 0.2
    done
    # There is no window manager on the virtual screen to maximise the window: do it here.
    xdotool windowmove "$WIN" 0 0 windowsize "$WIN" 800 600
    sleep 1
    # The formula field sits in the row under the board; select its text and type the formula.
    xdotool mousemove --window "$WIN" 220 512 click --repeat 3 1
    xdotool type --delay 60 "x*x-2"
    xdotool key Return
    sleep 3
    xdotool mousemove 790 590
    sleep 0.5
    import -window root "$OUT"
    kill "$PID"
' bash "$BIN" "$OUT"
echo "wrote $OUT"
