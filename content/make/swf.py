# SPDX-License-Identifier: GPL-3.0-or-later
"""A small SWF 10 writer and a matching rasteriser for still pictures.

A movie is a list of shapes (each one solid colour, made of closed polygons) and a list of
frames; each frame says where every shape stands (depth, translation, scale, rotation, alpha).
The same description is written as an uncompressed SWF (FileAttributes, SetBackgroundColor,
DefineShape3, PlaceObject2, RemoveObject2, ShowFrame, End) and can be rasterised to a PNG, so
the still picture shown before the player is ready is exactly a frame of the animation.

Only straight edges are used: circles are many-sided polygons. Both the player and the
rasteriser then fill with the even-odd rule and agree on every shape.
"""

import math
import struct
import zlib

TWIPS = 20


class Bits:
    """Most-significant-bit-first bit writer, the way SWF packs its records."""

    def __init__(self):
        self.out = bytearray()
        self.acc = 0
        self.n = 0

    def ub(self, value, nbits):
        assert 0 <= value < (1 << nbits) or nbits == 0, (value, nbits)
        for i in range(nbits - 1, -1, -1):
            self.acc = (self.acc << 1) | ((value >> i) & 1)
            self.n += 1
            if self.n == 8:
                self.out.append(self.acc)
                self.acc = 0
                self.n = 0

    def sb(self, value, nbits):
        self.ub(value & ((1 << nbits) - 1), nbits)

    def align(self):
        if self.n:
            self.ub(0, 8 - self.n)

    def data(self):
        self.align()
        return bytes(self.out)


def sbits(*values):
    """Bits needed to hold every value as a signed field."""
    n = 1
    for v in values:
        v = int(v)
        while not (-(1 << (n - 1)) <= v < (1 << (n - 1))):
            n += 1
    return n


def rect(xmin, xmax, ymin, ymax):
    n = sbits(xmin, xmax, ymin, ymax)
    b = Bits()
    b.ub(n, 5)
    for v in (xmin, xmax, ymin, ymax):
        b.sb(v, n)
    return b.data()


def tag(code, body):
    if len(body) < 63:
        return struct.pack("<H", (code << 6) | len(body)) + body
    return struct.pack("<HI", (code << 6) | 0x3F, len(body)) + body


def circle(cx, cy, r, sides=48, ry=None):
    ry = r if ry is None else ry
    return [(cx + r * math.cos(2 * math.pi * i / sides), cy + ry * math.sin(2 * math.pi * i / sides))
            for i in range(sides)]


def box(x, y, w, h):
    return [(x, y), (x + w, y), (x + w, y + h), (x, y + h)]


class Shape:
    def __init__(self, colour, polygons):
        self.colour = colour  # (r, g, b) or (r, g, b, a)
        self.polygons = [list(p) for p in polygons if len(p) >= 3]

    def rgba(self):
        c = tuple(self.colour)
        return c if len(c) == 4 else c + (255,)


class Place:
    """Where a shape stands in one frame."""

    def __init__(self, shape, depth, x=0.0, y=0.0, sx=1.0, sy=1.0, angle=0.0, alpha=1.0):
        self.shape, self.depth = shape, depth
        self.x, self.y, self.sx, self.sy, self.angle, self.alpha = x, y, sx, sy, angle, alpha

    def transform(self, px, py):
        c, s = math.cos(self.angle), math.sin(self.angle)
        return (self.x + c * self.sx * px - s * self.sy * py, self.y + s * self.sx * px + c * self.sy * py)


