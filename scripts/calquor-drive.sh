# SPDX-License-Identifier: GPL-3.0-or-later
# Drives Calquor on a virtual screen with xdotool: start it, press its buttons, type formulas,
# take pictures. Sourced by the scripts that take the help page's pictures and record the
# demonstration video (content/make/); not a program of its own.
#
# The positions below are those of the 800 x 600 layout the form is drawn for, with the main
# window at the screen's top left. Should the form move, measure again from a screenshot
# (scripts/screenshot.sh) and change the table here: every script reads it from here.
#
# Settings read from the environment:
#   CQ_DISPLAY   display number of the virtual screen to start (default: the first free one from 99)
#   CQ_SLOW      1 moves the pointer visibly and waits longer (for the video)
#   CQ_CAPTIONS  a file: cq_caption appends "seconds<TAB>text" lines to it (for the video)
#   CQ_START_SHOT  a file: cq_start takes a picture of the start dialog there, should one open
#   CQ_KEEP_START  1 leaves the start dialog open (its window in CQ_START_WIN) for the caller
#   CQ_SKIP      names of windows to leave out of pictures and video: start teach wizard lock
#                (for example while the page view in them is not finished)

# Screen positions of the form's controls (800 x 600, window at 0,0).
declare -A CQ_AT=(
    [formula]="220 512" [plot]="28 509" [clear_formula]="326 512" [calc_y]="364 512"
    [x_field]="468 503" [mark]="520 512"
    [colour]="772 128" [background]="772 168" [linestyle]="772 207"
    [save]="772 274" [tangent]="772 309" [intersect]="772 346" [area]="772 384"
    [avi]="760 413" [morph]="772 436" [speed]="772 458"
    [zoom]="14 432" [clear_board]="20 456" [axes]="20 476"
    [music_list]="765 506" [music]="768 521"
    [tool_point]="15 73" [tool_line]="15 105" [tool_square]="15 136" [tool_rect]="15 167"
    [tool_circle]="15 198" [tool_ellipse]="15 230" [tool_parabola]="10 262"
    [tool_hyperbola]="33 262" [tool_text]="13 296" [tool_free]="20 328" [tool_eraser]="20 360"
    [tb_teach]="212 32" [tb_calc]="237 32" [tb_curriculum]="262 32" [tb_capture]="293 32"
    [tb_help]="319 32" [tb_lock]="344 32" [tb_about]="376 32"
    [menu_functions]="314 8"
)
# The board: its top left on the screen, its size, and where the world's origin falls.
CQ_BOARD_X=44
CQ_BOARD_Y=51
CQ_BOARD_W=706
CQ_BOARD_H=442
CQ_ORIGIN_X=394
CQ_ORIGIN_Y=301

CQ_PID=""
CQ_XVFB_PID=""
CQ_WIN=""
CQ_T0=""

cq_log() { echo "[$(date +%T)] $*" >&2; }

# True unless the window NAME is listed in CQ_SKIP.
cq_wanted() { [[ " ${CQ_SKIP:-} " != *" $1 "* ]]; }

# Starts a virtual screen of W x H and sets DISPLAY.
cq_xvfb() {
    local w="$1" h="$2" n="${CQ_DISPLAY:-}"
    if [ -z "$n" ]; then
        n=99
        while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
    fi
    Xvfb ":$n" -screen 0 "${w}x${h}x24" -nolisten tcp >/dev/null 2>&1 &
    CQ_XVFB_PID=$!
    export DISPLAY=":$n"
    local i
    for i in $(seq 50); do
        xdotool getdisplaygeometry >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    echo "calquor-drive: the virtual screen :$n did not start" >&2
    return 1
}

# Waits up to SECONDS for a visible window whose title matches the pattern; prints its id.
cq_window() {
    local pattern="$1" seconds="${2:-10}" i id
    for i in $(seq $((seconds * 5))); do
        id="$(xdotool search --onlyvisible --name "$pattern" 2>/dev/null | tail -1)"
        if [ -n "$id" ]; then
            echo "$id"
            return 0
        fi
        sleep 0.2
    done
    return 1
}

