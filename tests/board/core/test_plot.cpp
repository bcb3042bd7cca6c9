// SPDX-License-Identifier: GPL-3.0-or-later
// Adaptive plotting measured against the true curve: every point of the curve inside the view
// lies within half a pixel of the drawn polylines, no drawn segment crosses a pole or a jump,
// and the curve reaches the view's edges.
#include "PlotAccuracy.h"
#include "board/formula.h"
#include "board/plot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

using namespace calquor::board;

using namespace calquor::board::plotaccuracy;

// The largest distance from the true curve to the drawn one, over the table, at both sizes.
TEST(PlotFunction, WithinHalfAPixelOfTheTrueCurve) {
    ScopedRadians radians;
    for (const View& view : kViews)
        for (const Case& c : kCases) {
            SCOPED_TRACE(std::string(c.pFormula) + " at zoom " + std::to_string(c.dZoom) +
                         ", width " + std::to_string(view.dWidth));
            const Function f = FormulaFunction(c.pFormula);
            const PixelTransform t = TransformOf(Mapping{c.dZoom, 0, 0}, view.dScale);
            const auto lines = PlotFunction(f, -1e308, 1e308, t, view.dWidth, view.dHeight);
            const Accuracy acc = Measure(f, t, view.dWidth, view.dHeight, lines, c.dSkipBelow);
            EXPECT_GT(acc.nInView, 100);
            EXPECT_LE(acc.dWorst, 0.5) << "at x = " << acc.dWorstX;
        }
}

// No drawn segment spans a pole or a jump, and every point is a finite device point.
TEST(PlotFunction, NoLineAcrossAPole) {
    ScopedRadians radians;
    for (const View& view : kViews)
        for (const Case& c : kCases) {
            SCOPED_TRACE(std::string(c.pFormula) + ", width " + std::to_string(view.dWidth));
            const PixelTransform t = TransformOf(Mapping{c.dZoom, 0, 0}, view.dScale);
            const auto lines = PlotFunction(FormulaFunction(c.pFormula), -1e308, 1e308, t,
                                            view.dWidth, view.dHeight);
            for (const Polyline& line : lines) {
                ASSERT_GE(line.size(), 2u);
                for (size_t i = 0; i < line.size(); ++i) {
                    ASSERT_TRUE(std::isfinite(line[i].x) && std::isfinite(line[i].y));
                    ASSERT_GE(line[i].y, -3);
                    ASSERT_LE(line[i].y, view.dHeight + 3);
                    if (i == 0) continue;
                    for (const double dPole : c.poles) {
                        const double u = t.PixelX(dPole);
                        EXPECT_FALSE(std::min(line[i - 1].x, line[i].x) < u &&
                                     std::max(line[i - 1].x, line[i].x) > u)
                            << "segment across x = " << dPole;
                    }
                }
            }
        }
}

// 1/x leaves the view through its top and bottom edges on both sides of the pole, and curves
// reach the left and right edges; a range limits the curve to it.
TEST(PlotFunction, ReachesTheEdges) {
    ScopedRadians radians;
    for (const View& view : kViews) {
        const PixelTransform t = TransformOf(Mapping{}, view.dScale);
        const auto lines =
            PlotFunction(FormulaFunction("1/x"), -1e308, 1e308, t, view.dWidth, view.dHeight);
        ASSERT_EQ(lines.size(), 2u);
        double dTop = INFINITY, dBottom = -INFINITY, dLeft = INFINITY, dRight = -INFINITY;
        for (const Polyline& line : lines)
            for (const PixelPoint& p : line) {
                dTop = std::min(dTop, p.y);
                dBottom = std::max(dBottom, p.y);
                dLeft = std::min(dLeft, p.x);
                dRight = std::max(dRight, p.x);
            }
        EXPECT_LT(dTop, 0);
        EXPECT_GT(dBottom, view.dHeight);
        EXPECT_EQ(dLeft, 0);
        EXPECT_EQ(dRight, view.dWidth);

        const auto part = PlotFunction(FormulaFunction("x"), -1, 2, t, view.dWidth, view.dHeight);
        ASSERT_EQ(part.size(), 1u);
        EXPECT_DOUBLE_EQ(part.front().front().x, t.PixelX(-1));
        EXPECT_DOUBLE_EQ(part.front().back().x, t.PixelX(2));
    }
}

