#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The re-plot after a zoom, Calquor beside KmPlot, measured the same way from the outside under
# Xvfb: both programs with the same ten functions, their windows of the same size, one click of
# the wheel over the plot (zooming in and out by turns; Calquor zooms with the wheel, KmPlot with
# Ctrl and the wheel, its own mouse zoom), and the time from that input to the last drawing into
# the plot before the picture stays still for QUIET_MS. The drawing is what the X server reports
# through its DAMAGE extension (bench/replot/settle.c): the times have the resolution of those
# reports' delivery (well under a millisecond), not the floor of a screenshot poll; "settled" is
# judged by QUIET_MS of stillness, which is not counted in the time.
#
# The rectangle watched is the program's plot: the largest rectangle it redraws on a first
# zoom, joined with the others it redraws in the same columns. A caret blinking in a field, a
# clock in the status bar or a field showing the new zoom lie outside it.
#
#   bench/replot/run.sh [path/to/calquor]     (default build/shell/calquor; RUNS=15 zooms each,
#                                              SCREEN=1280x800x24, DISPLAY_NUM=64, QUIET_MS=400)
#
# KmPlot, Xvfb, openbox, xdotool and the X libraries for the helper are installed with apt-get
# when missing (for this measurement only).
set -euo pipefail
cd "$(dirname "$0")/../.."
BIN="$(realpath "${1:-build/shell/calquor}")"
RUNS="${RUNS:-15}"
SCREEN="${SCREEN:-1280x800x24}"
DISPLAY_NUM="${DISPLAY_NUM:-64}"
QUIET_MS="${QUIET_MS:-400}"
TIMEOUT_MS=10000
[ -x "$BIN" ] || { echo "run.sh: no program at $BIN (build it first)" >&2; exit 1; }
if [ -e "/tmp/.X${DISPLAY_NUM}-lock" ]; then
    echo "run.sh: display :$DISPLAY_NUM is in use (choose another with DISPLAY_NUM=)" >&2
    exit 1
fi