# The newest visible window other than the main one and the screen itself, of dialog size (a
# dialog without a title, for example).
cq_other_window() {
    local seconds="${1:-5}" i id WIDTH HEIGHT
    for i in $(seq $((seconds * 5))); do
        for id in $(xdotool search --onlyvisible --name '' 2>/dev/null | grep -vx "$CQ_WIN" | tac); do
            eval "$(xdotool getwindowgeometry --shell "$id" | grep -E '^(WIDTH|HEIGHT)=')"
            if [ "$WIDTH" -ge 100 ] && [ "$HEIGHT" -ge 80 ] && [ "$WIDTH$HEIGHT" != 800600 ]; then
                echo "$id"
                return 0
            fi
        done
        sleep 0.2
    done
    return 1
}

# Starts the program in the content folder with fresh settings (no resolution advice), closes
# the start dialog should one open, and puts the main window at 0,0 in 800 x 600.
cq_start() {
    local bin="$1" content="$2"
    CQ_CONFIG="$(mktemp -d)"
    mkdir -p "$CQ_CONFIG/Local AppWizard-Generated Applications"
    printf '[Settings]\nNoResolutionAdvice=1\n' \
        >"$CQ_CONFIG/Local AppWizard-Generated Applications/Calquor.conf"
    (cd "$content" && exec env XDG_CONFIG_HOME="$CQ_CONFIG" "$bin") >/dev/null 2>&1 &
    CQ_PID=$!
    CQ_WIN="$(cq_window ' - Calquor$' 20)" || { echo "calquor-drive: no main window" >&2; return 1; }
    local start
    CQ_START_WIN=""
    if start="$(cq_window 'Calquor-----Tarnwick' 5)"; then
        if [ -n "${CQ_START_SHOT:-}" ]; then
            sleep 6 # the animations need a moment
            cq_shot_window "$start" "$CQ_START_SHOT"
        fi
        if [ "${CQ_KEEP_START:-0}" = 1 ]; then
            CQ_START_WIN="$start"
        else
            cq_close_start "$start"
        fi
    fi
    xdotool windowmove "$CQ_WIN" 0 0 windowsize "$CQ_WIN" 800 600
    sleep 1
}

# Closes the start dialog with its "绘图" (or Escape): the board is in front.
cq_close_start() {
    cq_click_in "$1" 64 200 # its "绘图" button
    sleep 0.8
    if xdotool search --onlyvisible --name 'Calquor-----Tarnwick' >/dev/null 2>&1; then
        xdotool key Escape
        sleep 0.5
    fi
}

# Ends the program started by cq_start.
cq_quit() {
    if [ -n "$CQ_PID" ]; then
        kill "$CQ_PID" 2>/dev/null || true
        wait "$CQ_PID" 2>/dev/null || true
        CQ_PID=""
    fi
    if [ -n "${CQ_CONFIG:-}" ]; then
        rm -rf "$CQ_CONFIG"
        CQ_CONFIG=""
    fi
}

# Ends the program and the virtual screen (use as the EXIT trap).
cq_stop() {
    cq_quit
    if [ -n "$CQ_XVFB_PID" ]; then
        kill "$CQ_XVFB_PID" 2>/dev/null || true
        wait "$CQ_XVFB_PID" 2>/dev/null || true
        CQ_XVFB_PID=""
    fi
}

cq_pause() { sleep "$1"; }

# Moves the pointer to X Y: straight away, or in small steps when CQ_SLOW is set.
cq_move() {
    local x="$1" y="$2"
    if [ "${CQ_SLOW:-0}" = 1 ]; then
        local cur cx cy i
        cur="$(xdotool getmouselocation --shell)"
        cx="$(sed -n 's/^X=//p' <<<"$cur")"
        cy="$(sed -n 's/^Y=//p' <<<"$cur")"
        for i in 1 2 3 4 5 6 7 8; do
            xdotool mousemove $((cx + (x - cx) * i / 8)) $((cy + (y - cy) * i / 8))
            sleep 0.03
        done
    fi
    xdotool mousemove "$x" "$y"
}

