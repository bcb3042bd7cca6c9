// SPDX-License-Identifier: GPL-3.0-or-later
// Adaptive plotting. The curve is sampled at every device column, and each step is halved while
// the function's value halfway or at a quarter lies farther from the chord than the tolerance, or
// the step climbs more than a few view heights. A step that cannot be made to agree down to a
// millionth of a pixel is where the function jumps or runs off to infinity, and the line is broken
// there. A stretch oscillating faster than the pixels can show (sin(1/x) near 0) is drawn as the
// band it fills: a vertical stroke over the values it takes, as the eye sees it on paper. A
// function too wild to finish within the budget of evaluations is drawn as far as it was seen,
// still never across a step that climbs more than a few view heights.
#include "board/plot.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace calquor::board {

PixelTransform TransformOf(const Mapping& map, double dScale, double dLeft, double dTop) {
    // Board pixels: px = 350 + 50·(x/zoom − originX), py = 250 − 50·(y/zoom − originY).
    PixelTransform t;
    t.dScaleX = dScale * kPixelsPerUnit / map.dZoom;
    t.dOffsetX = dLeft + dScale * (kCentreX - kPixelsPerUnit * map.dOriginX);
    t.dScaleY = dScale * kPixelsPerUnit / map.dZoom;
    t.dOffsetY = dTop + dScale * (kCentreY + kPixelsPerUnit * map.dOriginY);
    return t;
}

namespace {

// Ordinates farther than this outside the view are held here: such points are never seen, and
// the renderer never meets a coordinate it cannot draw.
constexpr double kFar = 1.0e7;
// A polyline leaving the view ends this far beyond its edge.
constexpr double kBeyond = 2.0;
// Steps narrower than this (device pixels) are not halved again: what still disagrees is a jump.
constexpr double kNarrowest = 1.0e-6;
constexpr int kMaxDepth = 60;
// Steps narrower than this (device pixels) that still disagree are looked at as a band.
constexpr double kBandWidth = 0.125;
constexpr int kBandSamples = 16;
// Direction changes among the band's samples that make it an oscillation, not a pole.
constexpr int kBandTurns = 4;
// Function values computed per device column at most, beyond a fixed allowance.
constexpr long kBudgetPerColumn = 96;
constexpr long kBudgetBase = 20000;

struct Sample {
    double u = 0;   // device column
    double v = NAN; // device row, NaN where f has no value
    bool Has() const { return !std::isnan(v); }
};

class Plotter {
public:
    Plotter(const Function& f, const PixelTransform& t, double dHeight, double dTolerance,
            long nBudget)
        : m_f(f), m_t(t), m_dHeight(dHeight), m_dTolerance(dTolerance),
          m_dRunaway(4.0 * std::max(dHeight, 100.0)), m_nBudget(nBudget) {}

    Sample At(double u) {
        --m_nBudget;
        const double y = m_f(m_t.WorldX(u));
        if (!std::isfinite(y)) return {u, NAN};
        const double v = m_t.PixelY(y);
        if (std::isnan(v)) return {u, NAN};
        return {u, std::clamp(v, -kFar, m_dHeight + kFar)};
    }

    void Start(const Sample& s) {
        if (s.Has()) m_line.push_back({s.u, s.v});
    }

    // The curve from a to b; the current polyline ends at a when a has a value.
    void Step(const Sample& a, const Sample& b, int nDepth) {
        if (!a.Has() && !b.Has()) return Break();
        if (!a.Has()) {
            // The curve begins between a and b: from its first value on.
            const Sample e = Edge(b, a);
            Break();
            m_line.push_back({e.u, e.v});
            return Joined(e, b, nDepth);
        }
        if (!b.Has()) {
            const Sample e = Edge(a, b);
            Joined(a, e, nDepth);
            return Break();
        }
        Joined(a, b, nDepth);
    }

