// SPDX-License-Identifier: GPL-3.0-or-later
// The board's numbers: mapping, sampling, which segments a curve is drawn with, axes, snapping
// and the mark. Curves are the real formulas through the real evaluator.
#include "board/formula.h"
#include "board/geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <set>
#include <string>

using namespace calquor::board;

namespace {

struct Curve {
    double X[kSampleArraySize];
    double Y[kSampleArraySize];
};

Curve Sample(const Function& f, double dZoom, double dOriginX = 0, double dOriginY = 0) {
    Curve c{};
    SampleCurve(f, dZoom, dOriginX, dOriginY, c.X, c.Y);
    return c;
}

std::set<int> Indices(const std::vector<Segment>& segments) {
    std::set<int> out;
    for (const Segment& s : segments)
        out.insert(s.nIndex);
    return out;
}

// Segments of the formula with and without the look between the samples (radians, as plotting).
struct Plot {
    std::set<int> drawn;
    std::set<int> bandOnly;
    Curve curve;
};

Plot PlotFormula(const std::string& strFormula, double dZoom) {
    ScopedRadians radians;
    const Function f = FormulaFunction(strFormula);
    Plot plot;
    plot.curve = Sample(f, dZoom);
    plot.drawn = Indices(SelectSegments(plot.curve.X, plot.curve.Y, MakeCurveProbe(f, dZoom, 0)));
    plot.bandOnly = Indices(SelectSegments(plot.curve.X, plot.curve.Y));
    return plot;
}

} // namespace

TEST(BoardMapping, WorldAndPixel) {
    struct Case {
        double dZoom, dOriginX, dOriginY, x, y, px, py;
    };
    const Case cases[] = {
        {2, 0, 0, 2, 2, 400, 200},       // zoom 2 puts (2, 2) at (400, 200)
        {1, 1, 0, 1, 0, 350, 250},       // origin 1: the centre shows x = 1
        {1, 0, 0, -7, 5, 0, 0},          // the board's top left at the defaults
        {1, 0, 0, 7.1, -3.82, 705, 441}, // and its bottom right
        {0.5, -2, 3, -1, 1.5, 350, 250}, // centre (−1, 1.5) at zoom 0.5
    };
    for (const Case& c : cases) {
        const Mapping map{c.dZoom, c.dOriginX, c.dOriginY};
        EXPECT_NEAR(map.PixelX(c.x), c.px, 1e-9);
        EXPECT_NEAR(map.PixelY(c.y), c.py, 1e-9);
        EXPECT_NEAR(map.WorldX(c.px), c.x, 1e-9);
        EXPECT_NEAR(map.WorldY(c.py), c.y, 1e-9);
        // The mouse arrives in view coordinates, 44 and 3 pixels further.
        EXPECT_NEAR(map.ViewToWorldX(c.px + 44), c.x, 1e-9);
        EXPECT_NEAR(map.ViewToWorldY(c.py + 3), c.y, 1e-9);
    }
}

TEST(BoardMapping, TruncationTowardZero) {
    const std::pair<double, int> cases[] = {{399.999, 399},      {-0.5, 0}, {-1.5, -1},
                                            {705.9, 705},        {NAN, 0},  {1e300, 100000000},
                                            {-1e300, -100000000}};
    for (const auto& [d, n] : cases)
        EXPECT_EQ(TruncPixel(d), n) << d;
}

