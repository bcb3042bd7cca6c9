// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/appearance.h"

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

bool ApplyAxesDialog(const AxesDialogValues& values, int nAxesMode, Mapping& map) {
    if (!std::isfinite(values.dScale) || values.dScale <= 0) return false;
    // A centre of 1e308 at a scale of 0.5 is an origin no pixel can be computed from.
    const double dOriginX = nAxesMode == 0 ? 0 : values.dCenterX / values.dScale;
    const double dOriginY = nAxesMode == 0 ? 0 : values.dCenterY / values.dScale;
    if (!std::isfinite(dOriginX) || !std::isfinite(dOriginY)) return false;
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