// Where sin(1/x) oscillates faster than the pixels, the drawn lines fill the band between -1 and
// 1 in every column.
TEST(PlotFunction, FastOscillationFillsItsBand) {
    ScopedRadians radians;
    const PixelTransform t = TransformOf(Mapping{}, 1.0);
    const auto lines = PlotFunction(FormulaFunction("sin(1/x)"), -1e308, 1e308, t, 706, 442);
    for (const double x : {-0.03, -0.01, 0.01, 0.03}) {
        const double u = std::floor(t.PixelX(x));
        double dLow = INFINITY, dHigh = -INFINITY;
        for (const Polyline& line : lines)
            for (size_t i = 0; i + 1 < line.size(); ++i)
                if (std::max(line[i].x, line[i + 1].x) >= u &&
                    std::min(line[i].x, line[i + 1].x) <= u + 1) {
                    dLow = std::min({dLow, line[i].y, line[i + 1].y});
                    dHigh = std::max({dHigh, line[i].y, line[i + 1].y});
                }
        EXPECT_LE(dLow, t.PixelY(1) + 1) << x;
        EXPECT_GE(dHigh, t.PixelY(-1) - 1) << x;
    }
}

// The view's transform agrees with the board's mapping at any scale and offset.
TEST(PlotFunction, TransformOfTheMapping) {
    const Mapping maps[] = {{1, 0, 0}, {0.25, 2, -1}, {40, -3.5, 7}};
    for (const Mapping& map : maps)
        for (const double dScale : {1.0, 2.5}) {
            const PixelTransform t = TransformOf(map, dScale, 10, 20);
            for (const double x : {-3.0, 0.0, 1.7})
                EXPECT_NEAR(t.PixelX(x), 10 + dScale * map.PixelX(x), 1e-9);
            for (const double y : {-2.0, 0.0, 5.5})
                EXPECT_NEAR(t.PixelY(y), 20 + dScale * map.PixelY(y), 1e-9);
        }
}

// Huge values and extreme views give finite points just beyond the edges, never NaN, and a
// curve through the view's centre (board pixel (350, 250), device (700, 500)) is drawn through it.
TEST(PlotFunction, HugeValuesAndExtremeViewsStaySafe) {
    ScopedRadians radians;
    struct Case {
        const char* pFormula;
        Mapping map;
        bool bCrossesView; // the curve passes through the view's centre
    };
    const Case cases[] = {
        {"1e300*x", {1, 0, 0}, false},    {"exp(x)", {100, 0, 0}, false},
        {"x", {1e-300, 0, 0}, true},      {"x", {1e300, 0, 0}, true},
        {"x*x", {1, 1e12, -1e12}, false}, {"1/x", {1e-12, 0, 0}, false},
        {"ln(x)", {1e-6, 0, 0}, false},
    };
    for (const Case& c : cases) {
        const PixelTransform t = TransformOf(c.map, 2.0);
        const auto lines = PlotFunction(FormulaFunction(c.pFormula), -1e308, 1e308, t, 1412, 884);
        bool bMiddle = false;
        for (const Polyline& line : lines)
            for (size_t i = 0; i < line.size(); ++i) {
                ASSERT_TRUE(std::isfinite(line[i].x) && std::isfinite(line[i].y)) << c.pFormula;
                EXPECT_GE(line[i].y, -3) << c.pFormula;
                EXPECT_LE(line[i].y, 884 + 3) << c.pFormula;
                if (i > 0 && SegmentDistance({700, 500}, line[i - 1], line[i]) < 0.5)
                    bMiddle = true;
            }
        EXPECT_TRUE(bMiddle || !c.bCrossesView) << c.pFormula;
    }
}
