// SPDX-License-Identifier: GPL-3.0-or-later
// The drawing surface, checked pixel by pixel on offscreen images.
#include "platform/CDC.h"

#include <QGuiApplication>
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <random>
#include <set>
#include <utility>

using namespace platform;

namespace {

constexpr COLORREF kRedBack = RGB(255, 0, 0);

QImage Filled(int w, int h, COLORREF cr) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(ToQRgb(cr));
    return img;
}

// A background where every pixel differs from its neighbours, so a restore is a real test.
QImage Noise(int w, int h) {
    QImage img(w, h, QImage::Format_RGB32);
    quint32 n = 12345;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            n = n * 1103515245u + 12345u;
            img.setPixel(x, y, 0xFF000000u | (n >> 8));
        }
    return img;
}

std::set<std::pair<int, int>> Changed(const QImage& before, const QImage& after) {
    std::set<std::pair<int, int>> out;
    for (int y = 0; y < before.height(); ++y)
        for (int x = 0; x < before.width(); ++x)
            if (before.pixel(x, y) != after.pixel(x, y)) out.insert({x, y});
    return out;
}

} // namespace

TEST(CdcTest, FreshContextDefaults) {
    QImage img = Filled(20, 20, kRedBack);
    CDC dc(&img);
    EXPECT_EQ(dc.GetPen().nStyle, PS_SOLID);
    EXPECT_EQ(dc.GetPen().nWidth, 1);
    EXPECT_EQ(dc.GetPen().cr, 0u);
    EXPECT_EQ(dc.GetTextColor(), 0u);
    EXPECT_EQ(dc.GetBkColor(), 0x00FFFFFFu);
    EXPECT_EQ(dc.GetBkMode(), OPAQUE);
    EXPECT_EQ(dc.GetROP2(), R2_COPYPEN);
    EXPECT_EQ(dc.GetFont().pixelSize(), 12);
    EXPECT_EQ(dc.GetPixel(3, 3), kRedBack);
    EXPECT_EQ(dc.SetPixel(3, 4, RGB(1, 2, 3)), RGB(1, 2, 3));
    EXPECT_EQ(dc.GetPixel(3, 4), RGB(1, 2, 3));
    EXPECT_EQ(GetRValue(dc.GetPixel(3, 4)), 1);
    EXPECT_EQ(GetBValue(dc.GetPixel(3, 4)), 3);
    EXPECT_EQ(dc.GetPixel(-1, 0), CLR_INVALID);
    EXPECT_EQ(dc.SetPixel(20, 0, 0), CLR_INVALID);
}

struct LineCase {
    int x0, y0, x1, y1;
};

class CdcLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(CdcLineTest, EndPixelExcludedStartLit) {
    const LineCase c = GetParam();
    QImage img = Filled(40, 40, 0x00FFFFFF);
    const QImage before = img;
    CDC dc(&img);
    dc.MoveTo(c.x0, c.y0);
    dc.LineTo(c.x1, c.y1);
    const auto lit = Changed(before, img);
    const int nSteps = std::max(std::abs(c.x1 - c.x0), std::abs(c.y1 - c.y0));
    EXPECT_EQ(int(lit.size()), nSteps);
    EXPECT_TRUE(lit.count({c.x0, c.y0}));
    EXPECT_FALSE(lit.count({c.x1, c.y1}));
    EXPECT_EQ(dc.GetCurrentPosition(), QPoint(c.x1, c.y1));
    // Every lit pixel lies within the line's bounding box.
    for (const auto& [x, y] : lit) {
        EXPECT_GE(x, std::min(c.x0, c.x1));
        EXPECT_LE(x, std::max(c.x0, c.x1));
        EXPECT_GE(y, std::min(c.y0, c.y1));
        EXPECT_LE(y, std::max(c.y0, c.y1));
    }
}

INSTANTIATE_TEST_SUITE_P(Lines, CdcLineTest,
                         ::testing::Values(LineCase{0, 0, 10, 0}, LineCase{10, 5, 0, 5},
                                           LineCase{3, 0, 3, 12}, LineCase{2, 3, 19, 9},
                                           LineCase{30, 30, 21, 5}, LineCase{5, 5, 15, 15}));

