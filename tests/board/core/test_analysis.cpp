// SPDX-License-Identifier: GPL-3.0-or-later
// Crossings, regions, area, tangent and secant, morph frames and the appearance settings, with
// the real evaluator behind the formulas.
#include "board/analysis.h"
#include "board/appearance.h"
#include "board/formula.h"
#include "board/geometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>
#include <utility>

using namespace calquor::board;

namespace {

const Mapping kDefaultMap{1, 0, 0};

CrossingSearch Cross(const char* pCurrent, const char* pSaved) {
    return FindCrossings(FormulaFunction(pCurrent), FormulaFunction(pSaved));
}

// The default example: current x*x-2 against a saved 0.
struct DefaultExample {
    Function F = FormulaFunction("x*x-2");
    Function S = FormulaFunction("0");
    CrossingSearch search = FindCrossings(F, S);
};

} // namespace

TEST(BoardCrossings, DefaultExample) {
    const DefaultExample ex;
    ASSERT_EQ(ex.search.nCount, 2);
    EXPECT_FALSE(ex.search.bMore);
    // To the doubles' precision, like the roots of an equation.
    EXPECT_NEAR(ex.search.dCross[0], -std::sqrt(2.0), 1e-12);
    EXPECT_NEAR(ex.search.dCross[1], std::sqrt(2.0), 1e-12);
    for (int i = 2; i < kMaxCrossings; ++i)
        EXPECT_EQ(ex.search.dCross[i], 0);
    ASSERT_EQ(ex.search.crossings.size(), 2u);
    EXPECT_EQ(LayoutCrossing(ex.search.crossings[0], kDefaultMap).strText, "(-1.414  ,0.000   )");
    EXPECT_EQ(LayoutCrossing(ex.search.crossings[1], kDefaultMap).strText, "(1.414   ,0.000   )");
    // Marked on the x axis.
    EXPECT_EQ(LayoutCrossing(ex.search.crossings[1], kDefaultMap).horizontal.nY0, 250);
}

TEST(BoardCrossings, WhatCountsAsACrossing) {
    struct Case {
        const char* pCurrent;
        const char* pSaved;
        std::vector<double> want; // the crossings expected, within 0.00001
    };
    const Case cases[] = {
        {"x*x", "0", {0}}, // touching without a sign change
        {"1/x", "0", {}},  // a sign change through a pole
        {"1/(x-0.3)", "0", {}},
        {"1/(x-0.3)", "x", {-0.8611874, 1.1611874}}, // ... beside real crossings
        {"x*x-2", "x*x-2", {}},                      // the same function saved and plotted again
        {"x*", "0", {}},                             // a formula that has no value anywhere
        {"x*x-2", "x*", {}},
        {"abs(x)", "x", {0}},           // the two coincide from 0 on: they meet once, at 0
        {"sqrt(x-0.1)", "0.1", {0.11}}, // next to the edge of the domain
        {"sqrt(x)", "2-x", {1}},
        {"x-20", "0", {20}},   // far outside the board, still recorded
        {"x/abs(x)", "0", {}}, // a jump without a value at the step
        {"x", "-2*x", {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pCurrent) + " against " + c.pSaved);
        const std::vector<double>& want = c.want;
        const CrossingSearch search = Cross(c.pCurrent, c.pSaved);
        ASSERT_EQ(search.nCount, int(want.size()));
        for (size_t i = 0; i < want.size(); ++i) {
            EXPECT_NEAR(search.dCross[i], want[i], 0.00001);
            EXPECT_TRUE(std::isfinite(search.crossings[i].dY));
        }
        EXPECT_FALSE(search.bMore);
    }
}

