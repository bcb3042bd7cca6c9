// SPDX-License-Identifier: GPL-3.0-or-later
// The root search on plain callables: brackets, refinement to the shown digits, roots where F
// only touches 0, empty slots, poles and jumps.
#include "calculator/RootFinder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using calquor::FindRoots;
using calquor::FormatRoot;
using calquor::RootSlots;

constexpr double kDeg = 0.017453292519943295;

std::vector<std::string> Fields(const RootSlots& slots) {
    std::vector<std::string> fields;
    for (double d : slots)
        fields.push_back(FormatRoot(d));
    return fields;
}

struct RootCase {
    const char* pszName;
    calquor::RealFunction f;
    std::vector<std::string> fields;
};

class RootSearch : public ::testing::TestWithParam<RootCase> {};

TEST_P(RootSearch, ShowsTheExpectedFields) {
    const RootCase& c = GetParam();
    EXPECT_EQ(Fields(FindRoots(c.f)), c.fields);
}

const RootCase kRootCases[] = {
    {"TwoRootsOfAQuadratic",
     [](double x) { return x * x - 3 * x - 10; },
     {"-2.0000", "5.0000", "", ""}},
    {"NoSignChange", [](double x) { return x * x + 1; }, {"", "", "", ""}},
    // No value for negative x: those intervals bracket nothing, only the root at 4 is found.
    {"StretchWithoutValues",
     [](double x) { return x < 0 ? NAN : std::sqrt(x) - 2; },
     {"4.0000", "", "", ""}},
    // The sign change across a pole is no root, whether F has no value right at it ...
    {"PoleWithoutValue",
     [](double x) { return std::fabs(x - 0.3) < 1e-6 ? NAN : 1 / (x - 0.3); },
     {"", "", "", ""}},
    // ... or stays finite and large (degrees: the pole of tan(2x) at 45 is not exact).
    {"PoleWithLargeValues",
     [](double x) { return std::tan(2 * x * kDeg); },
     {"0.0000", "", "", ""}},
    {"InfiniteAtAnEnd",
     [](double x) { return x == 0.001 ? INFINITY : x - 7.5; },
     {"7.5000", "", "", ""}},
    // 4.75 + 0.251 and 5 + 0.001 are the same double: both intervals see F = 0 there.
    {"RootOnASharedEnd", [](double x) { return x - 5.001; }, {"5.0010", "", "", ""}},
    {"RootsOnTwoSharedEnds",
     [](double x) { return (x + 1.999) * (x - 5.001); },
     {"-1.9990", "5.0010", "", ""}},
    // Roots every 3 from -58.5 on: the first four in increasing x fill the slots.
    {"MoreThanFourRoots",
     [](double x) { return std::sin(60 * (x + 58.5) * kDeg); },
     {"-58.5000", "-55.5000", "-52.5000", "-49.5000"}},
    // The range is [-60, 60] with both ends: 60.2 lies beyond it, -60 and 60 do not.
    {"RootsAtTheEdgesOfTheRange",
     [](double x) { return (x + 59.9) * (x - 60.2); },
     {"-59.9000", "", "", ""}},
    {"RootsOnTheEnds", [](double x) { return x * x - 3600; }, {"-60.0000", "60.0000", "", ""}},
    // Three roots inside one step of the first sampling, and two 1e-4 apart.
    {"ThreeCloseRoots",
     [](double x) { return (x - 0.5) * (x - 0.6) * (x - 0.7); },
     {"0.5000", "0.6000", "0.7000", ""}},
    {"RootsATenThousandthApart",
     [](double x) { return (x - 1) * (x - 1.0001); },
     {"1.0000", "1.0001", "", ""}},
    {"DoubleRootBesideAnother",
     [](double x) { return (x - 10.26) * (x - 10.26) * (x - 10.76) * (x - 10.76); },
     {"10.2600", "10.7600", "", ""}},
    // Right to the four decimals shown: |F| < 1e-5 alone left these at 0.0095 and 1.7320.
    {"SmallRoots", [](double x) { return x * x - 0.0001; }, {"-0.0100", "0.0100", "", ""}},
    {"RootsOfACubic",
     [](double x) { return x * x * x - 3 * x; },
     {"-1.7321", "0.0000", "1.7321", ""}},
    {"SteepLinear", [](double x) { return 1e9 * (x - 1.23456); }, {"1.2346", "", "", ""}},
    // Where F touches 0 without changing its sign.
    {"TouchingAtZero", [](double x) { return x * x; }, {"0.0000", "", "", ""}},
    {"TouchingExpanded", [](double x) { return x * x - 2 * x + 1; }, {"1.0000", "", "", ""}},
    {"TouchingBesideASimpleRoot",
     [](double x) { return (x - 3) * (x - 3) * (x + 1); },
     {"-1.0000", "3.0000", "", ""}},
    {"TouchingLargeScale",
     [](double x) { return 1e6 * (x - 2.5) * (x - 2.5); },
     {"2.5000", "", "", ""}},
    {"TouchingFromBelow", [](double x) { return -(x + 7.2) * (x + 7.2); }, {"-7.2000", "", "", ""}},
    {"TouchingInDegrees", [](double x) { return 1 - std::cos(x * kDeg); }, {"0.0000", "", "", ""}},
    {"NearlyTouching", [](double x) { return x * x + 1e-6; }, {"", "", "", ""}},
    // Two roots inside one scan interval: no sign change between the scan points.
    {"TwoRootsInOneInterval",
     [](double x) { return (x - 0.1) * (x - 0.15); },
     {"0.1000", "0.1500", "", ""}},
    {"CloseRoots", [](double x) { return x * x - 1e-8; }, {"-0.0001", "0.0001", "", ""}},
    // A jump changes the sign without a root.
    {"Jump", [](double x) { return x < 0.3 ? -1.0 : 1.0; }, {"", "", "", ""}},
};