TEST(CdcTest, HorizontalLineLightsExactlyItsPixels) {
    QImage img = Filled(20, 3, 0x00FFFFFF);
    CDC dc(&img);
    dc.MoveTo(0, 0);
    dc.LineTo(10, 0);
    for (int x = 0; x < 20; ++x)
        EXPECT_EQ(dc.GetPixel(x, 0), x < 10 ? 0u : 0x00FFFFFFu) << "x = " << x;
    // Chained lines: the joint is lit once, by the line that starts there.
    dc.LineTo(10, 2);
    EXPECT_EQ(dc.GetPixel(10, 0), 0u);
    EXPECT_EQ(dc.GetPixel(10, 1), 0u);
    EXPECT_EQ(dc.GetPixel(10, 2), 0x00FFFFFFu);
}

TEST(CdcTest, WidePenCoversItsWidth) {
    QImage img = Filled(30, 11, 0x00FFFFFF);
    CDC dc(&img);
    dc.SelectPen(PS_SOLID, 3, RGB(0, 0, 255));
    dc.MoveTo(5, 5);
    dc.LineTo(20, 5);
    for (int x = 6; x < 19; ++x) {
        EXPECT_EQ(dc.GetPixel(x, 3), 0x00FFFFFFu);
        EXPECT_EQ(dc.GetPixel(x, 4), RGB(0, 0, 255));
        EXPECT_EQ(dc.GetPixel(x, 5), RGB(0, 0, 255));
        EXPECT_EQ(dc.GetPixel(x, 6), RGB(0, 0, 255));
        EXPECT_EQ(dc.GetPixel(x, 7), 0x00FFFFFFu);
    }
}

TEST(CdcTest, RectangleLeavesOutRightAndBottom) {
    QImage img = Filled(20, 20, kRedBack);
    CDC dc(&img);
    dc.Rectangle(2, 3, 9, 8); // fresh context: black pen, white brush
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) {
            const bool bInBox = x >= 2 && x <= 8 && y >= 3 && y <= 7;
            const bool bEdge = bInBox && (x == 2 || x == 8 || y == 3 || y == 7);
            const COLORREF cr = dc.GetPixel(x, y);
            if (bEdge)
                EXPECT_EQ(cr, 0u) << x << "," << y;
            else if (bInBox)
                EXPECT_EQ(cr, 0x00FFFFFFu) << x << "," << y;
            else
                EXPECT_EQ(cr, kRedBack) << x << "," << y;
        }
    // A hollow brush keeps the inside.
    dc.SelectBrush(CBrush::Hollow());
    dc.SelectPen(PS_SOLID, 1, RGB(0, 255, 0));
    dc.FillSolidRect(0, 0, 20, 20, kRedBack);
    dc.Rectangle(2, 3, 9, 8);
    EXPECT_EQ(dc.GetPixel(5, 5), kRedBack);
    EXPECT_EQ(dc.GetPixel(8, 5), RGB(0, 255, 0));
    EXPECT_EQ(dc.GetPixel(9, 5), kRedBack);
}

TEST(CdcTest, EllipseStaysInsideItsBox) {
    struct Box {
        int l, t, r, b;
    };
    for (const Box box : {Box{10, 10, 30, 20}, Box{4, 4, 9, 9}, Box{5, 6, 26, 27}}) {
        QImage img = Filled(40, 40, kRedBack);
        CDC dc(&img);
        dc.SelectBrush(CBrush::Solid(RGB(0, 255, 0)));
        dc.Ellipse(box.l, box.t, box.r, box.b);
        int nMinX = 99, nMaxX = -1, nMinY = 99, nMaxY = -1;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x)
                if (dc.GetPixel(x, y) != kRedBack) {
                    nMinX = std::min(nMinX, x);
                    nMaxX = std::max(nMaxX, x);
                    nMinY = std::min(nMinY, y);
                    nMaxY = std::max(nMaxY, y);
                }
        EXPECT_EQ(nMinX, box.l);
        EXPECT_EQ(nMaxX, box.r - 1);
        EXPECT_EQ(nMinY, box.t);
        EXPECT_EQ(nMaxY, box.b - 1);
        // Corners of the box stay outside, the centre is filled with the brush, the outline
        // crosses the middle row at the box's sides.
        EXPECT_EQ(dc.GetPixel(box.l, box.t), kRedBack);
        EXPECT_EQ(dc.GetPixel(box.r - 1, box.b - 1), kRedBack);
        EXPECT_EQ(dc.GetPixel((box.l + box.r) / 2, (box.t + box.b) / 2), RGB(0, 255, 0));
        EXPECT_EQ(dc.GetPixel(box.l, (box.t + box.b - 1) / 2), 0u);
    }
}

