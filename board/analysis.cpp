// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/analysis.h"

#include "board/calculus.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace calquor::board {

namespace {

// The difference F - S at x, NaN where either has no value. It is exact: whether two functions
// coincide is decided over a whole interval (Coincide), never point by point, so a real
// crossing is not moved where the two agree to many digits.
struct Difference {
    const Function& F;
    const Function& S;
    double operator()(double x) const {
        const double f = F(x);
        const double s = S(x);
        if (!std::isfinite(f) || !std::isfinite(s)) return NAN;
        return f - s;
    }
};

// One function written two ways (sin(2*x) and 2*sin(x)*cos(x)) differs only in rounding noise,
// which changes its sign at random. Over [a, b] the two coincide when the difference stays below
// 1e-14 of the size of the values at the ends and at seven points between; x+1e12 against 1e12
// (a difference up to 0.25 beside values of 1e12) does not. dA and dB are the differences at the
// ends: where both are far from noise beside the values there (a real crossing or a pole), the
// interval is not looked at further.
bool Coincide(const Function& F, const Function& S, double a, double dA, double b, double dB) {
    constexpr int kPoints = 8;
    constexpr double kRelative = 1e-14;
    constexpr double kFarFromNoise = 1e-6;
    const auto farFromNoise = [&](double x, double d) {
        const double s = S(x);
        return std::fabs(d) > kFarFromNoise * std::max(std::fabs(s), std::fabs(d + s));
    };
    if (farFromNoise(a, dA) && farFromNoise(b, dB)) return false;
    double dSize = 0;
    double dDiff = 0;
    for (int i = 0; i <= kPoints; ++i) {
        const double x = a + (b - a) * i / kPoints;
        const double f = F(x);
        const double s = S(x);
        if (!std::isfinite(f) || !std::isfinite(s)) continue;
        dSize = std::max({dSize, std::fabs(f), std::fabs(s)});
        dDiff = std::max(dDiff, std::fabs(f - s));
    }
    return dDiff <= kRelative * dSize;
}

bool SameSign(double a, double b) {
    return (a > 0 && b > 0) || (a < 0 && b < 0);
}

// Moves the end of [dGood, dBad] that has no value to just inside the part where the
// difference has one. Returns false when no such point is found.
bool NarrowToValues(const Difference& d, double& dBad, double& dBadValue, double dGood) {
    double dLo = dBad; // no value
    double dHi = dGood;
    double dHiValue = d(dGood);
    for (int i = 0; i < 24; ++i) {
        const double m = 0.5 * (dLo + dHi);
        const double dM = d(m);
        if (std::isnan(dM)) {
            dLo = m;
        } else {
            dHi = m;
            dHiValue = dM;
        }
    }
    if (std::isnan(dHiValue)) return false;
    dBad = dHi;
    dBadValue = dHiValue;
    return true;
}

// True when the difference really goes to 0 inside [a, b] (dA != 0 and dB of the other sign
// or 0): halving on, the values at the ends must shrink. Across a pole they grow, across a
// jump they stay.
bool ReallyMeets(const Difference& d, double a, double dA, double b, double dB) {
    if (dB == 0) return true;
    const double dCoarse = std::max(std::fabs(dA), std::fabs(dB));
    for (int i = 0; i < 48; ++i) {
        const double m = 0.5 * (a + b);
        if (!(m > a && m < b)) break;
        const double dM = d(m);
        if (std::isnan(dM)) return false;
        if (dM == 0) return true;
        if (SameSign(dM, dA)) {
            a = m;
            dA = dM;
        } else {
            b = m;
            dB = dM;
        }
        // Shrunk a millionfold: no pole or jump does that; no need to halve on to the last bit.
        if (std::max(std::fabs(dA), std::fabs(dB)) < 1e-6 * dCoarse) return true;
    }
    return std::max(std::fabs(dA), std::fabs(dB)) < 0.5 * dCoarse;
}

// From the point c of [a, b], where |d| is not below its values at a and b, follows |d| uphill:
// the larger side is halved, its midpoint becomes the new centre where |d| is larger there,
// otherwise the new end. There a hump has settled, while next to a pole |d| keeps growing:
// |d| at 1e-9 of the region beside the top is compared with |d| at 1e-5 (a smooth top barely
// differs; 1/x^p grows by 10^(4p), a logarithm nearly doubles). No value on the way counts as a
// pole too (the evaluator refuses the huge quotients near one). There is no probe budget that
// could end the look and be taken for "joined".
bool GrowsWithoutBound(const Difference& d, double a, double c, double yc, double b, double dLeft,
                       double dRight) {
    constexpr double kNear = 1e-9;
    constexpr double kFar = 1e-5;
    constexpr double kGrowth = 1.5;
    constexpr int kMaxSteps = 400;
    const double dRegion = dRight - dLeft;
    for (int n = 0; n < kMaxSteps && b - a > 0.1 * kNear * dRegion; ++n) {
        const double p = c - a > b - c ? 0.5 * (a + c) : 0.5 * (c + b);
        if (!(p > a && p < b) || p == c) break; // no double left between
        const double yp = std::fabs(d(p));
        if (std::isnan(yp)) return true;
        if (yp >= yc) {
            (p < c ? b : a) = c;
            c = p;
            yc = yp;
        } else {
            (p < c ? a : b) = p;
        }
    }
    // The larger |d| at the distance h on either side of the top, inside the region.
    bool bNoValue = false;
    const auto beside = [&](double h) {
        double y = 0;
        for (const double x : {c - h, c + h}) {
            if (x < dLeft || x > dRight) continue;
            const double yx = std::fabs(d(x));
            bNoValue = bNoValue || std::isnan(yx);
            y = std::max(y, yx);
        }
        return y;
    };
    const double yNear = beside(kNear * dRegion);
    const double yFar = beside(kFar * dRegion);
    return bNoValue || yNear > kGrowth * yFar;
}

} // namespace

