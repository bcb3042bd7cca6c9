# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the bundled lesson 课件/JX.ppt, "函数及其图象" (functions and their graphs).

The slides are written here as a flat OpenDocument presentation (one XML file, pictures
inside it) and LibreOffice converts that to the binary PowerPoint format:
    soffice --headless -env:UserInstallation=file:///tmp/<profile> --convert-to ppt
The curves on the slides are pictures of Calquor's own board, taken by screens.sh into
make/pictures/. In the slide texts "^{..}" is written raised and "_{..}" lowered.

Usage: lesson.py CONTENT_DIR [--odp-only]   (--odp-only leaves make/build/JX.fodp and stops)
"""

import base64
import math
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
from xml.sax.saxutils import escape

HERE = os.path.dirname(os.path.abspath(__file__))
PICTURES = os.path.join(HERE, "pictures")
W, H = 25.4, 19.05  # a 4:3 slide, in centimetres
FONT = "WenQuanYi Micro Hei"
MATH = "DejaVu Serif"
BLUE, ORANGE, INK = "#2c5d8f", "#e07b24", "#1d2a38"
BODY_PT = 21

# ---------------------------------------------------------------- the slides
# Each slide: (title, [items]); an item is ("text", lines), ("formula", lines),
# ("picture", name, caption), ("table", rows), ("steps", lines) — laid out in two columns
# when the slide has a picture.

SLIDES = [
    ("函数及其图象", [("cover",)]),
    ("学习目标", [("text", [
        "理解函数的概念：定义域、对应关系、值域",
        "会用解析式、列表和图象三种方法表示函数",
        "认识一次函数、二次函数、反比例函数、指数函数、对数函数和正弦函数的图象",
        "会从图象上求两条曲线的交点、围成的面积和切线",
        "会用 Calquor 画函数图象，用图象帮助思考"])]),
    ("函数的概念", [
        ("text", ["设 A、B 是非空的数集。如果按照某种确定的对应关系 f，使对于集合 A 中的任意一个数 x，"
                  "在集合 B 中都有唯一确定的数 f(x) 和它对应，那么就称 f：A → B 为从集合 A 到集合 B 的一个函数。"]),
        ("formula", ["y = f(x)，x ∈ A"]),
        ("text", ["x 叫做自变量，x 的取值范围 A 叫做函数的定义域；",
                  "与 x 的值相对应的 y 值叫做函数值，函数值的集合 {f(x) | x ∈ A} 叫做函数的值域。",
                  "例：y = x^{2} − 2 的定义域是 R，值域是 [−2, +∞)。"])]),
    ("函数的三种表示法", [
        ("text", ["解析式法：用等式表示两个变量之间的关系"]),
        ("formula", ["y = x^{2} − 2"]),
        ("text", ["列表法：列出自变量与函数值的对应表"]),
        ("table", [["x", "−2", "−1", "0", "1", "2"], ["y", "2", "−1", "−2", "−1", "2"]]),
        ("text", ["图象法：在坐标系中画出函数的图象"]),
        ("picture", "quadratic", "Calquor 画出的 y = x², y = x² − 2, y = (x − 2)²")]),
    ("一次函数 y = kx + b", [
        ("formula", ["y = kx + b  (k ≠ 0)"]),
        ("text", ["图象是一条直线",
                  "k > 0 时从左到右上升，k < 0 时下降",
                  "b 是直线与 y 轴交点的纵坐标",
                  "k 叫做直线的斜率"]),
        ("steps", ["Calquor：依次输入 2*x+1、-x+3、x/2-2，", "每输入一个按一次“绘图”"]),
        ("picture", "linear", "y = 2x + 1，y = −x + 3，y = x/2 − 2")]),
    ("二次函数 y = ax² + bx + c", [
        ("formula", ["y = ax^{2} + bx + c  (a ≠ 0)"]),
        ("text", ["图象是抛物线；a > 0 时开口向上，a < 0 时开口向下",
                  "对称轴 x = −b/(2a)",
                  "顶点 (−b/(2a), (4ac − b^{2})/(4a))",
                  "y = (x − h)^{2} + k 的图象由 y = x^{2} 平移得到：右移 h，上移 k"]),
        ("picture", "quadratic", "y = x²，y = x² − 2（下移 2），y = (x − 2)²（右移 2）")]),
    ("反比例函数 y = k/x", [
        ("formula", ["y = k / x  (k ≠ 0)"]),
        ("text", ["定义域：x ≠ 0；图象是双曲线，有两支",
                  "k > 0 时两支在第一、三象限，在每一支上 y 随 x 增大而减小",
                  "图象无限接近坐标轴，但永远不和坐标轴相交",
                  "Calquor 在 x = 0 处断开曲线，不会画出错误的竖线"]),
        ("picture", "inverse", "y = 1/x 与 y = 3/x")]),
    ("指数函数和对数函数", [
        ("formula", ["y = e^{x}        y = ln x"]),
        ("text", ["y = e^{x}：定义域 R，值域 (0, +∞)，图象过点 (0, 1)，单调递增",
                  "y = ln x：定义域 (0, +∞)，值域 R，图象过点 (1, 0)，单调递增",
                  "两个函数互为反函数，图象关于直线 y = x 对称"]),
        ("steps", ["Calquor：exp(x) 和 ln(x)"]),
        ("picture", "exponential", "y = eˣ 与 y = ln x")]),
    ("正弦函数 y = A sin ωx", [
        ("formula", ["y = A sin(ωx)      T = 2π / ω"]),
        ("text", ["y = sin x 的周期是 2π，最大值 1，最小值 −1",
                  "A 改变振幅：y = 2 sin x 的最大值是 2",
                  "ω 改变周期：y = sin 2x 的周期是 π",
                  "画板上的三角函数用弧度；pi 表示 π"]),
        ("picture", "sine", "y = sin x，y = 2 sin x，y = sin 2x")]),
    ("定义域和图象的平移", [
        ("formula", ["y = √x        y = √(x + 3)"]),
        ("text", ["y = √x 的定义域是 [0, +∞)，图象从原点出发",
                  "y = √(x + 3) 的定义域是 [−3, +∞)：把 y = √x 的图象向左平移 3 个单位",
                  "一般地，y = f(x + a) 的图象由 y = f(x) 向左（a > 0）或向右（a < 0）平移 |a| 个单位"]),
        ("steps", ["Calquor：sqrt(x) 和 sqrt(x+3)"]),
        ("picture", "sqrt", "y = √x 与 y = √(x + 3)")]),
    ("用图象求交点", [
        ("text", ["两个函数图象的交点的横坐标，就是方程 f(x) = g(x) 的解"]),
        ("formula", ["x^{2} − 2 = x", "x^{2} − x − 2 = 0", "x_{1} = −1，x_{2} = 2"]),
        ("text", ["交点是 (−1, −1) 和 (2, 2)"]),
        ("steps", ["Calquor：画 x*x-2，按“保存函数”；", "再画 x，按“交点”"]),
        ("picture", "intersect", "y = x² − 2 与 y = x 的交点")]),
    ("两条曲线围成的面积", [
        ("text", ["直线 y = x 在上，抛物线 y = x^{2} − 2 在下，两个交点之间围成一块封闭区域："]),
        ("formula", ["S = ∫_{−1}^{2} [x − (x^{2} − 2)] dx", "  = [−x^{3}/3 + x^{2}/2 + 2x]_{−1}^{2} = 4.5"]),
        ("steps", ["Calquor：求出交点后，在区域里双击，", "再按“面积”，得到 4.500000"]),
        ("picture", "area", "双击选定的区域")]),
    ("切线", [
        ("text", ["曲线 y = f(x) 在点 (x_{0}, f(x_{0})) 处切线的斜率是 f′(x_{0})"]),
        ("formula", ["y = x^{2} − 2，  y′ = 2x", "x_{0} = 1：k = 2，切点 (1, −1)", "切线：y = 2x − 3"]),
        ("text", ["割线经过曲线上两点；让第二点靠近第一点，割线就趋近于切线"]),
        ("steps", ["Calquor：按“切线”，选“切线经过曲线上的点”，X = 1"]),
        ("picture", "tangent", "y = x² − 2 在 x = 1 处的切线")]),
    ("课堂练习", [("text", [
        "1. 画出 y = x^{2} − 4x + 3 的图象，写出它的顶点坐标和对称轴",
        "2. 求直线 y = 2x + 1 与抛物线 y = x^{2} − 2 的交点，并求它们围成的面积",
        "3. 用计算器的“解方程”求 x^{2} − 3x − 10 = 0 的根，再用“验算”检验",
        "4. 在同一坐标系中画出 y = sin x 和 y = sin 2x，比较它们的周期",
        "5. 把 y = 1/x 的图象向右平移 1 个单位、向上平移 2 个单位，写出新函数的解析式，并用 Calquor 验证"])]),
    ("小结", [
        ("text", ["函数：定义域、对应关系、值域三要素",
                  "表示法：解析式、列表、图象",
                  "常见函数的图象：直线、抛物线、双曲线、指数和对数曲线、正弦曲线",
                  "图象的平移：y = f(x − h) + k",
                  "用图象解决问题：交点 ↔ 方程的解，面积 ↔ 定积分，切线 ↔ 导数"]),
        ("formula", ["数缺形时少直观，形少数时难入微"]),
        ("text", ["课后：用 Calquor 画出练习中的全部函数，截图贴到作业本上"])]),
]

# ---------------------------------------------------------------- flat ODP

NS = ('xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" '
      'xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0" '
      'xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" '
      'xmlns:draw="urn:oasis:names:tc:opendocument:xmlns:drawing:1.0" '
      'xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0" '
      'xmlns:svg="urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0" '
      'xmlns:presentation="urn:oasis:names:tc:opendocument:xmlns:presentation:1.0" '
      'xmlns:xlink="http://www.w3.org/1999/xlink"')


def text_props(size, colour=INK, bold=False, italic=False, font=FONT):
    weight = ' fo:font-weight="bold" style:font-weight-asian="bold"' if bold else ""
    slant = ' fo:font-style="italic"' if italic else ""
    return ('<style:text-properties fo:font-family="&apos;%s&apos;" style:font-family-asian="&apos;%s&apos;" '
            'fo:font-size="%dpt" style:font-size-asian="%dpt" fo:color="%s"%s%s/>'
            % (font, FONT, size, size, colour, weight, slant))


def paragraph_style(name, size, colour=INK, align="start", bold=False, italic=False, font=FONT, space=0.15):
    return ('<style:style style:name="%s" style:family="paragraph"><style:paragraph-properties fo:text-align="%s" '
            'fo:margin-top="%.2fcm" fo:margin-bottom="%.2fcm"/>%s</style:style>'
            % (name, align, space, space, text_props(size, colour, bold, italic, font)))


def graphic_style(name, fill=None, stroke=None, pad=0.2, valign="top", stroke_width="0.03cm"):
    fill_attr = 'draw:fill="solid" draw:fill-color="%s"' % fill if fill else 'draw:fill="none"'
    stroke_attr = ('draw:stroke="solid" svg:stroke-color="%s" svg:stroke-width="%s"' % (stroke, stroke_width)
                   if stroke else 'draw:stroke="none"')
    return ('<style:style style:name="%s" style:family="graphic"><style:graphic-properties %s %s '
            'draw:textarea-vertical-align="%s" fo:padding-top="%.2fcm" fo:padding-bottom="%.2fcm" '
            'fo:padding-left="%.2fcm" fo:padding-right="%.2fcm" draw:auto-grow-height="false"/></style:style>'
            % (name, fill_attr, stroke_attr, valign, pad, pad, pad, pad))


STYLES = "".join([
    '<style:page-layout style:name="PM1"><style:page-layout-properties fo:margin-top="0cm" fo:margin-bottom="0cm" '
    'fo:margin-left="0cm" fo:margin-right="0cm" fo:page-width="%.2fcm" fo:page-height="%.2fcm" '
    'style:print-orientation="landscape"/></style:page-layout>' % (W, H),
    '<style:style style:name="dp1" style:family="drawing-page"><style:drawing-page-properties '
    'draw:fill="solid" draw:fill-color="#fbfcfe" presentation:background-visible="true" '
    'presentation:background-objects-visible="true"/></style:style>',
    graphic_style("gBar", fill=BLUE, valign="middle"),
    graphic_style("gTitle", fill=BLUE, valign="middle", pad=0.9),
    graphic_style("gAccent", fill=ORANGE),
    graphic_style("gText"),
    graphic_style("gFormula", fill="#fff3e4", stroke=ORANGE, pad=0.15, valign="middle"),
    graphic_style("gSteps", fill="#eef3f9", stroke="#8aa2bd", pad=0.15, valign="middle"),
    graphic_style("gCell", fill="#ffffff", stroke="#8aa2bd", pad=0.05, valign="middle"),
    graphic_style("gHead", fill="#dbe6f3", stroke="#8aa2bd", pad=0.05, valign="middle"),
    graphic_style("gPicture", stroke="#b9c6d6"),
    graphic_style("gCover", fill="#eef3f9"),
    paragraph_style("pTitle", 30, "#ffffff", bold=True),
    paragraph_style("pBody", BODY_PT, INK, space=0.2),
    paragraph_style("pFormula22", 22, "#7a3a06", align="center", italic=True, font=MATH, space=0.05),
    paragraph_style("pFormula19", 19, "#7a3a06", align="center", italic=True, font=MATH, space=0.04),
    paragraph_style("pFormula16", 16, "#7a3a06", align="center", italic=True, font=MATH, space=0.03),
    paragraph_style("pSteps", 17, "#24476e", space=0.03),
    paragraph_style("pCell", 17, INK, align="center", font=MATH, space=0),
    paragraph_style("pCaption", 14, "#5b6b7d", align="center", space=0),
    paragraph_style("pFoot", 11, "#7b8794", align="end", space=0),
    paragraph_style("pCoverTitle", 48, BLUE, align="center", bold=True),
    paragraph_style("pCoverSub", 22, "#3c4b5c", align="center"),
    '<style:style style:name="tSup" style:family="text"><style:text-properties style:text-position="super 58%"/>'
    '</style:style>',
    '<style:style style:name="tSub" style:family="text"><style:text-properties style:text-position="sub 58%"/>'
    '</style:style>',
    '<style:style style:name="tBullet" style:family="text"><style:text-properties fo:color="%s"/></style:style>'
    % ORANGE,
])


def spaced(text):
    """Escapes text; runs of spaces become ODF space elements, which are not collapsed."""
    return re.sub(r"  +", lambda m: ' <text:s text:c="%d"/>' % (len(m.group(0)) - 1), escape(text))


def rich(line):
    """Escapes a line and turns ^{..} and _{..} into raised and lowered spans."""
    out, pos = [], 0
    for m in re.finditer(r"([\^_])\{([^}]*)\}", line):
        out.append(spaced(line[pos:m.start()]))
        out.append('<text:span text:style-name="%s">%s</text:span>'
                   % ("tSup" if m.group(1) == "^" else "tSub", spaced(m.group(2))))
        pos = m.end()
    out.append(spaced(line[pos:]))
    return "".join(out)


def plain(line):
    return re.sub(r"[\^_]\{([^}]*)\}", r"\1", line)


def text_width(line, size_pt):
    """Rough width in centimetres: Chinese characters one em, the rest a little over half."""
    em = size_pt * 0.0353
    return sum(em if ord(ch) > 0x2E80 else 0.58 * em for ch in plain(line))


def box(style, x, y, w, h, paragraphs):
    return ('<draw:frame draw:style-name="%s" svg:x="%.2fcm" svg:y="%.2fcm" svg:width="%.2fcm" svg:height="%.2fcm">'
            '<draw:text-box>%s</draw:text-box></draw:frame>' % (style, x, y, w, h, "".join(paragraphs)))


def para(style, line, bullet=False):
    mark = '<text:span text:style-name="tBullet">■ </text:span>' if bullet else ""
    return '<text:p text:style-name="%s">%s%s</text:p>' % (style, mark, rich(line))


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    return struct.unpack(">II", head[16:24])


def picture(path, x, y, w, h):
    with open(path, "rb") as f:
        data = base64.b64encode(f.read()).decode("ascii")
    return ('<draw:frame draw:style-name="gPicture" svg:x="%.2fcm" svg:y="%.2fcm" svg:width="%.2fcm" '
            'svg:height="%.2fcm"><draw:image><office:binary-data>%s</office:binary-data></draw:image></draw:frame>'
            % (x, y, w, h, data))


def fitted(path, x, y, maxw, maxh):
    pw, ph = png_size(path)
    scale = min(maxw / pw, maxh / ph)
    w, h = pw * scale, ph * scale
    return picture(path, x + (maxw - w) / 2, y, w, h), h


def lines_height(lines, size_pt, width):
    """Height of bulleted lines wrapped at width, with the paragraphs' spacing."""
    rows = sum(max(1, math.ceil((text_width(s, size_pt) + 0.8) / (width - 0.5))) for s in lines)
    return rows * size_pt * 0.0353 * 1.4 + len(lines) * 0.4


