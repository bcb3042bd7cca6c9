# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks the data folder the program starts in: every file the shell opens is there and is of
the kind its view expects; media decode; pages name only local files that exist.

Usage: test_content.py CONTENT_DIR   (FFPROBE and FFMPEG in the environment may name the tools)
"""

import hashlib
import html.parser
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest
import zlib

CONTENT = None
FFPROBE = os.environ.get("FFPROBE") or shutil.which("ffprobe") or "ffprobe"
FFMPEG = os.environ.get("FFMPEG") or shutil.which("ffmpeg") or "ffmpeg"

# Every relative path the shell opens, with the kind of file its view needs.
DATA_PATHS = [
    ("课件/JX.ppt", "ppt"),
    ("music/NOmusic.swf", "swf"),
    ("music/music.swf", "swf"),
    ("music/古典.htm", "music-page"),
    ("music/流行.htm", "music-page"),
    ("music/欢快.htm", "music-page"),
    ("html/BZXD.htm", "page"),
    ("课程表/课程表.htm", "page"),
    ("image/calquor.swf", "swf"),
    ("image/tarnwick.swf", "swf"),
    ("Help.wmv", "wmv"),
]

OLE_MAGIC = bytes.fromhex("d0cf11e0a1b11ae1")
PNG_MAGIC = b"\x89PNG\r\n\x1a\n"


def path(rel):
    return os.path.join(CONTENT, *rel.split("/"))


def probe(file, entries):
    out = subprocess.run([FFPROBE, "-v", "error", "-show_entries", entries, "-of", "default=noprint_wrappers=1",
                          file], check=True, capture_output=True, text=True).stdout
    values = {}
    for line in out.splitlines():
        key, _, value = line.partition("=")
        values.setdefault(key, value)
    return values


def decode_errors(file):
    """Decodes the whole file; returns what the decoder complained about."""
    run = subprocess.run([FFMPEG, "-nostdin", "-v", "error", "-i", file, "-f", "null", "-"], capture_output=True,
                         text=True)
    return run.stderr.strip() if run.returncode == 0 else "exit %d: %s" % (run.returncode, run.stderr.strip())


# ---- SWF


def swf_info(data):
    """(version, width, height, header frame count, ShowFrame count); raises on a bad file."""
    if data[:3] == b"CWS":
        body = zlib.decompress(data[8:])
        data = b"FWS" + data[3:8] + body
    elif data[:3] != b"FWS":
        raise ValueError("no SWF signature")
    (length,) = struct.unpack("<I", data[4:8])
    if length != len(data):
        raise ValueError("header says %d bytes, file has %d" % (length, len(data)))
    nbits = data[8] >> 3
    rect_bytes = (5 + 4 * nbits + 7) // 8
    bits = bin(int.from_bytes(data[8:8 + rect_bytes], "big"))[2:].zfill(rect_bytes * 8)

    def field(i):
        raw = bits[5 + i * nbits:5 + (i + 1) * nbits]
        v = int(raw, 2)
        return v - (1 << nbits) if raw[0] == "1" else v

    xmin, xmax, ymin, ymax = (field(i) for i in range(4))
    pos = 8 + rect_bytes
    (frames,) = struct.unpack("<H", data[pos + 2:pos + 4])
    pos += 4
    shown = 0
    while True:
        if pos + 2 > len(data):
            raise ValueError("tags end without an End tag")
        (head,) = struct.unpack("<H", data[pos:pos + 2])
        code, size = head >> 6, head & 0x3F
        pos += 2
        if size == 0x3F:
            (size,) = struct.unpack("<I", data[pos:pos + 4])
            pos += 4
        if pos + size > len(data):
            raise ValueError("tag %d runs past the end of the file" % code)
        pos += size
        shown += code == 1
        if code == 0:
            break
    return data[3], (xmax - xmin) / 20.0, (ymax - ymin) / 20.0, frames, shown


def swf_fps(data):
    """Frames a second of an uncompressed SWF."""
    rect_bytes = (5 + 4 * (data[8] >> 3) + 7) // 8
    return struct.unpack("<H", data[8 + rect_bytes:10 + rect_bytes])[0] / 256.0


# ---- WebP (the native animations)


def webp_info(data):
    """(width, height, frames, total milliseconds, loop count) of a WebP file; raises on a bad one.
    A still image is one frame of 0 ms that loops for ever (loop count 0)."""
    if data[:4] != b"RIFF" or data[8:12] != b"WEBP":
        raise ValueError("no WebP signature")
    if struct.unpack("<I", data[4:8])[0] != len(data) - 8:
        raise ValueError("RIFF size differs from the file")
    pos, size, frames, total, loops, animated = 12, None, 0, 0, 0, False
    while pos < len(data):
        if pos + 8 > len(data):
            raise ValueError("chunk header cut")
        kind, n = data[pos:pos + 4], struct.unpack("<I", data[pos + 4:pos + 8])[0]
        body = data[pos + 8:pos + 8 + n]
        if len(body) != n:
            raise ValueError("chunk %r runs past the end" % kind)
        if kind == b"VP8X":
            animated = bool(body[0] & 0x02)
            size = (1 + int.from_bytes(body[4:7], "little"), 1 + int.from_bytes(body[7:10], "little"))
        elif kind == b"ANIM":
            loops = struct.unpack("<H", body[4:6])[0]
        elif kind == b"ANMF":
            x, y = 2 * int.from_bytes(body[0:3], "little"), 2 * int.from_bytes(body[3:6], "little")
            w, h = 1 + int.from_bytes(body[6:9], "little"), 1 + int.from_bytes(body[9:12], "little")
            if size is None or x + w > size[0] or y + h > size[1]:
                raise ValueError("frame outside the canvas")
            frames += 1
            total += int.from_bytes(body[12:15], "little")
        elif kind == b"VP8L" and size is None:
            if body[0] != 0x2F:
                raise ValueError("no lossless image signature")
            bits = int.from_bytes(body[1:5], "little")
            size = (1 + (bits & 0x3FFF), 1 + ((bits >> 14) & 0x3FFF))
            frames = 1
        pos += 8 + n + (n & 1)
    if size is None or frames == 0 or animated != (frames > 1 or total > 0):
        raise ValueError("no image in the file")
    return size[0], size[1], frames, total, loops


def recorded_sha256(record, name):
    """The hash a sha256sum line gives for the file name, or None."""
    for line in record.splitlines():
        digest, _, rest = line.partition(" ")
        if rest[:1] in (" ", "*") and rest[1:] == name and re.fullmatch(r"[0-9a-fA-F]{64}", digest):
            return digest.lower()
    return None


# ---- PowerPoint 97 (a compound file holding a "PowerPoint Document" stream)


def cfb_stream(data, wanted):
    """The bytes of one stream of a compound file, found by name."""
    if data[:8] != OLE_MAGIC:
        raise ValueError("no compound-file signature")
    ssize = 1 << struct.unpack("<H", data[0x1E:0x20])[0]
    nfat, first_dir = struct.unpack("<II", data[0x2C:0x34])
    cutoff, first_mini, nmini, first_difat, ndifat = struct.unpack("<IIIII", data[0x38:0x4C])

    def sector(n):
        return data[(n + 1) * ssize:(n + 2) * ssize]

    fat_sectors = list(struct.unpack("<109I", data[0x4C:0x4C + 436]))
    d = first_difat
    for _ in range(ndifat):
        entries = struct.unpack("<%dI" % (ssize // 4), sector(d))
        fat_sectors += entries[:-1]
        d = entries[-1]
    fat = []
    for s in fat_sectors[:nfat]:
        fat += struct.unpack("<%dI" % (ssize // 4), sector(s))

    def chain(start):
        out, seen, s = [], set(), start
        while s < 0xFFFFFFFA:
            if s in seen or s >= len(fat):
                raise ValueError("broken sector chain")
            seen.add(s)
            out.append(sector(s))
            s = fat[s]
        return b"".join(out)

    directory = chain(first_dir)
    for i in range(0, len(directory), 128):
        entry = directory[i:i + 128]
        name_len = struct.unpack("<H", entry[64:66])[0]
        name = entry[:max(0, name_len - 2)].decode("utf-16-le", "replace")
        if name == wanted:
            start, size = struct.unpack("<II", entry[116:124])
            if size < cutoff:
                raise ValueError("%s is in the mini stream" % wanted)
            return chain(start)[:size]
    raise ValueError("no %r stream" % wanted)


def ppt_slide_count(data):
    """Counts the slides listed in the document's slide list."""
    doc = cfb_stream(data, "PowerPoint Document")
    count = 0

    def walk(pos, end, in_slide_list):
        nonlocal count
        while pos + 8 <= end:
            ver_inst, rtype, rlen = struct.unpack("<HHI", doc[pos:pos + 8])
            body = pos + 8
            if rtype == 0x03F3 and in_slide_list:  # SlidePersistAtom
                count += 1
            if ver_inst & 0x000F == 0xF:  # a container: look inside
                # SlideListWithText with instance 0 lists the slides (1 the masters, 2 the notes).
                walk(body, min(end, body + rlen), rtype == 0x0FF0 and ver_inst >> 4 == 0)
            pos = body + rlen

    (rtype,) = struct.unpack("<H", doc[2:4])
    if rtype != 0x03E8:
        raise ValueError("the stream does not start with a document record")
    walk(0, len(doc), False)
    return count


