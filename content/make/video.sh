#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Records the demonstration video content/Help.wmv from the program itself: on a virtual
# 800 x 600 screen a scripted lesson is played with xdotool (plot, intersections, area,
# tangent, morph, value and mark, the tools, the calculator, and the teaching area and the
# screen lock when the program has them) while ffmpeg captures the screen; then a caption bar
# with the step being shown is drawn under the picture and the whole is encoded as WMV.
#
# Usage: content/make/video.sh [PROGRAM]      (default build/shell/calquor; build it first)
# CQ_SKIP="start teach lock" leaves those windows out (see scripts/calquor-drive.sh).
# Needs Xvfb, xdotool, ffmpeg (with drawtext) and the WenQuanYi Micro Hei font.
set -euo pipefail
cd "$(dirname "$0")/../.."
ROOT="$PWD"
BIN="$(realpath "${1:-build/shell/calquor}")"
OUT="$ROOT/content/Help.wmv"
FONTFILE="${CQ_FONTFILE:-/usr/share/fonts/truetype/wqy/wqy-microhei.ttc}"
for tool in Xvfb xdotool ffmpeg ffprobe; do
    command -v "$tool" >/dev/null || { echo "video.sh: $tool is missing" >&2; exit 1; }
done
[ -x "$BIN" ] || { echo "video.sh: no program at $BIN (build it first)" >&2; exit 1; }
[ -f "$FONTFILE" ] || { echo "video.sh: no font at $FONTFILE" >&2; exit 1; }

WORK="$(mktemp -d)"
source scripts/calquor-drive.sh
REC_PID=""
finish() {
    if [ -n "$REC_PID" ]; then
        kill -INT "$REC_PID" 2>/dev/null || true
        wait "$REC_PID" 2>/dev/null || true
    fi
    cq_stop
    rm -rf "$WORK"
}
trap finish EXIT

export CQ_SLOW=1 CQ_CAPTIONS="$WORK/captions.tsv"
cq_wanted start && export CQ_KEEP_START=1
: >"$CQ_CAPTIONS"
cq_xvfb 800 600
cq_start "$BIN" "$ROOT/content"

CQ_T0="$(date +%s.%N)"
ffmpeg -nostdin -v error -f x11grab -draw_mouse 1 -framerate 15 -video_size 800x600 -i "$DISPLAY" \
    -c:v libx264rgb -preset ultrafast -qp 0 "$WORK/screen.mkv" &
REC_PID=$!
sleep 1

# Each step's caption carries its number, so steps the program cannot show yet leave no gap.
N=0
step() {
    N=$((N + 1))
    cq_caption "$N. $1"
}

cq_caption "Calquor 软件操作实况录象：用图象学函数"
sleep 3
if [ -n "$CQ_START_WIN" ]; then
    cq_caption "启动向导：选择绘图、教学、计算或帮助向导；这里先选“绘图”"
    sleep 5
    cq_close_start "$CQ_START_WIN"
    sleep 1
fi
cq_move 600 300

step "画函数图象：在“函数 Y=”框里输入 x*x-2，按回车"
cq_plot "x*x-2"
sleep 2

step "按“保存函数”记下这条曲线，再画第二个函数 y = x"
cq_click save
sleep 1
cq_colour '#d02828'
cq_plot "x"
sleep 1.5

step "按“交点”：标出两条曲线的交点 (−1, −1) 和 (2, 2)"
cq_click intersect
sleep 4

step "在两条曲线之间双击选定区域，再按“面积”：面积是 4.5"
read -r x y <<<"$(cq_world 0.5 -0.5)"
cq_move "$x" "$y"
sleep 0.5
xdotool click --repeat 2 --delay 80 1
sleep 3
cq_click area
sleep 4
cq_enter
sleep 1