TEST(BoardSampling, AbscissaeDependOnZoomOnly) {
    EXPECT_DOUBLE_EQ(SampleAbscissa(0, 1), -7);
    EXPECT_NEAR(SampleAbscissa(353, 1), 7.12, 1e-12);
    EXPECT_NEAR(SampleAbscissa(175, 1), 0, 1e-12);
    EXPECT_DOUBLE_EQ(SampleAbscissa(0, 2), -14);
    EXPECT_NEAR(SampleAbscissa(353, 2), 14.24, 1e-12);

    const Function identity = [](double x) { return x; };
    const Curve one = Sample(identity, 1);
    const Curve two = Sample(identity, 2);
    const Curve shifted = Sample(identity, 1, 2, 0);
    for (int k = 0; k < kSampleCount; ++k) {
        EXPECT_NEAR(one.X[k], 2 * k, 1e-9);
        EXPECT_NEAR(two.X[k], one.X[k], 1e-9);           // same pixels at zoom 2
        EXPECT_NEAR(one.X[k] + one.Y[k], 600, 1e-9);     // y = x: the diagonal through the centre
        EXPECT_NEAR(shifted.X[k], one.X[k] - 100, 1e-9); // offset 2 shifts left by 100 pixels
    }
    // Drawn samples 2..349: px 4 to 698 at zero offset, -96 to 598 with offset 2.
    EXPECT_NEAR(one.X[kFirstSegment], 4, 1e-9);
    EXPECT_NEAR(one.X[kLastSegment + 1], 698, 1e-9);
    EXPECT_NEAR(shifted.X[kFirstSegment], -96, 1e-9);
    EXPECT_NEAR(shifted.X[kLastSegment + 1], 598, 1e-9);

    const Curve none = Sample([](double) { return NAN; }, 1);
    for (int k = 0; k < kSampleCount; ++k)
        EXPECT_TRUE(std::isnan(none.Y[k]));
    EXPECT_TRUE(SelectSegments(none.X, none.Y).empty());
    // Zoom 0: nothing can be drawn.
    const Curve zero = Sample(identity, 0);
    EXPECT_TRUE(SelectSegments(zero.X, zero.Y).empty());
}

TEST(BoardSegments, ParabolaStaysInTheBand) {
    const Plot plot = PlotFormula("x*x-2", 1);
    // The vertex at pixel (350, 350).
    EXPECT_EQ(TruncPixel(plot.curve.X[175]), 350);
    EXPECT_EQ(TruncPixel(plot.curve.Y[175]), 350);
    // y <= 4.9 above the band's top: |x| <= 2.6268, samples 110 (x = -2.6) to 240 (x = 2.6).
    ASSERT_FALSE(plot.drawn.empty());
    EXPECT_EQ(*plot.drawn.begin(), 110);
    EXPECT_EQ(*plot.drawn.rbegin(), 239);
    EXPECT_EQ(plot.drawn.size(), 130u);
    EXPECT_EQ(plot.drawn, plot.bandOnly);
    ScopedRadians radians;
    const Function f = FormulaFunction("x*x-2");
    for (const Segment& s : SelectSegments(plot.curve.X, plot.curve.Y, MakeCurveProbe(f, 1, 0))) {
        EXPECT_GE(s.nY0, kBandTop);
        EXPECT_LT(s.nY1, kBandBottom);
        EXPECT_EQ(s.nX0, TruncPixel(plot.curve.X[s.nIndex]));
        EXPECT_EQ(s.nY1, TruncPixel(plot.curve.Y[s.nIndex + 1]));
    }
}

TEST(BoardSegments, NoLineAcrossAPole) {
    struct Case {
        const char* pFormula;
        double dZoom;
        double dPole;   // a pole of the function, world x
        double dPeriod; // poles repeat with this period (0: a single pole)
    };
    const Case cases[] = {
        {"tan(x)", 10, 1.5707963267948966, 3.141592653589793},
        {"tan(x)", 5, 1.5707963267948966, 3.141592653589793},
        {"1/(x-0.3)", 10, 0.3, 0},
        {"1/(x-0.3)+3", 10, 0.3, 0},    // both ends above the axis: no sign change to see
        {"1/((x-2)*(x-2))", 100, 2, 0}, // an even pole hidden between two equal ends
        {"1/(x+0.2)", 10, -0.2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pFormula);
        const Plot plot = PlotFormula(c.pFormula, c.dZoom);
        auto straddles = [&](int k) {
            const double a = SampleAbscissa(k, c.dZoom);
            const double b = SampleAbscissa(k + 1, c.dZoom);
            if (c.dPeriod == 0) return a < c.dPole && c.dPole < b;
            const double n = std::ceil((a - c.dPole) / c.dPeriod);
            const double p = c.dPole + n * c.dPeriod;
            return a < p && p < b;
        };
        int nFalseLines = 0;
        for (int k : plot.bandOnly)
            nFalseLines += straddles(k);
        EXPECT_GT(nFalseLines, 0) << "the band alone would draw a line across the pole";
        for (int k : plot.drawn)
            EXPECT_FALSE(straddles(k)) << "segment " << k;
        // Everything else the band allows is drawn.
        for (int k : plot.bandOnly) {
            if (!straddles(k)) {
                EXPECT_TRUE(plot.drawn.count(k)) << "segment " << k;
            }
        }
    }
}