# ---- pages


class Links(html.parser.HTMLParser):
    def __init__(self):
        super().__init__()
        self.links, self.audio, self.charset, self.ids = [], [], False, set()

    def handle_starttag(self, tag, attrs):
        a = dict(attrs)
        if a.get("id"):
            self.ids.add(a["id"])
        for key in ("src", "href", "data", "poster"):
            if a.get(key):
                self.links.append(a[key])
        if tag == "audio":
            self.audio.append(a)
        if tag == "meta" and (a.get("charset", "").lower() == "utf-8"):
            self.charset = True


def page_links(file):
    parser = Links()
    with open(file, encoding="utf-8") as f:
        text = f.read()
    parser.feed(text)
    # Addresses in style sheets count as links too.
    parser.links += re.findall(r"url\(\s*['\"]?([^'\")]+)", text)
    return parser


def is_local(link):
    return not re.match(r"^[a-zA-Z][a-zA-Z0-9+.-]*:|^//", link)


def page_problems(file):
    """What is wrong with the addresses a page names: outside addresses, files outside the page's
    folder (the program lets a page read only its own folder and below), missing files, missing
    parts of the page itself."""
    parsed, problems = page_links(file), []
    for link in parsed.links:
        target = link.split("#")[0].split("?")[0]
        if not is_local(link):
            problems.append("names an outside address: " + link)
        elif link.startswith("#") and link[1:] not in parsed.ids:
            problems.append("names a missing part: " + link)
        elif target.startswith("/") or ".." in target.split("/"):
            problems.append("names a file outside its folder: " + link)
        elif target and not os.path.exists(os.path.join(os.path.dirname(file), target)):
            problems.append("names a missing file: " + link)
    return problems


