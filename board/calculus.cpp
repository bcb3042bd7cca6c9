// SPDX-License-Identifier: GPL-3.0-or-later
// A notable point is found where the sign of f' (a maximum or minimum) or of f'' (a point of
// inflection) changes: the sampled curve's first and second differences show where, and halving
// the stretch on the sign of the extrapolated derivative pins it down to the derivative's own
// accuracy. Differences within the rounding of the values count as no sign, so a straight or
// constant stretch shows no points. A pole or a jump also changes these signs; there f does not
// stay close to its value within a tiny step, and such a place is dropped.
#include "board/calculus.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace calquor::board {

namespace {

// Ridders' table: each step is the previous one divided by kShrink, kLevels steps at most.
constexpr double kShrink = 1.4;
constexpr int kLevels = 12;
// The first step, relative to the size of x (at least 1).
constexpr double kFirstStep = 0.1;
// How many times the first step may be made ten times smaller.
constexpr int kRetries = 16;
// The smallest first step, relative to the size of x: the table's last steps are about 50 times
// smaller, and still a few thousand units of the last place of x.
constexpr double kSmallestFirstStep = 1e-10;
constexpr double kEpsilon = std::numeric_limits<double>::epsilon();

// The difference quotient of f' or f'' at x with step h: central (nSide 0, its error goes with
// h², h⁴, ...) or one-sided to the right (1) or left (-1) (its error goes with h, h², ...).
double Difference(const Function& f, double x, double fx, double h, int nOrder, int nSide = 0) {
    if (nSide == 0) {
        const double fp = f(x + h);
        const double fm = f(x - h);
        return nOrder == 1 ? (fp - fm) / (2 * h) : (fp - 2 * fx + fm) / (h * h);
    }
    const double s = nSide * h;
    if (nOrder == 1) return (f(x + s) - fx) / s;
    return (f(x + 2 * s) - 2 * f(x + s) + fx) / (h * h);
}

// The central estimate alone: it cannot see a kink whose sides mirror each other (|x| at 0).
double CentralDerivative(const Function& f, double x, int nOrder, double* pError);

// -1, 0 or 1; 0 also where d lies within the rounding of values of size dScale; 2 for no value.
int SignOf(double d, double dScale) {
    if (!std::isfinite(d)) return 2;
    if (std::fabs(d) <= 64 * kEpsilon * dScale) return 0;
    return d > 0 ? 1 : -1;
}

// The sign of f' or f'' at x: -1, 1, 0 where the estimate cannot tell it from 0 (its error
// bound is larger than it but small), 2 where it has no value or is too unsure to tell.
int DerivativeSign(const Function& f, double x, int nOrder) {
    double dError = 0;
    const double d = CentralDerivative(f, x, nOrder, &dError);
    if (std::isnan(d)) return 2;
    if (std::fabs(d) > dError) return d > 0 ? 1 : -1;
    return dError <= 1e-9 * (1 + std::fabs(f(x))) ? 0 : 2;
}

// Halves [dLo, dHi] on the sign of f' or f'' (nLoSign at dLo) down to neighbouring doubles or
// until a halving lands on the zero itself. NaN where the derivative has no value on the way.
double Bisect(const Function& f, double dLo, double dHi, int nLoSign, int nOrder) {
    for (int i = 0; i < 200; ++i) {
        const double dMid = dLo + 0.5 * (dHi - dLo);
        if (dMid <= dLo || dMid >= dHi) break;
        const int s = DerivativeSign(f, dMid, nOrder);
        if (s == 2) return NAN;
        if (s == 0) return dMid;
        (s == nLoSign ? dLo : dHi) = dMid;
    }
    return dLo + 0.5 * (dHi - dLo);
}

class PointFinder {
public:
    PointFinder(const Function& f, double dFrom, double dTo, int nSamples)
        : m_f(f), m_dStep((dTo - dFrom) / nSamples), m_x(nSamples + 1), m_y(nSamples + 1) {
        for (int i = 0; i <= nSamples; ++i) {
            m_x[i] = i == nSamples ? dTo : dFrom + i * m_dStep;
            m_y[i] = f(m_x[i]);
        }
    }

    // Maxima and minima: where the secants' slope changes sign.
    void FindExtrema(std::vector<CurvePoint>& points) const {
        const int n = static_cast<int>(m_x.size()) - 1;
        int nLast = 0; // the sign of the last secant that had one, 0 for none
        int nLastAt = 0;
        for (int i = 0; i < n; ++i) {
            const int s = SignOf(m_y[i + 1] - m_y[i], std::fabs(m_y[i]) + std::fabs(m_y[i + 1]));
            if (s == 2) {
                nLast = 0;
                continue;
            }
            if (s == 0) continue;
            if (nLast == -s) Refine(nLastAt, i + 1, nLast, s, 1, points);
            nLast = s;
            nLastAt = i;
        }
    }

