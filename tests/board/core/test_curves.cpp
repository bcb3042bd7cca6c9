// SPDX-License-Identifier: GPL-3.0-or-later
#include "ImplicitTable.h"
#include "board/curves.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

using namespace calquor::board;
using implicitcurves::P;

namespace {

constexpr double kWidth = 800, kHeight = 600;

// Views at several scales whose origin falls on no grid line, so no curve is helped by one.
const PixelTransform kViews[] = {
    {100, 400, 100, 300},
    {137, 400.37, 137, 300.61},
    {61.3, 397.9, 61.3, 296.2},
};

implicitcurves::Fit FitOf(const std::vector<Polyline>& lines, const implicitcurves::Case& c,
                          const PixelTransform& t) {
    return implicitcurves::Measure(lines, implicitcurves::Reference(c, t, kWidth, kHeight), kWidth,
                                   kHeight);
}

std::string ViewName(const PixelTransform& t) {
    return "view at " + std::to_string(t.dScaleX) + " px a unit";
}

} // namespace

// Every drawn point within half a pixel of the true curve, and every point of the true curve in
// view near the drawn line: no piece is missing, none is left short (but at a cusp's tip).
TEST(ImplicitCurves, TwentyCurvesWithKnownPoints) {
    const auto table = implicitcurves::Table();
    ASSERT_EQ(table.size(), 20u);
    for (const PixelTransform& t : kViews) {
        SCOPED_TRACE(ViewName(t));
        for (const auto& c : table) {
            SCOPED_TRACE(c.equation);
            const std::vector<Polyline> lines =
                PlotImplicit(ImplicitFormula(c.equation), t, kWidth, kHeight);
            const implicitcurves::Fit fit = FitOf(lines, c, t);
            EXPECT_GT(fit.nDrawn, 50);
            EXPECT_LE(fit.dWorst, 0.5);
            EXPECT_LE(fit.dWorstCover, c.cusp ? 1.5 : 0.5);
        }
    }
}

// A sign change of F across a pole is no crossing: y = tan(x) has no vertical lines.
TEST(ImplicitCurves, NoLineAcrossAPole) {
    using std::numbers::pi;
    implicitcurves::Case c{"y=tan(x)", {}};
    for (int k = -2; k <= 1; ++k)
        c.pieces.push_back({[](double s) { return P(s, std::tan(s)); }, k * pi + pi / 2 + 1e-9,
                            (k + 1) * pi + pi / 2 - 1e-9});
    const PixelTransform& t = kViews[0];
    const auto lines = PlotImplicit(ImplicitFormula(c.equation), t, kWidth, kHeight);
    const implicitcurves::Fit fit = FitOf(lines, c, t);
    EXPECT_LE(fit.dWorst, 0.5);
    EXPECT_LE(fit.dWorstCover, 0.5);
    EXPECT_GE(lines.size(), 3u); // one piece between each two poles in view
}

TEST(ImplicitCurves, EquationText) {
    const struct {
        const char* text;
        double x, y, F; // NaN: no function
    } cases[] = {
        {"x^2+y^2=1", 1, 0, 0},           {"x^2+y^2=1", 0, 0, -1},
        {"ｙ＝ｘ＾２", 2, 1, -3}, // full width, as typed
        {"x^2+y^2-1", 0, 2, 3},   // F itself
        {"(y>=x) == 1", 2, 3, 1}, // relations are no "="
        {"y = if(x<0, -x, x)", -2, 2, 0}, {"x=y=1", 0, 0, NAN},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const PlaneFunction F = ImplicitFormula(c.text);
        if (std::isnan(c.F)) {
            EXPECT_FALSE(F);
            continue;
        }
        ASSERT_TRUE(F);
        EXPECT_DOUBLE_EQ(F(c.x, c.y), c.F);
    }
}

// Parametric and polar curves: every drawn point within half a pixel of the curve, the whole
// curve in view drawn, broken where it has no value and never joined across a jump.
TEST(ParametricCurves, KnownCurves) {
    using std::numbers::pi;
    const struct {
        const char* x; // of t; a polar curve has r here and y empty
        const char* y;
        double from, to;
        implicitcurves::Piece truth;
        std::size_t minPieces;
    } cases[] = {
        {"cos(t)",
         "sin(t)",
         0,
         2 * pi,
         {[](double s) { return P(std::cos(s), std::sin(s)); }, 0, 2 * pi},
         1},
        {"2*sin(3*t)",
         "2*cos(2*t)",
         0,
         2 * pi,
         {[](double s) { return P(2 * std::sin(3 * s), 2 * std::cos(2 * s)); }, 0, 2 * pi},
         1},
        // The upper half circle: no value for |t| > 1.
        {"t",
         "sqrt(1-t^2)",
         -2,
         2,
         {[](double s) { return P(s, std::sqrt(1 - s * s)); }, -1, 1},
         1},
        // Two branches: no line across the jump at t = 0.
        {"t", "1/t", -4, 4, {[](double s) { return P(s, 1 / s); }, -4, 4}, 2},
        // Polar: the spiral r = θ/4, the rose r = 2 cos 3θ (r < 0 lies opposite), the cardioid.
        {"t/4",
         "",
         0,
         6 * pi,
         {[](double s) { return P(s / 4 * std::cos(s), s / 4 * std::sin(s)); }, 0, 6 * pi},
         1},
        {"2*cos(3*t)",
         "",
         0,
         pi,
         {[](double s) {
              return P(2 * std::cos(3 * s) * std::cos(s), 2 * std::cos(3 * s) * std::sin(s));
          },
          0, pi},
         1},
        {"1+cos(t)",
         "",
         0,
         2 * pi,
         {[](double s) {
              return P((1 + std::cos(s)) * std::cos(s), (1 + std::cos(s)) * std::sin(s));
          },
          0, 2 * pi},
         1},
    };
    for (const PixelTransform& t : kViews) {
        SCOPED_TRACE(ViewName(t));
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.x) + ", " + c.y);
            const bool bPolar = *c.y == 0;
            const std::vector<Polyline> lines =
                bPolar ? PlotPolar(FormulaOf(c.x, "t"), c.from, c.to, t, kWidth, kHeight)
                       : PlotParametric(FormulaOf(c.x, "t"), FormulaOf(c.y, "t"), c.from, c.to, t,
                                        kWidth, kHeight);
            implicitcurves::Case truth{c.x, {c.truth}};
            if (std::string(c.y) == "1/t") {
                // The jump: the true curve is two pieces.
                truth.pieces = {{[](double s) { return P(s, 1 / s); }, -4, -1e-9},
                                {[](double s) { return P(s, 1 / s); }, 1e-9, 4}};
            }
            const implicitcurves::Fit fit = FitOf(lines, truth, t);
            EXPECT_GE(lines.size(), c.minPieces);
            EXPECT_LE(fit.dWorst, 0.5);
            EXPECT_LE(fit.dWorstCover, 0.5);
        }
    }
}