class DataFolder(unittest.TestCase):
    def test_every_data_path_is_there_and_of_its_kind(self):
        for rel, kind in DATA_PATHS:
            with self.subTest(path=rel):
                file = path(rel)
                self.assertTrue(os.path.isfile(file), "missing")
                with open(file, "rb") as f:
                    data = f.read()
                if kind == "ppt":
                    self.assertEqual(data[:8], OLE_MAGIC)
                elif kind == "swf":
                    version, w, h, frames, shown = swf_info(data)
                    self.assertGreaterEqual(version, 6)
                    self.assertGreater(w * h, 0)
                    self.assertGreaterEqual(frames, 1)
                    self.assertEqual(shown, frames, "frames shown differ from the header's count")
                elif kind in ("page", "music-page"):
                    self.assertTrue(page_links(file).charset, "no <meta charset=\"utf-8\">")
                elif kind == "wmv":
                    info = probe(file, "format=format_name:stream=codec_name,codec_type")
                    self.assertEqual(info["format_name"], "asf")
                    self.assertEqual(info["codec_type"], "video")
                    self.assertIn(info["codec_name"], ("wmv1", "wmv2", "wmv3"))

    def test_lesson_is_a_binary_presentation_of_ten_slides_or_more(self):
        with open(path("课件/JX.ppt"), "rb") as f:
            self.assertGreaterEqual(ppt_slide_count(f.read()), 10)

    def test_animations_play_and_have_a_still_of_the_same_shape(self):
        for rel, animated in (("image/calquor", True), ("image/tarnwick", True), ("music/music", True),
                              ("music/NOmusic", False)):
            with self.subTest(animation=rel):
                with open(path(rel + ".swf"), "rb") as f:
                    _, w, h, frames, _ = swf_info(f.read())
                if animated:
                    self.assertGreater(frames, 1)
                with open(path(rel + ".png"), "rb") as f:
                    png = f.read(24)
                self.assertEqual(png[:8], PNG_MAGIC)
                pw, ph = struct.unpack(">II", png[16:24])
                self.assertAlmostEqual(pw / ph, w / h, places=2)

    def test_native_animations_are_drawn_from_the_movies_beside_them(self):
        """The program plays X.webp instead of X.swf while X.swf.sha256 names that very movie:
        the record must match the committed movie, and the animation must have its size, every
        one of its frames at its pace, and loop for ever like the player does."""
        for rel in ("image/calquor", "image/tarnwick", "music/music", "music/NOmusic"):
            with self.subTest(animation=rel):
                with open(path(rel + ".swf"), "rb") as f:
                    movie = f.read()
                with open(path(rel + ".swf.sha256"), encoding="utf-8") as f:
                    record = f.read()
                name = os.path.basename(rel) + ".swf"
                self.assertEqual(recorded_sha256(record, name), hashlib.sha256(movie).hexdigest())
                _, w, h, _, shown = swf_info(movie)
                with open(path(rel + ".webp"), "rb") as f:
                    width, height, frames, total, loops = webp_info(f.read())
                self.assertEqual((width, height), (w, h))
                self.assertEqual(frames, shown)
                self.assertEqual(loops, 0)
                if frames > 1:
                    self.assertAlmostEqual(total, frames * 1000 / swf_fps(movie), delta=frames)

    def test_music_pages_loop_a_minute_or_more_of_playable_sound(self):
        for rel in ("music/古典.htm", "music/流行.htm", "music/欢快.htm"):
            with self.subTest(page=rel):
                page = page_links(path(rel))
                self.assertEqual(len(page.audio), 1)
                audio = page.audio[0]
                self.assertIn("autoplay", audio)
                self.assertIn("loop", audio)
                sound = os.path.join(os.path.dirname(path(rel)), audio["src"])
                info = probe(sound, "format=format_name,duration:stream=codec_name,codec_type")
                # The web engine plays MP3 and WebM/Opus; it fails on Ogg.
                self.assertIn(info["format_name"], ("mp3", "matroska,webm"))
                self.assertEqual(info["codec_type"], "audio")
                self.assertGreaterEqual(float(info["duration"]), 60.0)
                self.assertEqual(decode_errors(sound), "")

    def test_video_is_a_captioned_minute_or_more_and_small(self):
        file = path("Help.wmv")
        info = probe(file, "format=duration:stream=width,height")
        self.assertGreaterEqual(float(info["duration"]), 60.0)
        self.assertGreaterEqual(int(info["width"]), 800)
        self.assertGreater(int(info["height"]), 600, "no room for the caption bar under the screen")
        self.assertLessEqual(os.path.getsize(file), 10 * 1024 * 1024)
        self.assertEqual(decode_errors(file), "")

    def test_pages_name_only_local_files_that_exist(self):
        pages = []
        for folder, _, files in os.walk(CONTENT):
            if os.path.relpath(folder, CONTENT).split(os.sep)[0] == "make":
                continue
            pages += [os.path.join(folder, f) for f in files if f.endswith((".htm", ".html"))]
        self.assertGreaterEqual(len(pages), 5)
        for page in pages:
            with self.subTest(page=os.path.relpath(page, CONTENT)):
                self.assertEqual(page_problems(page), [])

    def test_help_page_shows_pictures_of_the_program(self):
        page = page_links(path("html/BZXD.htm"))
        pictures = [link for link in page.links if link.startswith("img/") and link.endswith(".png")]
        self.assertGreaterEqual(len(pictures), 8)
        # The windows of the teaching modes are pictured too, not only the board.
        for window in ("start", "teach", "wizard", "lock", "calculator"):
            self.assertIn("img/%s.png" % window, pictures)
        for link in pictures:
            with open(os.path.join(path("html"), link), "rb") as f:
                self.assertEqual(f.read(8), PNG_MAGIC, link)