struct RopCase {
    int nStyle;
    int nWidth;
};

class CdcNotXorTest : public ::testing::TestWithParam<RopCase> {};

TEST_P(CdcNotXorTest, DrawingTwiceRestoresPixels) {
    const RopCase c = GetParam();
    QImage img = Noise(120, 90);
    const QImage original = img;
    CDC dc(&img);
    dc.SetROP2(R2_NOTXORPEN);
    dc.SelectPen(c.nStyle, c.nWidth, RGB(0, 0, 255));
    dc.SelectBrush(CBrush::Hollow());
    auto draw = [&] {
        dc.MoveTo(3, 4);
        dc.LineTo(100, 60);
        dc.LineTo(40, 85); // a joint inside one figure
        dc.MoveTo(60, 2);
        dc.LineTo(60, 2); // nothing
        dc.Rectangle(10, 10, 70, 50);
        dc.Ellipse(20, 15, 110, 80);
        dc.MoveTo(-20, 45);
        dc.LineTo(200, 44); // runs off both sides
    };
    draw();
    const auto changed = Changed(original, img);
    EXPECT_GT(changed.size(), 100u);
    draw();
    EXPECT_EQ(Changed(original, img).size(), 0u);
    // A black pen inverts, a white pen changes nothing.
    QImage white = Filled(10, 3, 0x00FFFFFF);
    CDC dcWhite(&white);
    dcWhite.SetROP2(R2_NOTXORPEN);
    dcWhite.MoveTo(0, 1);
    dcWhite.LineTo(8, 1);
    EXPECT_EQ(dcWhite.GetPixel(4, 1), 0u);
    dcWhite.SelectPen(PS_SOLID, 1, 0x00FFFFFF);
    dcWhite.MoveTo(0, 0);
    dcWhite.LineTo(8, 0);
    EXPECT_EQ(dcWhite.GetPixel(4, 0), 0x00FFFFFFu);
}

INSTANTIATE_TEST_SUITE_P(Pens, CdcNotXorTest,
                         ::testing::Values(RopCase{PS_SOLID, 1}, RopCase{PS_DOT, 1},
                                           RopCase{PS_DASHDOT, 1}, RopCase{PS_SOLID, 3},
                                           RopCase{PS_DOT, 3}, RopCase{PS_DASHDOT, 3}));

TEST(CdcTest, StyledPensShowTheirPattern) {
    auto runs = [](int nStyle, bool bShortPieces) {
        QImage img = Filled(130, 3, 0x00FFFFFF);
        CDC dc(&img);
        dc.SelectPen(nStyle, 1, 0);
        dc.MoveTo(0, 1);
        if (bShortPieces) {
            // A curve is drawn as many two-pixel lines; the dots must survive that.
            for (int x = 2; x <= 120; x += 2) {
                dc.MoveTo(x - 2, 1);
                dc.LineTo(x, 1);
            }
        } else {
            dc.LineTo(120, 1);
        }
        std::vector<int> lengths; // alternating lit and unlit run lengths, from the first lit
        bool bLit = false;
        for (int x = 0; x < 120; ++x) {
            const bool b = dc.GetPixel(x, 1) == 0u;
            if (lengths.empty()) {
                if (!b) continue;
                lengths.push_back(0);
                bLit = true;
            }
            if (b != bLit) {
                lengths.push_back(0);
                bLit = b;
            }
            ++lengths.back();
        }
        return lengths;
    };
    const auto dot = runs(PS_DOT, false);
    ASSERT_GE(dot.size(), 10u);
    for (size_t i = 0; i + 1 < dot.size(); ++i)
        EXPECT_EQ(dot[i], 3) << i;
    EXPECT_EQ(runs(PS_DOT, true), dot);
    const auto dashDot = runs(PS_DASHDOT, false);
    ASSERT_GE(dashDot.size(), 8u);
    EXPECT_EQ(dashDot[0] == 9 ? dashDot[2] : dashDot[0], 3);
    std::set<int> lit;
    for (size_t i = 0; i + 1 < dashDot.size(); i += 2)
        lit.insert(dashDot[i]);
    EXPECT_TRUE(lit.count(9) && lit.count(3));
    const auto solid = runs(PS_SOLID, true);
    ASSERT_EQ(solid.size(), 1u);
    EXPECT_EQ(solid[0], 120);
}