    // Points of inflection: where the second differences change sign.
    void FindInflections(std::vector<CurvePoint>& points) const {
        const int n = static_cast<int>(m_x.size()) - 1;
        int nLast = 0;
        int nLastAt = 0;
        for (int i = 1; i < n; ++i) {
            const double dScale =
                std::fabs(m_y[i - 1]) + 2 * std::fabs(m_y[i]) + std::fabs(m_y[i + 1]);
            const int s = SignOf(m_y[i + 1] - 2 * m_y[i] + m_y[i - 1], dScale);
            if (s == 2) {
                nLast = 0;
                continue;
            }
            if (s == 0) continue;
            if (nLast == -s && !Refine(nLastAt, i, nLast, s, 2, points))
                Refine(nLastAt - 1, i + 1, nLast, s, 2, points);
            nLast = s;
            nLastAt = i;
        }
    }

private:
    // The sign of f' or f'' goes from nLoSign at sample nLo to nHiSign at sample nHi; adds the
    // point there. False when the derivative's signs at the ends are not those, so no point is
    // sure to lie between them.
    bool Refine(int nLo, int nHi, int nLoSign, int nHiSign, int nOrder,
                std::vector<CurvePoint>& points) const {
        const int n = static_cast<int>(m_x.size()) - 1;
        nLo = std::max(nLo, 0);
        nHi = std::min(nHi, n);
        const double dLo = m_x[nLo];
        const double dHi = m_x[nHi];
        if (DerivativeSign(m_f, dLo, nOrder) != nLoSign ||
            DerivativeSign(m_f, dHi, nOrder) != nHiSign)
            return false;
        const double x = Bisect(m_f, dLo, dHi, nLoSign, nOrder);
        if (std::isnan(x) || !WithinSamples(x, nLo, nHi) || !StaysClose(x)) return true;
        CurvePoint p;
        p.kind = nOrder == 2         ? CurvePoint::Inflection
                 : nLoSign > nHiSign ? CurvePoint::Maximum
                                     : CurvePoint::Minimum;
        p.x = x;
        p.y = m_f(x);
        points.push_back(p);
        return true;
    }

    // f at x lies no farther outside the values sampled around it than they spread: a point
    // of a curve does, a pole does not.
    bool WithinSamples(double x, int nLo, int nHi) const {
        double dMin = std::numeric_limits<double>::infinity();
        double dMax = -dMin;
        for (int i = nLo; i <= nHi; ++i) {
            if (!std::isfinite(m_y[i])) continue;
            dMin = std::min(dMin, m_y[i]);
            dMax = std::max(dMax, m_y[i]);
        }
        const double y = m_f(x);
        const double dSpread = dMax - dMin;
        return y >= dMin - dSpread && y <= dMax + dSpread;
    }

    // f has a value at x and comes closer to it as x is neared from either side: no pole and no
    // jump. Ten thousand times nearer must be at least ten times closer (a vertical tangent,
    // as of cbrt(x) at 0, still comes closer; a jump stays as far).
    bool StaysClose(double x) const {
        const double y = m_f(x);
        if (!std::isfinite(y)) return false;
        const double dNoise = 64 * kEpsilon * std::fabs(y);
        for (double dSide : {-1.0, 1.0}) {
            const double dFar = std::fabs(m_f(x + dSide * 1e-4 * m_dStep) - y);
            const double dNear = std::fabs(m_f(x + dSide * 1e-8 * m_dStep) - y);
            if (!std::isfinite(dFar) || !std::isfinite(dNear)) return false;
            if (dFar > dNoise && !(dNear <= 0.1 * dFar + dNoise)) return false;
        }
        return true;
    }

    const Function& m_f;
    double m_dStep;
    std::vector<double> m_x, m_y;
};

} // namespace

