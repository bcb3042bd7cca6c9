// SPDX-License-Identifier: GPL-3.0-or-later
// New curves as typed: each kind becomes its object with the texts as typed, and every bad
// formula or range is refused with the field at fault.
#include "board/newcurve.h"

#include <gtest/gtest.h>

#include <variant>

using namespace calquor::board;

namespace {

CurveRequest Request(CurveKind kind, const char* pszFirst, const char* pszSecond = "",
                     const char* pszFrom = "0", const char* pszTo = "2*pi") {
    return CurveRequest{kind, pszFirst, pszSecond, pszFrom, pszTo, false};
}

const Pen kPen{0x000000FF, 1, 2};

} // namespace

TEST(NewCurve, EachKindBecomesItsObject) {
    {
        const CurveCheck check =
            MakeCurve(Request(CurveKind::Parametric, "cos(t)", "sin(t)", "0", "2*pi"), {}, kPen);
        ASSERT_EQ(check.fault, CurveCheck::None);
        const auto& curve = std::get<ParametricObject>(*check.object);
        EXPECT_EQ(curve.strX, "cos(t)");
        EXPECT_EQ(curve.strY, "sin(t)");
        EXPECT_DOUBLE_EQ(curve.dFrom, 0);
        EXPECT_DOUBLE_EQ(curve.dTo, 2 * 3.141592653589793);
        EXPECT_EQ(curve.pen, kPen);
    }
    {
        const CurveCheck check =
            MakeCurve(Request(CurveKind::Polar, "2*cos(3*θ)", "", "-pi", "pi"), {}, kPen);
        ASSERT_EQ(check.fault, CurveCheck::None);
        const auto& curve = std::get<PolarObject>(*check.object);
        EXPECT_EQ(curve.strR, "2*cos(3*θ)");
        EXPECT_DOUBLE_EQ(curve.dFrom, -3.141592653589793);
        EXPECT_DOUBLE_EQ(curve.dTo, 3.141592653589793);
    }
    {
        const CurveCheck check = MakeCurve(Request(CurveKind::Implicit, "x^2+y^2=4"), {}, kPen);
        ASSERT_EQ(check.fault, CurveCheck::None);
        EXPECT_EQ(std::get<ImplicitObject>(*check.object).strEquation, "x^2+y^2=4");
    }
    {
        CurveRequest request = Request(CurveKind::Inequality, "x-1 <= y <= x+1");
        request.bComplement = true;
        const CurveCheck check = MakeCurve(request, {}, kPen);
        ASSERT_EQ(check.fault, CurveCheck::None);
        const auto& region = std::get<InequalityObject>(*check.object);
        EXPECT_EQ(region.strText, "x-1 <= y <= x+1");
        EXPECT_TRUE(region.bComplement);
        EXPECT_EQ(region.crShade, kPen.cr);
        EXPECT_EQ(region.pen, kPen);
    }
    // A name that is no variable is a parameter of the board.
    const CurveCheck withParameter =
        MakeCurve(Request(CurveKind::Parametric, "a*cos(t)", "b*sin(t)"), {}, kPen);
    ASSERT_EQ(withParameter.fault, CurveCheck::None);
    EXPECT_EQ(ObjectParameters(*withParameter.object), (std::vector<std::string>{"a", "b"}));
}