class Movie:
    def __init__(self, width, height, fps, background):
        self.width, self.height, self.fps, self.background = width, height, fps, background
        self.shapes = []
        self.frames = []  # each a list of Place

    def add(self, shape):
        self.shapes.append(shape)
        return shape

    def frame(self, places):
        self.frames.append(sorted(places, key=lambda p: p.depth))

    # ---- SWF ----

    def _shape_body(self, sid, shape):
        pts = [pt for poly in shape.polygons for pt in poly]
        xs = [round(x * TWIPS) for x, _ in pts]
        ys = [round(y * TWIPS) for _, y in pts]
        body = struct.pack("<H", sid) + rect(min(xs), max(xs), min(ys), max(ys))
        body += bytes([1, 0x00]) + bytes(shape.rgba())  # one solid fill
        body += bytes([0])  # no line styles
        b = Bits()
        b.ub(1, 4)  # fill bits
        b.ub(0, 4)  # line bits
        first = True
        for poly in shape.polygons:
            tw = [(round(x * TWIPS), round(y * TWIPS)) for x, y in poly]
            x0, y0 = tw[0]
            n = sbits(x0, y0)
            b.ub(0, 1)  # style change record
            b.ub(0, 1)  # new styles
            b.ub(0, 1)  # line style
            b.ub(1 if first else 0, 1)  # fill style 1
            b.ub(0, 1)  # fill style 0
            b.ub(1, 1)  # move to
            b.ub(n, 5)
            b.sb(x0, n)
            b.sb(y0, n)
            if first:
                b.ub(1, 1)
                first = False
            cx, cy = x0, y0
            for nx, ny in tw[1:] + [tw[0]]:
                dx, dy = nx - cx, ny - cy
                if dx == 0 and dy == 0:
                    continue
                nb = max(sbits(dx, dy), 2)
                b.ub(1, 1)  # edge
                b.ub(1, 1)  # straight
                b.ub(nb - 2, 4)
                if dx != 0 and dy != 0:
                    b.ub(1, 1)  # general line
                    b.sb(dx, nb)
                    b.sb(dy, nb)
                else:
                    b.ub(0, 1)
                    b.ub(1 if dx == 0 else 0, 1)  # vertical?
                    b.sb(dy if dx == 0 else dx, nb)
                cx, cy = nx, ny
        b.ub(0, 6)  # end of shape
        return body + b.data()

    @staticmethod
    def _matrix(p):
        b = Bits()
        c, s = math.cos(p.angle), math.sin(p.angle)
        a, d = c * p.sx, c * p.sy
        r0, r1 = s * p.sx, -s * p.sy
        if (a, d) != (1.0, 1.0):
            fa, fd = round(a * 65536), round(d * 65536)
            n = sbits(fa, fd)
            b.ub(1, 1)
            b.ub(n, 5)
            b.sb(fa, n)
            b.sb(fd, n)
        else:
            b.ub(0, 1)
        if abs(r0) > 1e-9 or abs(r1) > 1e-9:
            f0, f1 = round(r0 * 65536), round(r1 * 65536)
            n = sbits(f0, f1)
            b.ub(1, 1)
            b.ub(n, 5)
            b.sb(f0, n)
            b.sb(f1, n)
        else:
            b.ub(0, 1)
        tx, ty = round(p.x * TWIPS), round(p.y * TWIPS)
        n = sbits(tx, ty) if (tx or ty) else 0
        b.ub(n, 5)
        if n:
            b.sb(tx, n)
            b.sb(ty, n)
        return b.data()

    @staticmethod
    def _cxform(alpha):
        b = Bits()
        am = round(alpha * 256)
        n = sbits(256, am)
        b.ub(0, 1)  # no add terms
        b.ub(1, 1)  # mult terms
        b.ub(n, 4)
        for v in (256, 256, 256, am):
            b.sb(v, n)
        return b.data()

    def swf(self):
        ids = {id(s): i + 1 for i, s in enumerate(self.shapes)}
        tags = tag(69, struct.pack("<I", 0))  # FileAttributes: no scripts, no network
        tags += tag(9, bytes(self.background[:3]))
        for s in self.shapes:
            tags += tag(32, self._shape_body(ids[id(s)], s))
        shown = {}  # depth -> shape id
        for places in self.frames:
            now = {p.depth: p for p in places}
            for depth in sorted(set(shown) - set(now)):
                tags += tag(28, struct.pack("<H", depth))
                del shown[depth]
            for p in places:
                sid = ids[id(p.shape)]
                flags = 0x04  # matrix
                body = b""
                if shown.get(p.depth) == sid:
                    flags |= 0x01  # move the one already there
                else:
                    if p.depth in shown:
                        tags += tag(28, struct.pack("<H", p.depth))
                    flags |= 0x02
                    body = struct.pack("<H", sid)
                flags |= 0x08  # colour transform, so alpha changes every frame as asked
                tags += tag(26, bytes([flags]) + struct.pack("<H", p.depth) + body + self._matrix(p)
                            + self._cxform(p.alpha))
                shown[p.depth] = sid
            tags += tag(1, b"")
        tags += tag(0, b"")
        head = rect(0, self.width * TWIPS, 0, self.height * TWIPS)
        head += struct.pack("<HH", round(self.fps * 256), len(self.frames))
        size = 8 + len(head) + len(tags)
        return b"FWS" + bytes([10]) + struct.pack("<I", size) + head + tags

    # ---- PNG ----

    def raster(self, index, scale=1):
        """One frame as rows of RGB bytes (width * scale by height * scale)."""
        w, h = self.width * scale, self.height * scale
        bg = self.background[:3]
        img = [bytearray(bytes(bg) * w) for _ in range(h)]
        for p in self.frames[index]:
            polys = [[p.transform(x, y) for x, y in poly] for poly in p.shape.polygons]
            polys = [[(x * scale, y * scale) for x, y in poly] for poly in polys]
            r, g, b, a = p.shape.rgba()
            _fill(img, w, h, polys, (r, g, b), a / 255.0 * p.alpha)
        return img

    def png(self, index, scale=1):
        w, h = self.width * scale, self.height * scale
        raw = b"".join(b"\x00" + bytes(row) for row in self.raster(index, scale))

        def chunk(kind, data):
            return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


