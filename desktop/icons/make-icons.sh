#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the program's desktop icon: a board with axes and a parabola, as SVG and as 256 and 48
# pixel PNGs for the hicolor theme. The SVG and the ImageMagick drawing share one set of
# coordinates on a 256 grid. Run it after changing the picture and commit the three files.
set -euo pipefail
cd "$(dirname "$0")"

CURVE="40,50 48,76 56,100 64,121 72,139 80,155 88,169 96,180 104,189 112,195 120,199 128,200 136,199 144,195 152,189 160,180 168,169 176,155 184,139 192,121 200,100 208,76 216,50"

cat > calquor.svg <<SVG
<?xml version="1.0" encoding="UTF-8"?>
<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">
  <rect x="8" y="8" width="240" height="240" rx="24" ry="24" fill="#ffffff" stroke="#3a6ea5" stroke-width="12"/>
  <line x1="32" y1="160" x2="224" y2="160" stroke="#8a8a8a" stroke-width="8"/>
  <line x1="128" y1="32" x2="128" y2="224" stroke="#8a8a8a" stroke-width="8"/>
  <polyline points="$CURVE" fill="none" stroke="#1f4fd0" stroke-width="14" stroke-linecap="round" stroke-linejoin="round"/>
</svg>
SVG

# The curve as its segments: ImageMagick closes an open polyline when it strokes it.
SEGMENTS=()
prev=""
for point in $CURVE; do
    if [ -n "$prev" ]; then SEGMENTS+=(-draw "line $prev $point"); fi
    prev=$point
done

convert -size 256x256 xc:none \
    -fill '#ffffff' -stroke '#3a6ea5' -strokewidth 12 -draw "roundrectangle 8,8 248,248 24,24" \
    -stroke '#8a8a8a' -strokewidth 8 -draw "line 32,160 224,160" -draw "line 128,32 128,224" \
    -fill none -stroke '#1f4fd0' -strokewidth 14 -draw "stroke-linecap round" "${SEGMENTS[@]}" \
    -depth 8 calquor-256.png
convert calquor-256.png -filter Lanczos -resize 48x48 -depth 8 calquor-48.png