// Two functions that agree to about twelve digits still cross where they cross; one function
// written two ways does not cross itself in its rounding noise.
TEST(BoardCrossings, AgreeingToManyDigits) {
    struct Case {
        const char* pCurrent;
        const char* pSaved;
        std::vector<double> want;
        double dTol;
        const char* pText; // the first crossing's mark
    };
    const Case cases[] = {
        // Doubles near 1e12 are 0.000122 apart: the crossing is 0 to that grain.
        {"x+1000000000000", "1000000000000", {0}, 1.3e-4, "(0.000   ,1000000000000.000)"},
        // sin(x)*(cos(x)-1) with x in degrees: a crossing of third order at 0.
        {"cos(x*pi/180)*sin(x*pi/180)",
         "tan(x*pi/180)*cos(x*pi/180)",
         {0},
         1e-5,
         "(0.000   ,0.000   )"},
        {"x*x-2+0.000000000001*x", "0", {-1.4142135, 1.4142135}, 1e-5, "(-1.414  ,0.000   )"},
        {"sin(2*x)", "2*sin(x)*cos(x)", {}, 0, ""},
        {"(x+1)*(x+1)", "x*x+2*x+1", {}, 0, ""},
        {"x*x*x-3*x", "x*(x*x-3)", {}, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pCurrent) + " against " + c.pSaved);
        const CrossingSearch search = Cross(c.pCurrent, c.pSaved);
        ASSERT_EQ(search.nCount, int(c.want.size()));
        for (size_t i = 0; i < c.want.size(); ++i)
            EXPECT_NEAR(search.dCross[i], c.want[i], c.dTol);
        if (!c.want.empty()) {
            EXPECT_EQ(LayoutCrossing(search.crossings[0], kDefaultMap).strText, c.pText);
        }
    }
}

TEST(BoardCrossings, TheListKeepsTheTenNearestTheView) {
    // tan(x) = 0 at multiples of pi; 19 of them lie in the scanned stretch, beside 20 poles. The
    // board at zoom 1 shows x from -7 to 7.12: the ten nearest its centre are kept.
    const Mapping map{1, 0, 0};
    const CrossingSearch search = FindCrossings(FormulaFunction("tan(x)"), FormulaFunction("0"),
                                                map.WorldX(0), map.WorldX(kBoardWidth));
    ASSERT_EQ(search.nCount, kMaxCrossings);
    EXPECT_TRUE(search.bMore);
    for (int i = 0; i < kMaxCrossings; ++i)
        EXPECT_NEAR(search.dCross[i], (i - 4) * std::numbers::pi, 1e-12) << i;
}

// Every crossing to the last digits, also where two lie within one step of the sampling or the
// curves only touch.
TEST(BoardCrossings, EveryCrossingToTheDoublesPrecision) {
    struct Case {
        const char* pCurrent;
        const char* pSaved;
        std::vector<double> want;
        double dViewLeft = kScanLeft, dViewRight = kScanRight;
    };
    const double pi = std::numbers::pi;
    const Case cases[] = {
        {"x*x", "x+2", {-1, 2}},
        {"x*x-2", "0", {-std::sqrt(2.0), std::sqrt(2.0)}},
        // Two sign changes within one step of the sampling.
        {"(x-0.1)*(x-0.2)", "0", {0.1, 0.2}},
        {"(x-0.5)*(x-0.5001)", "0", {0.5, 0.5001}},
        {"x*x", "0.000001", {-0.001, 0.001}},
        {"(x-1)*(x-1.001)", "0", {1, 1.001}},
        // Touching without changing sign.
        {"(x-1)*(x-1)", "0", {1}},
        {"sin(x)", "1", {-3 * pi / 2, pi / 2}, -7, 7.12},
        // A difference that changes fast: a view of a small part of the board.
        {"sin(200*x)", "0", {pi / 200, 2 * pi / 200, 3 * pi / 200}, 0.001, 0.05},
        // Close but not touching.
        {"x*x+0.000001", "0", {}},
        {"x*x", "-0.000000000001", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pCurrent) + " against " + c.pSaved);
        const CrossingSearch search = FindCrossings(
            FormulaFunction(c.pCurrent), FormulaFunction(c.pSaved), c.dViewLeft, c.dViewRight);
        std::vector<double> inView;
        for (int i = 0; i < search.nCount; ++i)
            if (search.dCross[i] >= c.dViewLeft && search.dCross[i] <= c.dViewRight)
                inView.push_back(search.dCross[i]);
        ASSERT_EQ(inView.size(), c.want.size());
        for (size_t i = 0; i < c.want.size(); ++i) {
            // A touching point is a minimum of the difference: known to the square root of
            // the doubles' precision only.
            const bool bTouch = std::string(c.pCurrent).find("x-1)*(x-1)") != std::string::npos ||
                                std::string(c.pSaved) == "1";
            EXPECT_NEAR(inView[i], c.want[i], bTouch ? 1e-7 : 1e-12) << i;
        }
    }
}

