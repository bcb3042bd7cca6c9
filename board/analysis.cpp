// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/analysis.h"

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

CrossingSearch FindCrossings(const Function& F, const Function& S) {
    const Difference d{F, S};
    CrossingSearch result;
    for (int j = -120; j < 120; ++j) {
        double a = 0.25 * j + 0.001;
        double b = 0.25 * j + 0.251;
        double dA = d(a);
        double dB = d(b);
        if (std::isnan(dA) && std::isnan(dB)) continue;
        if (std::isnan(dA) && !NarrowToValues(d, a, dA, b)) continue;
        if (std::isnan(dB) && !NarrowToValues(d, b, dB, a)) continue;
        // A zero at the left end belongs to the interval before; zeros at both ends mean the
        // functions coincide there.
        if (dA == 0 || SameSign(dA, dB)) continue;
        if (Coincide(F, S, a, dA, b, dB)) continue;

        double m = 0.5 * (a + b);
        double dM = d(m);
        bool bLost = std::isnan(dM);
        for (;;) {
            if (bLost) break;
            // An exact zero closes in from the left, so a stretch where the two coincide is met
            // at its start.
            if (dM == 0 || !SameSign(dM, dA)) {
                b = m;
                dB = dM;
            } else {
                a = m;
                dA = dM;
            }
            if (!(std::fabs(a - b) > 0.00001)) break;
            m = (a + b) * 0.5;
            dM = d(m);
            bLost = std::isnan(dM);
        }
        if (bLost || !ReallyMeets(d, a, dA, b, dB)) continue;

        if (result.nCount == kMaxCrossings) {
            result.bMore = true;
            break;
        }
        result.dCross[result.nCount++] = m;
        result.crossings.push_back(Crossing{m, S(m)});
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
    const double L = dLeft;
    const double R = dRight;
    const double h = R - L;
    double dSum = 0;
    for (size_t i = 0; i < kGaussNodes.size(); ++i) {
        const double x = (h * kGaussNodes[i] + R + L) * 0.5;
        const double f = F(x);
        const double s = S(x);
        if (std::isnan(f) || std::isnan(s)) {
            result.status = AreaResult::NoValue;
            return result;
        }
        dSum += (f - s) * (h * kGaussWeights[i]) * 0.5;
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

StraightLine TangentAt(const Function& f, double dX) {
    StraightLine line;
    line.kind = StraightLine::Tangent;
    line.dX0 = dX;
    line.dY0 = f(dX);
    line.dSlope = (f(dX + 0.0001) - f(dX)) * 10000;
    line.dX1 = dX;
    line.dY1 = line.dY0;
    return line;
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