TEST(CdcTest, TextCellIsOpaqueUnlessTransparent) {
    QImage img = Filled(200, 40, kRedBack);
    CDC dc(&img);
    const QString strText = QStringLiteral("-3.00 函数");
    const QSize size = dc.GetTextExtent(strText);
    ASSERT_GT(size.width(), 20);
    ASSERT_GE(size.height(), 12);
    dc.TextOut(10, 5, strText);
    int nBlack = 0, nWhite = 0, nOther = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 200; ++x) {
            const COLORREF cr = dc.GetPixel(x, y);
            const bool bCell = x >= 10 && x < 10 + size.width() && y >= 5 && y < 5 + size.height();
            if (!bCell) {
                EXPECT_EQ(cr, kRedBack) << x << "," << y;
                continue;
            }
            if (cr == 0u)
                ++nBlack;
            else if (cr == 0x00FFFFFFu)
                ++nWhite;
            else
                ++nOther;
        }
    EXPECT_GT(nBlack, 20);
    EXPECT_GT(nWhite, nBlack);
    EXPECT_EQ(nOther, 0) << "text must not be antialiased";

    QImage img2 = Filled(200, 40, kRedBack);
    CDC dc2(&img2);
    dc2.SetBkMode(TRANSPARENT);
    dc2.SetTextColor(RGB(0, 0, 255));
    dc2.TextOut(10, 5, strText);
    int nBlue = 0, nNotRed = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 200; ++x) {
            const COLORREF cr = dc2.GetPixel(x, y);
            if (cr == RGB(0, 0, 255))
                ++nBlue;
            else if (cr != kRedBack)
                ++nNotRed;
        }
    EXPECT_EQ(nBlue, nBlack);
    EXPECT_EQ(nNotRed, 0);
}

TEST(CdcTest, BitBltCopiesExactly) {
    const QImage source = Noise(60, 50);
    CDC dcSource(60, 50);
    dcSource.BitBlt(0, 0, 60, 50, source, 0, 0);
    EXPECT_EQ(dcSource.Image(), source);

    CDC dcTarget(80, 70);
    dcTarget.BitBlt(5, 7, 30, 20, dcSource, 10, 12);
    for (int y = 0; y < 70; ++y)
        for (int x = 0; x < 80; ++x) {
            const bool bIn = x >= 5 && x < 35 && y >= 7 && y < 27;
            const COLORREF want =
                bIn ? FromQRgb(source.pixel(x - 5 + 10, y - 7 + 12)) : 0x00FFFFFFu;
            ASSERT_EQ(dcTarget.GetPixel(x, y), want) << x << "," << y;
        }
    // A source rectangle reaching past the source leaves the rest of the target as it was.
    CDC dcSmall(40, 30);
    dcSmall.BitBlt(0, 0, 60, 50, dcSource, 30, 30);
    EXPECT_EQ(dcSmall.GetPixel(0, 0), FromQRgb(source.pixel(30, 30)));
    EXPECT_EQ(dcSmall.GetPixel(29, 19), FromQRgb(source.pixel(59, 49)));
    EXPECT_EQ(dcSmall.GetPixel(30, 0), 0x00FFFFFFu);
    EXPECT_EQ(dcSmall.GetPixel(0, 20), 0x00FFFFFFu);
    // Copy gives the pixels back as an image.
    EXPECT_EQ(dcTarget.Copy(QRect(5, 7, 30, 20)), source.copy(10, 12, 30, 20));
}