    std::vector<Polyline> Finish() {
        Break();
        return std::move(m_lines);
    }

private:
    void Emit(const Sample& s) { m_line.push_back({s.u, s.v}); }
    void Break() {
        if (!m_line.empty()) m_lines.push_back(std::move(m_line));
        m_line.clear();
    }
    void Jump(const Sample& b) {
        Break();
        Emit(b);
    }

    // The last point with a value going from a (with one) toward n (without), by halving.
    Sample Edge(Sample a, Sample n) {
        for (int i = 0; i < kMaxDepth && std::fabs(n.u - a.u) > kNarrowest; ++i) {
            const double m = 0.5 * (a.u + n.u);
            if (!(m != a.u && m != n.u)) break;
            const Sample s = At(m);
            (s.Has() ? a : n) = s;
        }
        return a;
    }

    bool Beyond(double v) const { return v < -kBeyond; }
    bool Below(double v) const { return v > m_dHeight + kBeyond; }

    // True when the chord a-b is drawn for the curve through m.
    bool Agrees(const Sample& a, const Sample& m, const Sample& b) const {
        if (!m.Has()) return false;
        if (std::fabs(b.v - a.v) > m_dRunaway) return false;
        return std::fabs(m.v - 0.5 * (a.v + b.v)) <= m_dTolerance;
    }

    // The curve at s, a part of the way from a to b, lies near the chord a-b.
    bool NearChord(const Sample& a, const Sample& b, const Sample& s, double dPart) const {
        return s.Has() && std::fabs(s.v - (a.v + (b.v - a.v) * dPart)) <= m_dTolerance;
    }

    // Both a and b have values. The curve's sample halfway may be known already.
    void Joined(const Sample& a, const Sample& b, int nDepth, std::optional<Sample> known = {}) {
        const double w = b.u - a.u;
        const double u = 0.5 * (a.u + b.u);
        if (w < kNarrowest || nDepth >= kMaxDepth || !(u > a.u && u < b.u) || m_nBudget <= 0) {
            // Nothing more can be learnt between a and b: joined when close, a jump otherwise.
            const double dLimit = m_nBudget <= 0 ? m_dRunaway : m_dTolerance;
            if (std::fabs(b.v - a.v) <= dLimit) return Emit(b);
            return Jump(b);
        }
        const Sample m = known ? *known : At(u);
        if (!m.Has()) {
            Step(a, m, nDepth + 1);
            return Step(m, b, nDepth + 1);
        }
        // Wholly above or wholly below the view: never seen, drawn as it is.
        if ((Beyond(a.v) && Beyond(m.v) && Beyond(b.v)) || (Below(a.v) && Below(m.v) && Below(b.v)))
            return Emit(b);
        // The quarters are looked at too, since a wave can pass through the chord's midpoint;
        // they are the halves' midpoints when the step is halved.
        std::optional<Sample> first, third;
        if (Agrees(a, m, b)) {
            first = At(0.5 * (a.u + u));
            if (NearChord(a, b, *first, 0.25)) {
                third = At(0.5 * (u + b.u));
                if (NearChord(a, b, *third, 0.75)) return Emit(b);
            }
        }
        if (w < kBandWidth && Band(a, b)) return;
        Joined(a, m, nDepth + 1, first);
        Joined(m, b, nDepth + 1, third);
    }

    // An oscillation too fast for the pixels between a and b: drawn as the band of its values.
    bool Band(const Sample& a, const Sample& b) {
        double dLow = std::min(a.v, b.v), dHigh = std::max(a.v, b.v);
        int nTurns = 0;
        double dLast = a.v;
        int nDirection = 0;
        for (int i = 1; i <= kBandSamples; ++i) {
            const Sample s = At(a.u + (b.u - a.u) * i / (kBandSamples + 1));
            if (!s.Has()) return false;
            const int nNow = s.v > dLast ? 1 : (s.v < dLast ? -1 : 0);
            if (nNow != 0 && nDirection != 0 && nNow != nDirection) ++nTurns;
            if (nNow != 0) nDirection = nNow;
            dLast = s.v;
            dLow = std::min(dLow, s.v);
            dHigh = std::max(dHigh, s.v);
        }
        if (nTurns < kBandTurns) return false;
        const double u = 0.5 * (a.u + b.u);
        Emit({u, dLow});
        Emit({u, dHigh});
        Emit(b);
        return true;
    }

