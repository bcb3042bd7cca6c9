# SPDX-License-Identifier: GPL-3.0-or-later
"""Draws Calquor's four small animations as SWF files, with a still PNG of each.

  image/calquor.swf   the product: a parabola draws itself on a little axis cross, a point runs
                      along it, and the name "Calquor" drops in letter by letter
  image/tarnwick.swf  the studio: a mountain lake under a rising sun, ripples on the water, and
                      the name "Tarnwick"
  music/music.swf     music is playing: a note and seven bars that move
  music/NOmusic.swf   no music: a grey, crossed-out note and flat bars, one still frame

Beside each movie X.swf it writes X.png, a still of one frame, and X.webp, every frame of the
movie as a lossless animated WebP that the program plays itself, without the web engine and the
Flash player; X.swf.sha256 records the SHA-256 of the movie they were drawn from (in the form
sha256sum reads), so the program uses them only while the movie is still that one. ffmpeg (built
with libwebp) writes the WebP.

Usage: animations.py CONTENT_DIR
"""

import hashlib
import math
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from swf import Movie, Place, Shape, box, circle  # noqa: E402

# Letters 5 cells wide and 9 high: rows 0-6 stand on the baseline, rows 7-8 hang below it.
GLYPHS = {
    "C": [".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."],
    "a": [".....", ".....", ".###.", "....#", ".####", "#...#", ".####"],
    "l": [".##..", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."],
    "q": [".....", ".....", ".####", "#...#", "#...#", "#...#", ".####", "....#", "....#"],
    "u": [".....", ".....", "#...#", "#...#", "#...#", "#..##", ".##.#"],
    "o": [".....", ".....", ".###.", "#...#", "#...#", "#...#", ".###."],
    "r": [".....", ".....", "#.##.", "##..#", "#....", "#....", "#...."],
    "T": ["#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."],
    "n": [".....", ".....", "#.##.", "##..#", "#...#", "#...#", "#...#"],
    "w": [".....", ".....", "#...#", "#...#", "#.#.#", "#.#.#", ".#.#."],
    "i": ["..#..", ".....", ".##..", "..#..", "..#..", "..#..", ".###."],
    "c": [".....", ".....", ".###.", "#....", "#....", "#...#", ".###."],
    "k": ["#....", "#....", "#..#.", "#.#..", "##...", "#.#..", "#..#."],
}


def letter(ch, cell, colour):
    """One letter as a shape of square cells, its top left at (0, 0)."""
    gap = max(1.0, cell * 0.12)
    cells = [box(x * cell, y * cell, cell - gap, cell - gap)
             for y, row in enumerate(GLYPHS[ch]) for x, c in enumerate(row) if c == "#"]
    return Shape(colour, cells)


def thick_line(p0, p1, width):
    (x0, y0), (x1, y1) = p0, p1
    d = math.hypot(x1 - x0, y1 - y0) or 1.0
    nx, ny = -(y1 - y0) / d * width / 2, (x1 - x0) / d * width / 2
    return [(x0 + nx, y0 + ny), (x1 + nx, y1 + ny), (x1 - nx, y1 - ny), (x0 - nx, y0 - ny)]


def ribbon(points, width):
    """A polyline of the given width as one polygon, so its joints have no seams."""
    left, right = [], []
    for i, (x, y) in enumerate(points):
        (ax, ay), (bx, by) = points[max(0, i - 1)], points[min(len(points) - 1, i + 1)]
        d = math.hypot(bx - ax, by - ay) or 1.0
        nx, ny = -(by - ay) / d * width / 2, (bx - ax) / d * width / 2
        left.append((x + nx, y + ny))
        right.append((x - nx, y - ny))
    return left + right[::-1]


def mix(c0, c1, t):
    return tuple(round(a + (b - a) * t) for a, b in zip(c0, c1))


def ease(t):
    t = min(1.0, max(0.0, t))
    return t * t * (3 - 2 * t)


def calquor():
    m = Movie(420, 100, 12, (236, 244, 252))
    # A little axis cross with a parabola: the board in miniature.
    ox, oy, unit = 55, 62, 14
    axes = m.add(Shape((90, 100, 120), [box(12, oy - 1, 88, 2), box(ox - 1, 10, 2, 82),
                                        [(100, oy - 4), (106, oy), (100, oy + 4)],
                                        [(ox - 4, 12), (ox, 6), (ox + 4, 12)]]))
    xs = [-2.1 + 4.2 * i / 16 for i in range(17)]
    pts = [(ox + x * unit, oy - (x * x - 2) * unit) for x in xs]
    # The curve so far, one shape for each length it grows to.
    grown = [m.add(Shape((214, 40, 60), [ribbon(pts[:i + 2], 3.2)])) for i in range(16)]
    dot = m.add(Shape((20, 110, 200), [circle(0, 0, 5, 24)]))
    halo = m.add(Shape((20, 110, 200, 90), [circle(0, 0, 9, 24)]))
    word = "Calquor"
    cell = 7
    letters = [m.add(letter(ch, cell, mix((18, 70, 160), (0, 140, 150), i / (len(word) - 1))))
               for i, ch in enumerate(word)]
    for f in range(48):
        places = [Place(axes, 1), Place(grown[min(f, 15)], 2)]
        if f >= 16:
            t = (f - 16) / 31
            x = -2.1 + 4.2 * (0.5 - 0.5 * math.cos(2 * math.pi * t))
            px, py = ox + x * unit, oy - (x * x - 2) * unit
            pulse = 1 + 0.25 * math.sin(f * 0.8)
            places += [Place(halo, 30, px, py, pulse, pulse), Place(dot, 31, px, py)]
        for i, s in enumerate(letters):
            t = ease((f - 3 - 3 * i) / 6)
            if t > 0:
                places.append(Place(s, 40 + i, 122 + i * 6 * cell, 14 - 24 * (1 - t), alpha=t))
        m.frame(places)
    return m


def tarnwick():
    m = Movie(350, 100, 12, (250, 246, 236))
    cx, cy = 52, 50
    ring = m.add(Shape((38, 84, 78), [circle(cx, cy, 44, 64)]))
    sky = m.add(Shape((196, 226, 236), [circle(cx, cy, 39, 64)]))
    sun = m.add(Shape((244, 156, 52), [circle(0, 0, 9, 32)]))
    far = m.add(Shape((112, 140, 160), [[(cx - 35, 66), (cx - 10, 26), (cx + 6, 50), (cx + 16, 38),
                                          (cx + 35, 66)]]))
    snow = m.add(Shape((250, 250, 252), [[(cx - 15, 34), (cx - 10, 26), (cx - 5, 34), (cx - 8, 32),
                                           (cx - 10, 35), (cx - 12, 32)]]))
    near = m.add(Shape((64, 104, 92), [[(cx - 32, 72), (cx - 22, 50), (cx - 8, 64), (cx + 24, 44),
                                         (cx + 32, 72)]]))
    # The lake: the lower part of the inner disk.
    lake_pts = [(cx + 39 * math.cos(a), cy + 39 * math.sin(a))
                for a in [math.asin(20 / 39) + (math.pi - 2 * math.asin(20 / 39)) * i / 40 for i in range(41)]]
    lake = m.add(Shape((46, 112, 168), [lake_pts]))
    ripple = m.add(Shape((220, 236, 248), [box(-7, -0.8, 14, 1.6)]))
    word = "Tarnwick"
    cell = 5
    letters = [m.add(letter(ch, cell, (92, 58, 34))) for ch in word]
    rule = m.add(Shape((38, 84, 78), [box(0, 0, 1, 2)]))
    for f in range(48):
        rise = ease(f / 20)
        places = [Place(ring, 1), Place(sky, 2), Place(sun, 3, cx + 14, 66 - 34 * rise),
                  Place(far, 4), Place(snow, 5), Place(near, 6), Place(lake, 7)]
        for k, (rx, ry) in enumerate([(cx - 18, 76), (cx + 10, 80), (cx - 4, 85), (cx + 20, 75)]):
            phase = (f / 48 + k / 4) % 1
            places.append(Place(ripple, 8 + k, rx + 8 * math.sin(2 * math.pi * phase), ry,
                                alpha=0.35 + 0.65 * abs(math.sin(math.pi * phase))))
        for i, s in enumerate(letters):
            t = ease((f - 6 - 2 * i) / 5)
            if t > 0:
                places.append(Place(s, 20 + i, 106 + i * 6 * cell, 22, alpha=t))
        grow = ease((f - 20) / 16)
        if grow > 0:
            places.append(Place(rule, 40, 106, 78, sx=235 * grow))
        m.frame(places)
    return m


NOTE = [circle(20, 44, 7, 24, ry=5.2), box(25, 12, 2.6, 32), [(25, 12), (38, 20), (38, 26), (27.6, 19)]]


def music(playing):
    m = Movie(140, 60, 12, (248, 248, 250))
    if playing:
        note = m.add(Shape((40, 60, 150), NOTE))
        colours = [(230, 70, 70), (240, 140, 40), (230, 200, 40), (80, 180, 80), (40, 160, 200),
                   (60, 100, 210), (140, 80, 200)]
        bars = [m.add(Shape(c, [box(0, -1, 9, 1)])) for c in colours]
        for f in range(24):
            places = [Place(note, 1, 0, 2 * math.sin(2 * math.pi * f / 12))]
            for i, b in enumerate(bars):
                h = 8 + 20 * abs(math.sin(2 * math.pi * (f / 24) * (1 + i % 3) + i * 0.9))
                places.append(Place(b, 2 + i, 48 + i * 12.5, 52, sy=h))
            m.frame(places)
    else:
        note = m.add(Shape((150, 150, 156), NOTE))
        slash = m.add(Shape((200, 60, 60), [thick_line((6, 54), (40, 6), 3.5)]))
        flat = m.add(Shape((170, 170, 176), [box(48 + i * 12.5, 49, 9, 3) for i in range(7)]))
        m.frame([Place(note, 1), Place(slash, 2), Place(flat, 3)])
    return m


def write_webp(movie, path):
    """Every frame of the movie, losslessly, as an animated WebP that loops for ever."""
    raw = b"".join(bytes(row) for i in range(len(movie.frames)) for row in movie.raster(i))
    subprocess.run(["ffmpeg", "-nostdin", "-v", "error", "-y", "-f", "rawvideo", "-pix_fmt", "rgb24",
                    "-s", "%dx%d" % (movie.width, movie.height), "-r", str(movie.fps), "-i", "-",
                    "-c:v", "libwebp_anim", "-lossless", "1", "-compression_level", "6", "-loop", "0",
                    "-pix_fmt", "bgra", "-f", "webp", path], input=raw, check=True)


def main(content):
    jobs = [("image/calquor", calquor(), 47), ("image/tarnwick", tarnwick(), 47),
            ("music/music", music(True), 5), ("music/NOmusic", music(False), 0)]
    for name, movie, still in jobs:
        path = os.path.join(content, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        swf = movie.swf()
        with open(path + ".swf", "wb") as f:
            f.write(swf)
        with open(path + ".png", "wb") as f:
            f.write(movie.png(still))
        write_webp(movie, path + ".webp")
        with open(path + ".swf.sha256", "w") as f:
            f.write("%s  %s\n" % (hashlib.sha256(swf).hexdigest(), os.path.basename(path) + ".swf"))
        print("wrote", path + ".swf", "and .png, .webp, .swf.sha256")


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
