#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Draws the board's button images and its cursor with ImageMagick. The PNGs are committed;
# run this again only after changing a picture:  sh resources/board/make-images.sh
# Each image is named after its resource id and sized to fit its button with a small margin.
set -eu
cd "$(dirname "$0")"

INK='#1f4e9e'      # outlines
FILL='#cfe0ff'     # shape interiors
ACCENT='#d02020'   # the "precise" marker and points
# No creation dates in the files, so drawing again gives the same bytes.
PNG_OPTS="-define png:exclude-chunks=date,time -strip"
CJK_FONT=$(fc-match -f '%{file}' 'WenQuanYi Micro Hei:lang=zh')

# img NAME WIDTH HEIGHT MVG...: a transparent image with the drawing commands given.
img() {
    name=$1 w=$2 h=$3
    shift 3
    convert -size "${w}x${h}" xc:none -strokewidth 1 "$@" $PNG_OPTS "PNG32:${name}.png"
}

# The drawing tools (26 x 22).
img 2003 26 22 -fill "$ACCENT" -stroke "$ACCENT" -draw 'circle 13,11 13,14' \
    -stroke "$INK" -draw 'line 3,11 7,11' -draw 'line 19,11 23,11' \
    -draw 'line 13,2 13,5' -draw 'line 13,17 13,20'
img 2005 26 22 -stroke "$INK" -strokewidth 2 -draw 'line 4,18 22,4' \
    -strokewidth 1 -fill "$ACCENT" -stroke "$ACCENT" -draw 'circle 4,18 4,20' -draw 'circle 22,4 22,6'
img 2010 26 22 -stroke "$INK" -strokewidth 2 -fill "$FILL" -draw 'rectangle 5,3 21,19'
img 2009 26 22 -stroke "$INK" -strokewidth 2 -fill "$FILL" -draw 'rectangle 2,5 23,17'
img 2004 26 22 -stroke "$INK" -strokewidth 2 -fill "$FILL" -draw 'circle 13,11 13,3'
img 2011 26 22 -stroke "$INK" -strokewidth 2 -fill "$FILL" -draw 'ellipse 13,11 11,7 0,360'

# Parabola (17 x 22) and hyperbola (18 x 22): small axes with the conic.
img 2020 17 22 -stroke '#9ab' -draw 'line 1,17 16,17' -draw 'line 8,2 8,21' \
    -fill none -stroke "$INK" -strokewidth 2 -draw 'path "M 2,3 Q 8,31 14,3"'
img 2019 18 22 -stroke '#9ab' -draw 'line 1,11 17,11' -draw 'line 9,2 9,21' \
    -fill none -stroke "$INK" -strokewidth 2 \
    -draw 'path "M 1,2 Q 7,11 1,20"' -draw 'path "M 17,2 Q 11,11 17,20"'

# Text (24 x 24).
img 2008 24 24 -fill "$INK" -font "$CJK_FONT" -pointsize 20 -gravity center -annotate +0+0 'A' \
    -stroke "$ACCENT" -draw 'line 3,22 20,22'

# Free-hand (34 x 22): a squiggle drawn by a pencil.
img 2013 34 22 -fill none -stroke "$INK" -strokewidth 2 \
    -draw 'path "M 2,17 C 6,5 10,5 12,13 S 18,20 20,11"' \
    -strokewidth 1 -fill '#f3c24b' -stroke '#8a5a00' -draw 'polygon 22,10 29,3 32,6 25,13' \
    -fill '#333' -stroke '#333' -draw 'polygon 20,15 22,10 25,13'
# Eraser (34 x 22): a tilted block over a wiped trace.
img 2012 34 22 -stroke '#bbbbbb' -draw 'line 2,19 31,19' \
    -fill '#f4a6b8' -stroke '#8a3050' -draw 'polygon 6,14 16,4 28,4 18,14' \
    -fill '#ffffff' -draw 'polygon 6,14 18,14 18,18 6,18' -draw 'polygon 18,14 28,4 28,8 18,18'

# The precise buttons (7 x 22): the figure in small above a ruler.
precise() {
    img "$1" 7 22 -fill none -stroke "$INK" -draw "$2" \
        -stroke "$ACCENT" -draw 'line 3,9 3,21' -draw 'line 3,10 5,10' -draw 'line 3,13 4,13' \
        -draw 'line 3,16 5,16' -draw 'line 3,19 4,19'
}
precise 162 'point 3,3'
precise 2014 'line 0,6 6,0'
precise 2015 'rectangle 0,1 5,6'
precise 2016 'rectangle 0,2 6,5'
precise 2017 'circle 3,3 3,0'
precise 2018 'ellipse 3,3 3,2 0,360'
convert 162.png -fill "$ACCENT" -draw 'rectangle 2,2 4,4' $PNG_OPTS PNG32:162.png

# "绘图" (54 x 27): axes with a curve, then the caption.
img 153 54 27 -stroke '#9ab' -draw 'line 2,20 22,20' -draw 'line 10,2 10,25' \
    -fill none -stroke "$INK" -strokewidth 2 -draw 'path "M 3,3 Q 10,36 19,3"' \
    -strokewidth 0 -stroke none -fill '#102a5c' -font "$CJK_FONT" -pointsize 14 \
    -gravity east -annotate +2+0 '绘图'

# The credit button (36 x 33): a small emblem over the name.
img 168 36 33 -fill '#fff4d0' -stroke '#b07000' -draw 'circle 18,10 18,1' \
    -fill none -stroke "$INK" -strokewidth 2 -draw 'path "M 12,4 Q 18,22 24,4"' \
    -strokewidth 0 -stroke none -fill '#102a5c' -font DejaVu-Sans-Bold -pointsize 8 \
    -gravity south -annotate +0+1 'Calquor'

# The board cursor (32 x 32, hot spot 15,15): cross-hair with a ring and a centre dot, drawn in
# black on a white halo so it shows on any background.
convert -size 32x32 xc:none +antialias \
    -stroke white -strokewidth 3 -fill none \
    -draw 'line 15,1 15,10' -draw 'line 15,20 15,29' -draw 'line 1,15 10,15' -draw 'line 20,15 29,15' \
    -draw 'circle 15,15 15,8' \
    -strokewidth 1 -stroke black \
    -draw 'line 15,1 15,10' -draw 'line 15,20 15,29' -draw 'line 1,15 10,15' -draw 'line 20,15 29,15' \
    -draw 'circle 15,15 15,8' \
    -fill black -draw 'rectangle 14,14 16,16' $PNG_OPTS PNG32:146.png