    const Function& m_f;
    const PixelTransform& m_t;
    double m_dHeight;
    double m_dTolerance;
    double m_dRunaway;
    long m_nBudget;
    Polyline m_line;
    std::vector<Polyline> m_lines;
};

// The pieces of a polyline inside the rows −kBeyond..dHeight + kBeyond.
void ClipRows(const Polyline& line, double dHeight, std::vector<Polyline>& out) {
    const double dLow = -kBeyond;
    const double dHigh = dHeight + kBeyond;
    Polyline piece;
    auto flush = [&] {
        if (piece.size() >= 2) out.push_back(std::move(piece));
        piece.clear();
    };
    for (size_t i = 0; i + 1 < line.size(); ++i) {
        const PixelPoint p = line[i];
        const PixelPoint q = line[i + 1];
        double t0 = 0, t1 = 1;
        const double dv = q.y - p.y;
        if (dv == 0) {
            if (p.y < dLow || p.y > dHigh) t0 = 2;
        } else {
            const double ta = (dLow - p.y) / dv;
            const double tb = (dHigh - p.y) / dv;
            t0 = std::max(t0, std::min(ta, tb));
            t1 = std::min(t1, std::max(ta, tb));
        }
        if (t0 > t1) {
            flush();
            continue;
        }
        auto at = [&](double t) {
            if (t <= 0) return p;
            if (t >= 1) return q;
            return PixelPoint{p.x + (q.x - p.x) * t, p.y + dv * t};
        };
        const PixelPoint c0 = at(t0);
        if (piece.empty() || !(piece.back() == c0)) {
            flush();
            piece.push_back(c0);
        }
        piece.push_back(at(t1));
        if (t1 < 1) flush();
    }
    flush();
}

} // namespace

std::vector<Polyline> PlotFunction(const Function& f, double dFrom, double dTo,
                                   const PixelTransform& t, double dWidth, double dHeight,
                                   double dTolerance) {
    if (!f || !(dWidth > 0) || !(dHeight > 0) || !(dTolerance > 0)) return {};
    if (!(t.dScaleX != 0) || !std::isfinite(t.dScaleX) || !std::isfinite(t.dScaleY) ||
        !std::isfinite(t.dOffsetX) || !std::isfinite(t.dOffsetY))
        return {};
    double uFrom = t.PixelX(std::min(dFrom, dTo));
    double uTo = t.PixelX(std::max(dFrom, dTo));
    if (uFrom > uTo) std::swap(uFrom, uTo);
    const double uLeft = std::max(0.0, std::isnan(uFrom) ? 0.0 : uFrom);
    const double uRight = std::min(dWidth, std::isnan(uTo) ? dWidth : uTo);
    if (!(uLeft < uRight)) return {};

    const int nColumns = std::max(1, static_cast<int>(std::ceil(uRight - uLeft)));
    Plotter plotter(f, t, dHeight, dTolerance, kBudgetBase + kBudgetPerColumn * nColumns);
    Sample a = plotter.At(uLeft);
    plotter.Start(a);
    for (int i = 1; i <= nColumns; ++i) {
        const double u = i == nColumns ? uRight : uLeft + (uRight - uLeft) * i / nColumns;
        const Sample b = plotter.At(u);
        plotter.Step(a, b, 0);
        a = b;
    }
    std::vector<Polyline> out;
    for (const Polyline& line : plotter.Finish())
        ClipRows(line, dHeight, out);
    return out;
}

} // namespace calquor::board