// The board works in radians with pi, as the curve is drawn: Y at X, the crossings in view,
// the area of a region and the tangent, for sin, cos and tan against their exact values.
TEST(BoardRadians, EveryCommandOnTrigonometricFunctions) {
    const double pi = std::numbers::pi;
    struct Case {
        const char* pFormula;
        double dX, dY;            // Y at X
        double dTangentX, dSlope; // the tangent's slope there
        const char* pEquation;    // and its line
        const char* pSaved;       // crossings with the saved function in the default view
        std::vector<double> crossings;
        int nRegion;  // the region between crossings nRegion and nRegion + 1 ...
        double dArea; // ... has this area; < 0: none, it spans a pole
    };
    const Case cases[] = {
        {"sin(x)",
         1.5,
         0.9974949866040544,
         1,
         std::cos(1.0),
         "y = 0.5403023059x + 0.3011686789",
         "0.5",
         {-11 * pi / 6, -7 * pi / 6, pi / 6, 5 * pi / 6, 13 * pi / 6},
         2,
         std::sqrt(3.0) - pi / 3},
        {"sin(x)", 0, 0, 0, 1, "y = x", "0", {-2 * pi, -pi, 0, pi, 2 * pi}, 2, 2},
        {"cos(x)",
         pi / 3,
         0.5,
         0,
         0,
         "y = 1",
         "0",
         {-3 * pi / 2, -pi / 2, pi / 2, 3 * pi / 2},
         1,
         2},
        {"tan(x)",
         pi / 4,
         1,
         0,
         1,
         "y = x",
         "1",
         {-7 * pi / 4, -3 * pi / 4, pi / 4, 5 * pi / 4, 9 * pi / 4},
         1,
         -1},
    };
    const Mapping map{1, 0, 0};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pFormula) + " against " + c.pSaved);
        EXPECT_NEAR(BoardValue(c.pFormula, c.dX).Value(), c.dY, 1e-15);
        const Function F = FormulaFunction(c.pFormula);
        const StraightLine tangent = TangentAt(F, c.dTangentX);
        EXPECT_NEAR(tangent.dSlope, c.dSlope, 1e-10);
        EXPECT_EQ(tangent.Equation(), c.pEquation);

        const Function S = FormulaFunction(c.pSaved);
        const CrossingSearch search = FindCrossings(F, S, map.WorldX(0), map.WorldX(kBoardWidth));
        std::vector<double> inView;
        for (int i = 0; i < search.nCount; ++i)
            if (MarkOnBoard(LayoutCrossing(search.crossings[i], map)))
                inView.push_back(search.dCross[i]);
        ASSERT_EQ(inView.size(), c.crossings.size());
        for (size_t i = 0; i < inView.size(); ++i)
            EXPECT_NEAR(inView[i], c.crossings[i], 1e-12) << i;

        const double dLeft = inView[c.nRegion], dRight = inView[c.nRegion + 1];
        const AreaResult area =
            ComputeArea(F, S, search.dCross.data(), search.nCount, dLeft, dRight);
        if (c.dArea < 0) {
            EXPECT_EQ(area.status, AreaResult::NoValue);
        } else {
            ASSERT_EQ(area.status, AreaResult::Ok);
            EXPECT_NEAR(area.dArea, c.dArea, 1e-12);
        }
    }
}