namespace {

// Halves [a, b] around the change of sign of d until stop(a, m, b) says the middle m is close
// enough; false when d has no value on the way.
template <class Stop>
bool Bisect(const Difference& d, double& a, double& dA, double& b, double& dB, Stop stop) {
    for (;;) {
        const double m = 0.5 * (a + b);
        if (stop(a, m, b)) return true;
        const double dM = d(m);
        if (std::isnan(dM)) return false;
        // An exact zero closes in from the left, so a stretch where the two coincide is met at
        // its start.
        if (dM == 0 || !SameSign(dM, dA)) {
            b = m;
            dB = dM;
        } else {
            a = m;
            dA = dM;
        }
    }
}

// Bisects [a, b], where dA != 0 and dB is 0 or of the other sign, first to 0.00001, then, when
// the difference really goes to 0 there, on to neighbouring doubles. Returns NaN when there is
// no meeting point (a pole, a jump, no value on the way).
double RefineCrossing(const Difference& d, double a, double dA, double b, double dB) {
    // Close enough first to tell a meeting from a pole or a jump.
    if (!Bisect(d, a, dA, b, dB, [](double dLeft, double, double dRight) {
            return !(std::fabs(dRight - dLeft) > 0.00001);
        }))
        return NAN;
    if (!ReallyMeets(d, a, dA, b, dB)) return NAN;
    // On to the last double, like the roots of an equation.
    Bisect(d, a, dA, b, dB,
           [](double dLeft, double m, double dRight) { return !(m > dLeft && m < dRight); });
    if (dB == 0) return b;
    return std::fabs(dA) < std::fabs(dB) ? a : b;
}

// A difference that keeps its sign from a to b (|d| smallest near c) may still reach 0 or change
// its sign twice in between. Golden-section search for the smallest |d|: a point of the other
// sign there is returned in dSplit (two crossings, one on each side); otherwise dTouch is the
// point of the smallest |d|, a crossing when the difference touches 0 there.
void LookBetween(const Difference& d, double a, double b, double dSign, double& dSplit,
                 double& dTouch, double& dTouchValue) {
    constexpr double kGolden = 0.6180339887498949;
    dSplit = NAN;
    double x1 = b - kGolden * (b - a);
    double x2 = a + kGolden * (b - a);
    double d1 = dSign * d(x1);
    double d2 = dSign * d(x2);
    for (int n = 0; n < 200; ++n) {
        for (const auto& [x, v] : {std::pair{x1, d1}, std::pair{x2, d2}}) {
            if (v < 0) {
                dSplit = x;
                return;
            }
        }
        if (std::isnan(d1) || std::isnan(d2)) break;
        if (!(x1 > a && x2 < b && x1 < x2)) break;
        if (d1 <= d2) {
            b = x2;
            x2 = x1;
            d2 = d1;
            x1 = b - kGolden * (b - a);
            d1 = dSign * d(x1);
        } else {
            a = x1;
            x1 = x2;
            d1 = d2;
            x2 = a + kGolden * (b - a);
            d2 = dSign * d(x2);
        }
    }
    const bool bFirst = !(d2 < d1);
    dTouch = bFirst ? x1 : x2;
    dTouchValue = bFirst ? d1 : d2;
}

// A difference that touches 0 counts as meeting there when it is 0 to within rounding of the
// values compared.
constexpr double kTouch = 1e-14;

struct Scanner {
    const Function& F;
    const Function& S;
    Difference d{F, S};
    std::vector<double> found;

