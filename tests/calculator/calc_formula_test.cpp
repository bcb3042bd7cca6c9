// SPDX-License-Identifier: GPL-3.0-or-later
// The calculator's formulas through the real evaluator: answers, root fields and "验算".
#include "calculator/CalcFormula.h"
#include "evaluator/AngleUnit.h"
#include "resources/CalcTexts.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <string>

namespace {

using Fields = std::array<std::string, calquor::kRootSlots>;

const std::string kErr = calquor::texts::kInputError;

struct EquationCase {
    const char* pszName;
    const char* pszFx;
    Fields fields;
};

class Equations : public ::testing::TestWithParam<EquationCase> {};

TEST_P(Equations, RootFields) {
    ASSERT_EQ(calquor::TheAngleUnit().m_bRadians, 0);
    const EquationCase& c = GetParam();
    EXPECT_EQ(calquor::RootTexts(calquor::SolveEquation(c.pszFx)), c.fields);
}

const EquationCase kEquations[] = {
    {"Default", "x*x-3*x-10", {"-2.0000", "5.0000", "", ""}},
    {"NoRealRoot", "x*x+1", {"无实数根", "", "", ""}},
    {"NearlyTouching", "x*x+0.000001", {"无实数根", "", "", ""}},
    // Powers of negative numbers have values now: both roots of x^2-4.
    {"NegativeBase", "x^2-4", {"-2.0000", "2.0000", "", ""}},
    {"RootsOfACubic", "x^3-3*x", {"-1.7321", "0.0000", "1.7321", ""}},
    {"SmallRoots", "x*x-0.0001", {"-0.0100", "0.0100", "", ""}},
    {"TouchingSquare", "x^2", {"0.0000", "", "", ""}},
    {"TouchingExpanded", "x*x-2*x+1", {"1.0000", "", "", ""}},
    {"TouchingBesideASimpleRoot", "(x-3)^2*(x+1)", {"-1.0000", "3.0000", "", ""}},
    // Kinks that touch 0, and one that stays above it.
    {"KinkAtTwo", "abs(x-2)", {"2.0000", "", "", ""}},
    {"TwoKinks", "abs(x*x-4)", {"-2.0000", "2.0000", "", ""}},
    {"KinkAbove", "abs(x-2)+0.000001", {"无实数根", "", "", ""}},
    // No value at 18 is no syntax fault: the root at 19 is found.
    {"NoValueAtTheCheckPoint", "ln(x-18)", {"19.0000", "", "", ""}},
    // The first field says where the formula could not be read.
    {"MissingOperand", "x*", {kErr + "算式不完整", kErr, kErr, kErr}},
    {"UnknownName", "sinx", {kErr + "第1个字符“s”有误", kErr, kErr, kErr}},
    {"Bang", "!x", {kErr + "第1个字符“!”有误", kErr, kErr, kErr}},
    {"BangAfterAnOperand", "x!", {kErr + "第2个字符“!”有误", kErr, kErr, kErr}},
    {"Empty", "", {kErr + "算式不完整", kErr, kErr, kErr}},
    {"PiIsUnknown", "x-pi", {kErr + "第3个字符“p”有误", kErr, kErr, kErr}},
    // Typed with a Chinese input method, or pasted with a line break.
    {"FullWidth", "（ｘ－２）＊（ｘ＋３）", {"-3.0000", "2.0000", "", ""}},
    {"FullWidthPower", "ｘ＾２－４", {"-2.0000", "2.0000", "", ""}},
    {"PastedLineBreak", "x*x\n-4", {"-2.0000", "2.0000", "", ""}},
    {"FullWidthBadCharacter", "ｘ＊ｘ－２＃", {kErr + "第6个字符“＃”有误", kErr, kErr, kErr}},
    {"NoValueOverAStretch", "sqrt(x)-2", {"4.0000", "", "", ""}},
    {"PoleWithoutValue", "1/(x-0.3)", {"无实数根", "", "", ""}},
    {"PoleWithLargeValues", "tan(2*x)", {"0.0000", "", "", ""}},
    {"RootOnASharedEnd", "x-5.001", {"5.0010", "", "", ""}},
    {"FiveRootsAndMore", "sin(60*x)", {"-57.0000", "-54.0000", "-51.0000", "-48.0000"}},
    {"ThreeRoots", "(x+1)*(x-2)*(x-31.5)", {"-1.0000", "2.0000", "31.5000", ""}},
};

INSTANTIATE_TEST_SUITE_P(Table, Equations, ::testing::ValuesIn(kEquations),
                         [](const auto& info) { return std::string(info.param.pszName); });

TEST(Equations, RefusedFormulaLeavesEverySlotEmpty) {
    const calquor::EquationResult result = calquor::SolveEquation("x*");
    EXPECT_TRUE(result.bRefused);
    for (double d : result.dRoot)
        EXPECT_EQ(d, calquor::kEmptyRoot);
}

TEST(Equations, SquareRootFindsExactlyFour) {
    const calquor::EquationResult result = calquor::SolveEquation("sqrt(x)-2");
    EXPECT_NEAR(result.dRoot[0], 4.0, 1e-4);
    EXPECT_EQ(result.dRoot[1], calquor::kEmptyRoot);
}

struct VerifyCase {
    const char* pszFx;
    double dRoot;
    bool bRight;
};

class Verify : public ::testing::TestWithParam<VerifyCase> {};

TEST_P(Verify, ChecksFAtTheStoredRoot) {
    const VerifyCase& c = GetParam();
    EXPECT_EQ(calquor::VerifyRoot(c.pszFx, c.dRoot), c.bRight) << c.pszFx << " at " << c.dRoot;
}

INSTANTIATE_TEST_SUITE_P(Table, Verify,
                         ::testing::Values(VerifyCase{"x*x-3*x-10", -1.99999882, true},
                                           VerifyCase{"x*x-3*x-10", 4.99999999, true},
                                           // An empty slot is checked at 1e8.
                                           VerifyCase{"x*x-3*x-10", calquor::kEmptyRoot, false},
                                           // No value there is no confirmation.
                                           VerifyCase{"ln(x-18)", 5.0, false},
                                           VerifyCase{"x*", 5.0, false},
                                           VerifyCase{"asin(x)", 2.0, false},
                                           VerifyCase{"sqrt(x)-2", 4.0, true}));

struct AnswerCase {
    const char* pszExpr;
    double x;
    const char* pszAnswer;
};

class Answers : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(Answers, FourDecimalsOrInputError) {
    const AnswerCase& c = GetParam();
    EXPECT_EQ(calquor::FormatAnswer(calquor::EvaluateFormula(c.pszExpr, c.x)), c.pszAnswer);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Answers,
    ::testing::Values(AnswerCase{"5+sqrt(4*log(10))-sin(30)+exp(3*ln(x))", 2.0, "14.5000"},
                      AnswerCase{"sin(pi)", 2.0, "输入错误!第5个字符“p”有误"},
                      AnswerCase{"３．５×ｘ÷２", 2.0, "3.5000"},
                      AnswerCase{"2\r\n+x", 2.0, "4.0000"}, AnswerCase{"x*x-3*x-10", 5.0, "0.0000"},
                      AnswerCase{"cot(0)", 2.0, "inf"}, AnswerCase{"1/(x-2)", 2.0, "输入错误!"}));

TEST(Answers, PiOnlyWhenAsked) {
    EXPECT_TRUE(calquor::EvaluateFormula("pi", 0.0).bError);
    const calquor::FormulaValue value = calquor::EvaluateFormula("pi", 0.0, true);
    EXPECT_FALSE(value.bError);
    EXPECT_EQ(value.dResult, std::numbers::pi);
}

} // namespace
