// SPDX-License-Identifier: GPL-3.0-or-later
// The ends of the pieces of a piecewise function (one that compares, or calls if()): where its
// graph jumps or stops from one piece to the next, each piece's end is shown as a dot, filled
// where the piece holds its end (x <= 1 holds 1) and open where it does not (x < 1). Plain C++:
// no Qt.
#pragma once

#include "board/parameters.h"
#include "board/plot.h"

#include <string>
#include <vector>

namespace calquor::board {

// The formula chooses between pieces: it compares, joins conditions with and / or, or calls if().
bool IsPiecewiseFormula(const std::string& strFormula, const Parameters& parameters = {});

struct PieceEnd {
    double x = 0, y = 0; // the end, in world coordinates
    bool bFilled = false;
};

// The piece ends of f in a view, found where the polylines PlotFunction drew for f (lines) stop
// inside the view: the place the function switches is found to the last double, and the switch
// belongs to the piece on whose side lies the number as written (the shorter decimal: 1, not
// 0.9999999999999999). Ends within a pixel of the view's left and right edges, and of the
// curve's own ends dFrom and dTo, are no piece ends.
std::vector<PieceEnd> PieceEnds(const Function& f, const std::vector<Polyline>& lines,
                                const PixelTransform& t, double dWidth, double dHeight,
                                double dFrom = -1e308, double dTo = 1e308);

} // namespace calquor::board