    void Add(double x) {
        if (std::isfinite(x)) found.push_back(x);
    }

    // Splits [a, b] at p (of the other sign than the ends) into two sign changes.
    void Split(double a, double dA, double p, double b, double dB) {
        const double dP = d(p);
        Add(RefineCrossing(d, a, dA, p, dP));
        if (dP != 0) Add(RefineCrossing(d, p, dP, b, dB));
    }

    // Samples [dLeft, dRight] at n + 1 points and looks at each step: a change of sign, or a
    // difference that comes near 0 between samples (a local minimum of |d|), or one whose
    // neighbours' trend says it may cross between two samples, where the step is sampled finer.
    void Scan(double dLeft, double dRight, int n, int nDepth) {
        std::vector<double> X(n + 1), D(n + 1);
        for (int i = 0; i <= n; ++i) {
            X[i] = dLeft + (dRight - dLeft) * i / n;
            D[i] = d(X[i]);
        }
        const auto same = [&](int i, int j) { return SameSign(D[i], D[j]); };
        for (int i = 0; i < n; ++i) {
            double a = X[i], b = X[i + 1], dA = D[i], dB = D[i + 1];
            if (std::isnan(dA) && std::isnan(dB)) continue;
            if (std::isnan(dA) && !NarrowToValues(d, a, dA, b)) continue;
            if (std::isnan(dB) && !NarrowToValues(d, b, dB, a)) continue;
            // A zero at the left end belongs to the step before; zeros at both ends mean the
            // functions coincide there. Another crossing may follow within the step: looked for
            // from just right of the zero.
            if (dA == 0) {
                if (dB == 0) continue;
                a += (b - a) * 1e-6;
                dA = d(a);
                if (!(dA != 0) || std::isnan(dA)) continue;
            }
            if (!SameSign(dA, dB)) {
                if (Coincide(F, S, a, dA, b, dB)) continue;
                // Both ends in the rounding noise: the two may be one function written two ways,
                // which a wider look tells.
                const double dWide = 8 * (b - a);
                if (!AboveNoise(a, dA) && !AboveNoise(b, dB) &&
                    Coincide(F, S, a - dWide, d(a - dWide), b + dWide, d(b + dWide)))
                    continue;
                Add(RefineCrossing(d, a, dA, b, dB));
                continue;
            }
            if (nDepth < 3 && i > 0 && i + 2 <= n && same(i - 1, i) && same(i + 1, i + 2) &&
                TrendCrosses(X[i - 1], D[i - 1], a, dA, b, dB, X[i + 2], D[i + 2])) {
                Scan(a, b, 16, nDepth + 1);
            }
            // A local minimum of |d| at sample i + 1 (the step on its right is looked at with it).
            if (i + 2 > n || !same(i + 1, i + 2)) continue;
            if (!(std::fabs(dB) <= std::fabs(dA) && std::fabs(dB) < std::fabs(D[i + 2]))) continue;
            const double c = X[i + 2];
            // Only a minimum well above the rounding noise of the values is looked into: where
            // |d| is noise already (one function written two ways), it dips below 0 at random.
            if (!AboveNoise(a, dA) || !AboveNoise(c, D[i + 2])) continue;
            if (Coincide(F, S, a, dA, c, D[i + 2])) continue;
            double dSplit = NAN, dTouch = NAN, dTouchValue = NAN;
            const double dSign = dB > 0 ? 1.0 : -1.0;
            LookBetween(d, a, c, dSign, dSplit, dTouch, dTouchValue);
            if (!std::isnan(dSplit)) {
                Split(a, dA, dSplit, c, D[i + 2]);
            } else if (std::isfinite(dTouchValue)) {
                const double dScale = std::max({1.0, std::fabs(F(dTouch)), std::fabs(S(dTouch))});
                if (dTouchValue <= kTouch * dScale) Add(dTouch);
            }
        }
    }

