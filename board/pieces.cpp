// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/pieces.h"

#include "evaluator/CFormulaParser.h"
#include "evaluator/FormulaText.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace calquor::board {

namespace {

// The length of the shortest decimal that reads back as d.
std::size_t DecimalLength(double d) {
    char buf[40];
    const auto r = std::to_chars(buf, buf + sizeof buf, d);
    return std::size_t(r.ptr - buf);
}

// Which side of a switch a value lies on: the left piece's (true) or the right piece's.
struct Sides {
    double dLeft, dRight; // the two pieces' values near the switch, NaN for no value
    bool Left(double v) const {
        if (std::isnan(dLeft) || std::isnan(dRight)) return std::isnan(v) == std::isnan(dLeft);
        if (std::isnan(v)) return false;
        return std::fabs(v - dLeft) <= std::fabs(v - dRight);
    }
};

// A piece of one point (x == 1 in a condition) has no line that sampling could find: it is
// looked for at the round numbers of the view, a thousandth of its order of size apart (every
// hundredth of a unit on a view 14 units wide), where a formula names such a point. Where f
// is continuous across x but takes another value at x itself, the point is a filled dot and
// the curve passing it an open one; a point with no curve on either side is a filled dot alone.
void AddSinglePoints(const Function& f, const PixelTransform& t, double dWidth, double dFrom,
                     double dTo, std::vector<PieceEnd>& out) {
    double dLeft = t.WorldX(1), dRight = t.WorldX(dWidth - 1);
    if (dLeft > dRight) std::swap(dLeft, dRight);
    dLeft = std::max(dLeft, dFrom);
    dRight = std::min(dRight, dTo);
    if (!(dRight > dLeft) || !std::isfinite(dRight - dLeft)) return;
    // The numbers k / nPer (or k * dStep for steps of whole units), so that each is the double
    // nearest to the decimal as typed.
    const int nExponent = int(std::floor(std::log10(dRight - dLeft))) - 3;
    const double dPer = nExponent < 0 ? std::pow(10.0, -nExponent) : 0;
    const double dStep = nExponent < 0 ? 0 : std::pow(10.0, nExponent);
    const double kFirst = std::ceil(dPer > 0 ? dLeft * dPer : dLeft / dStep);
    const double kLast = std::floor(dPer > 0 ? dRight * dPer : dRight / dStep);
    if (!(kLast - kFirst < 20000)) return;
    const double dPixelWorld = std::fabs(1.0 / t.dScaleX);
    for (double k = kFirst; k <= kLast; ++k) {
        const double x = dPer > 0 ? k / dPer : k * dStep;
        const double y = f(x);
        if (!std::isfinite(y)) continue;
        const double dBeside = 1e-6 * dPixelWorld;
        const double yLeft = f(x - dBeside), yRight = f(x + dBeside);
        const bool bLeft = std::isfinite(yLeft), bRight = std::isfinite(yRight);
        if (!bLeft && !bRight) {
            out.push_back({x, y, true});
            continue;
        }
        // A jump or a piece's end is found from the lines; here only a curve that passes.
        if (!bLeft || !bRight || std::fabs(t.PixelY(yLeft) - t.PixelY(yRight)) >= 1.0) continue;
        if (std::fabs(t.PixelY(y) - t.PixelY(yLeft)) < 1.0) continue;
        out.push_back({x, (yLeft + yRight) / 2, false});
        out.push_back({x, y, true});
    }
}

} // namespace

bool IsPiecewiseFormula(const std::string& strFormula, const Parameters& parameters) {
    return CFormulaParser::Compile(NormalizeFormulaText(strFormula),
                                   NamesFor(kCurveVariables, parameters).names)
        .IsPiecewise();
}

std::vector<PieceEnd> PieceEnds(const Function& f, const std::vector<Polyline>& lines,
                                const PixelTransform& t, double dWidth, double dHeight,
                                double dFrom, double dTo) {
    std::vector<PieceEnd> out;
    if (!f || !(dWidth > 0) || !(dHeight > 0)) return out;
    // Where lines stop inside the view (in columns), each place once.
    std::vector<double> columns;
    for (const Polyline& line : lines) {
        if (line.empty()) continue;
        for (const PixelPoint& p : {line.front(), line.back()}) {
            if (!(p.x > 1 && p.x < dWidth - 1 && p.y > -1 && p.y < dHeight + 1)) continue;
            const double x = t.WorldX(p.x);
            const double dEdge = std::fabs(1.0 / t.dScaleX);
            if (!(x > dFrom + dEdge && x < dTo - dEdge)) continue;
            columns.push_back(p.x);
        }
    }
    std::sort(columns.begin(), columns.end());
    columns.erase(std::unique(columns.begin(), columns.end(),
                              [](double a, double b) { return std::fabs(a - b) < 0.01; }),
                  columns.end());
    for (const double u : columns) {
        // The plotter found the stop within a millionth of a pixel; a ten-thousandth of a pixel
        // either side lies on the two pieces.
        double lo = t.WorldX(u - 1e-4), hi = t.WorldX(u + 1e-4);
        if (lo > hi) std::swap(lo, hi);
        const Sides sides{f(lo), f(hi)};
        if (std::isnan(sides.dLeft) && std::isnan(sides.dRight)) continue;
        // Halve down to two neighbouring doubles, lo on the left piece and hi on the right one.
        for (int i = 0; i < 200; ++i) {
            const double m = lo + (hi - lo) / 2;
            if (!(m > lo && m < hi)) break;
            (sides.Left(f(m)) ? lo : hi) = m;
        }
        const double yLo = f(lo), yHi = f(hi);
        // The switch is at the number as written: of the two neighbours, the shorter decimal.
        const bool bAtLo = DecimalLength(lo) < DecimalLength(hi);
        const double x = bAtLo ? lo : hi;
        const bool bJoined = std::isfinite(yLo) && std::isfinite(yHi) &&
                             std::fabs(t.PixelY(yLo) - t.PixelY(yHi)) < 1.0;
        if (bJoined) continue;
        if (std::isfinite(yLo)) out.push_back({x, yLo, bAtLo});
        if (std::isfinite(yHi)) out.push_back({x, yHi, !bAtLo});
    }
    AddSinglePoints(f, t, dWidth, dFrom, dTo, out);
    std::stable_sort(out.begin(), out.end(),
                     [](const PieceEnd& a, const PieceEnd& b) { return a.x < b.x; });
    return out;
}

} // namespace calquor::board
