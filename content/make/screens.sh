#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Takes the pictures of the help page (content/html/img/) and the curves of the lesson
# (content/make/pictures/) from the program itself, on a virtual 800 x 600 screen.
#
# Usage: content/make/screens.sh [PROGRAM]      (default build/shell/calquor; build it first)
# Needs Xvfb, xdotool and ImageMagick. Windows the program does not have yet (teaching area,
# help wizard, screen lock, start dialog) are skipped with a note, and CQ_SKIP="start teach
# wizard lock" leaves them out on purpose; their pictures are then left out of the help page.
set -euo pipefail
cd "$(dirname "$0")/../.."
ROOT="$PWD"
BIN="$(realpath "${1:-build/shell/calquor}")"
HELP="$ROOT/content/html/img"
LESSON="$ROOT/content/make/pictures"
for tool in Xvfb xdotool import convert; do
    command -v "$tool" >/dev/null || { echo "screens.sh: $tool is missing" >&2; exit 1; }
done
[ -x "$BIN" ] || { echo "screens.sh: no program at $BIN (build it first)" >&2; exit 1; }
mkdir -p "$HELP" "$LESSON"
source scripts/calquor-drive.sh
trap cq_stop EXIT
cq_xvfb 800 600
FONT=WenQuanYi-Micro-Hei

# Draws numbered boxes on a picture: mark FILE "x0,y0,x1,y1,label" ...
mark() {
    local file="$1" args=() box x0 y0 x1 y1 label
    shift
    for box in "$@"; do
        IFS=, read -r x0 y0 x1 y1 label <<<"$box"
        args+=(-stroke '#e0301e' -strokewidth 3 -fill none -draw "rectangle $x0,$y0 $x1,$y1")
        args+=(-stroke none -fill '#e0301e' -draw "circle $((x0 + 12)),$((y0 + 12)) $((x0 + 24)),$((y0 + 12))")
        args+=(-fill white -font "$FONT" -pointsize 16 -draw "text $((x0 + 7)),$((y0 + 18)) '$label'")
    done
    convert "$file" "${args[@]}" "$file"
}

# A fresh board: clear it to its axes.
fresh() {
    cq_click clear_board
    sleep 1
}

help_pictures() {
    rm -f "$HELP/start.png"
    if cq_wanted start; then
        CQ_START_SHOT="$HELP/start.png" cq_start "$BIN" "$ROOT/content"
    else
        cq_start "$BIN" "$ROOT/content"
    fi
    # The whole window with a curve, its parts numbered.
    cq_plot "x*x-2"
    cq_shot "$HELP/main.png"
    cp "$HELP/main.png" "$HELP/parts.png"
    mark "$HELP/parts.png" "2,0,440,44,1" "44,51,750,493,2" "0,58,41,400,3" "752,52,798,470,4" \
        "0,495,540,530,5" "0,420,41,488,6" "736,496,798,530,7"
    # The row under the board: formula, value at X, mark.
    cq_shot "$HELP/formula.png" "560x50+0+490"
    # Menus: the functions menu open.
    cq_click menu_functions
    sleep 0.8
    cq_shot "$HELP/menu.png" "250x215+80+0"
    cq_escape
    cq_escape
    # Intersections of the parabola and a line.
    cq_click save
    cq_colour '#d02828'
    cq_plot "x"
    cq_click intersect
    sleep 1.5
    cq_shot_board "$HELP/intersect.png"
    # The region between them, hatched and measured.
    read -r x y <<<"$(cq_world 0.5 -0.5)"
    cq_move "$x" "$y"
    xdotool click --repeat 2 --delay 80 1
    sleep 2.5
    cq_click area
    sleep 1
    cq_shot "$HELP/area.png" "${CQ_BOARD_W}x${CQ_BOARD_H}+${CQ_BOARD_X}+${CQ_BOARD_Y}"
    cq_enter
    # Tangent at X = 1 on the parabola.
    fresh
    cq_colour '#1f4fd0'
    cq_plot "x*x-2"
    cq_colour '#d02828'
    cq_click tangent
    if win="$(cq_window '^切线$' 5)"; then
        cq_click_in "$win" 213 110
        xdotool key ctrl+a
        cq_type "1"
        cq_shot_window "$win" "$HELP/tangent-dialog.png"
        cq_enter
        sleep 2
        cq_shot_board "$HELP/tangent.png"
    fi
    # A morph from sin(x) to a parabola, every frame kept (AVI off).
    fresh
    cq_colour '#1f4fd0'
    cq_plot "sin(x)"
    cq_click save
    cq_field formula "x*x/4-1"
    cq_click avi
    cq_click morph
    sleep 8
    cq_shot_board "$HELP/morph.png"
    cq_click avi
    # Axes settings.
    cq_click axes
    if win="$(cq_window '^坐标系$' 5)"; then
        cq_shot_window "$win" "$HELP/axes-dialog.png"
        cq_escape
    fi
    # The tools column, and figures drawn with the mouse (once the program has the tools).
    cq_shot "$HELP/tools.png" "44x410+0+52"
    rm -f "$HELP/figures.png"
    if [ -d tools ]; then
        fresh
        cq_colour '#1f4fd0'
        cq_click tool_circle
        cq_drag 0 0 2 0
        cq_colour '#d02828'
        cq_click tool_rect
        cq_drag -5 3 -2 1
        cq_colour '#168a3a'
        cq_click tool_line
        cq_drag -5 -3 5 1
        cq_click tool_ellipse
        cq_drag 4.5 -2 6 -3
        cq_shot_board "$HELP/figures.png"
    fi
    # The calculator: a value, then the roots of an equation.
    cq_click tb_calc
    if win="$(cq_window '计算$' 5)"; then
        cq_click_in "$win" 160 175
        sleep 1.2
        cq_click_in "$win" 76 339
        sleep 1.5
        cq_shot_window "$win" "$HELP/calculator.png"
        cq_click_in "$win" 76 388
        if lin="$(cq_window '解方程组' 5)"; then
            cq_click_in "$lin" 275 296
            sleep 1.5
            cq_shot_window "$lin" "$HELP/linear.png"
            cq_click_in "$lin" 545 30
        fi
        cq_click_in "$win" 645 28
    fi
    optional_windows
    cq_quit
}