    bool AboveNoise(double x, double dValue) const {
        constexpr double kNoise = 1e-9;
        return std::fabs(dValue) > kNoise * std::max({1.0, std::fabs(F(x)), std::fabs(S(x))});
    }

    // The lines through the two samples left of [a, b] and the two right of it meet inside it
    // on the other side of 0: the difference may cross and come back within the step.
    static bool TrendCrosses(double x0, double d0, double a, double dA, double b, double dB,
                             double x3, double d3) {
        const double gL = (dA - d0) / (a - x0);
        const double gR = (d3 - dB) / (x3 - b);
        if (!(gL < gR) && dA > 0) return false; // no dip between (for a positive difference)
        if (!(gL > gR) && dA < 0) return false; // no hump between (for a negative one)
        // Where the line from a with slope gL meets the line from b with slope gR.
        const double x = (dB - dA + gL * a - gR * b) / (gL - gR);
        if (!(x > a && x < b)) return false;
        const double y = dA + gL * (x - a);
        return !SameSign(y, dA);
    }
};

} // namespace

CrossingSearch FindCrossings(const Function& F, const Function& S, double dViewLeft,
                             double dViewRight) {
    Scanner scanner{F, S, Difference{F, S}, {}};
    // The stretch every search covers, in steps of 1/32, and the part of the board in view,
    // sampled as finely for any zoom.
    // Off round numbers by 0.001, so that a sample seldom lands on a crossing.
    scanner.Scan(kScanLeft + 0.001, kScanRight + 0.001, kScanSteps, 0);
    if (dViewLeft < kScanLeft || dViewRight > kScanRight || dViewRight - dViewLeft < 14)
        scanner.Scan(dViewLeft, dViewRight, kViewSteps, 0);
    std::vector<double> found = std::move(scanner.found);
    std::sort(found.begin(), found.end());
    // The same crossing found from two samplings counts once.
    std::vector<double> crossings;
    for (const double x : found)
        if (crossings.empty() || x - crossings.back() > 1e-7 * std::max(1.0, std::fabs(x)))
            crossings.push_back(x);

    CrossingSearch result;
    if (int(crossings.size()) > kMaxCrossings) {
        // The ones the class sees are kept: those nearest the centre of the board.
        const double dCentre = 0.5 * (dViewLeft + dViewRight);
        std::stable_sort(crossings.begin(), crossings.end(), [dCentre](double a, double b) {
            return std::fabs(a - dCentre) < std::fabs(b - dCentre);
        });
        crossings.resize(kMaxCrossings);
        std::sort(crossings.begin(), crossings.end());
        result.bMore = true;
    }
    for (const double x : crossings) {
        result.dCross[result.nCount++] = x;
        result.crossings.push_back(Crossing{x, S(x)});
    }
    return result;
}

MarkLayout LayoutCrossing(const Crossing& c, const Mapping& map) {
    MarkLayout mark = LayoutMark(c.dX, c.dY, map);
    const auto tidy = [](double v) { return std::fabs(v) < 0.0005 ? 0.0 : v; };
    mark.strText = Format("(%-8.3f,%-8.3f)", tidy(c.dX), tidy(c.dY)); // as LayoutMark writes it
    return mark;
}

RegionChoice ChooseRegion(const Function& F, const Function& S, const double dCross[], int nCount,
                          double x, double y, const Mapping& map) {
    RegionChoice region;
    const double fX = F(x);
    const double sX = S(x);
    if (std::isnan(fX) || std::isnan(sX)) return region;
    const int nLast = std::min(nCount, kMaxCrossings) - 1;
    for (int k = 0; k < nLast; ++k) {
        const double c0 = dCross[k];
        const double c1 = dCross[k + 1];
        if (!(c0 < x && x < c1 && (y - sX) * (y - fX) < 0)) continue;
        const double dStep = (c1 - c0) * 0.1;
        region.hatch.clear();
        for (int s = 1; s <= 9; ++s) {
            const double xs = c0 + s * dStep;
            const double ss = S(xs);
            const double fs = F(xs);
            if (std::isnan(ss) || std::isnan(fs)) continue;
            const int px =
                TruncPixel((xs - map.dOriginX * map.dZoom) * kPixelsPerUnit / map.dZoom + kCentreX);
            auto py = [&](double g) {
                return TruncPixel(kCentreY -
                                  (g - map.dOriginY * map.dZoom) * kPixelsPerUnit / map.dZoom);
            };
            region.hatch.push_back(fX > sX ? Line{px, py(ss), px, py(fs)}
                                           : Line{px, py(fs), px, py(ss)});
        }
        region.bFound = true;
        region.dLeft = c0;
        region.dRight = c1;
    }
    return region;
}

