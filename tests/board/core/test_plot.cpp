// SPDX-License-Identifier: GPL-3.0-or-later
// Adaptive plotting measured against the true curve: every point of the curve inside the view
// lies within half a pixel of the drawn polylines, no drawn segment crosses a pole or a jump,
// and the curve reaches the view's edges.
#include "board/formula.h"
#include "board/plot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

using namespace calquor::board;

namespace {

// The distance from p to the segment a-b.
double SegmentDistance(PixelPoint p, PixelPoint a, PixelPoint b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double d2 = dx * dx + dy * dy;
    const double t = d2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / d2, 0.0, 1.0) : 0;
    return std::hypot(p.x + 0 - (a.x + t * dx), p.y - (a.y + t * dy));
}

// Segments of the polylines filed by device column, for looking up the ones near a point.
struct SegmentIndex {
    std::vector<std::vector<std::pair<PixelPoint, PixelPoint>>> columns;

    SegmentIndex(const std::vector<Polyline>& lines, double dWidth)
        : columns(static_cast<size_t>(dWidth) + 3) {
        for (const Polyline& line : lines)
            for (size_t i = 0; i + 1 < line.size(); ++i) {
                const double l = std::min(line[i].x, line[i + 1].x) - 1;
                const double r = std::max(line[i].x, line[i + 1].x) + 1;
                for (long c = std::max(0L, long(std::floor(l)));
                     c <= std::min(long(columns.size()) - 1, long(std::floor(r))); ++c)
                    columns[c].push_back({line[i], line[i + 1]});
            }
    }
    double Nearest(PixelPoint p) const {
        double d = INFINITY;
        const long c = std::clamp(long(std::floor(p.x)), 0L, long(columns.size()) - 1);
        for (const auto& [a, b] : columns[c])
            d = std::min(d, SegmentDistance(p, a, b));
        return d;
    }
};

struct Accuracy {
    double dWorst = 0;  // the largest distance of a true point in view from the drawn lines
    double dWorstX = 0; // where (world x)
    int nInView = 0;    // true points measured
};

// The true curve sampled 64 times per device column, outside the x-stretches given.
Accuracy Measure(const Function& f, const PixelTransform& t, double dWidth, double dHeight,
                 const std::vector<Polyline>& lines, double dSkipBelow = 0) {
    const SegmentIndex index(lines, dWidth);
    Accuracy acc;
    const int nPoints = static_cast<int>(dWidth * 64);
    for (int i = 0; i <= nPoints; ++i) {
        const double u = dWidth * i / nPoints;
        const double x = t.WorldX(u);
        if (std::fabs(x) < dSkipBelow) continue;
        const double y = f(x);
        if (!std::isfinite(y)) continue;
        const double v = t.PixelY(y);
        if (v < 0 || v > dHeight) continue;
        ++acc.nInView;
        const double d = index.Nearest({u, v});
        if (d > acc.dWorst) {
            acc.dWorst = d;
            acc.dWorstX = x;
        }
    }
    return acc;
}

struct View {
    double dScale; // device pixels per board pixel
    double dWidth, dHeight;
};
// The 706 x 442 board as it is, and the same board on a 1920 x 1200 screen.
const View kViews[] = {{1.0, 706, 442}, {1920.0 / 706, 1920, 1202}};

struct Case {
    const char* pFormula;
    double dZoom;
    std::vector<double> poles; // world x of poles and jumps: no drawn segment crosses one
    double dSkipBelow = 0;     // |x| below this oscillates faster than a pixel (drawn as a band)
};

const Case kCases[] = {
    {"x", 1, {}},
    {"x*x-2", 1, {}},
    {"x^3-3*x", 1, {}},
    {"100*x^3", 1, {}},
    {"sin(x)", 1, {}},
    {"cos(3*x)", 1, {}},
    {"sin(10*x)", 1, {}},
    {"sin(40*x)", 1, {}},
    {"exp(-x*x)*3", 0.2, {}},
    {"exp(x)", 1, {}},
    {"abs(x)-1", 1, {}},
    {"atan(x)", 0.1, {}},
    {"sqrt(x)", 1, {}},
    {"sqrt(4-x*x)", 1, {}},
    {"sqrt(x*x-1)", 1, {}},
    {"sqrt(abs(x))", 0.01, {}},
    {"ln(x)", 1, {}},
    {"ln(abs(x))", 1, {}},
    {"x^x", 1, {}},
    {"asin(x)", 0.5, {}},
    {"1/x", 1, {0}},
    {"1/(x*x)", 1, {0}},
    {"1/(x-1)+1/(x+2)", 1, {-2, 1}},
    {"tan(x)",
     1,
     {-3 * std::numbers::pi / 2, -std::numbers::pi / 2, std::numbers::pi / 2,
      3 * std::numbers::pi / 2}},
    {"1/sin(x)", 1, {-std::numbers::pi, 0, std::numbers::pi}},
    {"tan(x)", 0.01, {-std::numbers::pi / 2, std::numbers::pi / 2}},
    {"round(x)", 1, {-3.5, -2.5, -1.5, -0.5, 0.5, 1.5, 2.5, 3.5}},
    {"trunc(x/2)*2", 1, {-6, -4, -2, 2, 4, 6}},
    {"sin(1/x)", 1, {}, 0.06},
    {"x*sin(1/x)", 0.1, {}, 0.002},
};

} // namespace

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
