// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/regionatx.h"

#include <cmath>

namespace calquor::board {

RegionChoice ChooseRegionAtX(const Function& F, const Function& S, const double dCross[],
                             int nCount, double x, const Mapping& map) {
    const double f = F(x);
    const double s = S(x);
    if (!std::isfinite(x) || !std::isfinite(f) || !std::isfinite(s) || f == s) return {};
    // The point halfway between the curves lies strictly between them (halved first, so that
    // two huge values do not overflow).
    return ChooseRegion(F, S, dCross, nCount, x, f / 2 + s / 2, map);
}

} // namespace calquor::board