TEST(BoardSegments, ContinuousCurvesDrawEverySegmentInTheBand) {
    struct Case {
        const char* pFormula;
        double dZoom;
        size_t nMinSegments;
    };
    const Case cases[] = {
        {"x*x*x", 0.1, 10},                         // steep
        {"sin(x)", 20, 347},                        // samples straddle every peak
        {"sin(x)", 1, 347},  {"5*sin(x*8)", 1, 40}, // fast and tall
        {"exp(x)", 1, 100},  {"abs(x)-1", 1, 280},  // a corner
        {"x*x-2", 0.3, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pFormula);
        const Plot plot = PlotFormula(c.pFormula, c.dZoom);
        EXPECT_GE(plot.bandOnly.size(), c.nMinSegments);
        EXPECT_EQ(plot.drawn, plot.bandOnly);
    }
}

TEST(BoardSegments, NoValueMeansNoPoint) {
    // sqrt is drawn for x >= 0 only; sample 175 lies at x = 0 exactly.
    const Plot root = PlotFormula("sqrt(x)", 1);
    ASSERT_FALSE(root.drawn.empty());
    EXPECT_EQ(*root.drawn.begin(), 175);
    EXPECT_EQ(*root.drawn.rbegin(), kLastSegment);
    // A negative base has no fractional power, so x^0.5 is drawn like sqrt; 0^0.5 is 0.
    const Plot half = PlotFormula("x^0.5", 1);
    EXPECT_EQ(half.drawn, root.drawn);
    for (int k = 0; k < 175; ++k)
        EXPECT_TRUE(std::isnan(half.curve.Y[k])) << k;
    // A whole power has a value for every x: x^2 <= 4.9 for |x| <= 2.2136, samples 120 to 230.
    const Plot power = PlotFormula("x^2", 1);
    ASSERT_FALSE(power.drawn.empty());
    EXPECT_EQ(*power.drawn.begin(), 120);
    EXPECT_EQ(*power.drawn.rbegin(), 229);
    EXPECT_EQ(power.drawn.size(), 110u);
    // A formula the evaluator cannot read has no value anywhere and is refused by the check.
    EXPECT_TRUE(std::isnan(EvalFormula("x*", 1)));
    EXPECT_FALSE(CheckFormula("x*"));
    EXPECT_TRUE(CheckFormula("x*x-2"));
    EXPECT_DOUBLE_EQ(EvalFormula("x*x-2", 1), -1);
    EXPECT_EQ(EvalFormula("pi", 0), std::numbers::pi);
}

TEST(BoardSegments, JumpIsNotJoined) {
    // The sign of x jumps from -1 to 1 between two samples inside the band at zoom 1.
    const Function sign = [](double x) { return x < 0.02 ? -1.0 : 1.0; };
    const Curve c = Sample(sign, 1);
    const std::set<int> drawn = Indices(SelectSegments(c.X, c.Y, MakeCurveProbe(sign, 1, 0)));
    EXPECT_FALSE(drawn.count(175));
    EXPECT_TRUE(drawn.count(174));
    EXPECT_TRUE(drawn.count(176));
    EXPECT_EQ(drawn.size(), 346u);
}

