// SPDX-License-Identifier: GPL-3.0-or-later
#include "RootFinder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace calquor {

namespace {

bool SameSign(double a, double b) {
    return (a > 0 && b > 0) || (a < 0 && b < 0);
}

// A sign change between two points where F is not 0 (a point where F is 0 is a root of its own,
// already taken).
bool Opposite(double a, double b) {
    return (a > 0 && b < 0) || (a < 0 && b > 0);
}

// A stretch whose second difference stays below this share of its first difference is close
// enough to a straight line that F is monotone on it (the parabola through the three samples is).
constexpr double kStraight = 0.25;
// The slope of F may exceed the steepest slope between the samples by this factor.
constexpr double kSlopeSafety = 4.0;

class Search {
public:
    explicit Search(const RealFunction& f) : m_f(f) {}

    std::vector<double> Run() {
        const int nPoints = static_cast<int>((kRangeHigh - kRangeLow) / kStep) + 1;
        std::vector<double> X(nPoints), F(nPoints);
        for (int i = 0; i < nPoints; ++i) {
            X[i] = kRangeLow + i * kStep;
            F[i] = Eval(X[i]);
            if (F[i] == 0) AddZero(X[i]);
        }
        for (int i = 0; i + 1 < nPoints; ++i) {
            m_dScale = std::max(Size(F[i]), Size(F[i + 1]));
            if (i > 0) m_dScale = std::max(m_dScale, Size(F[i - 1]));
            if (i + 2 < nPoints) m_dScale = std::max(m_dScale, Size(F[i + 2]));
            // The samples beyond the stretch tell whether F turns at its ends.
            const Point left = i > 0 ? Point{X[i - 1], F[i - 1]} : Point{NAN, NAN};
            const Point right = i + 2 < nPoints ? Point{X[i + 2], F[i + 2]} : Point{NAN, NAN};
            Stretch(left, {X[i], F[i]}, {X[i + 1], F[i + 1]}, right);
        }
        // Neighbouring stretches find a double root each; of roots nearer than kSameRoot the one
        // where |F| is least stays.
        std::sort(m_roots.begin(), m_roots.end());
        std::vector<double> roots;
        double dLeast = 0;
        for (double d : m_roots) {
            if (d < kRangeLow || d > kRangeHigh) continue;
            const double dSize = std::fabs(m_f(d));
            if (roots.empty() || d - roots.back() >= kSameRoot) {
                roots.push_back(d + 0.0);
                dLeast = dSize;
            } else if (dSize < dLeast) {
                roots.back() = d + 0.0;
                dLeast = dSize;
            }
        }
        return roots;
    }

private:
    static double Size(double d) { return std::isfinite(d) ? std::fabs(d) : 0.0; }

    double Eval(double x) {
        ++m_nEvaluations;
        return m_f(x);
    }

    struct Point {
        double x, f;
    };

    // True when the differences from p to q and from q to r have one sign (or p is unknown).
    static bool SameWay(const Point& p, const Point& q, const Point& r) {
        if (!std::isfinite(p.f)) return true;
        const double d1 = q.f - p.f, d2 = r.f - q.f;
        return (d1 > 0 && d2 > 0) || (d1 < 0 && d2 < 0);
    }

    static double Slope(const Point& p, const Point& q) {
        return std::isfinite(p.f) && std::isfinite(q.f)
                   ? std::fabs(q.f - p.f) / std::fabs(q.x - p.x)
                   : 0.0;
    }