TEST(CdcTest, ViewportOriginAndChangeNotification) {
    QImage img = Filled(50, 50, 0x00FFFFFF);
    CDC dc(&img);
    std::vector<QRect> changes;
    dc.SetChangeHandler([&](const QRect& rc) { changes.push_back(rc); });
    dc.SetViewportOrg(-44, -3);
    dc.MoveTo(44 + 10, 3 + 20);
    dc.LineTo(44 + 20, 3 + 20);
    EXPECT_EQ(img.pixel(10, 20), 0xFF000000u);
    EXPECT_EQ(img.pixel(19, 20), 0xFF000000u);
    EXPECT_EQ(img.pixel(20, 20), 0xFFFFFFFFu);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0], QRect(10, 20, 10, 1));
    // Off the surface: nothing happens and nothing is reported.
    dc.SetViewportOrg(0, 0);
    dc.MoveTo(-100, -100);
    dc.LineTo(-10, -30);
    dc.Rectangle(60, 60, 90, 90);
    EXPECT_EQ(changes.size(), 1u);
    // Clipped lines keep their slope.
    dc.MoveTo(-10, -10);
    dc.LineTo(60, 60);
    EXPECT_EQ(dc.GetPixel(0, 0), 0u);
    EXPECT_EQ(dc.GetPixel(49, 49), 0u);
}

// The line walk as it was first written: every step of Bresenham's loop, on or off the surface.
std::set<std::pair<int, int>> WalkEveryStep(int x0, int y0, int x1, int y1) {
    std::set<std::pair<int, int>> out;
    const int adx = std::abs(x1 - x0), ady = std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int err = adx - ady, x = x0, y = y0;
    while (x != x1 || y != y1) {
        out.insert({x, y});
        const int e2 = 2 * err;
        if (e2 > -ady) {
            err -= ady;
            x += sx;
        }
        if (e2 < adx) {
            err += adx;
            y += sy;
        }
    }
    return out;
}

std::set<std::pair<int, int>> Lit(const QImage& img, COLORREF crBack) {
    std::set<std::pair<int, int>> out;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (FromQRgb(img.pixel(x, y)) != crBack) out.insert({x, y});
    return out;
}

TEST(CdcClipTest, LinesLightWhatTheWholeWalkLights) {
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> coord(-60, 100);
    for (int n = 0; n < 400; ++n) {
        const int x0 = coord(rng), y0 = coord(rng), x1 = coord(rng), y1 = coord(rng);
        QImage img = Filled(40, 30, 0x00FFFFFF);
        CDC dc(&img);
        dc.MoveTo(x0, y0);
        dc.LineTo(x1, y1);
        std::set<std::pair<int, int>> want;
        for (const auto& p : WalkEveryStep(x0, y0, x1, y1))
            if (p.first >= 0 && p.first < 40 && p.second >= 0 && p.second < 30) want.insert(p);
        ASSERT_EQ(Lit(img, 0x00FFFFFF), want) << x0 << "," << y0 << " -> " << x1 << "," << y1;
    }
}

// A small surface shows exactly its window of what a surface big enough for the whole figure
// shows, for every pen: clipping never moves a pixel or a dot of a pattern. The dots are tied to
// surface pixels, so the window lies a whole number of pattern periods into the big surface (576
// pixels is one for every width below).
TEST(CdcClipTest, WindowOfALargerSurfaceIsTheSame) {
    constexpr int kShift = 576;
    constexpr int kWidths[] = {1, 2, 3, 4, 6, 8};
    std::mt19937 rng(11);
    std::uniform_int_distribution<int> coord(kShift - 50, kShift + 110);
    std::uniform_int_distribution<int> style(0, 4);
    std::uniform_int_distribution<int> width(0, 5);
    for (int n = 0; n < 300; ++n) {
        const int x0 = coord(rng), y0 = coord(rng), x1 = coord(rng), y1 = coord(rng);
        const CPen pen{style(rng), kWidths[width(rng)], RGB(0, 0, 255)};
        const int nFigure = n % 3;
        auto draw = [&](CDC& dc) {
            dc.SelectPen(pen);
            dc.SelectBrush(n % 2 ? CBrush::Solid(RGB(0, 255, 0)) : CBrush::Hollow());
            if (nFigure == 0) {
                dc.MoveTo(x0, y0);
                dc.LineTo(x1, y1);
            } else if (nFigure == 1) {
                dc.Rectangle(x0, y0, x1, y1);
            } else {
                dc.Ellipse(x0, y0, x1, y1);
            }
        };
        QImage big = Filled(kShift + 140, kShift + 140, 0x00FFFFFF);
        {
            CDC dc(&big);
            draw(dc);
        }
        QImage small = Filled(50, 40, 0x00FFFFFF);
        {
            CDC dc(&small);
            dc.SetViewportOrg(-kShift, -kShift);
            draw(dc);
        }
        ASSERT_EQ(small, big.copy(kShift, kShift, 50, 40))
            << "figure " << nFigure << " " << x0 << "," << y0 << " " << x1 << "," << y1 << " style "
            << pen.nStyle << " width " << pen.nWidth;
    }
}