def slide(number, title, items):
    parts = []
    if items and items[0][0] == "cover":
        parts.append(box("gCover", 0, 0, W, H, []))
        parts.append(box("gBar", 0, 0, W, 0.5, []))
        parts.append(box("gAccent", 0, 0.5, W, 0.12, []))
        parts.append(box("gText", 1, 2.4, W - 2, 2.6, [para("pCoverTitle", title)]))
        parts.append(box("gText", 1, 5.0, W - 2, 1.4, [para("pCoverSub", "高一数学 · 用 Calquor 画图学函数")]))
        pic, _ = fitted(os.path.join(PICTURES, "quadratic.png"), 4.7, 7.0, 16, 9.6)
        parts.append(pic)
        logo, _ = fitted(os.path.join(HERE, "..", "image", "calquor.png"), W - 8.4, H - 2.2, 7.4, 1.8)
        parts.append(logo)
        return parts
    parts.append(box("gTitle", 0, 0, W, 2.2, [para("pTitle", title)]))
    parts.append(box("gAccent", 0, 2.2, W, 0.12, []))
    pics = [it for it in items if it[0] == "picture"]
    left_w = W - 2 if not pics else 11.0
    x, y = 0.9, 2.9
    for it in items:
        kind = it[0]
        if kind == "text":
            h = lines_height(it[1], BODY_PT, left_w)
            parts.append(box("gText", x, y, left_w, h, [para("pBody", s, bullet=len(it[1]) > 1 or not pics)
                                                       for s in it[1]]))
            y += h + 0.2
        elif kind == "formula":
            # The largest of three sizes at which every line fits on one line.
            size = next((pt for pt in (22, 19, 16) if max(text_width(s, pt) for s in it[1]) < left_w - 0.6), 16)
            h = 0.5 + 0.048 * size * len(it[1])
            parts.append(box("gFormula", x, y, left_w, h, [para("pFormula%d" % size, s) for s in it[1]]))
            y += h + 0.35
        elif kind == "steps":
            rows = sum(max(1, math.ceil(text_width(line, 17) / (left_w - 0.5))) for line in it[1])
            h = 0.4 + 17 * 0.0353 * 1.45 * rows
            parts.append(box("gSteps", x, y, left_w, h, [para("pSteps", s) for s in it[1]]))
            y += h + 0.35
        elif kind == "table":
            cw, ch = left_w / len(it[1][0]), 0.95
            for r, row in enumerate(it[1]):
                for c, cell in enumerate(row):
                    parts.append(box("gHead" if c == 0 else "gCell", x + c * cw, y + r * ch,
                                     cw, ch, [para("pCell", cell)]))
            y += ch * len(it[1]) + 0.4
    if pics:
        _, name, caption = pics[0]
        px, pw = 12.3, W - 12.3 - 0.6
        pic, h = fitted(os.path.join(PICTURES, name + ".png"), px, 3.2, pw, 11.5)
        parts.append(pic)
        parts.append(box("gText", px, 3.3 + h, pw, 1.0, [para("pCaption", caption)]))
    if y > H - 1.0:
        raise SystemExit("slide %d (%s) runs off the page" % (number, title))
    parts.append(box("gText", W - 10.7, H - 1.05, 10, 0.8, [para("pFoot", "函数及其图象 · Calquor    %d" % number)]))
    return parts


