#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Draws the splash picture (also the about box's picture) and the studio mark with ImageMagick.
# The splash shows a coordinate grid with a parabola and a sine curve behind the product name;
# the studio mark is a small square with the studio's initial over a rising curve. Run it after
# changing a picture and commit the PNG files.
set -euo pipefail
cd "$(dirname "$0")"

SANS=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
SANS_BOOK=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
KAI=/usr/share/fonts/truetype/arphic/ukai.ttc
[ -f "$KAI" ] || KAI=/usr/share/fonts/truetype/wqy/wqy-microhei.ttc

W=521
H=317
# Curves as short segments in pixels: the board's own mapping, 40 pixels per unit, origin at
# (150, 190).
curve() {  # which curve
    awk -v W="$W" -v expr="$1" 'BEGIN {
        for (px = 0; px <= W; px += 3) {
            x = (px - 150) / 40.0
            if (expr == "parabola") y = x * x / 2 - 2
            else y = 1.5 * sin(x * 1.3)
            py = 190 - y * 40
            if (py < -50) py = -50
            if (py > 400) py = 400
            if (px) printf "line %d,%d %d,%d ", lx, ly, px, py
            lx = px; ly = py
        }
    }'
}

grid=()
for x in $(seq 30 40 520); do grid+=(-draw "line $x,0 $x,$H"); done
for y in $(seq 30 40 316); do grid+=(-draw "line 0,$y $W,$y"); done

convert -size ${W}x${H} gradient:'#fdfcf4-#dfe9f5' \
    -stroke '#c9d6e6' -strokewidth 1 "${grid[@]}" \
    -stroke '#5a6a80' -strokewidth 2 -draw "line 0,190 $W,190" -draw "line 150,0 150,$H" \
    -fill none -stroke '#2a60c0' -strokewidth 3 -draw "$(curve parabola)" \
    -stroke '#d05030' -strokewidth 3 -draw "$(curve sine)" \
    -stroke none -fill '#ffffffd0' -draw "roundrectangle 236,36 506,176 12,12" \
    -fill '#1c3c78' -font "$SANS" -pointsize 46 -annotate +250+100 'Calquor' \
    -fill '#d05030' -pointsize 20 -annotate +462+100 '2.0' \
    -fill '#304050' -font "$KAI" -pointsize 24 -annotate +256+146 '数学辅助教学系统' \
    -fill '#304050' -font "$SANS_BOOK" -pointsize 13 -annotate +300+300 'Copyright © 2026 Tarnwick' \
    -stroke '#1c3c78' -strokewidth 2 -fill none -draw "rectangle 1,1 $((W - 2)),$((H - 2))" \
    -type TrueColor -depth 8 splash.png

convert -size 84x84 xc:'#1c3c78' \
    -fill none -stroke '#f0c040' -strokewidth 5 -draw "bezier 10,74 40,72 60,50 74,10" \
    -stroke none -fill white -font "$SANS" -pointsize 50 -gravity center -annotate +0-4 'T' \
    -type TrueColor -depth 8 studio.png