TEST(BoardLines, EquationsWrittenAsInTheTextbook) {
    const struct {
        double dSlope, dIntercept;
        const char* pText;
    } cases[] = {
        {2, -1, "y = 2x \u2212 1"},
        {1, 0, "y = x"},
        {-1, 3, "y = \u2212x + 3"},
        {0.5, 0, "y = 0.5x"},
        {0, 4, "y = 4"},
        {0, 0, "y = 0"},
        {0, -2.5, "y = \u22122.5"},
        {-0.0, -0.0, "y = 0"},
        {1e-17, 1, "y = 1"},
        {-3, -0.25, "y = \u22123x \u2212 0.25"},
        {1.0 / 3, 1e7, "y = 0.3333333333x + 10000000"},
        {2e-7, 1e12, "y = 2e-7x + 1e12"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LineEquation(c.dSlope, c.dIntercept), c.pText) << c.dSlope << " " << c.dIntercept;
    // The tangent and the secant of x*x-2 (at 1; through -1 and 2).
    const Function f = FormulaFunction("x*x-2");
    EXPECT_EQ(TangentAt(f, 1).Equation(), "y = 2x \u2212 3");
    EXPECT_EQ(TangentAt(f, 1).SlopeText(), "2");
    EXPECT_EQ(SecantThrough(f, -1, 2).Equation(), "y = x");
    EXPECT_EQ(SecantThrough(f, 0, 1).Equation(), "y = x \u2212 2");
    EXPECT_EQ(TangentAt(f, -0.25).SlopeText(), "\u22120.5");
    EXPECT_EQ(SecantThrough(f, 1, 1).Equation(), "");
}

TEST(BoardRegion, DoubleClickBetweenTheCurves) {
    const DefaultExample ex;
    const RegionChoice region =
        ChooseRegion(ex.F, ex.S, ex.search.dCross.data(), ex.search.nCount, 0, -1, kDefaultMap);
    ASSERT_TRUE(region.bFound);
    EXPECT_EQ(region.dLeft, ex.search.dCross[0]);
    EXPECT_EQ(region.dRight, ex.search.dCross[1]);
    ASSERT_EQ(region.hatch.size(), 9u);
    for (size_t i = 0; i < 9; ++i) {
        const Line& line = region.hatch[i];
        const double xs = region.dLeft + (i + 1) * (region.dRight - region.dLeft) * 0.1;
        EXPECT_EQ(line.nX0, line.nX1);
        EXPECT_NEAR(line.nX0, kDefaultMap.PixelX(xs), 1.0);
        // From the parabola below up to the axis: S is above at the click.
        EXPECT_NEAR(line.nY0, kDefaultMap.PixelY(xs * xs - 2), 1.0);
        EXPECT_EQ(line.nY1, 250);
    }
    EXPECT_NEAR(region.hatch[4].nX0, 350, 1);
    EXPECT_NEAR(region.hatch[4].nY0, 350, 1);

    // With the two functions exchanged each line still runs from the lower curve to the upper.
    const RegionChoice swapped =
        ChooseRegion(ex.S, ex.F, ex.search.dCross.data(), ex.search.nCount, 0, -1, kDefaultMap);
    ASSERT_TRUE(swapped.bFound);
    ASSERT_EQ(swapped.hatch.size(), 9u);
    for (size_t i = 0; i < 9; ++i)
        EXPECT_EQ(swapped.hatch[i], region.hatch[i]);
}

TEST(BoardRegion, ClicksThatChooseNothing) {
    const DefaultExample ex;
    struct Click {
        double x, y;
        int nCount;
    };
    for (const Click c : {Click{0, 1, 2},   // above both curves
                          Click{0, -2, 2},  // on the parabola
                          Click{0, 0, 2},   // on the axis
                          Click{2, 0.5, 2}, // beyond the crossings
                          Click{0, -1, 1},  // only one crossing recorded
                          Click{0, -1, 0}}) {
        const RegionChoice region =
            ChooseRegion(ex.F, ex.S, ex.search.dCross.data(), c.nCount, c.x, c.y, kDefaultMap);
        EXPECT_FALSE(region.bFound) << c.x << "," << c.y;
        EXPECT_TRUE(region.hatch.empty());
    }
}

TEST(BoardRegion, NoHatchWhereAFunctionHasNoValue) {
    const Function F = FormulaFunction("x*x-2+0*sqrt(x)");
    const Function S = FormulaFunction("0");
    const double dCross[] = {-1.4142135, 1.4142135};
    const RegionChoice region = ChooseRegion(F, S, dCross, 2, 0.5, -1, kDefaultMap);
    ASSERT_TRUE(region.bFound);
    ASSERT_GE(region.hatch.size(), 4u);
    ASSERT_LE(region.hatch.size(), 5u);
    for (const Line& line : region.hatch)
        EXPECT_GE(line.nX0, 349);
}

TEST(BoardArea, BetweenTwoCrossings) {
    const DefaultExample ex;
    const RegionChoice region =
        ChooseRegion(ex.F, ex.S, ex.search.dCross.data(), ex.search.nCount, 0, -1, kDefaultMap);
    const AreaResult area = ComputeArea(ex.F, ex.S, ex.search.dCross.data(), ex.search.nCount,
                                        region.dLeft, region.dRight);
    ASSERT_EQ(area.status, AreaResult::Ok);
    EXPECT_EQ(area.strArea, "3.771236");
    EXPECT_NEAR(area.dArea, 8 * std::sqrt(2.0) / 3, 0.00005);
    // The sign does not matter.
    EXPECT_EQ(
        ComputeArea(ex.S, ex.F, ex.search.dCross.data(), 2, region.dLeft, region.dRight).strArea,
        "3.771236");
    // The five nodes integrate a polynomial of degree 9 to the digits the table keeps.
    const Function p = [](double x) { return std::pow(x, 9) - 3 * std::pow(x, 4) + 1; };
    const double dCross[] = {0, 2};
    const AreaResult poly = ComputeArea(p, FormulaFunction("0"), dCross, 2, 0, 2);
    ASSERT_EQ(poly.status, AreaResult::Ok);
    EXPECT_NEAR(poly.dArea, 1024.0 / 10 - 3 * 32.0 / 5 + 2, 1e-4);
}

TEST(BoardArea, OnlyOverAChosenRegion) {
    const DefaultExample ex;
    const double* pCross = ex.search.dCross.data();
    struct Case {
        double dLeft, dRight;
        int nCount;
    };
    for (const Case c : {Case{0, 0, 2},                    // nothing chosen yet
                         Case{pCross[0], pCross[1], 0},    // the list is empty
                         Case{-1.5, 1.5, 2},               // bounds from an earlier search
                         Case{pCross[1], pCross[0], 2}}) { // the wrong way round
        EXPECT_EQ(ComputeArea(ex.F, ex.S, pCross, c.nCount, c.dLeft, c.dRight).status,
                  AreaResult::NoRegion);
    }
    // Neighbours only: the first and third of three crossings bound no region.
    const double dThree[] = {-1, 0, 1};
    const Function cubic = FormulaFunction("x*x*x-x");
    EXPECT_EQ(ComputeArea(cubic, ex.S, dThree, 3, -1, 1).status, AreaResult::NoRegion);
    EXPECT_EQ(ComputeArea(cubic, ex.S, dThree, 3, 0, 1).status, AreaResult::Ok);
}

TEST(BoardArea, NoValueInsideTheRegion) {
    const Function S = FormulaFunction("0");
    const double dCross[] = {-1.4142135, 1.4142135};
    for (const char* pFormula : {"x*x-2+0*sqrt(x)",
                                 // a gap between the quadrature nodes
                                 "x*x-2+0*sqrt(abs(x-0.1)-0.02)"}) {
        const AreaResult area =
            ComputeArea(FormulaFunction(pFormula), S, dCross, 2, dCross[0], dCross[1]);
        EXPECT_EQ(area.status, AreaResult::NoValue) << pFormula;
    }
}

// Between two real crossings a pole leaves the scan points finite; the area is refused there,
// while a steep but continuous difference is still measured.
TEST(BoardArea, PoleInsideTheRegion) {
    const Function zero = [](double) { return 0.0; };
    const Function tangent = [](double x) { return std::tan(x); };
    const Function offGrid = [](double x) { return 1 / (x - 0.3337); };
    const double dHalfTurn[] = {0, M_PI};
    EXPECT_EQ(ComputeArea(tangent, zero, dHalfTurn, 2, 0, M_PI).status, AreaResult::NoValue);
    const double dUnit[] = {0, 1};
    EXPECT_EQ(ComputeArea(offGrid, zero, dUnit, 2, 0, 1).status, AreaResult::NoValue);

    const Function steep = [](double x) { return std::pow(x, 10); };
    const double dTwo[] = {0, 2};
    const AreaResult area = ComputeArea(steep, zero, dTwo, 2, 0, 2);
    ASSERT_EQ(area.status, AreaResult::Ok);
    EXPECT_NEAR(area.dArea, 2048.0 / 11, 5e-3); // five nodes are exact up to degree 9 only
}

// A pole where the difference keeps its sign leaves every scan point finite and large; its
// integral has no finite value for five nodes to measure, so the area is refused - also where
// the look along the region would need ever more probes on the steep side.
TEST(BoardArea, PoleWithoutSignChange) {
    struct Case {
        const char* pCurrent;
        const char* pSaved;
        double dLeft, dRight; // where the region around the pole lies
    };
    for (const Case& c :
         {Case{"1/(x*x)", "x*x-2*x-4", -1.35, 3.26}, Case{"1/sqrt(abs(x))", "x*x-4", -2.1, 2.1}}) {
        SCOPED_TRACE(std::string(c.pCurrent) + " against " + c.pSaved);
        const Function F = FormulaFunction(c.pCurrent);
        const Function S = FormulaFunction(c.pSaved);
        const CrossingSearch search = FindCrossings(F, S);
        int k = 0;
        while (k + 1 < search.nCount && search.dCross[k + 1] < 0)
            ++k;
        ASSERT_LT(k + 1, search.nCount);
        EXPECT_NEAR(search.dCross[k], c.dLeft, 0.1);
        EXPECT_NEAR(search.dCross[k + 1], c.dRight, 0.1);
        EXPECT_EQ(ComputeArea(F, S, search.dCross.data(), search.nCount, search.dCross[k],
                              search.dCross[k + 1])
                      .status,
                  AreaResult::NoValue);
    }
    // The same without the evaluator's refusal of tiny divisors: the growth alone tells.
    const Function zero = [](double) { return 0.0; };
    struct Plain {
        Function f;
        double dLeft, dRight;
        AreaResult::Status status;
    };
    const Plain plain[] = {
        {[](double x) { return 1 / (x * x); }, -1, 1.3, AreaResult::NoValue},
        {[](double x) { return 1 / std::sqrt(std::fabs(x - 0.2)); }, -1, 2, AreaResult::NoValue},
        {[](double x) { return std::log(std::fabs(x - 0.01)); }, -0.99, 1.01, AreaResult::NoValue},
        {[](double x) { return 1 / (x - 0.5); }, 0, 1, AreaResult::NoValue},
        // Tall but finite: measured.
        {[](double x) { return 1 / (x * x + 0.01); }, -1, 1, AreaResult::Ok},
        {[](double x) { return 100 * std::exp(-x * x * 100); }, -1, 1.5, AreaResult::Ok},
    };
    for (const Plain& p : plain) {
        const double dCross[] = {p.dLeft, p.dRight};
        EXPECT_EQ(ComputeArea(p.f, zero, dCross, 2, p.dLeft, p.dRight).status, p.status) << p.dLeft;
    }
}

TEST(BoardLines, TangentAndSecant) {
    const Function f = FormulaFunction("x*x-2");
    const StraightLine tangent = TangentAt(f, 1);
    ASSERT_TRUE(tangent.IsValid());
    EXPECT_NEAR(tangent.dSlope, 2, 1e-12);
    EXPECT_NEAR(tangent.At(1), -1, 1e-12);
    // On the board the tangent meets the x axis near x = 1.5 (pixel 425).
    double X[kSampleArraySize], Y[kSampleArraySize];
    SampleCurve(tangent.AsFunction(), 1, 0, 0, X, Y);
    int nCrossAt = -1;
    for (int k = 0; k + 1 < kSampleCount; ++k)
        if (Y[k] > 250 && Y[k + 1] <= 250) nCrossAt = k;
    ASSERT_GE(nCrossAt, 0);
    EXPECT_NEAR(X[nCrossAt], 425, 2);
    // Drawn only where it stays in the band.
    for (const Segment& s : SelectSegments(X, Y)) {
        EXPECT_GE(s.nY1, kBandTop);
        EXPECT_LT(s.nY1, kBandBottom);
    }

    const StraightLine secant = SecantThrough(f, -1, 2);
    ASSERT_TRUE(secant.IsValid());
    SampleCurve(secant.AsFunction(), 1, 0, 0, X, Y);
    EXPECT_EQ(TruncPixel(X[175]), 350);
    EXPECT_EQ(TruncPixel(Y[175]), 250);
    for (int k = 0; k < kSampleCount; ++k)
        EXPECT_NEAR(X[k] + Y[k], 600, 1e-9); // y = x

    // Nothing to draw: equal abscissae, or a point where the function has no value.
    const Function root = FormulaFunction("sqrt(x)");
    for (const StraightLine& line :
         {SecantThrough(f, 1, 1), TangentAt(root, -1), SecantThrough(root, -1, 4)}) {
        EXPECT_FALSE(line.IsValid());
        SampleCurve(line.AsFunction(), 1, 0, 0, X, Y);
        EXPECT_TRUE(SelectSegments(X, Y).empty());
    }
    EXPECT_TRUE(TangentAt(root, 1).IsValid());
    // No tangent at a kink, a jump or a vertical tangent, where the function has values on both
    // sides; right beside them, and at the edge of a domain (one-sided), there is one.
    const std::pair<const char*, double> noTangent[] = {
        {"abs(x)", 0}, {"if(x<0, x^2, 1-x)", 0}, {"x^(1/3)", 0}, {"abs(x^2-1)", 1}};
    for (const auto& [psz, dAt] : noTangent) {
        EXPECT_TRUE(std::isnan(TangentAt(FormulaFunction(psz), dAt).dSlope)) << psz;
        EXPECT_TRUE(TangentAt(FormulaFunction(psz), dAt + 0.01).IsValid()) << psz;
    }
    EXPECT_TRUE(TangentAt(FormulaFunction("x*sqrt(x)"), 0).IsValid());
    EXPECT_NEAR(TangentAt(root, 1).dSlope, 0.5, 1e-10);
}

TEST(BoardMorph, ColoursAndFrames) {
    EXPECT_EQ(MorphColour(0), 0x00FF0000u);  // blue
    EXPECT_EQ(MorphColour(12), 0x00870078u); // red 120, blue 135
    EXPECT_EQ(MorphColour(24), 0x000F00F0u); // red 240, blue 15

    ScopedRadians radians;
    const Function A = FormulaFunction("0");
    const Function B = FormulaFunction("x*x-2");
    double AX[kSampleArraySize], AY[kSampleArraySize], BX[kSampleArraySize], BY[kSampleArraySize];
    SampleCurve(A, 1, 0, 0, AX, AY);
    SampleCurve(B, 1, 0, 0, BX, BY);
    double Y[kSampleArraySize];
    MorphFrame(AY, BY, 0, Y);
    for (int k = 0; k < kSampleCount; ++k)
        EXPECT_EQ(Y[k], AY[k]);
    MorphFrame(AY, BY, 24, Y);
    for (int k = 0; k < kSampleCount; ++k)
        EXPECT_NEAR(Y[k], BY[k], 1e-9);
    MorphFrame(AY, BY, 12, Y);
    EXPECT_NEAR(Y[175], 300, 1e-9); // halfway from the axis to the vertex
    // The last frame is drawn like the current curve.
    const CurveProbe probe = MorphProbe(MakeCurveProbe(A, 1, 0), MakeCurveProbe(B, 1, 0), 24);
    MorphFrame(AY, BY, 24, Y);
    EXPECT_EQ(SelectSegments(AX, Y, probe).size(), 130u);
    EXPECT_TRUE(MorphProbe(nullptr, MakeCurveProbe(B, 1, 0), 3) == nullptr);
}

TEST(BoardMorph, NoLineAcrossAPoleInAnyFrame) {
    ScopedRadians radians;
    const double dZoom = 10;
    const Function A = FormulaFunction("0");
    const Function B = FormulaFunction("tan(x)");
    double AX[kSampleArraySize], AY[kSampleArraySize], BX[kSampleArraySize], BY[kSampleArraySize];
    SampleCurve(A, dZoom, 0, 0, AX, AY);
    SampleCurve(B, dZoom, 0, 0, BX, BY);
    auto straddles = [&](int k) {
        const double a = SampleAbscissa(k, dZoom) / 3.141592653589793 - 0.5;
        const double b = SampleAbscissa(k + 1, dZoom) / 3.141592653589793 - 0.5;
        return std::floor(a) != std::floor(b);
    };
    const CurveProbe pA = MakeCurveProbe(A, dZoom, 0);
    const CurveProbe pB = MakeCurveProbe(B, dZoom, 0);
    double Y[kSampleArraySize];
    for (int s : {0, 6, 24}) {
        MorphFrame(AY, BY, s, Y);
        const auto segments = SelectSegments(AX, Y, MorphProbe(pA, pB, s));
        if (s == 0) {
            EXPECT_EQ(segments.size(), 347u);
        }
        for (const Segment& seg : segments) {
            EXPECT_FALSE(s > 0 && straddles(seg.nIndex))
                << "frame " << s << " segment " << seg.nIndex;
        }
    }
}

TEST(BoardAppearance, CoordinateDialog) {
    Mapping map;
    ASSERT_TRUE(ApplyAxesDialog({2, 1, 2}, 1, map));
    EXPECT_EQ(map.dZoom, 2);
    EXPECT_EQ(map.dOriginX, 1);
    EXPECT_EQ(map.dOriginY, 0.5);
    // The label at the board's centre reads 2 on the x axis.
    const AxesLayout layout = LayoutAxes(map);
    const auto centre =
        std::find_if(layout.labels.begin(), layout.labels.end(), [](const Label& l) {
            return l.nX + LabelWidth(l.strText) / 2 == kCentreX && l.nY > kCentreY;
        });
    ASSERT_NE(centre, layout.labels.end());
    EXPECT_EQ(centre->strText, "2");
    const AxesDialogValues shown = AxesDialogFromMapping(map);
    EXPECT_EQ(shown.dCenterX, 2);
    EXPECT_EQ(shown.dCenterY, 1);
    EXPECT_EQ(shown.dScale, 2);
    // A zoom of 0 (or not a number) is refused and changes nothing.
    EXPECT_FALSE(ApplyAxesDialog({5, 5, 0}, 1, map));
    EXPECT_FALSE(ApplyAxesDialog({5, 5, NAN}, 1, map));
    // An origin beyond the doubles leaves the mapping as it was.
    EXPECT_FALSE(ApplyAxesDialog({1e308, 5, 0.5}, 1, map));
    EXPECT_FALSE(ApplyAxesDialog({5, -1e308, 1e-10}, 1, map));
    EXPECT_EQ(map.dZoom, 2);
    EXPECT_EQ(map.dOriginX, 1);
    // The trigonometric axes keep the zoom and drop the centre.
    ASSERT_TRUE(ApplyAxesDialog({3, 4, 0.5}, 0, map));
    EXPECT_EQ(map.dZoom, 0.5);
    EXPECT_EQ(map.dOriginX, 0);
    EXPECT_EQ(map.dOriginY, 0);
}

TEST(BoardAppearance, PenAndSpeedChoices) {
    EXPECT_EQ(PenStyleOfChoice(0), 0);
    EXPECT_EQ(PenStyleOfChoice(1), 2); // "虚线" is the dotted pen
    EXPECT_EQ(PenStyleOfChoice(2), 3); // "点线" the dash-dot pen
    EXPECT_EQ(PenWidthOfChoice(0), 1);
    EXPECT_EQ(PenWidthOfChoice(1), 2);
    EXPECT_EQ(PenWidthOfChoice(2), 4);
    EXPECT_EQ(MorphPauseMs(0), 40);
    EXPECT_EQ(MorphPauseMs(1), 100);
    EXPECT_EQ(MorphPauseMs(2), 200);
    EXPECT_EQ(MorphPenWidth(true), 2);
    EXPECT_EQ(MorphPenWidth(false), 1);
}
