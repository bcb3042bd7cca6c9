// SPDX-License-Identifier: GPL-3.0-or-later
// The drawing surface's finer image for the screen: it never changes the surface's own pixels,
// it follows every drawing call at its scale, not-xor figures drawn twice leave it as it was, and
// copies between contexts carry it along.
#include "platform/CDC.h"

#include <QGuiApplication>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace platform;

namespace {

constexpr double kScale = 2.5;

struct Figure {
    const char* pszName;
    std::function<void(CDC&)> fnDraw;
};

const std::vector<Figure>& Figures() {
    static const std::vector<Figure> figures = {
        {"solid line",
         [](CDC& dc) {
             dc.SelectPen(PS_SOLID, 1, RGB(0, 0, 255));
             dc.MoveTo(3, 4);
             dc.LineTo(90, 51);
         }},
        {"thick dotted line",
         [](CDC& dc) {
             dc.SelectPen(PS_DOT, 3, RGB(200, 0, 0));
             dc.MoveTo(80, 5);
             dc.LineTo(10, 55);
         }},
        {"rectangle with a brush",
         [](CDC& dc) {
             dc.SelectPen(PS_SOLID, 2, RGB(0, 128, 0));
             dc.SelectBrush(CBrush::Solid(RGB(255, 255, 0)));
             dc.Rectangle(10, 10, 60, 40);
         }},
        {"hollow ellipse",
         [](CDC& dc) {
             dc.SelectPen(PS_DASHDOT, 1, RGB(0, 0, 0));
             dc.SelectBrush(CBrush::Hollow());
             dc.Ellipse(20, 8, 85, 50);
         }},
        {"text",
         [](CDC& dc) {
             dc.SetTextColor(RGB(255, 0, 255));
             dc.TextOut(12, 20, QStringLiteral("(1.414 ,0.000 ) 交点"));
         }},
        {"pixels and fills",
         [](CDC& dc) {
             dc.SetPixel(5, 5, RGB(1, 2, 3));
             dc.FillSolidRect(40, 30, 70, 45, RGB(0, 200, 200));
         }},
        {"with a viewport origin",
         [](CDC& dc) {
             dc.SetViewportOrg(-44, -3);
             dc.SelectPen(PS_SOLID, 1, RGB(255, 0, 0));
             dc.MoveTo(60, 20);
             dc.LineTo(120, 50);
             dc.Rectangle(50, 10, 100, 40);
         }},
    };
    return figures;
}

QImage Board() {
    QImage img(100, 60, QImage::Format_RGB32);
    img.fill(Qt::white);
    return img;
}

int CountNonWhite(const QImage& img) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if ((img.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) ++n;
    return n;
}

} // namespace

TEST(CDCDisplay, SurfacePixelsDoNotDependOnTheScale) {
    for (const Figure& figure : Figures()) {
        SCOPED_TRACE(figure.pszName);
        QImage plain = Board();
        {
            CDC dc(&plain);
            figure.fnDraw(dc);
        }
        QImage scaled = Board();
        QImage fine(CDC::DisplaySize(scaled.size(), kScale), QImage::Format_RGB32);
        fine.fill(Qt::white);
        {
            CDC dc(&scaled);
            dc.SetDisplayScale(kScale, &fine);
            EXPECT_EQ(dc.DisplayScale(), kScale);
            figure.fnDraw(dc);
        }
        EXPECT_EQ(plain, scaled);
        EXPECT_EQ(fine.size(), QSize(250, 150));
        // The fine image got the figure too, at its scale: about scale² as many pixels (the
        // pens are a little bolder there), not nothing and not everything.
        const int nPlain = CountNonWhite(plain);
        const int nFine = CountNonWhite(fine);
        EXPECT_GT(nFine, nPlain * kScale * 0.8);
        EXPECT_LT(nFine, nPlain * kScale * kScale * 4);
    }
}

TEST(CDCDisplay, NotXorTwiceRestoresTheFinerImage) {
    for (const Figure& figure : Figures()) {
        if (QString::fromLatin1(figure.pszName) == "text" ||
            QString::fromLatin1(figure.pszName) == "pixels and fills")
            continue; // not affected by the raster mode
        SCOPED_TRACE(figure.pszName);
        QImage surface = Board();
        QImage fine(CDC::DisplaySize(surface.size(), kScale), QImage::Format_RGB32);
        fine.fill(QColor(30, 160, 90));
        const QImage before = fine;
        CDC dc(&surface);
        dc.SetDisplayScale(kScale, &fine);
        dc.SetROP2(R2_NOTXORPEN);
        figure.fnDraw(dc);
        EXPECT_NE(fine, before);
        dc.SetViewportOrg(0, 0);
        figure.fnDraw(dc);
        EXPECT_EQ(fine, before);
        EXPECT_EQ(surface, Board());
    }
}