namespace {

struct Estimate {
    double d = NAN;
    double dError = std::numeric_limits<double>::infinity();
};

// Ridders: central differences at steps h, h/1.4, h/1.4², ..., extrapolated to a step of zero
// (their errors go with h², h⁴, ...); the estimate whose own error is least.
Estimate Ridders(const Function& f, double x, double fx, double h, int nOrder, int nSide) {
    Estimate best;
    double d = Difference(f, x, fx, h, nOrder, nSide);
    // Near the edge of f's domain the first step may reach beyond it.
    for (int i = 0; i < 60 && !std::isfinite(d); ++i) {
        h *= 0.5;
        d = Difference(f, x, fx, h, nOrder, nSide);
    }
    const double dShrinkPower = nSide == 0 ? kShrink * kShrink : kShrink;
    if (!std::isfinite(d)) return best;
    double a[kLevels][kLevels];
    a[0][0] = d;
    best.d = d;
    for (int i = 1; i < kLevels; ++i) {
        h /= kShrink;
        const double di = Difference(f, x, fx, h, nOrder, nSide);
        if (!std::isfinite(di)) break;
        a[0][i] = di;
        double dFactor = dShrinkPower;
        for (int j = 1; j <= i; ++j) {
            a[j][i] = (a[j - 1][i] * dFactor - a[j - 1][i - 1]) / (dFactor - 1);
            dFactor *= dShrinkPower;
            const double e =
                std::max(std::fabs(a[j][i] - a[j - 1][i]), std::fabs(a[j][i] - a[j - 1][i - 1]));
            if (e <= best.dError) {
                best.dError = e;
                best.d = a[j][i];
            }
        }
        // Rounding has begun to win over the extrapolation: stop.
        if (std::fabs(a[i][i] - a[i - 1][i - 1]) >= 2 * best.dError) break;
    }
    return best;
}

// The estimate of one kind (central or one-sided) at the step that suits x: where the estimates
// disagree (a kink or a piece's end within the steps, or values too flat for their rounding, as
// x⁴ near 0) the first step is made ten times smaller, for as long as that makes the error
// smaller.
Estimate Settled(const Function& f, double x, double fx, int nOrder, int nSide) {
    double h = kFirstStep * std::max(1.0, std::fabs(x));
    Estimate best = Ridders(f, x, fx, h, nOrder, nSide);
    int nWorse = 0;
    for (int i = 0; i < kRetries; ++i) {
        if (best.dError <= 1e-9 * std::fabs(best.d)) break;
        // A small error that smaller steps only make larger is rounding: stop. A large one is a
        // kink or a pole within the steps: go on until the steps fit beside it.
        if (nWorse >= 2 && best.dError <= 1e-9 * (1 + std::fabs(best.d))) break;
        // Steps that x + h can no longer tell from x give differences of 0 with no error, which
        // would pass for an exact 0 (the second difference at a jump).
        if (h * 0.1 < kSmallestFirstStep * std::max(1.0, std::fabs(x))) break;
        h *= 0.1;
        const Estimate next = Ridders(f, x, fx, h, nOrder, nSide);
        if (next.dError < 0.5 * best.dError) {
            best = next;
            nWorse = 0;
        } else {
            ++nWorse;
        }
    }
    return best;
}

double CentralDerivative(const Function& f, double x, int nOrder, double* pError) {
    if (pError) *pError = NAN;
    const double fx = f(x);
    if (!std::isfinite(fx) || !std::isfinite(x)) return NAN;
    const Estimate best = Settled(f, x, fx, nOrder, 0);
    if (pError) *pError = best.dError;
    return best.d;
}

} // namespace

double DerivativeAt(const Function& f, double x, int nOrder, double* pError) {
    const double d = CentralDerivative(f, x, nOrder, pError);
    if (std::isnan(d)) return d;
    // The central estimate exists only where the slopes from the left and from the right settle
    // and agree: at a kink they differ (|x| at 0: -1 and 1), at a jump or a vertical tangent one
    // of them grows without end as the step shrinks.
    const double fx = f(x);
    const Estimate right = Settled(f, x, fx, nOrder, 1);
    const Estimate left = Settled(f, x, fx, nOrder, -1);
    const auto settled = [](const Estimate& e) {
        return std::isfinite(e.d) && e.dError <= 1e-4 * (1 + std::fabs(e.d));
    };
    if (!settled(right) || !settled(left)) return NAN;
    const double dApart = std::fabs(right.d - left.d);
    const double dNoise = 1e-7 * (std::fabs(right.d) + std::fabs(left.d)) +
                          8 * (right.dError + left.dError) + 1e-9 * (1 + std::fabs(fx));
    if (dApart > dNoise) return NAN;
    return d;
}

Function DerivativeOf(Function f, int nOrder) {
    return [f = std::move(f), nOrder](double x) { return DerivativeAt(f, x, nOrder); };
}

std::vector<CurvePoint> FindCurvePoints(const Function& f, double dFrom, double dTo, int nSamples) {
    std::vector<CurvePoint> points;
    if (!(dTo > dFrom) || !std::isfinite(dTo - dFrom) || nSamples < 4) return points;
    const PointFinder finder(f, dFrom, dTo, nSamples);
    finder.FindExtrema(points);
    finder.FindInflections(points);
    std::sort(points.begin(), points.end(),
              [](const CurvePoint& a, const CurvePoint& b) { return a.x < b.x; });
    return points;
}

} // namespace calquor::board