TEST(BoardAxes, LookChoice) {
    EXPECT_EQ(ChooseAxesLook(true, true, 0), AxesLook::Black);
    EXPECT_EQ(ChooseAxesLook(false, true, 1), AxesLook::Blank);
    EXPECT_EQ(ChooseAxesLook(false, false, 1), AxesLook::Coloured);
    EXPECT_EQ(ChooseAxesLook(false, false, 0), AxesLook::Trigonometric);
}

namespace {

bool IsXTick(const Line& tick) {
    return tick.nX0 == tick.nX1;
}

} // namespace

// The x axis is y = 0 and the y axis x = 0 wherever the view is; an axis whose 0 is off the
// board runs along the nearest edge and says so. Ticks on round values chosen from the zoom,
// each labelled with the value at its tick, in as many digits as it needs.
TEST(BoardAxes, PlacementAndLabelsForCentresAndZooms) {
    struct Case {
        double dZoom, dCentreX, dCentreY;
        int nRow; // the x axis's pixel row
        bool bRowAtEdge;
        int nColumn; // the y axis's pixel column
        bool bColumnAtEdge;
        double dStepX;
        std::vector<std::string> xTexts; // the x labels, left to right
        std::string strNote;             // the arrow that says where an axis's 0 lies
    };
    const Case cases[] = {
        {1,
         0,
         0,
         250,
         false,
         350,
         false,
         1,
         {"-6", "-5", "-4", "-3", "-2", "-1", "1", "2", "3", "4", "5", "6", "7"},
         ""},
        // The vertex of x*x lies on the x axis whatever the centre.
        {2,
         2,
         1,
         275,
         false,
         300,
         false,
         2,
         {"-10", "-8", "-6", "-4", "-2", "2", "4", "6", "8", "10", "12", "14", "16"},
         ""},
        {1, 1, 0.5, 275, false, 300, false, 1, {}, ""},
        {0.5, 0, 0, 250, false, 350, false, 0.5, {}, ""},
        {0.0001,
         0,
         0,
         250,
         false,
         350,
         false,
         0.0002,
         {"-0.0006", "-0.0004", "-0.0002", "0.0002", "0.0004", "0.0006"},
         ""},
        {1e-9, 0, 0, 250, false, 350, false, 1e-9, {}, ""},
        {1e6,
         0,
         0,
         250,
         false,
         350,
         false,
         2e6,
         {"-6000000", "-4000000", "-2000000", "2000000", "4000000", "6000000"},
         ""},
        {1e12,
         0,
         0,
         250,
         false,
         350,
         false,
         1e12,
         {"-6e12", "-5e12", "-4e12", "-3e12", "-2e12", "-1e12", "1e12", "2e12", "3e12", "4e12",
          "5e12", "6e12", "7e12"},
         ""},
        // 0 off the board: the axes along the nearest edges.
        {1, 100, 0, 250, false, 1, true, 1, {}, "\u2190x=0"},
        {1, -100, 0, 250, false, 704, true, 1, {}, "x=0\u2192"},
        {1, 0, 100, 440, true, 350, false, 1, {}, "\u2193y=0"},
        {1, 0, -100, 1, true, 350, false, 1, {}, "\u2191y=0"},
        {0.001, 1000000, 0, 250, false, 1, true, 0.002, {}, "\u2190x=0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.dZoom) + " at (" + std::to_string(c.dCentreX) + ", " +
                     std::to_string(c.dCentreY) + ")");
        const Mapping map{c.dZoom, c.dCentreX / c.dZoom, c.dCentreY / c.dZoom};
        const AxesLayout layout = LayoutAxes(map);
        EXPECT_EQ(layout.xAxis, (Line{0, c.nRow, kBoardWidth + 1, c.nRow}));
        EXPECT_EQ(layout.yAxis, (Line{c.nColumn, 0, c.nColumn, kBoardHeight + 1}));
        EXPECT_EQ(layout.bXAxisAtEdge, c.bRowAtEdge);
        EXPECT_EQ(layout.bYAxisAtEdge, c.bColumnAtEdge);
        EXPECT_NEAR(layout.dStepX, c.dStepX, c.dStepX * 1e-12);
        ASSERT_LE(layout.ticks.size(), layout.labels.size());
        std::vector<std::string> xTexts;
        int nLastX = -1000;
        for (size_t i = 0; i < layout.ticks.size(); ++i) {
            const Label& label = layout.labels[i];
            SCOPED_TRACE(label.strText);
            // The label names the value at its tick, which stands on a round value; 0 reads
            // "0" (never "-0" or "0.00"), and only on an axis whose origin is off the board.
            const double dValue = std::strtod(label.strText.c_str(), nullptr);
            if (dValue == 0) {
                EXPECT_EQ(label.strText, "0");
                EXPECT_FALSE(c.strNote.empty());
            }
            const Line& tick = layout.ticks[i];
            if (IsXTick(tick)) {
                xTexts.push_back(label.strText);
                EXPECT_NEAR(map.PixelX(dValue), tick.nX0, 1.0);
                EXPECT_NEAR(label.nX + LabelWidth(label.strText) / 2, tick.nX0, 1);
                EXPECT_NEAR(std::remainder(dValue, layout.dStepX), 0,
                            std::max(layout.dStepX * 1e-9, std::fabs(dValue) * 1e-15));
                // Neighbouring labels do not touch.
                EXPECT_GT(label.nX, nLastX);
                nLastX = label.nX + LabelWidth(label.strText);
                EXPECT_TRUE(tick.nY0 == c.nRow + 2);
            } else {
                EXPECT_NEAR(map.PixelY(dValue), tick.nY0, 1.0);
                EXPECT_EQ(tick.nX0, c.nColumn - 1);
            }
        }
        if (!c.xTexts.empty()) {
            EXPECT_EQ(xTexts, c.xTexts);
        }
        EXPECT_GE(xTexts.size(), 2u);
        // One "0" at the origin when both axes pass through the board, else the arrow.
        const Label& last = layout.labels.back();
        EXPECT_EQ(last.strText, c.strNote.empty() ? "0" : c.strNote);
        EXPECT_EQ(layout.labels.size(), layout.ticks.size() + 1);
    }
}

TEST(BoardAxes, RoundStepsAndDigits) {
    const std::pair<double, double> steps[] = {
        {1, 1},  {2, 2},       {0.5, 0.5}, {3, 5},       {0.3, 0.5},
        {7, 10}, {1e-4, 1e-4}, {1e6, 1e6}, {0.04, 0.05}, {1e-12, 1e-12}};
    for (const auto& [dZoom, dStep] : steps)
        EXPECT_NEAR(TickStep(dZoom), dStep, dStep * 1e-12) << dZoom;
    const struct {
        long long k;
        double dStep;
        const char* pText;
    } labels[] = {{3, 0.1, "0.3"},     {-3, 0.0001, "-0.0003"}, {7, 0.5, "3.5"},
                  {-1, 1, "-1"},       {0, 0.001, "0"},         {3, 1e-8, "3e-8"},
                  {-5, 1e12, "-5e12"}, {12, 20, "240"},         {1000001, 0.001, "1000.001"}};
    for (const auto& c : labels)
        EXPECT_EQ(TickLabel(c.k, c.dStep), c.pText) << c.k << " x " << c.dStep;
}

TEST(BoardAxes, TrigonometricLabels) {
    const Mapping map{1, 0, 0};
    const AxesLayout layout = LayoutTrigAxes(map);
    std::vector<std::string> xTexts;
    for (size_t i = 0; i < layout.ticks.size(); ++i) {
        if (!IsXTick(layout.ticks[i])) continue;
        xTexts.push_back(layout.labels[i].strText);
    }
    const std::vector<std::string> want = {"\u22122\u03c0",  "\u22123\u03c0/2", "\u2212\u03c0",
                                           "\u2212\u03c0/2", "\u03c0/2",        "\u03c0",
                                           "3\u03c0/2",      "2\u03c0"};
    EXPECT_EQ(xTexts, want);
    EXPECT_NEAR(layout.dStepX, std::numbers::pi / 2, 1e-15);
    // The tick of pi stands at pi.
    EXPECT_EQ(layout.ticks[5].nX0, TruncPixel(map.PixelX(std::numbers::pi)));
    const struct {
        long long k;
        int nDen;
        const char* pText;
    } pis[] = {{0, 2, "0"},         {1, 2, "\u03c0/2"},      {2, 2, "\u03c0"},
               {3, 2, "3\u03c0/2"}, {-2, 2, "\u2212\u03c0"}, {-4, 6, "\u22122\u03c0/3"},
               {10, 1, "10\u03c0"}, {6, 4, "3\u03c0/2"}};
    for (const auto& c : pis)
        EXPECT_EQ(PiLabel(c.k, c.nDen), c.pText) << c.k << "/" << c.nDen;
    // Zoomed out, the steps grow to whole multiples of pi; zoomed in, to pi/12.
    EXPECT_NEAR(LayoutTrigAxes(Mapping{4, 0, 0}).dStepX, 2 * std::numbers::pi, 1e-15);
    EXPECT_NEAR(LayoutTrigAxes(Mapping{0.2, 0, 0}).dStepX, std::numbers::pi / 12, 1e-15);
}

TEST(BoardValueAtX, NoMinusZero) {
    EXPECT_EQ(FormatNumber(-0.0), "0");
    EXPECT_EQ(FormatNumber(0.0), "0");
    EXPECT_EQ(FormatNumber(769483112904.123, 12), "769483112904");
    EXPECT_EQ(FormatNumber(769483112904.123, 10), "7.694831129e11");
    EXPECT_EQ(FormatNumber(0.9974949866040544), "0.9974949866");
    EXPECT_EQ(FormatNumber(-2.5e-7), "-2.5e-7");
}

TEST(BoardValueAtX, Snapping) {
    const std::pair<double, double> cases[] = {
        {2.9999995, 3},
        {3.0000005, 3.0000005},
        {-2.9999995, -3},
        {-3.0000005, -3.0000005},
        {2.0000001, 2.0000001},
        {-2.0000001, -2.0000001},
        {-1, -1},
        {0.5, 0.5},
        {0, 0},
        {1e-7, 1e-7},
        {-1e-7, -1e-7},
        {0.9999999, 1},
    };
    for (const auto& [y, want] : cases)
        EXPECT_EQ(SnapValueY(y), want) << y;
}

TEST(BoardValueAtX, MarkTextAndCross) {
    struct Case {
        double x, y;
        Mapping map;
        const char* pText;
        int nTextX, nTextY, nPx, nPy;
    };
    const Case cases[] = {
        {1, -1, {1, 0, 0}, "(1.000   ,-1.000  )", 401, 302, 400, 300},
        {3, 2, {2, 1, 0.5}, "(3.000   ,2.000   )", 376, 227, 375, 225},
        {-2.5, 0.25, {0.5, 0, 0}, "(-2.500  ,0.250   )", 101, 227, 100, 225},
    };
    for (const Case& c : cases) {
        const MarkLayout mark = LayoutMark(c.x, c.y, c.map);
        EXPECT_EQ(mark.strText, c.pText);
        EXPECT_EQ(mark.nTextX, c.nTextX);
        EXPECT_EQ(mark.nTextY, c.nTextY);
        EXPECT_EQ(mark.horizontal, (Line{c.nPx - 3, c.nPy, c.nPx + 3, c.nPy}));
        EXPECT_EQ(mark.vertical, (Line{c.nPx, c.nPy - 3, c.nPx, c.nPy + 3}));
        // The cross sits on the point the mapping gives.
        EXPECT_EQ(c.nPx, TruncPixel(c.map.PixelX(c.x)));
        EXPECT_EQ(c.nPy, TruncPixel(c.map.PixelY(c.y)));
    }
}