    // One stretch [a, b] with F known at both ends (and at the points l and r beyond them, when
    // known), halved while it may hide a root.
    void Stretch(Point l, Point a, Point b, Point r) {
        struct Item {
            Point l, a, b, r;
        };
        std::vector<Item> todo{{l, a, b, r}};
        while (!todo.empty()) {
            const Item it = todo.back();
            todo.pop_back();
            const double fa = it.a.f, fb = it.b.f;
            if (!std::isfinite(fa) || !std::isfinite(fb)) continue;
            const double w = it.b.x - it.a.x;
            const Point m{it.a.x + 0.5 * w, NAN};
            if (w < kMinWidth || m_nEvaluations >= kMaxEvaluations ||
                !(m.x > it.a.x && m.x < it.b.x)) {
                Leaf(it.a.x, fa, it.b.x, fb);
                continue;
            }
            const Point mid{m.x, Eval(m.x)};
            const double fm = mid.f;
            if (fm == 0) AddZero(mid.x);
            if (!std::isfinite(fm)) {
                todo.push_back({it.l, it.a, mid, it.b});
                todo.push_back({it.a, mid, it.b, it.r});
                continue;
            }
            const double d1 = fm - fa, d2 = fb - fm;
            const bool bMonotone = SameWay(it.a, mid, it.b) && SameWay(it.l, it.a, mid) &&
                                   (!std::isfinite(it.r.f) || SameWay(mid, it.b, it.r));
            if (bMonotone && std::fabs(d2 - d1) <= kStraight * std::fabs(fb - fa)) {
                // F runs like a straight line: at most one root, where its sign changes.
                if (Opposite(fa, fm)) AddRoot(RefineRoot(m_f, it.a.x, mid.x, fa, fm));
                if (Opposite(fm, fb)) AddRoot(RefineRoot(m_f, mid.x, it.b.x, fm, fb));
                continue;
            }
            const double dSlope = kSlopeSafety * std::max({Slope(it.a, mid), Slope(mid, it.b),
                                                           Slope(it.l, it.a), Slope(it.b, it.r)});
            const double dLowest = std::min({std::fabs(fa), std::fabs(fm), std::fabs(fb)});
            if (SameSign(fa, fm) && SameSign(fm, fb) && dLowest > dSlope * 0.5 * w)
                continue; // F cannot reach 0 here
            todo.push_back({it.a, mid, it.b, it.r});
            todo.push_back({it.l, it.a, mid, it.b});
        }
    }

    // The narrowest stretches: a sign change is refined; where F comes near 0 without one, the
    // lowest point of |F| is a root when F is negligible there.
    void Leaf(double a, double fa, double b, double fb) {
        if (Opposite(fa, fb)) {
            AddRoot(RefineRoot(m_f, a, b, fa, fb));
            return;
        }
        if (fa == 0 || fb == 0) return;
        const double x = Lowest(0.5 * (a + b), b - a);
        const double fx = Eval(x);
        // Beside a pole |F| only falls away from it: no lowest point, no root.
        const double h = b - a;
        const bool bLowest =
            std::fabs(Eval(x - h)) > std::fabs(fx) && std::fabs(Eval(x + h)) > std::fabs(fx);
        if (fx == 0)
            AddZero(x);
        else if (bLowest && std::fabs(fx) <= kTouchTolerance * m_dScale)
            AddRoot(Polish(x));
    }

    // A point where F is exactly 0. Near a double root F may vanish on a whole run of doubles
    // (an expanded x^2-4*x+4 around 2): the root is the middle of that run.
    void AddZero(double x) {
        const double dScale = std::max(1.0, std::fabs(x));
        const auto edge = [&](double dDir) {
            double dIn = 0, dOut = 1e-15 * dScale;
            while (dOut < 1e-5 * dScale && Eval(x + dDir * dOut) == 0) {
                dIn = dOut;
                dOut *= 4;
            }
            for (int n = 0; n < 60 && dOut - dIn > 1e-16 * dScale; ++n) {
                const double dMid = 0.5 * (dIn + dOut);
                if (Eval(x + dDir * dMid) == 0)
                    dIn = dMid;
                else
                    dOut = dMid;
            }
            return dIn;
        };
        const double dRight = edge(1.0), dLeft = edge(-1.0);
        const double dMiddle = x + 0.5 * (dRight - dLeft);
        // A run wider than rounding is a double root blurred by it: its middle is the start.
        m_roots.push_back(dRight + dLeft > 1e-12 * dScale ? Polish(dMiddle) : dMiddle);
    }

    // The vertex of the parabola through F at x - h, x, x + h.
    double Vertex(double x, double h) {
        const double fl = std::fabs(Eval(x - h)), fc = std::fabs(Eval(x)),
                     fr = std::fabs(Eval(x + h));
        const double dCurve = fl - 2 * fc + fr;
        if (!(dCurve > 0) || !std::isfinite(dCurve)) return NAN;
        return x + 0.5 * h * (fl - fr) / dCurve;
    }

    // A double root to the last digits: the vertex of the parabola through three points of |F|
    // far enough apart that rounding does not blur F (h = 2e-5), and again with half the
    // distance; the two together cancel the effect of a neighbouring root (the h^2 term).
    double Polish(double x) {
        const double h = 2e-5 * std::max(1.0, std::fabs(x));
        const double v1 = Vertex(x, h), v2 = Vertex(x, 0.5 * h);
        const double v = (4 * v2 - v1) / 3;
        return std::isfinite(v) && std::fabs(v - x) < h ? v : x;
    }

