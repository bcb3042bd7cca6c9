// SPDX-License-Identifier: GPL-3.0-or-later
// Curves for any view: a function sampled adaptively into device-pixel polylines that stay
// within half a pixel of the true curve, reach the view's edges, and break where the function
// has no value, at poles and at jumps (never a line across a pole). Plain C++: no Qt.
#pragma once

#include "board/geometry.h"

#include <vector>

namespace calquor::board {

// World to device pixels of one view: px = x·dScaleX + dOffsetX, py = dOffsetY − y·dScaleY.
struct PixelTransform {
    double dScaleX = 1, dOffsetX = 0, dScaleY = 1, dOffsetY = 0;
    double PixelX(double x) const { return x * dScaleX + dOffsetX; }
    double PixelY(double y) const { return dOffsetY - y * dScaleY; }
    double WorldX(double px) const { return (px - dOffsetX) / dScaleX; }
    double WorldY(double py) const { return (dOffsetY - py) / dScaleY; }
};
// The board's mapping seen at dScale device pixels per board pixel, with board pixel (0, 0) at
// device point (dLeft, dTop).
PixelTransform TransformOf(const Mapping& map, double dScale = 1.0, double dLeft = 0.0,
                           double dTop = 0.0);

struct PixelPoint {
    double x = 0, y = 0;
    bool operator==(const PixelPoint&) const = default;
};
using Polyline = std::vector<PixelPoint>;

// f over [dFrom, dTo] and the device columns 0..dWidth, as polylines in device pixels, every
// point of the drawn line within dTolerance pixels of the true curve inside the rows
// 0..dHeight. A piece leaving the view ends just beyond its edge; a pole, a jump or a stretch
// without values ends a polyline.
std::vector<Polyline> PlotFunction(const Function& f, double dFrom, double dTo,
                                   const PixelTransform& t, double dWidth, double dHeight,
                                   double dTolerance = 0.5);

} // namespace calquor::board