TEST(CDCDisplay, CopiesCarryTheFinerImage) {
    QImage board = Board();
    QImage fine(CDC::DisplaySize(board.size(), kScale), QImage::Format_RGB32);
    fine.fill(Qt::white);
    CDC dc(&board);
    dc.SetDisplayScale(kScale, &fine);
    for (const Figure& figure : Figures())
        figure.fnDraw(dc);
    dc.SetViewportOrg(0, 0);

    // A snapshot with a finer image of its own takes both pictures and gives them back.
    CDC snapshot;
    snapshot.SetDisplayScale(kScale);
    snapshot.CreateCompatibleBitmap(100, 60);
    snapshot.BitBlt(0, 0, 100, 60, dc, 0, 0);
    EXPECT_EQ(snapshot.Image(), board);
    EXPECT_EQ(snapshot.DisplayImage(), fine);

    const QImage boardBefore = board;
    const QImage fineBefore = fine;
    dc.FillSolidRect(0, 0, 100, 60, RGB(0, 0, 0));
    EXPECT_NE(fine, fineBefore);
    dc.BitBlt(0, 0, 100, 60, snapshot, 0, 0);
    EXPECT_EQ(board, boardBefore);
    EXPECT_EQ(fine, fineBefore);

    // Without a finer image on the source, the copy shows its pixels enlarged.
    QImage plainBoard = Board();
    CDC plain(&plainBoard);
    plain.FillSolidRect(10, 10, 20, 20, RGB(255, 0, 0));
    dc.BitBlt(0, 0, 100, 60, plain, 0, 0);
    EXPECT_EQ(board, plainBoard);
    EXPECT_EQ(fine.pixel(int(15 * kScale), int(15 * kScale)) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(fine.pixel(int(35 * kScale), int(35 * kScale)) & 0xFFFFFF, 0xFFFFFFu);

    // No scale: no finer image at all.
    CDC none(&plainBoard);
    none.SetDisplayScale(1.0);
    EXPECT_TRUE(none.DisplayImage().isNull());
}

// A copy of a surface shares its pixels until one side draws; whichever side draws, the other
// keeps every pixel of both images, and the copy gives the picture back.
TEST(CDCDisplay, SharedCopyKeepsItsPicture) {
    for (const bool bDrawOnCopy : {false, true}) {
        SCOPED_TRACE(bDrawOnCopy ? "draw on the copy" : "draw on the board");
        QImage board = Board();
        QImage fine(CDC::DisplaySize(board.size(), kScale), QImage::Format_RGB32);
        fine.fill(Qt::white);
        CDC dc(&board);
        dc.SetDisplayScale(kScale, &fine);
        Figures().front().fnDraw(dc);
        const QImage boardBefore = board.copy();
        const QImage fineBefore = fine.copy();

        CDC copy;
        copy.CopySurfaceOf(dc);
        EXPECT_TRUE(copy.SharesSurfaceWith(dc));
        EXPECT_EQ(copy.DisplayScale(), kScale);
        EXPECT_EQ(copy.Image().constBits(), board.constBits()); // no pixels copied yet

        CDC& drawn = bDrawOnCopy ? copy : dc;
        drawn.FillSolidRect(20, 20, 70, 50, RGB(0, 0, 0));
        EXPECT_FALSE(copy.SharesSurfaceWith(dc));
        const CDC& kept = bDrawOnCopy ? dc : copy;
        EXPECT_EQ(kept.Image(), boardBefore);
        EXPECT_EQ(kept.DisplayImage(), fineBefore);
        EXPECT_NE(drawn.Image(), boardBefore);
        EXPECT_NE(drawn.DisplayImage(), fineBefore);

        if (!bDrawOnCopy) {
            dc.BitBlt(0, 0, 100, 60, copy, 0, 0);
            EXPECT_EQ(board, boardBefore);
            EXPECT_EQ(fine, fineBefore);
        }
    }

    // Without a finer image the copy has none either; a null context copies as null.
    QImage plainBoard = Board();
    CDC plain(&plainBoard);
    CDC copy;
    copy.CopySurfaceOf(plain);
    EXPECT_TRUE(copy.DisplayImage().isNull());
    EXPECT_TRUE(copy.SharesSurfaceWith(plain));
    copy.CopySurfaceOf(CDC());
    EXPECT_TRUE(copy.IsNull());
    EXPECT_FALSE(copy.SharesSurfaceWith(plain));
}

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