need=()
command -v kmplot >/dev/null || need+=(kmplot)
command -v Xvfb >/dev/null || need+=(xvfb)
command -v openbox >/dev/null || need+=(openbox)
command -v xdotool >/dev/null || need+=(xdotool)
command -v dbus-run-session >/dev/null || need+=(dbus)
command -v python3 >/dev/null || need+=(python3)
command -v cc >/dev/null || need+=(gcc)
[ -e /usr/include/X11/extensions/Xdamage.h ] || need+=(libxdamage-dev)
[ -e /usr/include/X11/extensions/XTest.h ] || need+=(libxtst-dev)
if [ ${#need[@]} -gt 0 ]; then
    SUDO=""
    [ "$(id -u)" -ne 0 ] && SUDO="sudo"
    $SUDO apt-get update -q
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends "${need[@]}"
fi

WORK="$(mktemp -d)"
PIDS=()
cleanup() {
    for pid in "${PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$WORK"
}
trap cleanup EXIT
cc -O2 -Wall -Wextra -o "$WORK/settle" bench/replot/settle.c -lX11 -lXdamage -lXtst

# The same ten functions for both, over the board's first view (x from -7 to 7.12, y from -3.84
# to 5): a lesson for Calquor, a KmPlot file for KmPlot.
python3 - "$WORK" <<'PY'
import json, sys, zipfile
work = sys.argv[1]
formulas = ["x^2-2", "sin(x)", "1/x", "tan(x)", "sqrt(4-x^2)", "exp(-x^2)", "x^3-3*x",
            "ln(abs(x))", "cos(3*x)*2", "abs(x)-1"]
curves = [{"kind": "curve", "formula": f,
           "pen": {"colour": 0x0000FF if i % 2 else 0xFF0000, "style": 0, "width": 1},
           "from": -1e308, "to": 1e308} for i, f in enumerate(formulas)]
with zipfile.ZipFile(work + "/ten.vek", "w") as z:
    z.writestr(zipfile.ZipInfo("mimetype"), "application/x-calquor-lesson")
    z.writestr("lesson.json", json.dumps({"magic": "calquor-lesson", "formatVersion": 2,
                                          "board": {"scene": "scene.json"}}),
               compress_type=zipfile.ZIP_DEFLATED)
    z.writestr("scene.json", json.dumps({"objects": curves}), compress_type=zipfile.ZIP_DEFLATED)
lines = ['<!DOCTYPE kmpdoc>', '<kmpdoc version="4">',
         ' <axes width="0.2" tic-width="0.3" color="#000000" tic-legth="0.5">',
         '  <show-axes>-1</show-axes>', '  <show-arrows>-1</show-arrows>',
         '  <show-label>-1</show-label>', '  <xmin>-7</xmin>', '  <xmax>7.12</xmax>',
         '  <ymin>-3.84</ymin>', '  <ymax>5</ymax>', ' </axes>',
         ' <grid width="0.1" color="#aeaeae"><mode>1</mode></grid>']
for i, (name, f) in enumerate(zip("fghpqrstuv", formulas)):
    colour = "#0000ff" if i % 2 else "#ff0000"
    lines += [f' <function type="cartesian" f0-visible="1" f0-color="{colour}" f0-width="0.3"'
              ' f0-style="SolidLine" f1-visible="0" f2-visible="0" integral-visible="0">',
              f'  <equation-0 step="0.05">{name}(x)={f}</equation-0>',
              '  <arg-min use="0">0</arg-min>', '  <arg-max use="0">2π</arg-max>', ' </function>']
lines.append('</kmpdoc>')
open(work + "/ten.fkt", "w").write("\n".join(lines) + "\n")
PY

# Both programs get the same fresh home for their settings and caches.
mkdir -p "$WORK/home/.config/Local AppWizard-Generated Applications" "$WORK/runtime"
chmod 700 "$WORK/runtime"
printf '[Settings]\nNoResolutionAdvice=1\n' \
    >"$WORK/home/.config/Local AppWizard-Generated Applications/Calquor.conf"
export DISPLAY=":$DISPLAY_NUM" XDG_RUNTIME_DIR="$WORK/runtime" HOME="$WORK/home"
export XDG_CONFIG_HOME="$WORK/home/.config" XDG_CACHE_HOME="$WORK/home/.cache"
export XDG_DATA_HOME="$WORK/home/.local/share" QT_QPA_PLATFORM=xcb
Xvfb "$DISPLAY" -screen 0 "$SCREEN" -nolisten tcp >/dev/null 2>&1 &
PIDS+=($!)
sleep 1
openbox >/dev/null 2>&1 &
PIDS+=($!)
sleep 1
WIDTH="${SCREEN%%x*}"
REST="${SCREEN#*x}"
HEIGHT="${REST%%x*}"

# The plot of the program now on the screen: one zoom with the pointer at (X, Y), every
# rectangle drawn, and the widest of the largest one's columns joined. Prints "X Y W H".
find_plot() {
    local input="$1"
    xdotool mousemove "$2" "$3"
    sleep 0.5
    SETTLE_VERBOSE=1 "$WORK/settle" 0 0 "$WIDTH" "$HEIGHT" "$QUIET_MS" "$TIMEOUT_MS" "$input" \
        2>&1 >/dev/null | awk '
        /^settle: / { split($4, a, "[x+]"); n++; w[n] = a[1]; h[n] = a[2]; x[n] = a[3]; y[n] = a[4];
                      if (a[1] * a[2] > best && !(a[1] >= '"$WIDTH"' && a[2] >= '"$HEIGHT"'))
                          { best = a[1] * a[2]; b = n } }
        END { if (!b) exit 1; top = y[b]; bottom = y[b] + h[b];
              for (i = 1; i <= n; i++) if (x[i] == x[b] && w[i] == w[b]) {
                  if (y[i] < top) top = y[i]; if (y[i] + h[i] > bottom) bottom = y[i] + h[i] }
              print x[b], top, w[b], bottom - top }'
}

# RUNS zooms, in and out by turns, over the middle of the plot; one line each: "settle first
# drawings gap".
measure() {
    local prog="$1" up="$2" down="$3" rect i
    rect="$(find_plot "$up" "$4" "$5")" || { echo "$prog: no plot was drawn" >&2; exit 1; }
    read -r px py pw ph <<<"$rect"
    echo "$prog plot $pw x $ph at $px,$py" >>"$WORK/plots.txt"
    xdotool mousemove $((px + pw / 2)) $((py + ph / 2))
    "$WORK/settle" "$px" "$py" "$pw" "$ph" "$QUIET_MS" "$TIMEOUT_MS" "$down" >/dev/null || true
    for i in $(seq "$RUNS"); do
        local input="$up"
        [ $((i % 2)) -eq 0 ] && input="$down"
        echo "$prog $("$WORK/settle" "$px" "$py" "$pw" "$ph" "$QUIET_MS" "$TIMEOUT_MS" "$input")"
    done >>"$WORK/results.txt"
}

echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
: >"$WORK/results.txt"
: >"$WORK/plots.txt"
# Calquor, its window maximised as it always opens, the start dialog closed.
(cd content && exec "$BIN" "$WORK/ten.vek" >/dev/null 2>&1) &
CALQUOR=$!
PIDS+=($CALQUOR)
xdotool search --sync --name 'Tarnwick' >/dev/null
sleep 1
xdotool windowactivate --sync "$(xdotool search --name 'Tarnwick' | head -1)" key Escape
sleep 1
measure calquor wheel-up wheel-down $((WIDTH / 2)) $((HEIGHT / 2))
kill "$CALQUOR"
sleep 1
# KmPlot in a window of the screen's size.
dbus-run-session -- kmplot --qwindowgeometry "${WIDTH}x$((HEIGHT - 30))+0+0" "$WORK/ten.fkt" \
    >/dev/null 2>&1 &
KMPLOT=$!
PIDS+=($KMPLOT)
xdotool search --sync --onlyvisible --class kmplot >/dev/null
sleep 3
measure kmplot ctrl+wheel-up ctrl+wheel-down $((WIDTH * 2 / 3)) $((HEIGHT / 2))
# The session ends with KmPlot and its bus.
pkill -P "$KMPLOT" 2>/dev/null || true
sleep 1
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"

median() { sort -n | awk '{a[NR]=$1} END {print (NR%2) ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2}'; }
for prog in calquor kmplot; do
    if grep "^$prog " "$WORK/results.txt" | grep -q -E ' (busy|none)$'; then
        echo "$prog: a zoom drew nothing or the plot never came to rest:" >&2
        grep "^$prog " "$WORK/results.txt" >&2
        exit 1
    fi
done
col() { grep "^$1 " "$WORK/results.txt" | awk -v c="$2" '{print $c}' | median; }
c_settle="$(col calquor 2)" k_settle="$(col kmplot 2)"
c_first="$(col calquor 3)" k_first="$(col kmplot 3)"
c_draws="$(col calquor 4)" k_draws="$(col kmplot 4)"
c_gap="$(col calquor 5)" k_gap="$(col kmplot 5)"
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.3f", a / b}'; }
echo
echo "Re-plot of ten functions after one wheel click, beside KmPlot: medians of $RUNS zooms each,"
echo "screen $SCREEN, settled after ${QUIET_MS} ms without drawing"
cat "$WORK/plots.txt"
printf '%-44s %9s %9s %7s\n' "" calquor kmplot ratio
printf '%-44s %9.1f %9.1f %7s\n' "input to the picture settled (ms)" "$c_settle" "$k_settle" \
    "$(ratio "$c_settle" "$k_settle")"
printf '%-44s %9.1f %9.1f %7s\n' "input to the first drawing (ms)" "$c_first" "$k_first" \
    "$(ratio "$c_first" "$k_first")"
printf '%-44s %9s %9s\n' "drawings into the plot (rectangles)" "$c_draws" "$k_draws"
printf '%-44s %9.1f %9.1f\n' "last picture after the one before it (ms)" "$c_gap" "$k_gap"
echo "(a program that animates its zoom draws many pictures; the last one is the settled view)"
echo
echo "all zooms (program, ms to settled, ms to the first drawing, rectangles drawn, ms of the"
echo "last picture after the one before):"
cat "$WORK/results.txt"
