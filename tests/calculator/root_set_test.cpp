// SPDX-License-Identifier: GPL-3.0-or-later
// The root finder on 200 equations with known roots, typed as in the calculator (degrees):
// every root in [-60, 60] is found to 1e-10, and nothing else.
#include "calculator/CalcFormula.h"
#include "calculator/RootFinder.h"
#include "evaluator/AngleUnit.h"
#include "tests/calculator/RootSet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>

namespace {

TEST(RootSet, EveryRootToTenDigitsAndNoFalseRoot) {
    ASSERT_EQ(calquor::TheAngleUnit().m_bRadians, 0);
    const std::vector<calquor::rootset::KnownRoots> set = calquor::rootset::RootSet();
    ASSERT_EQ(set.size(), 200u);
    std::size_t nKnown = 0, nFound = 0;
    double dMaxError = 0;
    for (const auto& k : set) {
        SCOPED_TRACE(k.strFx);
        const std::vector<double> roots = calquor::FindAllRoots(calquor::MakeEquation(k.strFx));
        nKnown += k.roots.size();
        EXPECT_EQ(roots.size(), k.roots.size()) << ::testing::PrintToString(roots);
        if (roots.size() != k.roots.size()) continue;
        for (std::size_t i = 0; i < roots.size(); ++i) {
            const double dError = std::fabs(roots[i] - k.roots[i]);
            EXPECT_LE(dError, 1e-10) << "root " << i << " is " << roots[i];
            dMaxError = std::max(dMaxError, dError);
            nFound += dError <= 1e-10;
        }
    }
    std::cout << "root set: " << set.size() << " equations, " << nFound << " of " << nKnown
              << " roots found, largest error " << dMaxError << "\n";
}

} // namespace
