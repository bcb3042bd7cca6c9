# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the help page html/BZXD.htm from help.htm.

A block between "<!--if img/NAME.png-->" and "<!--end-->" is kept only when that picture
exists, so pictures of windows the program does not have yet are left out until screens.sh
has taken them. Every local file the page names must exist, or nothing is written. The page
reads only files of its own folder (and below), so the two logos of image/ are copied to
html/img/ beside the pictures.

Usage: helppage.py CONTENT_DIR
"""

import os
import re
import shutil
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
BLOCK = re.compile(r"<!--if ([^>]+?)-->\n?(.*?)<!--end-->\n?", re.S)
LINK = re.compile(r'(?:src|href)="([^"#:]+)"')


def build(content):
    html_dir = os.path.join(content, "html")
    with open(os.path.join(HERE, "help.htm"), encoding="utf-8") as f:
        page = f.read()
    for logo in ("calquor.png", "tarnwick.png"):
        shutil.copyfile(os.path.join(content, "image", logo), os.path.join(html_dir, "img", logo))
    page = BLOCK.sub(lambda m: m.group(2) if os.path.exists(os.path.join(html_dir, m.group(1))) else "", page)
    links = LINK.findall(page)
    outside = [p for p in links if p.startswith("/") or ".." in p.split("/")]
    if outside:
        raise SystemExit("help page names files outside its folder: " + ", ".join(outside))
    missing = [p for p in links if not os.path.exists(os.path.join(html_dir, p))]
    if missing:
        raise SystemExit("help page names missing files: " + ", ".join(missing))
    page = page.replace("<!-- Written from content/make/help.htm by content/make/helppage.py: do not edit BZXD.htm itself. -->",
                        "<!-- Written by content/make/helppage.py from content/make/help.htm: change that file. -->")
    with open(os.path.join(html_dir, "BZXD.htm"), "w", encoding="utf-8") as f:
        f.write(page)
    print("wrote", os.path.join(html_dir, "BZXD.htm"))


if __name__ == "__main__":
    build(sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, ".."))
