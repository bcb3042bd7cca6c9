// SPDX-License-Identifier: GPL-3.0-or-later
// The board's one way of evaluating a formula, and the small rules of the board's look that the
// view applies: why a value is missing, which formulas are refused, the angle unit restored, text
// colours on dark boards, a positive zoom, marks on the board.
#include "board/appearance.h"
#include "board/formula.h"
#include "board/geometry.h"
#include "evaluator/AngleUnit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

using namespace calquor::board;

namespace {

struct ValueCase {
    const char* pszFormula;
    double x;
    FormulaValue::Status status;
    double dValue; // when Ok
};

const ValueCase kValues[] = {
    {"x*x-2", 1, FormulaValue::Ok, -1},
    {"pi", 0, FormulaValue::Ok, std::numbers::pi},
    {"x*", 1, FormulaValue::SyntaxFault, 0},
    {"sqrt(x)", -1, FormulaValue::NoValue, 0},
    // Readable, finite x, but the product overflows: no number for a field.
    {"x*x", 1e308, FormulaValue::NotFinite, 0},
    {"x*x*x", -1e200, FormulaValue::NotFinite, 0},
    {"x", 1e308, FormulaValue::Ok, 1e308},
    // Radians, as the curve is drawn, whatever unit the calculator has set.
    {"sin(x)", 1.5, FormulaValue::Ok, std::sin(1.5)},
    {"cos(pi/3)", 0, FormulaValue::Ok, std::cos(std::numbers::pi / 3)},
    {"tan(x)", 1, FormulaValue::Ok, std::tan(1.0)},
    // Text as typed with a Chinese input method.
    {"ｓｉｎ（ｘ）", 1.5, FormulaValue::Ok, std::sin(1.5)},
    // Piecewise formulas, also with full-width relations; a piece not chosen has no say.
    {"if(x<0, sqrt(-x), sqrt(x))", -4, FormulaValue::Ok, 2},
    {"ｉｆ（ｘ＜＝０，　－ｘ，　ｘ）", -2, FormulaValue::Ok, 2},
    {"(x>=0 and x<1)*x", 0.5, FormulaValue::Ok, 0.5},
    {"if(x>0, ln(x), 0)", 0, FormulaValue::Ok, 0},
    {"if(x>0, ln(x-1), 0)", 0.5, FormulaValue::NoValue, 0},
    {"0<x<1", 0.5, FormulaValue::SyntaxFault, 0},
};

} // namespace

TEST(BoardFormula, ValueOrWhyNone) {
    for (int nUnit : {0, 1}) {
        calquor::TheAngleUnit().m_bRadians = nUnit;
        for (const ValueCase& c : kValues) {
            SCOPED_TRACE(c.pszFormula);
            const FormulaValue value = BoardValue(c.pszFormula, c.x);
            EXPECT_EQ(value.status, c.status);
            EXPECT_EQ(value.IsNumber(), c.status == FormulaValue::Ok);
            if (c.status == FormulaValue::Ok) {
                EXPECT_DOUBLE_EQ(value.Value(), c.dValue);
                EXPECT_DOUBLE_EQ(EvalFormula(c.pszFormula, c.x), c.dValue);
                EXPECT_DOUBLE_EQ(FormulaFunction(c.pszFormula)(c.x), c.dValue);
            } else {
                EXPECT_TRUE(std::isnan(value.Value()));
                EXPECT_TRUE(std::isnan(EvalFormula(c.pszFormula, c.x)));
            }
        }
        // The unit in use is left as it was.
        EXPECT_EQ(calquor::TheAngleUnit().m_bRadians, nUnit);
    }
    calquor::TheAngleUnit().m_bRadians = 0;
    // The evaluator knows pi itself, so the value at X of the row under the board has it too.
    EXPECT_TRUE(calquor::EvaluateFormula("pi*x", 1, false).IsNumber());
    EXPECT_TRUE(calquor::EvaluateFormula("pi*x", 1, true).IsNumber());
}

TEST(BoardFormula, OnlyUnreadableFormulasAreRefused) {
    const struct {
        const char* pszFormula;
        bool bAccepted;
    } cases[] = {
        {"x*x-2", true},
        {"1/(x-18)", true}, // a pole at the check abscissa
        {"ln(18-x)", true}, // the logarithm's edge there
        {"sqrt(x-20)", true},
        {"x*", false},
        {"sqrt(", false},
        {"x+)", false},
        {"if(x<18, x, 1/(x-18))", true},
        {"x<1 or x>=2", true},
        {"x=1", false},
        {"if(x<0, x)", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CheckFormula(c.pszFormula), c.bAccepted) << c.pszFormula;
}

TEST(BoardFormula, RadiansScopeRestoresTheUnitInUse) {
    for (int nBefore : {0, 1}) {
        calquor::TheAngleUnit().m_bRadians = nBefore;
        {
            ScopedRadians radians;
            EXPECT_EQ(calquor::TheAngleUnit().m_bRadians, 1);
            EXPECT_NEAR(EvalFormula("sin(pi/2)", 0), 1.0, 1e-9);
        }
        EXPECT_EQ(calquor::TheAngleUnit().m_bRadians, nBefore);
    }
    calquor::TheAngleUnit().m_bRadians = 0;
}

TEST(BoardLook, TextsAreWhiteOnDarkBoards) {
    const struct {
        Colour crBack;
        bool bDark;
    } cases[] = {
        {kBlack, true},      {0x00800000, true},  {0x00404040, true},
        {0x00000080, true},  {kWhite, false},     {0x0000FFFF, false},
        {0x00C0F0FF, false}, {0x00808080, false}, {0x0000FF00, false}, // green is bright
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.crBack);
        EXPECT_EQ(IsDarkBackground(c.crBack), c.bDark);
        EXPECT_EQ(TextColourOn(c.crBack, kBlack), c.bDark ? kWhite : kBlack);
        EXPECT_EQ(TextColourOn(c.crBack, kRed), c.bDark ? kWhite : kRed);
    }
}

TEST(BoardLook, ZoomMustBePositive) {
    for (double dScale : {0.0, -1.0, -0.5, double(NAN), double(INFINITY)}) {
        Mapping map{2, 1, 1};
        EXPECT_FALSE(ApplyAxesDialog({3, 4, dScale}, 1, map)) << dScale;
        EXPECT_EQ(map.dZoom, 2);
        EXPECT_EQ(map.dOriginX, 1);
    }
}

TEST(BoardLook, MarkOnBoard) {
    const Mapping map{1, 0, 0};
    const struct {
        double x, y;
        bool bOn;
    } cases[] = {
        {0, 0, true},     {6.9, 0, true}, {-7, 0, true},   {7.2, 0, false},
        {-7.1, 0, false}, {0, 4.9, true}, {0, 5.1, false}, {20, 0, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MarkOnBoard(LayoutMark(c.x, c.y, map)), c.bOn) << c.x << ", " << c.y;
}