TEST(NewCurve, BadInputNamesTheField) {
    const struct {
        CurveRequest request;
        CurveCheck::Fault fault;
        CurveCheck::Field field;
    } cases[] = {
        {Request(CurveKind::Parametric, "", "sin(t)"), CurveCheck::Empty, CurveCheck::First},
        {Request(CurveKind::Parametric, "cos(t)", "  "), CurveCheck::Empty, CurveCheck::Second},
        {Request(CurveKind::Parametric, "cos(t", "sin(t)"), CurveCheck::BadFormula,
         CurveCheck::First},
        // x is no variable of a parametric curve, nor a parameter.
        {Request(CurveKind::Parametric, "cos(t)", "x+1"), CurveCheck::BadFormula,
         CurveCheck::Second},
        {Request(CurveKind::Parametric, "cos(t)", "sin(t)", "abc(", "1"), CurveCheck::BadNumber,
         CurveCheck::From},
        {Request(CurveKind::Parametric, "cos(t)", "sin(t)", "0", "t"), CurveCheck::BadNumber,
         CurveCheck::To},
        {Request(CurveKind::Parametric, "cos(t)", "sin(t)", "2", "2"), CurveCheck::FromNotBelowTo,
         CurveCheck::To},
        {Request(CurveKind::Parametric, "cos(t)", "sin(t)", "3", "1"), CurveCheck::FromNotBelowTo,
         CurveCheck::To},
        {Request(CurveKind::Parametric, "cos(t)", "sin(t)", "0", "1e9"), CurveCheck::RangeTooWide,
         CurveCheck::To},
        {Request(CurveKind::Parametric, "cos(t)", "sin(t)", "-1e7", "-1e7+1"),
         CurveCheck::RangeTooWide, CurveCheck::From},
        {Request(CurveKind::Polar, "2*sin(", "", "0", "pi"), CurveCheck::BadFormula,
         CurveCheck::First},
        {Request(CurveKind::Polar, "1+cos(θ)", "", "1/0", "pi"), CurveCheck::BadNumber,
         CurveCheck::From},
        {Request(CurveKind::Implicit, ""), CurveCheck::Empty, CurveCheck::First},
        {Request(CurveKind::Implicit, "x^2 = y^2 = 1"), CurveCheck::NotEquation, CurveCheck::First},
        {Request(CurveKind::Implicit, "x^2+y^2=#4"), CurveCheck::BadFormula, CurveCheck::First},
        {Request(CurveKind::Inequality, "y = x^2"), CurveCheck::NotInequality, CurveCheck::First},
        {Request(CurveKind::Inequality, "y < x^2 +"), CurveCheck::NotInequality, CurveCheck::First},
        {Request(CurveKind::Inequality, ""), CurveCheck::Empty, CurveCheck::First},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.request.strFirst << " | " << c.request.strSecond
                                        << " | " << c.request.strFrom << " | " << c.request.strTo);
        const CurveCheck check = MakeCurve(c.request, {}, kPen);
        EXPECT_EQ(check.fault, c.fault);
        EXPECT_EQ(check.field, c.field);
        EXPECT_FALSE(check.object.has_value());
    }
}

TEST(NewCurve, FaultNoteNamesTheCharacter) {
    const CurveCheck check =
        MakeCurve(Request(CurveKind::Parametric, "cos(t)", "sin（t）#2"), {}, kPen);
    ASSERT_EQ(check.fault, CurveCheck::BadFormula);
    EXPECT_EQ(check.strNote, "第7个字符“#”有误");
    const CurveCheck atEnd = MakeCurve(Request(CurveKind::Parametric, "cos(t)*", "t"), {}, kPen);
    ASSERT_EQ(atEnd.fault, CurveCheck::BadFormula);
    EXPECT_FALSE(atEnd.strNote.empty());
    EXPECT_EQ(atEnd.strNote.find("第"), std::string::npos);
}

TEST(NewCurve, StrictInequalitiesHaveDashedBoundaries) {
    const struct {
        const char* pszText;
        bool bLow, bHigh, bTwo;
    } cases[] = {
        {"y < x^2", true, true, false},        {"y >= sin(x)", false, false, false},
        {"x^2+y^2 <= 4", false, false, false}, {"x-1 <= y < x+1", false, true, true},
        {"x-1 < y <= x+1", true, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszText);
        const auto strict = InequalityStrictness(c.pszText, {});
        ASSERT_TRUE(strict.has_value());
        EXPECT_EQ(strict->bLow, c.bLow);
        EXPECT_EQ(strict->bHigh, c.bHigh);
        EXPECT_EQ(strict->bTwoBoundaries, c.bTwo);
    }
    EXPECT_FALSE(InequalityStrictness("y == x", {}).has_value());
}
