#include "RootFinder.h"

#include <cmath>
#include <cstdio>

namespace calquor {

namespace {

bool SameSign(double a, double b) {
    return (a > 0 && b > 0) || (a < 0 && b < 0);
}

} // namespace

RootSlots EmptyRootSlots() {
    RootSlots slots;
    slots.fill(kEmptyRoot);
    return slots;
}

double RefineRoot(const RealFunction& f, double dL, double dR, double dFL, double dFR) {
    for (int n = 0; n < kMaxIterations; ++n) {
        const double c = (dL * dFR - dR * dFL) / (dFR - dFL);
        if (!std::isfinite(c)) return NAN;
        const double fc = f(c);
        if (std::isnan(fc)) return NAN;
        if (std::fabs(fc) < kConverged) return c;
        if (SameSign(fc, dFL)) {
            dL = c;
            dFL = fc;
        } else {
            dR = c;
            dFR = fc;
        }
    }
    return NAN;
}

RootSlots FindRoots(const RealFunction& f) {
    RootSlots slots = EmptyRootSlots();
    int nFound = 0;
    for (int i = kFirstInterval; i <= kLastInterval && nFound < kRootSlots; ++i) {
        const double t = i * kStep;
        const double dL = t + kLeftOffset;
        const double dR = t + kRightOffset;
        const double dFR = f(dR);
        const double dFL = f(dL);
        // An end without a value (or an infinite one) gives no bracket: it says nothing of a sign.
        if (!std::isfinite(dFL) || !std::isfinite(dFR)) continue;
        if (SameSign(dFL, dFR)) continue;
        const double c = RefineRoot(f, dL, dR, dFL, dFR);
        if (std::isnan(c)) continue;
        if (nFound > 0 && std::fabs(c - slots[nFound - 1]) < kSameRoot) continue;
        slots[nFound++] = c;
    }
    return slots;
}

bool IsRootConfirmed(const RealFunction& f, double dRoot) {
    const double dValue = f(dRoot);
    return std::isfinite(dValue) && std::fabs(dValue) < kVerifyTolerance;
}

std::string FormatRoot(double dRoot) {
    if (std::fabs(dRoot) >= kEmptyRoot) return std::string();
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.4f", dRoot);
    return buf;
}

} // namespace calquor
