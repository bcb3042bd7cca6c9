// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/sliders.h"

#include <algorithm>
#include <cmath>

namespace calquor::board {

namespace {

double Range(const Parameter& p) {
    return p.dTo - p.dFrom;
}

// Whole steps in the range, rounded so that a range of 10 in steps of 0.1 has 100.
double StepsInRange(const Parameter& p) {
    if (!(p.dStep > 0) || !(Range(p) > 0)) return 1;
    const double dSteps = Range(p) / p.dStep;
    const double dRounded = std::round(dSteps);
    return std::fabs(dSteps - dRounded) < 1e-9 * std::max(1.0, dSteps) ? dRounded
                                                                       : std::ceil(dSteps);
}

} // namespace

int SliderPositions(const Parameter& p) {
    const double dSteps = StepsInRange(p);
    return int(std::clamp(dSteps, 1.0, double(kMaxSliderPositions)));
}

double SliderValue(const Parameter& p, int nPosition) {
    const int nPositions = SliderPositions(p);
    if (nPosition <= 0) return p.dFrom;
    if (nPosition >= nPositions) return p.dTo;
    // One step per position, or an even share of the range when there are fewer positions
    // than steps.
    const double dSteps = StepsInRange(p);
    const double dValue = dSteps <= nPositions ? p.dFrom + nPosition * p.dStep
                                               : p.dFrom + Range(p) * nPosition / nPositions;
    return SnapToStep(p, dValue);
}

int SliderPosition(const Parameter& p, double dValue) {
    if (!(dValue > p.dFrom)) return 0;
    if (!(dValue < p.dTo)) return SliderPositions(p);
    const int nPositions = SliderPositions(p);
    const double dSteps = StepsInRange(p);
    const double dPosition = dSteps <= nPositions ? (dValue - p.dFrom) / p.dStep
                                                  : (dValue - p.dFrom) / Range(p) * nPositions;
    return int(std::clamp(std::round(dPosition), 0.0, double(nPositions)));
}

double SnapToStep(const Parameter& p, double dValue) {
    if (!(dValue > p.dFrom)) return p.dFrom;
    if (!(dValue < p.dTo) || !(p.dStep > 0)) return p.dTo;
    const double dSteps = std::round((dValue - p.dFrom) / p.dStep);
    const double dSnapped = p.dFrom + dSteps * p.dStep;
    // A grid point within a rounding error of the end is the end itself, and so is a value
    // nearer the end than the grid point (a range that is no whole number of steps).
    if (dSnapped >= p.dTo - 1e-9 * p.dStep || p.dTo - dValue < std::fabs(dValue - dSnapped))
        return p.dTo;
    // Tidy the sum's last bits (-5 + 37 * 0.1 is -1.3, not -1.2999999999999998): a millionth of
    // the step's own decimal place is far below anything the value is shown with.
    // Dividing by a whole power of ten rounds correctly; multiplying by 1e-7 would not.
    const double dPlaces = 6 - std::floor(std::log10(p.dStep));
    double dTidy = dSnapped;
    if (dPlaces > 0 && dPlaces <= 22) {
        const double dScale = std::pow(10.0, dPlaces);
        if (std::fabs(dSnapped) * dScale < 9e15) dTidy = std::round(dSnapped * dScale) / dScale;
    } else if (dPlaces <= 0 && dPlaces >= -22) {
        const double dScale = std::pow(10.0, -dPlaces);
        if (std::fabs(dSnapped) / dScale < 9e15) dTidy = std::round(dSnapped / dScale) * dScale;
    }
    return std::clamp(dTidy, p.dFrom, p.dTo);
}

AnimationPoint StartAnimation(const Parameter& p, AnimationMode mode, double dValue) {
    AnimationPoint point;
    point.dValue = std::clamp(dValue, p.dFrom, p.dTo);
    if (mode == AnimationMode::Once && point.dValue >= p.dTo) point.dValue = p.dFrom;
    return point;
}

AnimationPoint StepAnimation(const Parameter& p, AnimationMode mode, AnimationPoint point,
                             double dDelta) {
    if (point.bFinished) return point;
    dDelta = std::fabs(dDelta);
    switch (mode) {
    case AnimationMode::Once:
        point.dValue = std::min(point.dValue + dDelta, p.dTo);
        point.nDirection = 1;
        point.bFinished = point.dValue >= p.dTo;
        break;
    case AnimationMode::Loop:
        // The end is shown, then the run starts again at the start.
        point.nDirection = 1;
        point.dValue = point.dValue >= p.dTo ? p.dFrom : std::min(point.dValue + dDelta, p.dTo);
        break;
    case AnimationMode::Bounce: {
        const int nDirection = point.nDirection < 0 ? -1 : 1;
        double dValue = point.dValue + nDirection * dDelta;
        point.nDirection = nDirection;
        if (dValue >= p.dTo) {
            dValue = p.dTo;
            point.nDirection = -1;
        } else if (dValue <= p.dFrom) {
            dValue = p.dFrom;
            point.nDirection = 1;
        }
        point.dValue = dValue;
        break;
    }
    }
    return point;
}

} // namespace calquor::board