SUB = 4  # sub-scanlines per pixel row


def _fill(img, w, h, polys, rgb, alpha):
    """Even-odd fill with SUB sub-scanlines and exact horizontal coverage, blended over img."""
    edges = []
    for poly in polys:
        for i in range(len(poly)):
            (x0, y0), (x1, y1) = poly[i], poly[(i + 1) % len(poly)]
            if y0 != y1:
                edges.append((x0, y0, x1, y1))
    if not edges or alpha <= 0:
        return
    ymin = max(0, int(min(min(e[1], e[3]) for e in edges)))
    ymax = min(h - 1, int(max(max(e[1], e[3]) for e in edges)) + 1)
    for row in range(ymin, ymax + 1):
        cover = [0.0] * (w + 1)
        for s in range(SUB):
            y = row + (s + 0.5) / SUB
            xs = []
            for x0, y0, x1, y1 in edges:
                if (y0 <= y < y1) or (y1 <= y < y0):
                    xs.append(x0 + (y - y0) * (x1 - x0) / (y1 - y0))
            xs.sort()
            for i in range(0, len(xs) - 1, 2):
                a, b = max(0.0, xs[i]), min(float(w), xs[i + 1])
                if b <= a:
                    continue
                ia, ib = int(a), int(b)
                if ia == ib:
                    cover[ia] += (b - a) / SUB
                    continue
                cover[ia] += (ia + 1 - a) / SUB
                for x in range(ia + 1, ib):
                    cover[x] += 1.0 / SUB
                if ib < w:
                    cover[ib] += (b - ib) / SUB
        line = img[row]
        for x in range(w):
            c = cover[x]
            if c <= 0:
                continue
            k = min(1.0, c) * alpha
            o = 3 * x
            for j in range(3):
                line[o + j] = int(line[o + j] * (1 - k) + rgb[j] * k + 0.5)


def read_swf(data):
    """(version, width, height, fps, frame count, tag codes, ShowFrame count) of an FWS/CWS file."""
    if data[:3] == b"CWS":
        data = data[:8] + zlib.decompress(data[8:])
    if data[:3] != b"FWS":
        raise ValueError("not a SWF file")
    version = data[3]
    (length,) = struct.unpack("<I", data[4:8])
    if length != len(data):
        raise ValueError("header length %d, file %d bytes" % (length, len(data)))
    n = data[8] >> 3
    bitlen = 5 + 4 * n
    bits = int.from_bytes(data[8:8 + (bitlen + 7) // 8], "big")
    total = ((bitlen + 7) // 8) * 8
    vals = []
    for i in range(4):
        v = (bits >> (total - 5 - n * (i + 1))) & ((1 << n) - 1)
        if v >= 1 << (n - 1):
            v -= 1 << n
        vals.append(v)
    pos = 8 + (bitlen + 7) // 8
    fps = struct.unpack("<H", data[pos:pos + 2])[0] / 256.0
    (frames,) = struct.unpack("<H", data[pos + 2:pos + 4])
    pos += 4
    codes, shown = [], 0
    while True:
        if pos + 2 > len(data):
            raise ValueError("no End tag")
        (head,) = struct.unpack("<H", data[pos:pos + 2])
        code, size = head >> 6, head & 0x3F
        pos += 2
        if size == 0x3F:
            (size,) = struct.unpack("<I", data[pos:pos + 4])
            pos += 4
        if pos + size > len(data):
            raise ValueError("tag %d runs past the end" % code)
        codes.append(code)
        pos += size
        if code == 1:
            shown += 1
        if code == 0:
            break
    return (version, (vals[1] - vals[0]) / TWIPS, (vals[3] - vals[2]) / TWIPS, fps, frames, codes, shown)
