// SPDX-License-Identifier: GPL-3.0-or-later
// Parameters of the board's formulas: which names of a formula are parameters, the values the
// formulas are computed with, the defaults a new parameter gets, and the lists a board can hold.
#include "board/BoardState.h"
#include "board/curves.h"
#include "board/formula.h"
#include "board/parameters.h"
#include "board/plot.h"
#include "board/region.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace calquor::board;

// The tables give each object only the fields that matter to the case; the rest keep defaults.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

TEST(Parameters, NamesOfAFormula) {
    using Names = std::vector<std::string>;
    const struct {
        const char* pszFormula;
        std::vector<std::string_view> variables;
        Names expected;
    } cases[] = {
        {"a*(x-h)^2+k", kCurveVariables, {"a", "h", "k"}},
        {"sin(x)", kCurveVariables, {}},
        {"pi*x + e", kCurveVariables, {}},
        {"x*x-2", kCurveVariables, {}},
        // Case does not matter, as in the evaluator: A and a are one parameter.
        {"a*x + A*x^2 + b", kCurveVariables, {"a", "b"}},
        // Function names, mod, and, or, if are no parameters; a name inside a longer one is not
        // split off.
        {"if(x < c and x > -c, sqrt(x mod 3), sinx)", kCurveVariables, {"c", "sinx"}},
        {"k1*x + k_2 + 2e3*w", kCurveVariables, {"k1", "k_2", "w"}},
        // Full-width forms typed with a Chinese input method.
        {"ａ＊ｘ＋ｂ", kCurveVariables, {"a", "b"}},
        // The variables of other kinds of formula; y and t are never parameters of a curve.
        {"r*cos(t) + t*m", kParametricVariables, {"r", "m"}},
        {"x^2 + y^2 = r^2", kPlaneVariables, {"r"}},
        {"y < a*x + b", kPlaneVariables, {"a", "b"}},
        {"y*x + t", kCurveVariables, {}},
        // A name too long for a variable is no parameter (the formula cannot be computed).
        {"x + abcdefghijabcdefghijabcdefghijabcdefghijabcdefghijabcdefghijabcd",
         kCurveVariables,
         {}},
        // Characters the evaluator cannot read are stepped over, the names around them found.
        {"a # b", kCurveVariables, {"a", "b"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParameterNames(c.pszFormula, c.variables), c.expected) << c.pszFormula;
}

TEST(Parameters, WhichNamesMayBeParameters) {
    for (const char* psz : {"a", "k", "A", "theta", "w_1", "e2", "pie"})
        EXPECT_TRUE(IsParameterName(psz)) << psz;
    for (const char* psz : {"", "x", "X", "y", "t", "pi", "e", "sin", "mod", "and", "or", "if",
                            "1a", "_a", "a b", "a*b", "θ"})
        EXPECT_FALSE(IsParameterName(psz)) << psz;
}

// The plotted curve of a formula with parameters is the curve of the formula with their values
// written in, point for point, and follows a change of a value.
TEST(Parameters, ValuesThroughPlotting) {
    Parameters params{{"a", 2.0}, {"h", 1.0}, {"k", -3.0}};
    const PixelTransform t = TransformOf(Mapping{1.0, 0.0, 0.0});
    const auto plot = [&](const Function& f) { return PlotFunction(f, -7, 7, t, 706, 442); };
    EXPECT_EQ(plot(FormulaFunction("a*(x-h)^2+k", params)),
              plot(FormulaFunction("2*(x-1)^2+(-3)")));
    params[0].dValue = -0.5;
    const Function f = FormulaFunction("a*(x-h)^2+k", params);
    EXPECT_DOUBLE_EQ(f(3), -0.5 * 4 - 3);
    EXPECT_EQ(plot(f), plot(FormulaFunction("-0.5*(x-1)^2-3")));
    // Without its parameters the formula has no value anywhere.
    EXPECT_TRUE(std::isnan(FormulaFunction("a*(x-h)^2+k")(3)));
    EXPECT_TRUE(plot(FormulaFunction("a*(x-h)^2+k")).empty());
    // Parametric, polar, implicit curves and regions take them too.
    const Parameters r{{"r", 2.0}};
    EXPECT_DOUBLE_EQ(FormulaOf("r*cos(t)", "t", r)(0), 2);
    EXPECT_DOUBLE_EQ(FormulaOf(PolarText("r*θ"), "t", r)(3), 6);
    EXPECT_DOUBLE_EQ(ImplicitFormula("x^2 + y^2 = r^2", r)(2, 0), 0);
    const auto ineq = ReadInequality("y < r*x", r);
    ASSERT_TRUE(ineq);
    EXPECT_TRUE(InsideRegion(*ineq, 1, 1.9));
    EXPECT_FALSE(InsideRegion(*ineq, 1, 2.1));
}

// A curve put on the board brings its unknown parameters with the default value and range;
// known ones keep their values; the list never grows beyond its limit.
TEST(Parameters, APlottedFormulaAddsItsParameters) {
    BoardState state;
    state.parameters.push_back({"h", 0.5, -1, 1, 0.25});
    state.Add(CurveObject{"a*(x-h)^2+k"});
    ASSERT_EQ(state.parameters.size(), 3u);
    EXPECT_EQ(state.parameters[0], (Parameter{"h", 0.5, -1, 1, 0.25}));
    EXPECT_EQ(state.parameters[1], (Parameter{"a", 1, -5, 5, 0.1}));
    EXPECT_EQ(state.parameters[2].strName, "k");
    state.Add(ImplicitObject{"x^2/A^2 + y^2/b^2 = 1"});
    ASSERT_EQ(state.parameters.size(), 4u); // A is a
    EXPECT_EQ(state.parameters[3].strName, "b");
    EXPECT_EQ(state.scene.objects.size(), 2u);

    Parameters many;
    std::vector<std::string> names;
    for (int i = 0; i < 40; ++i)
        names.push_back(std::string(1, 'p').append(std::to_string(i)));
    EXPECT_TRUE(AddMissingParameters(many, names));
    EXPECT_EQ(many.size(), kMaxParameters);
    EXPECT_TRUE(ParametersFit(many));
    EXPECT_FALSE(AddMissingParameters(many, {"q"}));
}

TEST(Parameters, ListsTheBoardHolds) {
    const Parameter good{"a", 1, -5, 5, 0.1};
    EXPECT_TRUE(ParameterFits(good));
    const auto with = [&](auto change) {
        Parameter p = good;
        change(p);
        return p;
    };
    const Parameter bad[] = {
        with([](Parameter& p) { p.strName = "x"; }),
        with([](Parameter& p) { p.strName = "sin"; }),
        with([](Parameter& p) { p.dValue = NAN; }),
        with([](Parameter& p) { p.dValue = 6; }),
        with([](Parameter& p) { p.dFrom = 5; }),
        with([](Parameter& p) { p.dStep = 0; }),
        with([](Parameter& p) { p.dStep = 11; }),
        with([](Parameter& p) { p.dTo = 1e13; }),
        with([](Parameter& p) { p.dFrom = -INFINITY; }),
    };
    for (const Parameter& p : bad) {
        EXPECT_FALSE(ParameterFits(p))
            << p.strName << " " << p.dValue << " " << p.dFrom << " " << p.dTo << " " << p.dStep;
        std::string strBad;
        EXPECT_FALSE(ParametersFit({good, p}, &strBad));
        EXPECT_EQ(strBad, "parameters[1]");
    }
    // The same name twice, in any case.
    EXPECT_FALSE(ParametersFit({good, with([](Parameter& p) { p.strName = "A"; })}));
}
