// SPDX-License-Identifier: GPL-3.0-or-later
// Twenty implicit curves F(x, y) = 0, each with a parametrisation of every piece of it worked out
// by hand (circles, ellipses, hyperbolas, the lemniscate, the folium, y² = x³ − x, a cusp, a
// rose, two circles at once), and how near a drawn line lies to the true curve and how much of
// the true curve it covers. Shared by the tests and the benchmark of implicit curves.
#pragma once

#include "board/curves.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

namespace calquor::board::implicitcurves {

struct Piece {
    std::function<PixelPoint(double)> at; // a world point of the curve at s
    double from, to;
};

struct Case {
    const char* equation;
    std::vector<Piece> pieces;
    bool cusp = false; // F keeps its sign around the tip, where the line may stop a pixel short
};

inline PixelPoint P(double x, double y) {
    return {x, y};
}

inline std::vector<Case> Table() {
    using std::cos;
    using std::sin;
    using std::numbers::pi;
    const double s2 = std::sqrt(2.0), s6 = std::sqrt(6.0);
    const auto circle = [](double cx, double cy, double r) {
        return Piece{[=](double s) { return P(cx + r * cos(s), cy + r * sin(s)); }, 0, 2 * pi};
    };
    // y² = x³ − x: an oval over [−1, 0] and a branch from x = 1 on, both halves of each.
    const auto cubicHalf = [](double dFrom, double dTo, double dSign) {
        return Piece{
            [=](double x) { return P(x, dSign * std::sqrt(std::max(0.0, x * x * x - x))); }, dFrom,
            dTo};
    };
    // (x² + y²)² = x³ − 3xy² is the rose r = cos 3θ; the cardioid r = 1 + cos θ.
    const auto polar = [](double (*r)(double)) {
        return Piece{[=](double th) { return P(r(th) * cos(th), r(th) * sin(th)); }, 0, 2 * pi};
    };
    const auto signedRoot = [](double c) { return std::copysign(std::sqrt(std::fabs(c)), c); };
    // The folium x³ + y³ = 3xy: t ↦ (3t / (1 + t³), 3t² / (1 + t³)), t ≠ −1.
    const auto folium = [](double t) {
        return P(3 * t / (1 + t * t * t), 3 * t * t / (1 + t * t * t));
    };
    return {
        {"x^2+y^2=1", {circle(0, 0, 1)}},
        {"(x-1)^2+(y+0.5)^2=4", {circle(1, -0.5, 2)}},
        // Ten pixels across at 100 pixels a unit.
        {"x^2+y^2=0.0025", {circle(0, 0, 0.05)}},
        {"x^2/9+y^2/4=1", {{[](double s) { return P(3 * cos(s), 2 * sin(s)); }, 0, 2 * pi}}},
        {"x^2/4+y^2=1", {{[](double s) { return P(2 * cos(s), sin(s)); }, 0, 2 * pi}}},
        // Turned by 45°: 1.5u² + 0.5v² = 3 with u = (x + y)/√2, v = (x − y)/√2.
        {"x^2+x*y+y^2=3",
         {{[=](double s) {
               const double u = s2 * cos(s), v = s6 * sin(s);
               return P((u + v) / s2, (u - v) / s2);
           },
           0, 2 * pi}}},
        {"x^2-y^2=1",
         {{[](double s) { return P(std::cosh(s), std::sinh(s)); }, -3.5, 3.5},
          {[](double s) { return P(-std::cosh(s), std::sinh(s)); }, -3.5, 3.5}}},
        {"x*y=1",
         {{[](double s) { return P(s, 1 / s); }, 0.05, 20},
          {[](double s) { return P(-s, -1 / s); }, 0.05, 20}}},
        {"y^2-x^2/4=1",
         {{[](double s) { return P(2 * std::sinh(s), std::cosh(s)); }, -3.5, 3.5},
          {[](double s) { return P(2 * std::sinh(s), -std::cosh(s)); }, -3.5, 3.5}}},
        {"y=x^2", {{[](double s) { return P(s, s * s); }, -5, 5}}},
        {"x=y^2-2", {{[](double s) { return P(s * s - 2, s); }, -5, 5}}},
        {"(x^2+y^2)^2=2*(x^2-y^2)",
         {{[=](double t) {
               const double d = 1 + sin(t) * sin(t);
               return P(s2 * cos(t) / d, s2 * sin(t) * cos(t) / d);
           },
           0, 2 * pi}}},
        {"x^3+y^3=3*x*y", {{folium, -4000, -1.05}, {folium, -0.95, 4000}}},
        {"y^2=x^3-x",
         {cubicHalf(-1, 0, 1), cubicHalf(-1, 0, -1), cubicHalf(1, 6, 1), cubicHalf(1, 6, -1)}},
        // A cusp at the origin.
        {"y^2=x^3", {{[](double s) { return P(s * s, s * s * s); }, -3, 3}}, true},
        {"x^4+y^4=1",
         {{[=](double s) { return P(signedRoot(cos(s)), signedRoot(sin(s))); }, 0, 2 * pi}}},
        {"y=sin(x)", {{[](double s) { return P(s, sin(s)); }, -10, 10}}},
        {"((x-1)^2+y^2-1)*((x+1.5)^2+y^2-0.25)=0", {circle(1, 0, 1), circle(-1.5, 0, 0.5)}},
        {"(x^2+y^2-x)^2=x^2+y^2", {polar([](double th) { return 1 + std::cos(th); })}, true},
        {"(x^2+y^2)^2=x^3-3*x*y^2", {polar([](double th) { return std::cos(3 * th); })}},
    };
}

// Points of the true curve, in device pixels, no two neighbours more than dSpacing apart (within
// the view widened by dMargin; far outside it the curve is not needed).
inline std::vector<std::vector<PixelPoint>> Reference(const Case& c, const PixelTransform& t,
                                                      double dWidth, double dHeight,
                                                      double dSpacing = 0.1, double dMargin = 20) {
    std::vector<std::vector<PixelPoint>> out;
    const auto px = [&](PixelPoint w) { return PixelPoint{t.PixelX(w.x), t.PixelY(w.y)}; };
    const auto inside = [&](PixelPoint p) {
        return p.x > -dMargin && p.x < dWidth + dMargin && p.y > -dMargin &&
               p.y < dHeight + dMargin;
    };
    for (const Piece& piece : c.pieces) {
        std::vector<PixelPoint> line;
        const int n = 4096;
        std::function<void(double, PixelPoint, double, PixelPoint, int)> fill =
            [&](double s0, PixelPoint p0, double s1, PixelPoint p1, int nDepth) {
                if (nDepth < 40 && std::hypot(p1.x - p0.x, p1.y - p0.y) > dSpacing &&
                    (inside(p0) || inside(p1))) {
                    const double sm = 0.5 * (s0 + s1);
                    const PixelPoint pm = px(piece.at(sm));
                    fill(s0, p0, sm, pm, nDepth + 1);
                    fill(sm, pm, s1, p1, nDepth + 1);
                    return;
                }
                if (inside(p1)) line.push_back(p1);
            };
        double s0 = piece.from;
        PixelPoint p0 = px(piece.at(s0));
        if (inside(p0)) line.push_back(p0);
        for (int i = 1; i <= n; ++i) {
            const double s1 = piece.from + (piece.to - piece.from) * i / n;
            const PixelPoint p1 = px(piece.at(s1));
            fill(s0, p0, s1, p1, 0);
            s0 = s1;
            p0 = p1;
        }
        out.push_back(std::move(line));
    }
    return out;
}

// Points filed in square buckets over the view and a margin around it, to find the nearest one
// to a place in view.
class PointIndex {
public:
    PointIndex(double dBucket, double dWidth, double dHeight, double dMargin = 8)
        : m_dBucket(dBucket), m_dMargin(dMargin),
          m_nx(static_cast<long>(std::ceil((dWidth + 2 * dMargin) / dBucket))),
          m_ny(static_cast<long>(std::ceil((dHeight + 2 * dMargin) / dBucket))),
          m_buckets(static_cast<size_t>(m_nx * m_ny)) {}
    void Add(PixelPoint p) {
        const long i = Cell(p.x), j = Cell(p.y);
        if (i >= 0 && i < m_nx && j >= 0 && j < m_ny) m_buckets[j * m_nx + i].push_back(p);
    }
    // The distance to the nearest point filed, up to one bucket away (larger: infinity).
    double Nearest(PixelPoint p) const {
        double d2 = INFINITY;
        const long cx = Cell(p.x), cy = Cell(p.y);
        for (long j = std::max(cy - 1, 0L); j <= std::min(cy + 1, m_ny - 1); ++j)
            for (long i = std::max(cx - 1, 0L); i <= std::min(cx + 1, m_nx - 1); ++i)
                for (const PixelPoint& q : m_buckets[j * m_nx + i]) {
                    const double dx = p.x - q.x, dy = p.y - q.y;
                    d2 = std::min(d2, dx * dx + dy * dy);
                }
        return std::sqrt(d2);
    }

private:
    long Cell(double v) const { return static_cast<long>(std::floor((v + m_dMargin) / m_dBucket)); }
    double m_dBucket, m_dMargin;
    long m_nx, m_ny;
    std::vector<std::vector<PixelPoint>> m_buckets;
};

struct Fit {
    double dWorst = 0;      // the farthest any drawn point lies from the true curve
    double dWorstCover = 0; // the farthest any point of the true curve in view lies from the line
    long nDrawn = 0;        // drawn points looked at
};

// Every drawn line looked at each dStep pixels inside the view, against the true curve; every
// point of the true curve inside the view, against the drawn lines.
inline Fit Measure(const std::vector<Polyline>& lines,
                   const std::vector<std::vector<PixelPoint>>& reference, double dWidth,
                   double dHeight, double dStep = 0.25) {
    Fit fit;
    PointIndex truth(2.0, dWidth, dHeight), drawn(2.0, dWidth, dHeight);
    for (const auto& line : reference)
        for (const PixelPoint& p : line)
            truth.Add(p);
    const auto inView = [&](PixelPoint p) {
        return p.x >= 0 && p.x <= dWidth && p.y >= 0 && p.y <= dHeight;
    };
    for (const Polyline& line : lines) {
        for (size_t i = 0; i + 1 < line.size(); ++i) {
            const PixelPoint a = line[i], b = line[i + 1];
            const int n =
                std::max(1, static_cast<int>(std::ceil(std::hypot(b.x - a.x, b.y - a.y) / dStep)));
            for (int k = 0; k <= n; ++k) {
                const PixelPoint p{a.x + (b.x - a.x) * k / n, a.y + (b.y - a.y) * k / n};
                drawn.Add(p);
                if (!inView(p)) continue;
                ++fit.nDrawn;
                fit.dWorst = std::max(fit.dWorst, truth.Nearest(p));
            }
        }
    }
    for (const auto& line : reference)
        for (const PixelPoint& p : line)
            if (inView(p)) fit.dWorstCover = std::max(fit.dWorstCover, drawn.Nearest(p));
    return fit;
}

} // namespace calquor::board::implicitcurves
