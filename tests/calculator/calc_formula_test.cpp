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
    {"NoRealRoot", "x*x+1", {"", "", "", ""}},
    {"NearlyTouching", "x*x+0.000001", {"", "", "", ""}},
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
    {"KinkAbove", "abs(x-2)+0.000001", {"", "", "", ""}},
    // No value at 18 is no syntax fault: the root at 19 is found.
    {"NoValueAtTheCheckPoint", "ln(x-18)", {"19.0000", "", "", ""}},
    // The first field says where the formula could not be read.
    {"MissingOperand", "x*", {kErr + "算式不完整", kErr, kErr, kErr}},
    {"UnknownName", "sinx", {kErr + "第1个字符“s”有误", kErr, kErr, kErr}},
    {"Bang", "!x", {kErr + "第1个字符“!”有误", kErr, kErr, kErr}},
    {"BangAfterAnOperand", "x!", {kErr + "第2个字符“!”有误", kErr, kErr, kErr}},
    {"Empty", "", {kErr + "算式不完整", kErr, kErr, kErr}},
    {"PiIsKnown", "x-pi", {"3.1416", "", "", ""}},
    {"UnknownNameAfterAnOperator", "x-pj", {kErr + "第3个字符“p”有误", kErr, kErr, kErr}},
    // Typed with a Chinese input method, or pasted with a line break.
    {"FullWidth", "（ｘ－２）＊（ｘ＋３）", {"-3.0000", "2.0000", "", ""}},
    {"FullWidthPower", "ｘ＾２－４", {"-2.0000", "2.0000", "", ""}},
    {"PastedLineBreak", "x*x\n-4", {"-2.0000", "2.0000", "", ""}},
    {"FullWidthBadCharacter", "ｘ＊ｘ－２＃", {kErr + "第6个字符“＃”有误", kErr, kErr, kErr}},
    {"NoValueOverAStretch", "sqrt(x)-2", {"4.0000", "", "", ""}},
    {"PoleWithoutValue", "1/(x-0.3)", {"", "", "", ""}},
    {"PoleWithLargeValues", "tan(2*x)", {"0.0000", "", "", ""}},
    {"RootOnASharedEnd", "x-5.001", {"5.0010", "", "", ""}},
    {"FiveRootsAndMore", "sin(60*x)", {"-60.0000", "-57.0000", "-54.0000", "-51.0000"}},
    {"CloseRoots", "(x-0.5)*(x-0.6)*(x-0.7)", {"0.5000", "0.6000", "0.7000", ""}},
    {"TinyRoots", "x^2-0.000001", {"-0.0010", "0.0010", "", ""}},
    {"FifthRootNotDropped",
     "(x-1)*(x-2)*(x-3)*(x-4)*(x-5)",
     {"1.0000", "2.0000", "3.0000", "4.0000"}},
    {"ThreeRoots", "(x+1)*(x-2)*(x-31.5)", {"-1.0000", "2.0000", "31.5000", ""}},
};

INSTANTIATE_TEST_SUITE_P(Table, Equations, ::testing::ValuesIn(kEquations),
                         [](const auto& info) { return std::string(info.param.pszName); });

// The line under the roots: more than four, or none in the range.
TEST(Equations, RootNote) {
    struct Case {
        const char* pszFx;
        const char* pszNote;
    };
    for (const Case& c :
         {Case{"(x-1)*(x-2)*(x-3)*(x-4)*(x-5)", calquor::texts::kMoreRoots},
          Case{"sin(60*x)", calquor::texts::kMoreRoots}, Case{"(x-1)*(x-2)*(x-3)*(x-4)", ""},
          Case{"x-100", calquor::texts::kNoRootInRange},
          Case{"cos(x)", calquor::texts::kNoRootInRange},
          Case{"x*x+1", calquor::texts::kNoRootInRange}, Case{"x*", ""}}) {
        SCOPED_TRACE(c.pszFx);
        EXPECT_EQ(calquor::RootNote(calquor::SolveEquation(c.pszFx)), c.pszNote);
    }
    EXPECT_STREQ(calquor::texts::kNoRootInRange, "在 −60 到 60 之间没有实数根");
}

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

TEST_P(Answers, SignificantDigitsOrInputError) {
    const AnswerCase& c = GetParam();
    EXPECT_EQ(calquor::FormatAnswer(calquor::EvaluateFormula(c.pszExpr, c.x)), c.pszAnswer);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Answers,
    ::testing::Values(
        AnswerCase{"5+sqrt(4*log(10))-sin(30)+exp(3*ln(x))", 2.0, "14.5"},
        AnswerCase{"sin(pj)", 2.0, "输入错误!第5个字符“p”有误"},
        AnswerCase{"３．５×ｘ÷２", 2.0, "3.5"}, AnswerCase{"2\r\n+x", 2.0, "4"},
        AnswerCase{"x*x-3*x-10", 5.0, "0"}, AnswerCase{"1/(x-2)", 2.0, "输入错误!"},
        // Significant digits, not four decimals.
        AnswerCase{"0.00001", 0.0, "0.00001"}, AnswerCase{"1/3", 0.0, "0.333333333333333"},
        AnswerCase{"2/3*1000000", 0.0, "666666.666666667"}, AnswerCase{"x*1e20", 1.5, "1.5e+20"},
        AnswerCase{"1e-12*x", 3.0, "3e-12"}, AnswerCase{"-x/8", 1.0, "-0.125"},
        // No "-0".
        AnswerCase{"round(-0.4)", 0.0, "0"}, AnswerCase{"trunc(x)", -0.5, "0"},
        AnswerCase{"0*(0-x)", 1.0, "0"},
        // The textbook's values.
        AnswerCase{"pi", 0.0, "3.14159265358979"}, AnswerCase{"e", 0.0, "2.71828182845905"},
        AnswerCase{"lg(1000)", 0.0, "3"}, AnswerCase{"sin(30)", 0.0, "0.5"},
        AnswerCase{"atan(1)", 0.0, "45"}, AnswerCase{"-2^2", 0.0, "-4"},
        AnswerCase{"round(2.5)", 0.0, "3"}, AnswerCase{"sgn(-5)", 0.0, "-1"},
        AnswerCase{"tan(90)", 0.0, "输入错误!"}, AnswerCase{"x^(1/3)", -8.0, "-2"},
        AnswerCase{"asin(2)", 0.0, "nan"}, AnswerCase{"exp(1000)", 0.0, "inf"}));

TEST(Answers, PiIsTheNearestDouble) {
    for (bool bWithPi : {false, true}) {
        const calquor::FormulaValue value = calquor::EvaluateFormula("pi", 0.0, bWithPi);
        EXPECT_FALSE(value.bError);
        EXPECT_EQ(value.dResult, std::numbers::pi);
    }
}

TEST(Answers, FormatSignificant) {
    EXPECT_EQ(calquor::FormatSignificant(0.12345678, 4), "0.1235");
    EXPECT_EQ(calquor::FormatSignificant(-0.0, 15), "0");
    EXPECT_EQ(calquor::FormatSignificant(-1e-300, 6), "-1e-300");
    EXPECT_EQ(calquor::FormatSignificant(123456789012345.0, 15), "123456789012345");
    EXPECT_EQ(calquor::FormatSignificant(1234567890123456.0, 15), "1.23456789012346e+15");
    EXPECT_EQ(calquor::FormatSignificant(100, 3), "100");
}

} // namespace
