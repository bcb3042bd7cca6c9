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

// The resolution of the search for a minimum: a smooth minimum is flat below the square root of
// the double's epsilon, relative to x.
constexpr double kMinimumRelative = 1.4901161193847656e-08;
constexpr double kMinimumAbsolute = 0.25 * kBracketWidth;

double ScanPoint(int j) {
    return j * kStep + kLeftOffset;
}

// The smallest value of g = s*F near the scan point x, between the neighbouring scan points a
// and b, by Brent's method (golden sections and parabolas). g(x) lies below g(a) and not above
// g(b). The search ends early where g <= 0: F is 0 there, or has changed its sign.
struct Minimum {
    double x;
    double g; // NaN: F has no value at a point searched
};

template <typename G> Minimum SearchMinimum(const G& g, double a, double b, double x, double gx) {
    constexpr double kGolden = 0.3819660112501051; // (3 - sqrt(5)) / 2
    double w = x, v = x;
    double gw = gx, gv = gx;
    double d = 0, e = 0;
    for (int n = 0; n < kMaxMinimumSteps && gx > 0; ++n) {
        const double xm = 0.5 * (a + b);
        const double tol1 = kMinimumRelative * std::fabs(x) + kMinimumAbsolute;
        const double tol2 = 2 * tol1;
        if (std::fabs(x - xm) <= tol2 - 0.5 * (b - a)) break;
        bool bGolden = true;
        if (std::fabs(e) > tol1) {
            // The parabola through the three best points.
            const double r = (x - w) * (gx - gv);
            double q = (x - v) * (gx - gw);
            double p = (x - v) * q - (x - w) * r;
            q = 2 * (q - r);
            if (q > 0)
                p = -p;
            else
                q = -q;
            const double ePrev = e;
            e = d;
            if (std::fabs(p) < std::fabs(0.5 * q * ePrev) && p > q * (a - x) && p < q * (b - x)) {
                d = p / q;
                const double u = x + d;
                if (u - a < tol2 || b - u < tol2) d = xm >= x ? tol1 : -tol1;
                bGolden = false;
            }
        }
        if (bGolden) {
            e = x >= xm ? a - x : b - x;
            d = kGolden * e;
        }
        const double u = std::fabs(d) >= tol1 ? x + d : x + (d > 0 ? tol1 : -tol1);
        const double gu = g(u);
        if (std::isnan(gu)) return {u, NAN};
        if (gu <= gx) {
            if (u >= x)
                a = x;
            else
                b = x;
            v = w;
            gv = gw;
            w = x;
            gw = gx;
            x = u;
            gx = gu;
        } else {
            if (u < x)
                a = u;
            else
                b = u;
            if (gu <= gw || w == x) {
                v = w;
                gv = gw;
                w = u;
                gw = gu;
            } else if (gu <= gv || v == x || v == w) {
                v = u;
                gv = gu;
            }
        }
    }
    return {x, gx};
}

// Collects roots in increasing x, at most four, dropping one that repeats the last.
class RootList {
public:
    bool IsFull() const { return m_nFound == kRootSlots; }
    void Add(double dRoot) {
        if (std::isnan(dRoot) || IsFull()) return;
        if (m_nFound > 0 && std::fabs(dRoot - m_slots[m_nFound - 1]) < kSameRoot) return;
        m_slots[m_nFound++] = dRoot;
    }
    const RootSlots& Slots() const { return m_slots; }

private:
    RootSlots m_slots = EmptyRootSlots();
    int m_nFound = 0;
};

// Where F touches 0 between the scan points a and b (F(m) nearer 0 than at both, all three of
// one sign): search the minimum of |F|. A point where F changes its sign splits the stretch
// into two brackets; otherwise the minimum is a root when |F| there is negligible beside F
// nearby. A kink (abs(x-2)) is not located finely enough for that: its value is extrapolated
// from the two straight sides.
void SearchTouchingRoot(const RealFunction& f, double a, double fa, double m, double fm, double b,
                        double fb, RootList& roots) {
    const double s = fm > 0 ? 1.0 : -1.0;
    const auto g = [&](double x) { return s * f(x); };
    const auto split = [&](double x, double gx) {
        roots.Add(RefineRoot(f, a, x, fa, s * gx));
        roots.Add(RefineRoot(f, x, b, s * gx, fb));
    };
    const Minimum min = SearchMinimum(g, a, b, m, s * fm);
    if (std::isnan(min.g)) return;
    if (min.g < 0) return split(min.x, min.g);
    const double dTolerance = kTouchTolerance * std::max(std::fabs(fa), std::fabs(fb));
    if (min.g <= dTolerance) return roots.Add(min.x);

    const double h = 4 * (kMinimumRelative * std::fabs(min.x) + kMinimumAbsolute);
    const double xL = min.x - h, xR = min.x + h;
    if (!(xL > a && xR < b)) return;
    const double gL = g(xL), gR = g(xR);
    if (std::isnan(gL) || std::isnan(gR)) return;
    if (gL < 0) return split(xL, gL);
    if (gR < 0) return split(xR, gR);
    const double k = std::max(std::fabs(min.g - gL), std::fabs(gR - min.g)) / h;
    if (!(k > 0)) return;
    const double dApex = 0.5 * (gL + gR) - k * h;
    if (dApex <= dTolerance) roots.Add(std::clamp(min.x + (gL - gR) / (2 * k), xL, xR));
}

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

RootSlots FindRoots(const RealFunction& f) {
    // Each scan point is evaluated once, in one sweep: the intervals share their ends.
    constexpr int kPoints = kLastInterval - kFirstInterval + 2;
    std::array<double, kPoints> X, F;
    for (int i = 0; i < kPoints; ++i) {
        X[i] = ScanPoint(kFirstInterval + i);
        F[i] = f(X[i]);
    }
    RootList roots;
    for (int i = 0; i + 1 < kPoints && !roots.IsFull(); ++i) {
        // An end without a value (or an infinite one) says nothing of a sign.
        if (!std::isfinite(F[i]) || !std::isfinite(F[i + 1])) continue;
        if (i > 0 && SameSign(F[i - 1], F[i]) && SameSign(F[i], F[i + 1]) &&
            std::fabs(F[i]) < std::fabs(F[i - 1]) && std::fabs(F[i]) <= std::fabs(F[i + 1]) &&
            std::isfinite(F[i - 1]))
            SearchTouchingRoot(f, X[i - 1], F[i - 1], X[i], F[i], X[i + 1], F[i + 1], roots);
        if (!SameSign(F[i], F[i + 1])) roots.Add(RefineRoot(f, X[i], X[i + 1], F[i], F[i + 1]));
    }
    return roots.Slots();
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
