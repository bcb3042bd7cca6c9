// SPDX-License-Identifier: GPL-3.0-or-later
// The region around X that "面积" takes when no region was double-clicked.
#include "board/regionatx.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace calquor::board;

namespace {

const Mapping kMap{1.0, 0.0, 0.0};

} // namespace

TEST(RegionAtX, NeighbouringCrossingsAroundX) {
    // x^3 - x crosses 0 at -1, 0 and 1: two regions, one above and one below the x axis.
    const Function F = [](double x) { return x * x * x - x; };
    const Function S = [](double) { return 0.0; };
    const double dCross[] = {-1, 0, 1};
    const double dNaN = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double x;
        int nCount;
        bool bFound;
        double dLeft, dRight;
    };
    const Case cases[] = {
        {-0.5, 3, true, -1, 0},                        // the left region, F above S
        {0.5, 3, true, 0, 1},                          // the right region, F below S
        {0.999, 3, true, 0, 1}, {0.0, 3, false, 0, 0}, // on a crossing: the curves meet there
        {-1.0, 3, false, 0, 0}, {1.5, 3, false, 0, 0}, // beyond the last crossing
        {-7.0, 3, false, 0, 0},                        // before the first
        {0.5, 1, false, 0, 0},                         // one crossing only: no region
        {0.5, 0, false, 0, 0},  {dNaN, 3, false, 0, 0},
    };
    for (const Case& c : cases) {
        const RegionChoice region = ChooseRegionAtX(F, S, dCross, c.nCount, c.x, kMap);
        EXPECT_EQ(region.bFound, c.bFound) << c.x << " / " << c.nCount;
        if (!c.bFound) {
            EXPECT_TRUE(region.hatch.empty());
            continue;
        }
        EXPECT_EQ(region.dLeft, c.dLeft);
        EXPECT_EQ(region.dRight, c.dRight);
        // The same hatch as a double-click between the curves there.
        const RegionChoice clicked = ChooseRegion(F, S, dCross, c.nCount, c.x, F(c.x) / 2, kMap);
        EXPECT_EQ(region.hatch, clicked.hatch);
        EXPECT_EQ(region.hatch.size(), 9u);
    }
}

// A curve without a value at X chooses nothing there; where it has one, the region is found.
TEST(RegionAtX, NoValueAtX) {
    const Function S = [](double) { return 0.0; };
    const double dCross[] = {-2, 2};
    const Function F = [](double x) { return x > 0 ? std::sqrt(-1.0) : x * x - 4; };
    EXPECT_FALSE(ChooseRegionAtX(F, S, dCross, 2, 1.0, kMap).bFound);
    EXPECT_TRUE(ChooseRegionAtX(F, S, dCross, 2, -1.0, kMap).bFound);
}
