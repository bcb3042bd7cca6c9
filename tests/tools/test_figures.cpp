// SPDX-License-Identifier: GPL-3.0-or-later
// The drawing sheet's numbers: rubber-band boxes, eraser widths, the read-out, typed figures,
// conic samples, capture rectangles and the text limit.
#include "tools/figures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

using namespace calquor::tools;
namespace board = calquor::board;

namespace {

const board::Mapping kUnit{1.0, 0.0, 0.0};
constexpr double kInf = std::numeric_limits<double>::infinity();

} // namespace

TEST(ToolCommands, EachCommandChoosesItsTool) {
    const std::pair<int, int> cases[] = {{1095, 1}, {1096, 2}, {1097, 3}, {1098, 4}, {1099, 5},
                                         {1102, 6}, {1103, 7}, {1104, 8}, {1100, 0}, {1055, 0}};
    for (auto [nCommand, nTool] : cases)
        EXPECT_EQ(ToolOfCommand(nCommand), nTool) << nCommand;
}

TEST(RubberBand, BoxesFromPressAndMouse) {
    struct Case {
        const char* pszName;
        Box (*fn)(Point, Point);
        Point s, p;
        Box expected;
    };
    const Case cases[] = {
        {"line", LineBox, {100, 100}, {160, 130}, {100, 100, 160, 130}},
        {"rectangle up-left", RectBox, {100, 100}, {60, 40}, {100, 100, 60, 40}},
        {"square down-right", SquareBox, {100, 100}, {140, 300}, {100, 100, 140, 140}},
        // Dragged to the left the square grows upward; the vertical position plays no part.
        {"square up-left", SquareBox, {100, 100}, {60, 300}, {100, 100, 60, 60}},
        {"circle", CircleBox, {200, 200}, {230, 10}, {170, 170, 230, 230}},
        {"circle radius 0", CircleBox, {200, 200}, {200, 300}, {200, 200, 200, 200}},
        {"circle to the left", CircleBox, {200, 200}, {190, 200}, {210, 210, 190, 190}},
        {"ellipse", EllipseBox, {200, 200}, {260, 230}, {140, 170, 260, 230}},
        {"point mark",
         [](Point, Point p) { return PointMarkBox(p); },
         {0, 0},
         {50, 60},
         {48, 58, 52, 62}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.fn(c.s, c.p), c.expected) << c.pszName;
}

TEST(Eraser, WidthOfTheSizeText) {
    const std::pair<const char*, int> cases[] = {
        {"小", 2}, {"中", 5},  {"大", 10}, {"特大", 20},        {"7", 7},   {" 12 ", 12},
        {"1", 1},  {"50", 50}, {"0", 5},   {"51", 5},           {"3.5", 5}, {"-3", 5},
        {"", 5},   {"大 ", 5}, {"abc", 5}, {"999999999999", 5},
    };
    for (auto [psz, nWidth] : cases)
        EXPECT_EQ(EraserWidth(psz), nWidth) << psz;
}

TEST(ReadOut, WorldPointUnderTheMouse) {
    const board::Mapping zoom2{2.0, 0.0, 0.0};
    EXPECT_EQ(ReadOutText(zoom2.ViewToWorldX(394), zoom2.ViewToWorldY(253)),
              " 位置: (   0.000,   0.000)   ");
    EXPECT_EQ(ReadOutText(zoom2.ViewToWorldX(444), zoom2.ViewToWorldY(203)),
              " 位置: (   2.000,   2.000)   ");
    EXPECT_EQ(ReadOutText(-12.5, 1234.5678), " 位置: ( -12.500,1234.568)   ");
}

TEST(PreciseFigures, PixelBoxes) {
    struct Case {
        const char* pszName;
        PixelFigure figure;
        Box expected;
    };
    const board::Mapping shifted{2.0, 1.0, -1.0};
    const Case cases[] = {
        {"point at the origin", PrecisePoint(0, 0, kUnit), {349, 248, 353, 252}},
        {"line", PreciseLine(1, 1, 3, 2, kUnit), {400, 200, 500, 150}},
        {"square", PreciseSquare(0, 0, 2, kUnit), {300, 200, 400, 300}},
        {"negative side", PreciseSquare(0, 0, -2, kUnit), {400, 300, 300, 200}},
        {"rectangle", PreciseRect(-1, 2, 3, -1, kUnit), {300, 150, 500, 300}},
        {"circle", PreciseCircle(1, 1, 1, kUnit), {350, 150, 450, 250}},
        {"ellipse a along x", PreciseEllipse(0, 0, 2, 1, kUnit), {250, 200, 450, 300}},
        // Zoom 2 with the centre at world (2, -2): the world origin is 50 px left, 50 px up.
        {"shifted point", PrecisePoint(0, 0, shifted), {299, 198, 303, 202}},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(c.figure.bDrawable) << c.pszName;
        EXPECT_EQ(c.figure.box, c.expected) << c.pszName;
    }
}

TEST(PreciseFigures, UndefinedOrFarOutIsNotDrawn) {
    const board::Mapping zero{0.0, 0.0, 0.0};
    struct Case {
        const char* pszName;
        PixelFigure figure;
    };
    const Case cases[] = {
        {"huge radius", PreciseCircle(0, 0, 1e300, kUnit)},
        {"point far out", PrecisePoint(1e20, 0, kUnit)},
        {"ellipse far out", PreciseEllipse(1e20, 1e20, 1, 1, kUnit)},
        {"infinite value", PrecisePoint(kInf, 0, kUnit)},
        {"zoom 0", PrecisePoint(1, 1, zero)},
        {"line at zoom 0", PreciseLine(0, 0, 1, 1, zero)},
        {"line beyond reach", PreciseLine(1e20, 1e20, 2e20, 2e20, kUnit)},
        {"rectangle beyond reach", PreciseRect(1e20, 0, 2e20, 1, kUnit)},
        {"infinite side", PreciseSquare(0, 0, kInf, kUnit)},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(c.figure.bDrawable) << c.pszName;
}

TEST(PreciseFigures, FarReachingLinesAndRectanglesAreCut) {
    // A segment from the centre to a point far right stays on the centre row, cut at the reach.
    const PixelFigure line = PreciseLine(0, 0, 1e20, 0, kUnit);
    ASSERT_TRUE(line.bDrawable);
    EXPECT_EQ(line.box.nLeft, 350);
    EXPECT_EQ(line.box.nTop, 250);
    EXPECT_NEAR(line.box.nRight, kReach, 1);
    EXPECT_EQ(line.box.nBottom, 250);
    // A steep one keeps its direction near the board.
    const PixelFigure steep = PreciseLine(0, 0, 1e18, 1e19, kUnit);
    ASSERT_TRUE(steep.bDrawable);
    EXPECT_EQ(steep.box.nLeft, 350);
    EXPECT_EQ(steep.box.nTop, 250);
    EXPECT_NEAR(steep.box.nBottom, -kReach, 1);
    EXPECT_NEAR(steep.box.nRight, 350 + (250 + kReach) / 10, 1);
    // The visible edges of a huge rectangle stay where they were.
    const PixelFigure rect = PreciseRect(-1, 1, 1e20, -1e20, kUnit);
    ASSERT_TRUE(rect.bDrawable);
    EXPECT_EQ(rect.box, (Box{300, 200, int(kReach), int(kReach)}));
}

TEST(Conics, SamplesAtTheDesignsExamples) {
    double X[board::kSampleArraySize] = {};
    double Y[board::kSampleArraySize] = {};
    // Y² = 2·1·X: the sample x = 2 (j = 450, i = 225) lies at (450, 150) and (450, 350).
    const ConicValues parabola{Conic::Parabola, 0, 1.0, 0.0};
    SampleConic(parabola, 1, kUnit, X, Y);
    EXPECT_EQ(board::TruncPixel(X[225]), 450);
    EXPECT_EQ(board::TruncPixel(Y[225]), 150);
    for (const board::Segment& seg : ConicSegments(X, Y))
        EXPECT_GE(seg.nX0, 350) << "no sample with x < 0 is drawn";
    SampleConic(parabola, -1, kUnit, X, Y);
    EXPECT_EQ(board::TruncPixel(Y[225]), 350);
}

TEST(Conics, DrawnSegments) {
    struct Case {
        const char* pszName;
        ConicValues values;
        int nFirstX, nLastX; // board x span of the drawn segments; -1 none drawn, 0 not checked
        bool bGapAtCentre;   // nothing drawn across x = 350
    };
    const Case cases[] = {
        {"parabola P1 = 0 lies on the axis", {Conic::Parabola, 0, 0.0, 0.0}, 4, 698, false},
        {"parabola P2 = 0 has no point", {Conic::Parabola, 1, 0.0, 0.0}, -1, -1, false},
        {"parabola X² = 2Y", {Conic::Parabola, 1, 0.0, 1.0}, 0, 0, false},
        {"hyperbola b = 0 is the whole axis", {Conic::Hyperbola, 0, 2.0, 0.0}, 4, 698, false},
        {"hyperbola a = b = 1", {Conic::Hyperbola, 0, 1.0, 1.0}, 0, 0, true},
        {"hyperbola a = 0", {Conic::Hyperbola, 0, 0.0, 1.0}, -1, -1, false},
    };
    for (const Case& c : cases) {
        double X[board::kSampleArraySize] = {};
        double Y[board::kSampleArraySize] = {};
        std::vector<board::Segment> all;
        for (int s : {-1, 1}) {
            SampleConic(c.values, s, kUnit, X, Y);
            const auto segs = ConicSegments(X, Y);
            all.insert(all.end(), segs.begin(), segs.end());
        }
        if (c.nFirstX < 0) {
            EXPECT_TRUE(all.empty()) << c.pszName;
            continue;
        }
        ASSERT_FALSE(all.empty()) << c.pszName;
        int nMin = 100000, nMax = -100000;
        bool bCrossesCentre = false;
        for (const board::Segment& seg : all) {
            nMin = std::min({nMin, seg.nX0, seg.nX1});
            nMax = std::max({nMax, seg.nX0, seg.nX1});
            if (seg.nX0 <= 350 && seg.nX1 > 350) bCrossesCentre = true;
            EXPECT_GE(seg.nY0, board::kBandTop);
            EXPECT_LT(seg.nY0, board::kBandBottom);
        }
        if (c.nFirstX == 0) {
            // Both sides of the centre, inside the board.
            EXPECT_LT(nMin, 350) << c.pszName;
            EXPECT_GT(nMax, 350) << c.pszName;
            EXPECT_GT(nMin, 4) << c.pszName;
            EXPECT_LT(nMax, 698) << c.pszName;
        } else {
            EXPECT_EQ(nMin, c.nFirstX) << c.pszName;
            EXPECT_EQ(nMax, c.nLastX) << c.pszName;
        }
        EXPECT_EQ(bCrossesCentre, !c.bGapAtCentre) << c.pszName;
    }
}

TEST(Conics, FarOffsetDrawsNothing) {
    double X[board::kSampleArraySize] = {};
    double Y[board::kSampleArraySize] = {};
    const board::Mapping far{1.0, 1e20, 0.0};
    SampleConic({Conic::Parabola, 0, 0.0, 0.0}, 1, far, X, Y);
    EXPECT_TRUE(ConicSegments(X, Y).empty());
    const board::Mapping zero{0.0, 0.0, 0.0};
    SampleConic({Conic::Parabola, 0, 1.0, 0.0}, 1, zero, X, Y);
    EXPECT_TRUE(ConicSegments(X, Y).empty());
}

TEST(Capture, MouseRegionIsTheInsideOfTheFrame) {
    struct Case {
        Point s, e;
        Box expected;
    };
    const Case cases[] = {
        {{100, 50}, {300, 150}, {57, 48, 255, 146}},
        {{300, 150}, {100, 50}, {57, 48, 255, 146}},
        {{300, 50}, {100, 150}, {57, 48, 255, 146}},
        {{100, 50}, {102, 150}, {57, 48, 57, 146}}, // under 3 pixels across: width 0
    };
    for (const Case& c : cases) {
        const Box box = MouseCaptureRect(c.s, c.e);
        EXPECT_EQ(box, c.expected);
    }
    EXPECT_EQ(MouseCaptureRect({100, 50}, {300, 150}).Width(), 198);
    EXPECT_EQ(MouseCaptureRect({100, 50}, {300, 150}).Height(), 98);
}

TEST(Capture, TypedRegionAndClipping) {
    Box box = TypedCaptureRect(1, 1, -1, -1, kUnit);
    EXPECT_EQ(box, (Box{300, 200, 400, 300}));
    EXPECT_TRUE(ClipToBoard(box));
    EXPECT_EQ(box, (Box{300, 200, 400, 300}));

    struct Case {
        const char* pszName;
        Box in;
        bool bKept;
        Box out;
    };
    const Case cases[] = {
        {"beyond the right and bottom", {600, 400, 900, 900}, true, {600, 400, 706, 442}},
        {"beyond the left and top", {-50, -20, 10, 10}, true, {0, 0, 10, 10}},
        {"covering the board", {-5, -5, 800, 800}, true, {0, 0, 706, 442}},
        {"wholly outside", {800, 0, 900, 100}, false, {}},
        {"empty", {10, 10, 10, 40}, false, {}},
        {"negative width", {10, 10, 5, 40}, false, {}},
    };
    for (const Case& c : cases) {
        Box b = c.in;
        EXPECT_EQ(ClipToBoard(b), c.bKept) << c.pszName;
        if (c.bKept) {
            EXPECT_EQ(b, c.out) << c.pszName;
        }
    }
}

TEST(Text, MultiByteLengthAndLimit) {
    const std::pair<std::u16string, int> cases[] = {
        {u"", 0},
        {u"Calquor!", 8},
        {u"数学", 4},
        {u"x²", 3},
        {u"\U0001F600", 4},
        {std::u16string(48, u'a'), 48},
        {std::u16string(24, u'中'), 48},
        {std::u16string(25, u'中'), 50},
    };
    for (const auto& [str, n] : cases)
        EXPECT_EQ(MultiByteLength(str), n);
}

TEST(Text, OriginBesideTheBoardPixel) {
    const PixelFigure at = TextOrigin(0, 0, kUnit);
    ASSERT_TRUE(at.bDrawable);
    EXPECT_EQ(at.box.nLeft, 351);
    EXPECT_EQ(at.box.nTop, 252);
    EXPECT_FALSE(TextOrigin(1e30, 0, kUnit).bDrawable);
}