INSTANTIATE_TEST_SUITE_P(Table, RootSearch, ::testing::ValuesIn(kRootCases),
                         [](const auto& info) { return std::string(info.param.pszName); });

TEST(RootSearch, RootsAreRefinedBelowTheShownDigits) {
    struct Case {
        calquor::RealFunction f;
        std::vector<double> want;
    };
    const Case cases[] = {
        {[](double x) { return x * x - 3 * x - 10; }, {-2, 5}},
        {[](double x) { return x * x - 0.0001; }, {-0.01, 0.01}},
        {[](double x) { return x * x * x - 3 * x; }, {-std::sqrt(3.0), 0, std::sqrt(3.0)}},
        {[](double x) { return std::exp(x) - 10; }, {std::log(10.0)}},
    };
    for (const Case& c : cases) {
        const RootSlots slots = FindRoots(c.f);
        for (size_t k = 0; k < calquor::kRootSlots; ++k) {
            if (k < c.want.size())
                EXPECT_NEAR(slots[k], c.want[k], 1e-10) << k;
            else
                EXPECT_EQ(slots[k], calquor::kEmptyRoot) << k;
        }
    }
    // A touching root too, beside a simple one and expanded.
    EXPECT_NEAR(FindRoots([](double x) { return (x - 3.1) * (x - 3.1) * (x + 1); })[1], 3.1, 1e-10);
    EXPECT_NEAR(FindRoots([](double x) { return x * x - 4 * x + 4; })[0], 2.0, 1e-10);
}

TEST(RootSearch, RefinementAcrossAPoleIsBounded) {
    int nCalls = 0;
    const RootSlots slots = FindRoots([&](double x) {
        ++nCalls;
        return std::tan(2 * x * kDeg);
    });
    EXPECT_NEAR(slots[0], 0.0, 1e-10);
    EXPECT_EQ(slots[1], calquor::kEmptyRoot);
    // The halving beside the two poles stops at the narrowest width.
    EXPECT_LE(nCalls, 10000);
}

TEST(RootSearch, ConfirmsOnlyWhereFHasASmallValue) {
    const auto f = [](double x) { return x < 0 ? NAN : x - 2; };
    EXPECT_TRUE(calquor::IsRootConfirmed(f, 2.0005));
    EXPECT_FALSE(calquor::IsRootConfirmed(f, 2.002));
    EXPECT_FALSE(calquor::IsRootConfirmed(f, -1.0));
    EXPECT_FALSE(calquor::IsRootConfirmed([](double) { return INFINITY; }, 1.0));
}

TEST(RootSearch, AllRootsBeyondTheFourSlots) {
    const std::vector<double> roots =
        calquor::FindAllRoots([](double x) { return std::sin(60 * (x + 58.5) * kDeg); });
    ASSERT_EQ(roots.size(), 40u);
    for (std::size_t k = 0; k < roots.size(); ++k)
        EXPECT_NEAR(roots[k], -58.5 + 3.0 * k, 1e-10);
}

TEST(RootSearch, FieldTexts) {
    EXPECT_EQ(FormatRoot(calquor::kEmptyRoot), "");
    EXPECT_EQ(FormatRoot(-1.99999882), "-2.0000");
    EXPECT_EQ(FormatRoot(60.25), "60.2500");
    EXPECT_EQ(FormatRoot(-1e-11), "0.0000");
    EXPECT_TRUE(calquor::NoRootFound(calquor::EmptyRootSlots()));
    EXPECT_FALSE(calquor::NoRootFound({calquor::kEmptyRoot, 0.0, calquor::kEmptyRoot, 1e8}));
}

} // namespace