// Far-off coordinates cost what the surface costs: the walk is bounded by the pixels that can
// reach it, whatever the numbers (the hatch of a steep region once clamped its ends to 1e8 pixels
// and took minutes and gigabytes here).
struct FarCase {
    const char* pszName;
    std::function<void(CDC&)> draw;
    std::set<std::pair<int, int>> lit; // empty: only the cost is checked
};

TEST(CdcClipTest, FarOffFiguresCostWhatTheSurfaceCosts) {
    constexpr int kW = 706, kH = 442;
    std::set<std::pair<int, int>> column, diagonal;
    for (int y = 0; y < kH; ++y)
        column.insert({300, y});
    for (int x = 0; x < kW; ++x)
        if (x + 5 < kH) diagonal.insert({x, x + 5});
    const FarCase cases[] = {
        {"hatch line",
         [](CDC& dc) {
             dc.MoveTo(300, -100000000);
             dc.LineTo(300, 100000000);
         },
         column},
        {"hatch line upward",
         [](CDC& dc) {
             dc.MoveTo(300, 100000000);
             dc.LineTo(300, -100000000);
         },
         column},
        {"diagonal",
         [](CDC& dc) {
             dc.MoveTo(-100000000, -100000000 + 5);
             dc.LineTo(100000000, 100000000 + 5);
         },
         diagonal},
        {"whole int range",
         [](CDC& dc) {
             dc.SelectPen(PS_DASHDOT, 5, 0);
             dc.MoveTo(INT_MIN, INT_MIN);
             dc.LineTo(INT_MAX, INT_MAX);
             dc.MoveTo(INT_MAX, INT_MIN);
             dc.LineTo(INT_MIN, INT_MAX);
         },
         {}},
        {"origin pushes past int",
         [](CDC& dc) {
             dc.SetViewportOrg(INT_MAX, INT_MIN);
             dc.MoveTo(INT_MAX, INT_MIN);
             dc.LineTo(INT_MIN, INT_MAX);
             dc.Rectangle(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
             dc.Ellipse(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
             dc.SetPixel(INT_MAX, INT_MAX, 0);
             dc.FillSolidRect(INT_MIN, INT_MIN, INT_MAX, INT_MAX, 0);
             dc.TextOut(INT_MAX, INT_MIN, QStringLiteral("far"));
             dc.BitBlt(INT_MAX, INT_MAX, 100, 100, dc, INT_MIN, INT_MIN);
             EXPECT_TRUE(dc.Copy(QRect(INT_MAX - 5, 0, 5, 5)).isNull());
         },
         {}},
        {"huge ellipse and rectangle",
         [](CDC& dc) {
             dc.SelectBrush(CBrush::Solid(RGB(0, 255, 0)));
             dc.Ellipse(-100000000, -100000000, 100000000, 100000000);
             dc.SetROP2(R2_NOTXORPEN);
             dc.Rectangle(-100000000, -100000000, 100000000, 100000000);
         },
         {}},
        {"huge fill and copy",
         [](CDC& dc) {
             dc.FillSolidRect(-100000000, -100000000, 100000000, 100000000, RGB(1, 2, 3));
             dc.BitBlt(-100000000, -100000000, 200000000, 200000000, dc, -100000000, -100000000);
         },
         {}},
    };
    for (const FarCase& c : cases) {
        QImage img = Filled(kW, kH, 0x00FFFFFF);
        CDC dc(&img);
        const qint64 nBefore = CDC::PixelsWalked();
        c.draw(dc);
        const qint64 nWalked = CDC::PixelsWalked() - nBefore;
        // A few passes over the surface at most, with the wide pen's nib.
        EXPECT_LE(nWalked, qint64(4) * (kW + 20) * (kH + 20) * 25) << c.pszName;
        if (!c.lit.empty()) {
            EXPECT_EQ(Lit(img, 0x00FFFFFF), c.lit) << c.pszName;
            EXPECT_LE(nWalked, qint64(kW + kH)) << c.pszName;
        }
    }
}

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
