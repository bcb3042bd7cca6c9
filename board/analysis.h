// SPDX-License-Identifier: GPL-3.0-or-later
// The board's analysis of two functions, the current one F and the saved one S: where they
// cross, the region a double-click chooses between two crossings, its area, tangent and secant
// lines, and the frames of the morph from S to F. Plain numbers in, plain numbers out; the
// view draws the marks and lines and shows the messages.
#pragma once

#include "board/geometry.h"

#include <array>
#include <string>
#include <vector>

namespace calquor::board {

// Intersections --------------------------------------------------------------------------------

inline constexpr int kMaxCrossings = 10;

struct Crossing {
    double dX = 0; // abscissa, to the last double
    double dY = 0; // the saved function's value there
};

struct CrossingSearch {
    // Abscissae in ascending order; the slots after the last one found hold 0.
    std::array<double, kMaxCrossings> dCross{};
    int nCount = 0;
    std::vector<Crossing> crossings; // the same nCount crossings with their ordinates
    // More crossings were found than the list holds; those farthest from the view were dropped.
    bool bMore = false;
};

// The stretch every search covers, and its sampling (steps of 1/32); the part of the board in
// view is sampled with as many steps again at any zoom.
inline constexpr double kScanLeft = -30.0;
inline constexpr double kScanRight = 30.0;
inline constexpr int kScanSteps = 1920;
inline constexpr int kViewSteps = 448;

// Every place where F - S changes its sign or touches 0 in the stretch and in the view
// [dViewLeft, dViewRight], to the last double (like the roots of an equation). A meeting point
// counts only where both functions have values, where the difference really goes to 0 (not a
// pole or a jump) and where the two do not coincide (agree to rounding) around it. Steps are
// sampled finer where the difference's trend says it may cross between two samples, and the
// smallest |F - S| near each local minimum is looked for, so two crossings within one step and
// a curve touching the other are found. When there are more than ten, the ten nearest the
// centre of the view are kept.
CrossingSearch FindCrossings(const Function& F, const Function& S, double dViewLeft = kScanLeft,
                             double dViewRight = kScanRight);

// The mark of a crossing: text and cross, as LayoutMark; a coordinate that rounds to 0 at the
// three decimals shown reads "0.000", never "-0.000" (a crossing at 0 lands a hair either side).
MarkLayout LayoutCrossing(const Crossing& c, const Mapping& map);

// Region chosen by double-click -----------------------------------------------------------------

struct RegionChoice {
    bool bFound = false;
    double dLeft = 0, dRight = 0; // the two crossings that bound the region
    std::vector<Line> hatch;      // up to nine vertical lines, end pixel excluded as drawn
};

// The region holding the world point (x, y) strictly between the two curves and between two
// neighbouring crossings of the list (nCount of them, ascending).
RegionChoice ChooseRegion(const Function& F, const Function& S, const double dCross[], int nCount,
                          double x, double y, const Mapping& map);

// Area ------------------------------------------------------------------------------------------

// 5-point Gauss-Legendre nodes and weights, in the order summed over each panel.
inline constexpr std::array<double, 5> kGaussNodes = {0.0, 0.5384693101056831, -0.5384693101056831,
                                                      0.9061798459386640, -0.9061798459386640};
inline constexpr std::array<double, 5> kGaussWeights = {0.5688888888888889, 0.4786286704993665,
                                                        0.4786286704993665, 0.2369268850561891,
                                                        0.2369268850561891};

struct AreaResult {
    enum Status {
        Ok,
        NoRegion, // no region between two recorded crossings has been chosen
        NoValue,  // a function has no value somewhere in the region
    } status = NoRegion;
    double dArea = 0;    // absolute value of the sum
    std::string strArea; // "%f" of dArea
};

// The area between F and S over [dLeft, dRight], which must be two neighbouring crossings of
// the list: Gauss-Legendre over 1, 2, 4 ... panels until two agree to the doubles' precision.
// Refused (NoValue) where a function has no value in the region or |F - S| grows without bound
// there (a pole, whether or not the difference changes its sign).
AreaResult ComputeArea(const Function& F, const Function& S, const double dCross[], int nCount,
                       double dLeft, double dRight);

// Tangent and secant ----------------------------------------------------------------------------

struct StraightLine {
    enum Kind { Tangent, Secant } kind = Tangent;
    double dX0 = 0, dY0 = 0; // tangent point, or the secant's first point
    double dX1 = 0, dY1 = 0; // the secant's second point
    double dSlope = 0;
    // False when a point of the function has no value or X1 = X2: nothing is drawn.
    bool IsValid() const;
    // y at x; NaN when the line is not valid.
    double At(double x) const;
    Function AsFunction() const;
    // "y = 2x − 1", "y = x", "y = −x + 3", "y = 0.5x", "y = 4": the coefficients with up to ten
    // significant digits, textbook minus signs; empty when the line is not valid.
    std::string Equation() const;
    // The slope as the equation writes it ("2", "−0.5").
    std::string SlopeText() const;
};

// f'(x) by extrapolated central differences (one-sided where f has no value on one side).
double Derivative(const Function& f, double dX);
// The equation of y = k·x + b, as StraightLine::Equation writes it.
std::string LineEquation(double dSlope, double dIntercept);

StraightLine TangentAt(const Function& f, double dX);
StraightLine SecantThrough(const Function& f, double dX1, double dX2);

// Morph -----------------------------------------------------------------------------------------

inline constexpr int kMorphFrames = 25;

// Blue at frame 0 shading to red 240, blue 15 at frame 24.
Colour MorphColour(int s);
// Frame s of the morph from curve A to curve B, pixel ordinates: A + (B - A)·s/24. A sample
// where either curve has no value has none in any frame.
void MorphFrame(const double AY[], const double BY[], int s, double Y[]);
// What lies between the samples of frame s, for the segment choice.
CurveProbe MorphProbe(const CurveProbe& probeA, const CurveProbe& probeB, int s);

} // namespace calquor::board
