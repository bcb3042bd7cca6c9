#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Rebuilds everything in content/ that is made by a script: the animations, the music and its
# pages, the help page's pictures and the lesson's curves (from the program), the help page,
# the lesson and the demonstration video (recorded from the program).
#
# Usage: content/make/build-all.sh [PROGRAM]   (default build/shell/calquor; build it first)
# Parts can be chosen: PARTS="animations music" content/make/build-all.sh
set -euo pipefail
cd "$(dirname "$0")/../.."
BIN="${1:-build/shell/calquor}"
PARTS="${PARTS:-animations music screens lesson video}"
PY=/usr/bin/python3 # Debian's python3-mido is seen by this one

missing=()
need() { command -v "$1" >/dev/null || missing+=("$1 ($2)"); }
need "$PY" python3
need fluidsynth fluidsynth
need lame lame
need ffmpeg ffmpeg
need soffice libreoffice-impress-nogui
need Xvfb xvfb
need xdotool xdotool
need import imagemagick
"$PY" -c 'import mido' 2>/dev/null || missing+=("mido (python3-mido)")
[ -f /usr/share/sounds/sf2/TimGM6mb.sf2 ] || missing+=("TimGM6mb.sf2 (timgm6mb-soundfont)")
[ -f /usr/share/fonts/truetype/wqy/wqy-microhei.ttc ] || missing+=("WenQuanYi Micro Hei (fonts-wqy-microhei)")
if [ ${#missing[@]} -gt 0 ]; then
    printf 'build-all.sh: missing %s\n' "${missing[@]}" >&2
    echo "install them with: apt-get install --no-install-recommends python3-mido fluidsynth timgm6mb-soundfont lame ffmpeg libreoffice-impress-nogui xvfb xdotool imagemagick fonts-wqy-microhei" >&2
    exit 1
fi

for part in $PARTS; do
    echo "== $part"
    case "$part" in
    animations) "$PY" content/make/animations.py content ;;
    music) "$PY" content/make/music.py content ;;
    screens) content/make/screens.sh "$BIN" ;;
    lesson) "$PY" content/make/lesson.py content ;;
    video) content/make/video.sh "$BIN" ;;
    *) echo "build-all.sh: no part called $part" >&2; exit 1 ;;
    esac
done
du -sh content
