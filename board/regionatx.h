// SPDX-License-Identifier: GPL-3.0-or-later
// The region that "面积" measures when no region has been double-clicked: the one around the
// board's X value, so that the area can be taken with the keyboard alone. Plain C++: no Qt.
#pragma once

#include "board/analysis.h"

namespace calquor::board {

// The region between the two neighbouring crossings of the list (nCount of them, ascending)
// that lie either side of x, hatched as a double-click between the curves at x would hatch it.
// None when x is not strictly between two of them, or a curve has no value at x, or the two
// curves meet there.
RegionChoice ChooseRegionAtX(const Function& F, const Function& S, const double dCross[],
                             int nCount, double x, const Mapping& map);

} // namespace calquor::board
