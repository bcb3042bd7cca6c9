#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Draws the toolbar pictures and the program icon with ImageMagick. Each picture is drawn on a
# 64 x 64 grid whose 4-pixel cells are the pixels of the 16 x 16 icon, so strokes of width 4 on
# cell centres (2, 6, 10, ... 62) come out as crisp single pixels; the 32 x 32 @2x copies serve
# high-density screens. Run it after changing a picture and commit the PNG files.
set -euo pipefail
cd "$(dirname "$0")"

INK='#303030'

draw() {  # name, then ImageMagick draw arguments
    local name="$1"
    shift
    convert -size 64x64 xc:none -strokewidth 4 -stroke "$INK" "$@" /tmp/calquor-icon-$$.png
    convert /tmp/calquor-icon-$$.png -filter box -resize 16x16 -depth 8 "$name.png"
    convert /tmp/calquor-icon-$$.png -filter box -resize 32x32 -depth 8 "$name@2x.png"
    rm -f /tmp/calquor-icon-$$.png
}

draw new -fill white -draw "polygon 14,6 38,6 50,18 50,58 14,58" \
    -fill '#dcdcdc' -draw "polygon 38,6 38,18 50,18"

draw open -fill '#e8b830' -draw "polygon 6,10 22,10 26,18 50,18 50,58 6,58" \
    -fill '#f8d860' -draw "polygon 6,58 14,30 62,30 50,58"

draw save -fill '#3a6ea5' -draw "rectangle 6,6 58,58" \
    -fill '#e0e0e0' -draw "rectangle 18,6 46,22" \
    -fill white -draw "rectangle 14,38 50,58" \
    -stroke '#3a6ea5' -draw "line 38,10 38,18"

draw cut -fill none -draw "circle 18,50 18,42" -draw "circle 46,50 46,42" \
    -stroke '#607080' -draw "line 22,42 42,6" -draw "line 42,42 22,6"

draw copy -fill white -draw "rectangle 6,6 38,46" -draw "rectangle 26,18 58,58" \
    -stroke '#8090a0' -draw "line 34,30 50,30" -draw "line 34,38 50,38" -draw "line 34,46 50,46"

draw paste -fill '#b5835a' -draw "rectangle 6,10 42,58" \
    -fill '#d0d0d0' -draw "rectangle 18,6 30,14" \
    -fill white -draw "rectangle 26,26 58,58" \
    -stroke '#8090a0' -draw "line 34,38 50,38" -draw "line 34,46 50,46"

draw print -fill white -draw "rectangle 18,6 46,30" \
    -fill '#c0c0c0' -draw "rectangle 6,26 58,50" \
    -fill white -draw "rectangle 18,42 46,58" \
    -stroke '#30a040' -draw "point 50,34" -draw "line 50,34 50,34"

draw teach -stroke '#7a4a1e' -fill '#2e6b3a' -draw "rectangle 6,6 58,46" \
    -draw "line 14,50 10,62" -draw "line 50,50 54,62" \
    -stroke white -fill none -draw "polyline 14,14 20,28 26,35 32,38 38,35 44,28 50,14"

draw calc -fill '#d4d4d4' -draw "rectangle 10,2 54,62" \
    -fill '#c8e8c8' -draw "rectangle 18,10 46,22" \
    -stroke '#505050' -fill '#505050' \
    -draw "rectangle 18,30 22,34" -draw "rectangle 30,30 34,34" -draw "rectangle 42,30 46,34" \
    -draw "rectangle 18,42 22,46" -draw "rectangle 30,42 34,46" -draw "rectangle 42,42 46,46" \
    -draw "rectangle 18,54 22,54" -draw "rectangle 30,54 34,54" \
    -stroke '#c03030' -fill '#c03030' -draw "rectangle 42,54 46,54"

draw curriculum -fill white -draw "rectangle 6,6 58,58" \
    -fill '#3a6ea5' -draw "rectangle 6,6 58,18" \
    -fill none -stroke '#8090a0' -draw "line 22,22 22,54" -draw "line 38,22 38,54" \
    -draw "line 10,34 54,34" -draw "line 10,46 54,46"

draw capture -fill none -draw "stroke-dasharray 8 8 rectangle 6,6 46,46" \
    -stroke '#c03030' -draw "line 46,30 46,62" -draw "line 30,46 62,46"

draw wizard -stroke '#303030' -draw "line 10,58 38,30" \
    -stroke white -draw "line 34,34 38,30" \
    -stroke '#b08000' -fill '#f8d030' \
    -draw "polygon 46,2 50,14 62,18 50,22 46,34 42,22 30,18 42,14"

draw lock -fill none -stroke '#707070' -strokewidth 6 -draw "arc 18,6 46,42 180,360" \
    -draw "line 18,24 18,30" -draw "line 46,24 46,30" \
    -strokewidth 4 -stroke "$INK" -fill '#e0b030' -draw "rectangle 10,30 54,58" \
    -stroke "$INK" -fill "$INK" -draw "rectangle 30,38 34,50"

draw about -fill '#2f6fc0' -stroke '#1f4f90' -draw "circle 32,32 32,4" \
    -stroke white -fill white -draw "rectangle 30,16 34,20" -draw "rectangle 30,28 34,48"

draw contexthelp -fill white -draw "polygon 6,4 6,46 16,36 24,54 32,50 24,34 38,34" \
    -stroke none -fill '#2f6fc0' -font DejaVu-Sans-Bold -pointsize 34 -draw "text 36,54 '?'"

# The program icon: a parabola on axes.
convert -size 64x64 xc:none -strokewidth 4 -stroke "$INK" -fill white -draw "rectangle 2,2 62,62" \
    -stroke '#909090' -draw "line 10,42 54,42" -draw "line 30,10 30,58" \
    -stroke '#2050d0' -fill none -strokewidth 5 \
    -draw "polyline 6,12 8,21 11,28 13,35 16,40 18,45 20,49 23,52 25,54 28,56 30,56 32,56 35,54 37,52 40,49 42,45 44,40 47,35 49,28 52,21 54,12" -depth 8 calquor.png
convert calquor.png -filter box -resize 32x32 -depth 8 calquor32.png
