// SPDX-License-Identifier: GPL-3.0-or-later
#include "CurvePointTable.h"
#include "board/calculus.h"
#include "board/formula.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace calquor::board;

namespace {

const char* KindName(CurvePoint::Kind k) {
    return k == CurvePoint::Maximum   ? "maximum"
           : k == CurvePoint::Minimum ? "minimum"
                                      : "inflection";
}

// d within 1e-6 of its size of the expected value (exactly 0 within 1e-9).
void ExpectDerivative(double d, double dExpected) {
    const double dTol = dExpected == 0 ? 1e-9 : 1e-6 * std::fabs(dExpected);
    EXPECT_NEAR(d, dExpected, dTol);
}

} // namespace

// Every maximum, minimum and point of inflection in the stretch, each within 1e-8 of its true x
// and with its coordinates; none where there is none (poles, touching zeros).
TEST(CurvePoints, TableOfThirtyFunctions) {
    const auto table = curvepoints::Table();
    ASSERT_EQ(table.size(), 30u);
    for (const auto& c : table) {
        SCOPED_TRACE(c.formula);
        const Function f = FormulaFunction(c.formula);
        const std::vector<CurvePoint> found = FindCurvePoints(f, c.from, c.to);
        ASSERT_EQ(found.size(), c.points.size());
        for (std::size_t i = 0; i < found.size(); ++i) {
            SCOPED_TRACE(std::string(KindName(c.points[i].kind)) + " " +
                         std::to_string(c.points[i].x));
            EXPECT_EQ(found[i].kind, c.points[i].kind);
            EXPECT_NEAR(found[i].x, c.points[i].x, 1e-8);
            // y is read off the curve at the x found: as close as the slope there allows.
            const double dSlope = std::fabs(DerivativeAt(f, c.points[i].x, 1));
            const double dYTol = 1e-12 + 1e-8 * (std::isfinite(dSlope) ? dSlope : 1e4);
            EXPECT_NEAR(found[i].y, c.points[i].y,
                        std::max(dYTol, 1e-12 * std::fabs(c.points[i].y)));
        }
    }
}

TEST(CurvePoints, DerivativeValues) {
    for (const auto& c : curvepoints::Table()) {
        SCOPED_TRACE(c.formula);
        const Function f = FormulaFunction(c.formula);
        ExpectDerivative(DerivativeAt(f, c.at, 1), c.d1);
        ExpectDerivative(DerivativeAt(f, c.at, 2), c.d2);
    }
}

// f' and f'' are functions of their own, plotted like any curve: none where f has no value.
TEST(CurvePoints, DerivativeAsFunction) {
    const Function d1 = DerivativeOf(FormulaFunction("x^2-4*x+3"), 1);
    const Function d2 = DerivativeOf(FormulaFunction("x^3"), 2);
    for (double x : {-3.0, -0.5, 0.0, 2.0, 7.25}) {
        ExpectDerivative(d1(x), 2 * x - 4);
        ExpectDerivative(d2(x), 6 * x);
    }
    const Function root = DerivativeOf(FormulaFunction("sqrt(x)"), 1);
    EXPECT_TRUE(std::isnan(root(-1)));
    ExpectDerivative(root(0.01), 5); // near the domain's edge the steps shrink to fit
    // The vertex of the parabola is where its derivative is 0.
    const auto points = FindCurvePoints(FormulaFunction("x^2-4*x+3"), -10, 10);
    ASSERT_EQ(points.size(), 1u);
    EXPECT_NEAR(d1(points[0].x), 0, 1e-9);
    // A straight line and a constant have no notable points.
    EXPECT_TRUE(FindCurvePoints(FormulaFunction("3*x-1"), -5, 5).empty());
    EXPECT_TRUE(FindCurvePoints(FormulaFunction("7"), -5, 5).empty());
}

// Where f has a kink, a jump or a vertical tangent there is no derivative: the table of values
// and the plotted f' show none there instead of a number, while the derivative right beside such
// a point is still found.
TEST(CurvePoints, NoDerivativeAtKinksJumpsAndVerticalTangents) {
    struct Case {
        const char* formula;
        double x;
        int nOrder;
    };
    const Case none[] = {
        {"abs(x)", 0, 1},
        {"if(x<1, x^2, 3-x)", 1, 1},
        {"if(x<1, x^2, 3-x)", 1, 2},
        {"abs(x-2)*3+1", 2, 1},
        {"sgn(x)", 0, 1},
        {"if(x<=0, 0, 1)", 0, 1},
        {"x^(1/3)", 0, 1},
    };
    for (const Case& c : none) {
        SCOPED_TRACE(std::string(c.formula) + " order " + std::to_string(c.nOrder));
        double dError = 0;
        const double d = DerivativeAt(FormulaFunction(c.formula), c.x, c.nOrder, &dError);
        EXPECT_TRUE(std::isnan(d)) << d << " error " << dError;
    }
    // Beside the kink and the jump the slopes are there.
    ExpectDerivative(DerivativeAt(FormulaFunction("abs(x)"), 1e-3, 1), 1);
    ExpectDerivative(DerivativeAt(FormulaFunction("if(x<1, x^2, 3-x)"), 0.999, 1), 1.998);
    ExpectDerivative(DerivativeAt(FormulaFunction("if(x<1, x^2, 3-x)"), 1.001, 1), -1);
    ExpectDerivative(DerivativeAt(FormulaFunction("abs(x)^3"), 0, 1), 0);
}