def document():
    pages = []
    for i, (title, items) in enumerate(SLIDES, 1):
        pages.append('<draw:page draw:name="%d %s" draw:style-name="dp1" draw:master-page-name="Lesson">%s</draw:page>'
                     % (i, escape(title), "".join(slide(i, title, items))))
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<office:document %s office:version="1.2" '
            'office:mimetype="application/vnd.oasis.opendocument.presentation">'
            '<office:meta><meta:title xmlns:meta="urn:oasis:names:tc:opendocument:xmlns:meta:1.0">函数及其图象'
            '</meta:title></office:meta>'
            # Without a styles element, however empty, LibreOffice keeps its own page size.
            '<office:styles></office:styles><office:automatic-styles>%s</office:automatic-styles>'
            '<office:master-styles><style:master-page style:name="Lesson" style:page-layout-name="PM1" '
            'draw:style-name="dp1"/></office:master-styles>'
            '<office:body><office:presentation>%s</office:presentation></office:body></office:document>\n'
            % (NS, STYLES, "".join(pages)))


def main(content, odp_only=False):
    build = os.path.join(HERE, "build")
    os.makedirs(build, exist_ok=True)
    fodp = os.path.join(build, "JX.fodp")
    with open(fodp, "w", encoding="utf-8") as f:
        f.write(document())
    print("wrote %s (%d slides)" % (fodp, len(SLIDES)))
    if odp_only:
        return
    profile = tempfile.mkdtemp(prefix="calquor-lo-")
    try:
        subprocess.run(["soffice", "--headless", "-env:UserInstallation=file://" + profile, "--convert-to", "ppt",
                        "--outdir", build, fodp], check=True, stdout=subprocess.DEVNULL, timeout=300)
    finally:
        shutil.rmtree(profile, ignore_errors=True)
    out_dir = os.path.join(content, "课件")
    os.makedirs(out_dir, exist_ok=True)
    with open(os.path.join(build, "JX.ppt"), "rb") as f:
        data = f.read()
    if data[:8] != bytes.fromhex("d0cf11e0a1b11ae1"):
        raise SystemExit("LibreOffice did not write a binary presentation")
    with open(os.path.join(out_dir, "JX.ppt"), "wb") as f:
        f.write(data)
    print("wrote", os.path.join(out_dir, "JX.ppt"), len(data), "bytes")


if __name__ == "__main__":
    args = [a for a in sys.argv[1:] if not a.startswith("--")]
    main(args[0] if args else os.path.join(HERE, ".."), "--odp-only" in sys.argv)
