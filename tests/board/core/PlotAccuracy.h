// SPDX-License-Identifier: GPL-3.0-or-later
// How far a plotted curve lies from the true one, in device pixels, and the table of functions
// it is measured on (poles, jumps, steep, oscillating, ends of the domain), at two view sizes.
// Shared by the plotting tests and the accuracy benchmark.
#pragma once

#include "board/formula.h"
#include "board/plot.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace calquor::board::plotaccuracy {

// The distance from p to the segment a-b.
inline double SegmentDistance(PixelPoint p, PixelPoint a, PixelPoint b) {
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
inline Accuracy Measure(const Function& f, const PixelTransform& t, double dWidth, double dHeight,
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
inline const View kViews[] = {{1.0, 706, 442}, {1920.0 / 706, 1920, 1202}};

struct Case {
    const char* pFormula;
    double dZoom;
    std::vector<double> poles; // world x of poles and jumps: no drawn segment crosses one
    double dSkipBelow = 0;     // |x| below this oscillates faster than a pixel (drawn as a band)
};

inline const Case kCases[] = {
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

// The whole table at both sizes: the largest distance and where it was found.
struct TableAccuracy {
    double dWorst = 0;
    const char* pFormula = "";
    double dWidth = 0;
};
inline TableAccuracy MeasureTable() {
    TableAccuracy worst;
    for (const View& view : kViews)
        for (const Case& c : kCases) {
            const Function f = FormulaFunction(c.pFormula);
            const PixelTransform t = TransformOf(Mapping{c.dZoom, 0, 0}, view.dScale);
            const auto lines = PlotFunction(f, -1e308, 1e308, t, view.dWidth, view.dHeight);
            const Accuracy acc = Measure(f, t, view.dWidth, view.dHeight, lines, c.dSkipBelow);
            if (acc.dWorst >= worst.dWorst) worst = {acc.dWorst, c.pFormula, view.dWidth};
        }
    return worst;
}

} // namespace calquor::board::plotaccuracy