AreaResult ComputeArea(const Function& F, const Function& S, const double dCross[], int nCount,
                       double dLeft, double dRight) {
    AreaResult result;
    const int n = std::min(nCount, kMaxCrossings);
    const double* pEnd = dCross + n;
    const double* pLeft = std::find(dCross, pEnd, dLeft);
    if (!(dLeft < dRight) || pLeft == pEnd || pLeft + 1 == pEnd || pLeft[1] != dRight)
        return result;

    // The five nodes alone could step over a gap or a pole: look along the region first, at
    // 101 points, then follow every local maximum of |F - S| among them (a pole makes one, with
    // or without a change of sign) to see whether it settles or grows without bound.
    constexpr int kScan = 100;
    const Difference d{F, S};
    std::array<double, kScan + 1> X{}, Y{};
    for (int i = 0; i <= kScan; ++i) {
        X[i] = dLeft + (dRight - dLeft) * i / kScan;
        Y[i] = std::fabs(d(X[i]));
        if (std::isnan(Y[i])) {
            result.status = AreaResult::NoValue;
            return result;
        }
    }
    for (int i = 0; i <= kScan; ++i) {
        // A stretch of equal values is followed once, from its first point.
        if (i > 0 && !(Y[i] > Y[i - 1])) continue;
        if (i < kScan && !(Y[i] >= Y[i + 1])) continue;
        const int nA = std::max(i - 1, 0), nB = std::min(i + 1, kScan);
        if (GrowsWithoutBound(d, X[nA], X[i], Y[i], X[nB], dLeft, dRight)) {
            result.status = AreaResult::NoValue;
            return result;
        }
    }
    // The sum over n panels; NaN where a function has no value at a node.
    const auto sum = [&](int n) {
        const double h = (dRight - dLeft) / n;
        double dSum = 0;
        for (int p = 0; p < n; ++p) {
            const double L = dLeft + h * p;
            const double R = p + 1 == n ? dRight : L + h;
            for (size_t i = 0; i < kGaussNodes.size(); ++i) {
                const double x = ((R - L) * kGaussNodes[i] + R + L) * 0.5;
                dSum += d(x) * ((R - L) * kGaussWeights[i]) * 0.5;
            }
        }
        return dSum;
    };
    constexpr int kMaxPanels = 4096;
    double dSum = sum(1);
    for (int n = 2; n <= kMaxPanels; n *= 2) {
        const double dFiner = sum(n);
        const bool bSettled = std::fabs(dFiner - dSum) <= 1e-14 * std::fabs(dFiner);
        dSum = dFiner;
        if (bSettled || std::isnan(dSum)) break;
    }
    if (std::isnan(dSum)) {
        result.status = AreaResult::NoValue;
        return result;
    }
    result.status = AreaResult::Ok;
    result.dArea = std::fabs(dSum);
    result.strArea = Format("%f", result.dArea);
    return result;
}

bool StraightLine::IsValid() const {
    if (kind == Tangent) return std::isfinite(dY0) && std::isfinite(dSlope);
    return std::isfinite(dY0) && std::isfinite(dY1) && dX0 != dX1;
}

double StraightLine::At(double x) const {
    if (!IsValid()) return NAN;
    if (kind == Tangent) return dSlope * (x - dX0) + dY0;
    return (dY1 - dY0) * (x - dX0) / (dX1 - dX0) + dY0;
}

Function StraightLine::AsFunction() const {
    return [line = *this](double x) { return line.At(x); };
}

double Derivative(const Function& f, double dX) {
    // Central differences over h, h/2 and h/4, extrapolated twice (Richardson): exact for
    // polynomials up to the sixth degree, and close to the doubles' precision for smooth
    // functions. Where the function has no value on one side, one-sided differences instead.
    const double h = 1e-2 * std::max(1.0, std::fabs(dX));
    const auto richardson = [](double d1, double d2, double d4, double dOrder) {
        const double r1 = (dOrder * d2 - d1) / (dOrder - 1);
        const double r2 = (dOrder * d4 - d2) / (dOrder - 1);
        const double dNext = dOrder * dOrder;
        return (dNext * r2 - r1) / (dNext - 1);
    };
    const auto central = [&](double dh) { return (f(dX + dh) - f(dX - dh)) / (2 * dh); };
    const double dCentral = richardson(central(h), central(h / 2), central(h / 4), 4);
    if (std::isfinite(dCentral)) return dCentral;
    const double y = f(dX);
    for (const double dSide : {1.0, -1.0}) {
        const auto forward = [&](double dh) { return (f(dX + dSide * dh) - y) / (dSide * dh); };
        const double dOneSided = richardson(forward(h), forward(h / 2), forward(h / 4), 2);
        if (std::isfinite(dOneSided)) return dOneSided;
    }
    return NAN;
}