# Clicks at X Y, or at a named control of the form.
cq_click() {
    local x y
    if [ $# -eq 1 ]; then read -r x y <<<"${CQ_AT[$1]}"; else x="$1"; y="$2"; fi
    cq_move "$x" "$y"
    [ "${CQ_SLOW:-0}" = 1 ] && sleep 0.3
    xdotool click 1
    sleep 0.3
}

# Clicks at X Y inside a window (relative to its top left).
cq_click_in() {
    local win="$1" x="$2" y="$3" gx gy
    eval "$(xdotool getwindowgeometry --shell "$win")"
    gx=$((X + x))
    gy=$((Y + y))
    cq_click "$gx" "$gy"
}

# Board coordinates at zoom 1 (50 pixels a unit, whatever the zoom) to screen pixels.
cq_world() {
    awk -v x="$1" -v y="$2" -v ox="$CQ_ORIGIN_X" -v oy="$CQ_ORIGIN_Y" \
        'BEGIN { printf "%d %d\n", ox + 50 * x, oy - 50 * y }'
}

cq_type() {
    local delay=30
    [ "${CQ_SLOW:-0}" = 1 ] && delay=80
    xdotool type --delay "$delay" -- "$1"
}

# Replaces the text of the field at the named control (or X Y) with TEXT.
cq_field() {
    local where="$1" text="$2" x y
    read -r x y <<<"${CQ_AT[$where]:-$where}"
    cq_move "$x" "$y"
    xdotool click --repeat 3 --delay 60 1
    xdotool key ctrl+a
    cq_type "$text"
}

# Types a formula and plots it; waits until the curve has grown.
cq_plot() {
    cq_field formula "$1"
    [ "${CQ_SLOW:-0}" = 1 ] && sleep 0.5
    xdotool key Return
    sleep 3
}

# Sets the line colour through the "颜色" button's colour dialog, e.g. cq_colour '#d02828'.
cq_colour() {
    local win
    cq_click colour
    win="$(cq_window '^颜色$' 5)" || return 0
    xdotool key --window "$win" alt+h ctrl+a
    cq_type "$1"
    sleep 0.3
    xdotool key Return
    sleep 0.5
}

# Drags with the left button from world point (x0, y0) to (x1, y1) in small steps.
cq_drag() {
    local ax ay bx by i
    read -r ax ay <<<"$(cq_world "$1" "$2")"
    read -r bx by <<<"$(cq_world "$3" "$4")"
    cq_move "$ax" "$ay"
    xdotool mousedown 1
    for i in $(seq 1 16); do
        xdotool mousemove $((ax + (bx - ax) * i / 16)) $((ay + (by - ay) * i / 16))
        sleep 0.04
    done
    xdotool mouseup 1
    sleep 0.4
}

# Closes a message box or dialog by pressing Enter (its default button) or Escape.
cq_enter() { xdotool key Return; sleep 0.5; }
cq_escape() { xdotool key Escape; sleep 0.5; }

# Whole screen to FILE, optionally cropped to WxH+X+Y.
cq_shot() {
    local out="$1" crop="${2:-}"
    xdotool mousemove 799 599
    sleep 0.4
    if [ -n "$crop" ]; then
        import -window root -crop "$crop" +repage "$out"
    else
        import -window root "$out"
    fi
    cq_log "picture $out"
}

# One window to FILE.
cq_shot_window() {
    local win="$1" out="$2"
    sleep 0.4
    import -window "$win" -frame "$out" 2>/dev/null || import -window "$win" "$out"
    cq_log "picture $out"
}

# The board alone to FILE.
cq_shot_board() {
    cq_shot "$1" "${CQ_BOARD_W}x${CQ_BOARD_H}+${CQ_BOARD_X}+${CQ_BOARD_Y}"
}

# Marks the time of a step for the video's captions.
cq_caption() {
    cq_log "step: $1"
    if [ -n "${CQ_CAPTIONS:-}" ]; then
        [ -n "$CQ_T0" ] || CQ_T0="$(date +%s.%N)"
        printf '%s\t%s\n' "$(awk -v a="$CQ_T0" -v b="$(date +%s.%N)" 'BEGIN { printf "%.2f", b - a }')" "$1" \
            >>"$CQ_CAPTIONS"
    fi
}