class Checkers(unittest.TestCase):
    """The checks above must refuse broken files, not only pass good ones."""

    def test_a_page_with_bad_addresses_is_refused(self):
        with tempfile.TemporaryDirectory() as folder:
            page = os.path.join(folder, "p.htm")
            with open(page, "w", encoding="utf-8") as f:
                f.write('<meta charset="utf-8"><h2 id="here">x</h2><a href="#here">ok</a><img src="p.htm">'
                        '<a href="#gone">a</a><img src="img/none.png"><img src="../p.htm">'
                        '<script src="https://cdn.example/x.js">'
                        '</script><div style="background: url(//cdn.example/y.png)"></div>')
            self.assertEqual(page_problems(page), [
                "names a missing part: #gone", "names a missing file: img/none.png",
                "names a file outside its folder: ../p.htm",
                "names an outside address: https://cdn.example/x.js",
                "names an outside address: //cdn.example/y.png"])

    def test_a_cut_or_mislabelled_swf_is_refused(self):
        with open(path("image/calquor.swf"), "rb") as f:
            good = f.read()
        wrong_length = good[:4] + struct.pack("<I", len(good) + 1) + good[8:]
        cut = good[:len(good) // 2]
        cut = cut[:4] + struct.pack("<I", len(cut)) + cut[8:]
        for name, data in (("wrong length", wrong_length), ("cut in half", cut), ("not a SWF", b"GIF89a" + good[6:])):
            with self.subTest(case=name):
                with self.assertRaises(ValueError):
                    swf_info(data)

    def test_a_cut_webp_or_a_stale_record_is_refused(self):
        with open(path("image/calquor.webp"), "rb") as f:
            good = f.read()
        cut = good[:len(good) // 2]
        for name, data in (("cut in half", cut), ("cut, size mended", cut[:4] + struct.pack("<I", len(cut) - 8) + cut[8:]),
                           ("not a WebP", b"RIFX" + good[4:])):
            with self.subTest(case=name):
                with self.assertRaises(ValueError):
                    webp_info(data)
        with open(path("image/calquor.swf.sha256"), encoding="utf-8") as f:
            record = f.read()
        with open(path("image/calquor.swf"), "rb") as f:
            movie = f.read()
        self.assertNotEqual(recorded_sha256(record, "calquor.swf"), hashlib.sha256(movie + b"\0").hexdigest())
        self.assertIsNone(recorded_sha256(record, "tarnwick.swf"))

    def test_a_file_that_is_no_presentation_is_refused(self):
        with open(path("课件/JX.ppt"), "rb") as f:
            good = f.read()
        for name, data in (("text", b"PowerPoint Document" * 40), ("no such stream", good)):
            with self.subTest(case=name):
                with self.assertRaises(ValueError):
                    if name == "no such stream":
                        cfb_stream(data, "Workbook")
                    else:
                        ppt_slide_count(data)


def folder_size(folder):
    return sum(os.path.getsize(os.path.join(d, f)) for d, _, files in os.walk(folder) for f in files)


if __name__ == "__main__":
    CONTENT = os.path.abspath(sys.argv.pop(1))
    print("size of %s: %.1f MB" % (CONTENT, folder_size(CONTENT) / 1e6))
    unittest.main(verbosity=2)