# Windows that come with the teaching modes; each is skipped when the program lacks it.
optional_windows() {
    rm -f "$HELP/teach.png" "$HELP/wizard.png" "$HELP/lock.png"
    if cq_wanted teach; then
        cq_click tb_teach
        if win="$(cq_window '^教学区$' 6)"; then
            sleep 15 # the lesson is converted for showing the first time
            cq_shot_window "$win" "$HELP/teach.png"
            xdotool key --window "$win" Escape
            sleep 0.5
        else
            cq_log "no teaching window yet: teach.png not taken"
        fi
    fi
    if cq_wanted wizard; then
        cq_click tb_help
        if win="$(cq_window '帮助向导' 6)"; then
            sleep 5
            cq_shot_window "$win" "$HELP/wizard.png"
            cq_escape
        else
            cq_log "no help wizard yet: wizard.png not taken"
        fi
    fi
    if cq_wanted lock; then
        cq_click tb_lock
        if win="$(cq_other_window 4)"; then
            sleep 4
            cq_shot "$HELP/lock.png"
            cq_type "tulip-oak"
            cq_enter
            sleep 2
        else
            cq_log "no screen lock yet: lock.png not taken"
        fi
    fi
}

# The board for a slide: without its bottom strip, where the mouse position is written.
lesson_shot() {
    cq_shot_board "$1"
    convert "$1" -crop "${CQ_BOARD_W}x410+0+0" +repage "$1"
}

lesson_pictures() {
    cq_start "$BIN" "$ROOT/content"
    local name formulas f colours=('#1f4fd0' '#d02828' '#168a3a') i
    while IFS='|' read -r name formulas; do
        [ -n "$name" ] || continue
        fresh
        i=0
        for f in $formulas; do
            cq_colour "${colours[i++]}"
            cq_plot "$f"
        done
        lesson_shot "$LESSON/$name.png"
    done <<'EOF'
linear|2*x+1 -x+3 x/2-2
quadratic|x*x x*x-2 (x-2)*(x-2)
inverse|1/x 3/x
exponential|exp(x) ln(x)
sine|sin(x) 2*sin(x) sin(2*x)
sqrt|sqrt(x) sqrt(x+3)
EOF
    fresh
    cq_colour '#1f4fd0'
    cq_plot "x*x-2"
    cq_click save
    cq_colour '#d02828'
    cq_plot "x"
    cq_click intersect
    sleep 1.5
    lesson_shot "$LESSON/intersect.png"
    read -r x y <<<"$(cq_world 0.5 -0.5)"
    cq_move "$x" "$y"
    xdotool click --repeat 2 --delay 80 1
    sleep 2.5
    lesson_shot "$LESSON/area.png"
    fresh
    cq_colour '#1f4fd0'
    cq_plot "x*x-2"
    cq_colour '#d02828'
    cq_click tangent
    if win="$(cq_window '^切线$' 5)"; then
        cq_click_in "$win" 213 110
        xdotool key ctrl+a
        cq_type "1"
        cq_enter
        sleep 2
        lesson_shot "$LESSON/tangent.png"
    fi
    cq_quit
}

help_pictures
lesson_pictures
# Keep the pictures small: 8-bit palettes where they look the same.
for f in "$HELP"/*.png "$LESSON"/*.png; do
    convert "$f" -strip -define png:compression-level=9 "$f"
done
/usr/bin/python3 content/make/helppage.py content
echo "pictures in $HELP and $LESSON"