StraightLine TangentAt(const Function& f, double dX) {
    StraightLine line;
    line.kind = StraightLine::Tangent;
    line.dX0 = dX;
    line.dY0 = f(dX);
    line.dSlope = std::isfinite(line.dY0) ? Derivative(f, dX) : NAN;
    // With values on both sides, the curve has a tangent only where the slopes from the left and
    // from the right settle and agree: none at the kink of |x|, a jump or a vertical tangent.
    // (At the edge of its domain the one-sided slope stands.)
    const double h = 1e-6 * std::max(1.0, std::fabs(dX));
    if (std::isfinite(line.dSlope) && std::isfinite(f(dX - h)) && std::isfinite(f(dX + h)) &&
        std::isnan(DerivativeAt(f, dX, 1)))
        line.dSlope = NAN;
    line.dX1 = dX;
    line.dY1 = line.dY0;
    return line;
}

namespace {

// "−" for a minus sign in an equation, as printed in a textbook.
constexpr const char* kMinus = "\xE2\x88\x92";

std::string Signed(double d) {
    std::string str = d < 0 ? kMinus : "";
    str.append(FormatNumber(std::fabs(d)));
    return str;
}

} // namespace

std::string LineEquation(double dSlope, double dIntercept) {
    // Rounding left over from the slope (1e-17 beside values of 1) is not a coefficient.
    if (std::fabs(dSlope) < 1e-12) dSlope = 0;
    std::string str = "y = ";
    const std::string strSlope = FormatNumber(dSlope);
    if (strSlope == "0") {
        str.append(Signed(dIntercept));
        return str;
    }
    if (strSlope == "-1")
        str.append(kMinus);
    else if (strSlope != "1")
        str.append(Signed(dSlope));
    str.append("x");
    if (FormatNumber(dIntercept) != "0") {
        str.append(dIntercept < 0 ? " " : " + ");
        if (dIntercept < 0) str.append(kMinus).append(" ");
        str.append(FormatNumber(std::fabs(dIntercept)));
    }
    return str;
}

std::string StraightLine::Equation() const {
    if (!IsValid()) return {};
    double dIntercept = dY0 - dSlope * dX0;
    // The intercept is a difference of the values at the point: what is left of it below their
    // rounding is 0.
    const double dScale = std::max({std::fabs(dY0), std::fabs(dSlope * dX0)});
    if (std::fabs(dIntercept) <= 1e-12 * dScale) dIntercept = 0;
    return LineEquation(dSlope, dIntercept);
}

std::string StraightLine::SlopeText() const {
    if (!IsValid()) return {};
    return Signed(std::fabs(dSlope) < 1e-12 ? 0.0 : dSlope);
}

StraightLine SecantThrough(const Function& f, double dX1, double dX2) {
    StraightLine line;
    line.kind = StraightLine::Secant;
    line.dX0 = dX1;
    line.dY0 = f(dX1);
    line.dX1 = dX2;
    line.dY1 = f(dX2);
    line.dSlope = (line.dY1 - line.dY0) / (dX2 - dX1);
    return line;
}

Colour MorphColour(int s) {
    auto wrap = [](double d) { return ((static_cast<int>(std::trunc(d)) % 256) + 256) % 256; };
    return Colour(wrap(10.0 * s)) | (Colour(wrap(255 - 10.0 * s)) << 16);
}

void MorphFrame(const double AY[], const double BY[], int s, double Y[]) {
    for (int k = 0; k < kSampleCount; ++k)
        Y[k] = AY[k] + (BY[k] - AY[k]) * s * 0.041666666666666664;
}

CurveProbe MorphProbe(const CurveProbe& probeA, const CurveProbe& probeB, int s) {
    if (!probeA || !probeB) return nullptr;
    return [probeA, probeB, s](double dIndex) {
        const double a = probeA(dIndex);
        const double b = probeB(dIndex);
        return a + (b - a) * s * 0.041666666666666664;
    };
}

} // namespace calquor::board