    // The lowest point of |F| near x by parabolas through three points, h apart and shrinking:
    // exact for a double root, where F is a parabola, to the last digits.
    double Lowest(double x, double h) {
        for (int n = 0; n < 40 && h > 1e-15 * std::max(1.0, std::fabs(x)); ++n) {
            const double fl = std::fabs(Eval(x - h));
            const double fc = std::fabs(Eval(x));
            const double fr = std::fabs(Eval(x + h));
            if (!std::isfinite(fl) || !std::isfinite(fc) || !std::isfinite(fr)) break;
            if (fc == 0) break;
            const double dCurve = fl - 2 * fc + fr;
            double dStep = 0;
            if (dCurve > 0)
                dStep = std::clamp(0.5 * h * (fl - fr) / dCurve, -h, h);
            else
                dStep = fl < fr ? -h : (fr < fl ? h : 0);
            x += dStep;
            h *= 0.25;
        }
        return x;
    }

    void AddRoot(double x) {
        if (!std::isnan(x)) m_roots.push_back(x);
    }

    const RealFunction& m_f;
    std::vector<double> m_roots;
    double m_dScale = 0;
    int m_nEvaluations = 0;
};

} // namespace

RootSlots EmptyRootSlots() {
    RootSlots slots;
    slots.fill(kEmptyRoot);
    return slots;
}

double RefineRoot(const RealFunction& f, double dL, double dR, double dFL, double dFR) {
    if (dFL == 0) return dL;
    if (dFR == 0) return dR;
    const double dStart = std::max(std::fabs(dFL), std::fabs(dFR));
    // gL and gR are the values false position works with: Illinois halves the one at an end
    // that stayed put twice, so both ends close in. Where that is still slow (a root of x^3),
    // every third step halves the bracket.
    double gL = dFL, gR = dFR;
    int nSide = 0;
    int nSlow = 0;
    for (int n = 0; n < kMaxIterations && dR - dL >= kBracketWidth; ++n) {
        const double dWidth = dR - dL;
        const bool bBisect = nSlow >= 2;
        double c = bBisect ? 0.5 * (dL + dR) : (dL * gR - dR * gL) / (gR - gL);
        if (!(c > dL && c < dR)) c = 0.5 * (dL + dR);
        if (!(c > dL && c < dR)) break; // no double lies between the ends
        const double fc = f(c);
        if (!std::isfinite(fc)) return NAN;
        if (fc == 0) return c;
        if (SameSign(fc, dFL)) {
            dL = c;
            dFL = gL = fc;
            if (nSide == -1) gR *= 0.5;
            nSide = -1;
        } else {
            dR = c;
            dFR = gR = fc;
            if (nSide == 1) gL *= 0.5;
            nSide = 1;
        }
        if (bBisect) {
            gL = dFL;
            gR = dFR;
            nSide = 0;
        }
        nSlow = dR - dL > 0.5 * dWidth ? nSlow + 1 : 0;
    }
    if (!(std::max(std::fabs(dFL), std::fabs(dFR)) <= kShrinkFactor * dStart)) return NAN;
    return std::fabs(dFL) <= std::fabs(dFR) ? dL : dR;
}

std::vector<double> FindAllRoots(const RealFunction& f) {
    return Search(f).Run();
}

RootSlots FirstRoots(const std::vector<double>& roots) {
    RootSlots slots = EmptyRootSlots();
    for (std::size_t k = 0; k < roots.size() && k < slots.size(); ++k)
        slots[k] = roots[k];
    return slots;
}

RootSlots FindRoots(const RealFunction& f) {
    return FirstRoots(FindAllRoots(f));
}

bool NoRootFound(const RootSlots& slots) {
    return std::all_of(slots.begin(), slots.end(),
                       [](double d) { return std::fabs(d) >= kEmptyRoot; });
}

bool IsRootConfirmed(const RealFunction& f, double dRoot) {
    const double dValue = f(dRoot);
    return std::isfinite(dValue) && std::fabs(dValue) < kVerifyTolerance;
}

std::string FormatRoot(double dRoot) {
    if (std::fabs(dRoot) >= kEmptyRoot) return std::string();
    // Tiny negative values would print as "-0.0000".
    if (std::fabs(dRoot) < 0.00005) dRoot = 0.0;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.4f", dRoot);
    return buf;
}

} // namespace calquor
