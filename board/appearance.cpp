// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/appearance.h"

#include "resources/MappingTexts.h"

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
