// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/appearance.h"

#include "resources/MappingTexts.h"

#include <algorithm>
#include <cmath>

namespace calquor::board {

int PenStyleOfChoice(int nStyle) {
    switch (nStyle) {
    case 1:
        return 2; // dotted
    case 2:
        return 3; // dash-dot
    default:
        return 0;
    }
}

int PenWidthOfChoice(int nWidth) {
    switch (nWidth) {
    case 1:
        return 2;
    case 2:
        return 4;
    default:
        return 1;
    }
}

int MorphPauseMs(int nSpeed) {
    switch (nSpeed) {
    case 0:
        return 40;
    case 2:
        return 200;
    default:
        return 100;
    }
}

int MorphPenWidth(bool bAnimate) {
    return bAnimate ? 2 : 1;
}

AxesDialogValues AxesDialogFromMapping(const Mapping& map) {
    return AxesDialogValues{map.dOriginX * map.dZoom, map.dZoom * map.dOriginY, map.dZoom};
}

MappingCheck CheckZoom(double dZoom) {
    if (!std::isfinite(dZoom)) return MappingCheck::ZoomNotNumber;
    if (dZoom == 0.0) return MappingCheck::ZoomZero;
    return dZoom > 0.0 ? MappingCheck::Ok : MappingCheck::ZoomNotPositive;
}

MappingCheck CheckOrigin(double dOriginX, double dOriginY) {
    for (const double d : {dOriginX, dOriginY})
        if (!std::isfinite(d) || std::fabs(d) > kMaxOrigin) return MappingCheck::OriginTooFar;
    return MappingCheck::Ok;
}

MappingCheck CheckCentre(double dCentreX, double dCentreY, double dZoom) {
    const MappingCheck zoom = CheckZoom(dZoom);
    if (zoom != MappingCheck::Ok) return zoom;
    if (!std::isfinite(dCentreX) || !std::isfinite(dCentreY)) return MappingCheck::OriginTooFar;
    return CheckOrigin(dCentreX / dZoom, dCentreY / dZoom);
}

const char* MappingCheckText(MappingCheck check) {
    switch (check) {
    case MappingCheck::Ok:
        return nullptr;
    case MappingCheck::ZoomZero:
        return mappingtext::kZoomZero;
    case MappingCheck::ZoomNotPositive:
        return mappingtext::kZoomNotPositive;
    case MappingCheck::ZoomNotNumber:
        return mappingtext::kZoomNotNumber;
    case MappingCheck::OriginTooFar:
        return mappingtext::kOriginTooFar;
    }
    return mappingtext::kZoomNotNumber;
}

bool ApplyAxesDialog(const AxesDialogValues& values, int nAxesMode, Mapping& map) {
    if (CheckZoom(values.dScale) != MappingCheck::Ok) return false;
    // A centre of 1e308 at a scale of 0.5 is an origin no pixel can be computed from.
    if (nAxesMode != 0 &&
        CheckCentre(values.dCenterX, values.dCenterY, values.dScale) != MappingCheck::Ok)
        return false;
    const double dOriginX = nAxesMode == 0 ? 0 : values.dCenterX / values.dScale;
    const double dOriginY = nAxesMode == 0 ? 0 : values.dCenterY / values.dScale;
    map.dZoom = values.dScale;
    map.dOriginX = dOriginX;
    map.dOriginY = dOriginY;
    return true;
}

bool IsDarkBackground(Colour crBack) {
    // Luminance in thousandths, in whole numbers so that the middle grey is not dark.
    const unsigned nLuma =
        299 * (crBack & 0xFF) + 587 * ((crBack >> 8) & 0xFF) + 114 * ((crBack >> 16) & 0xFF);
    return nLuma < 128000;
}

Colour TextColourOn(Colour crBack, Colour crText) {
    return IsDarkBackground(crBack) ? kWhite : crText;
}

} // namespace calquor::board

namespace calquor::board {

namespace {

double Linear(unsigned nChannel) {
    const double c = nChannel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

unsigned Channel(Colour cr, int nShift) {
    return (cr >> nShift) & 0xFF;
}

// Each channel moved the fraction t of the way toward the target channel value (0 or 255).
Colour Mix(Colour cr, unsigned nTarget, double t) {
    Colour out = 0;
    for (int nShift : {0, 8, 16}) {
        const double c = Channel(cr, nShift);
        const auto n = unsigned(std::lround(c + (double(nTarget) - c) * t));
        out |= Colour(std::min(n, 255u)) << nShift;
    }
    return out;
}

} // namespace

Colour BoardInk(Colour cr, Colour crBack) {
    return IsDarkBackground(crBack) ? ReadableColour(cr, crBack) : cr;
}

double RelativeLuminance(Colour cr) {
    // COLORREF: red in the low byte.
    return 0.2126 * Linear(Channel(cr, 0)) + 0.7152 * Linear(Channel(cr, 8)) +
           0.0722 * Linear(Channel(cr, 16));
}

double ContrastRatio(Colour crA, Colour crB) {
    const double a = RelativeLuminance(crA) + 0.05;
    const double b = RelativeLuminance(crB) + 0.05;
    return a > b ? a / b : b / a;
}

Colour ReadableColour(Colour cr, Colour crBack, double dMinRatio, double dTargetRatio) {
    cr &= 0x00FFFFFF;
    crBack &= 0x00FFFFFF;
    if (ContrastRatio(cr, crBack) >= dMinRatio) return cr;
    dMinRatio = std::max(dMinRatio, dTargetRatio);
    // Toward white where white stands out more from the background than black does.
    const bool bLighter = ContrastRatio(kWhite, crBack) >= ContrastRatio(kBlack, crBack);
    const unsigned nTarget = bLighter ? 255u : 0u;
    const Colour crEnd = bLighter ? kWhite : kBlack;
    // The ratio with the end colour itself may still fall short (a mid grey background and a
    // ratio above what any colour reaches): the end colour is the best there is.
    if (ContrastRatio(crEnd, crBack) < dMinRatio) return crEnd;
    // The ratio grows with the mix: the smallest mix that reaches it, to a 1/256 step.
    double lo = 0, hi = 1;
    for (int i = 0; i < 16; ++i) {
        const double mid = (lo + hi) / 2;
        if (ContrastRatio(Mix(cr, nTarget, mid), crBack) >= dMinRatio)
            hi = mid;
        else
            lo = mid;
    }
    // Rounding of the channels may leave it a hair short: step on until it reaches the ratio.
    Colour crOut = Mix(cr, nTarget, hi);
    for (double t = hi; ContrastRatio(crOut, crBack) < dMinRatio && t < 1;) {
        t = std::min(1.0, t + 1.0 / 256);
        crOut = Mix(cr, nTarget, t);
    }
    return ContrastRatio(crOut, crBack) >= dMinRatio ? crOut : crEnd;
}

} // namespace calquor::board