step "切线：按“清屏”，画 y = x*x-2，按“切线”，输入切点 X = 1"
cq_click clear_board
sleep 1
cq_colour '#1f4fd0'
cq_plot "x*x-2"
cq_click tangent
if win="$(cq_window '^切线$' 5)"; then
    cq_click_in "$win" 213 110
    xdotool key ctrl+a
    cq_type "1"
    sleep 1.5
    cq_enter
fi
sleep 4

step "计算函数值：在 X 框输入 1.5，按“计算 Y”，再按“标记”"
cq_field x_field "1.5"
sleep 0.8
cq_click calc_y
sleep 2
cq_click mark
sleep 3

step "曲线变形：画 sin(x) 并保存，输入 x*x/4-1，按“变形”"
cq_click clear_board
sleep 1
cq_plot "sin(x)"
cq_click save
cq_field formula "x*x/4-1"
sleep 1
cq_click morph
sleep 9

step "坐标系：按“坐标系”，把缩放倍数改为 2，看到更大的范围"
cq_click axes
if win="$(cq_window '^坐标系$' 5)"; then
    sleep 1
    cq_click_in "$win" 213 182
    xdotool key ctrl+a
    cq_type "2"
    sleep 1.5
    cq_enter
    sleep 1
    cq_plot "x*x*x/4-x"
    sleep 2
fi

if [ -d tools ]; then
    step "绘图工具：选“圆”，从圆心向外拖；选“画线”，从起点拖到终点"
    cq_click clear_board
    cq_click tool_circle
    cq_drag 0 0 2 0
    sleep 1
    cq_click tool_line
    cq_drag -5 -3 5 3
    sleep 2
fi

step "计算器：按工具栏上的“计算”，算出式子的值，再解方程 x*x-3*x-10=0"
cq_click tb_calc
if win="$(cq_window '计算$' 5)"; then
    sleep 1.5
    cq_click_in "$win" 160 175
    sleep 2.5
    cq_click_in "$win" 76 339
    sleep 4
    cq_click_in "$win" 645 28
fi
sleep 1

cq_wanted teach && cq_click tb_teach
if cq_wanted teach && win="$(cq_window '^教学区$' 3)"; then
    step "教学区：打开课件《函数及其图象》，下面是板书区"
    sleep 14
    xdotool key --window "$win" Escape
    sleep 1
fi

cq_wanted lock && cq_click tb_lock
if cq_wanted lock && win="$(cq_other_window 3)"; then
    step "锁机：离开讲台时锁住 Calquor，输入管理员密码解锁"
    sleep 4
    cq_type "tulip-oak"
    sleep 0.5
    cq_enter
    sleep 3
fi

cq_caption "更多说明请看帮助向导里的帮助页。谢谢观看！"
sleep 4
cq_caption ""

kill -INT "$REC_PID"
wait "$REC_PID" || true
REC_PID=""
cq_quit

# The caption bar: one drawtext per step, shown from its start to the next step's start.
FILTER="pad=800:648:0:0:color=0x1d2a38"
n=0
prev_t=""
prev_text=""
while IFS=$'\t' read -r t text; do
    if [ -n "$prev_t" ] && [ -n "$prev_text" ]; then
        n=$((n + 1))
        printf '%s' "$prev_text" >"$WORK/caption$n.txt"
        FILTER+=",drawtext=fontfile='$FONTFILE':textfile='$WORK/caption$n.txt':fontsize=22:fontcolor=white"
        FILTER+=":x=(w-text_w)/2:y=612:enable='between(t,$prev_t,$t)'"
    fi
    prev_t="$t"
    prev_text="$text"
done <"$CQ_CAPTIONS"

ffmpeg -nostdin -v error -y -i "$WORK/screen.mkv" -vf "$FILTER" -r 15 -c:v wmv2 -b:v 500k -g 150 \
    -an "$WORK/Help.wmv"
mv "$WORK/Help.wmv" "$OUT"
ffprobe -v error -show_entries format=duration,size -of default=noprint_wrappers=1 "$OUT"
echo "wrote $OUT"
