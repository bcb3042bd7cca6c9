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
    double dX = 0; // abscissa found by the bisection
    double dY = 0; // the saved function's value there
};

struct CrossingSearch {
    // Abscissae in ascending order; the slots after the last one found hold 0.
    std::array<double, kMaxCrossings> dCross{};
    int nCount = 0;
    std::vector<Crossing> crossings; // the same nCount crossings with their ordinates
    // More crossings lay further right than the list can hold; they were not recorded.
    bool bMore = false;
};

// Scans x from -29.999 to 30.001 in 240 intervals of 0.25 and bisects each sign change of the
// exact F - S down to 0.00001. A meeting point counts only where both functions have values,
// where the difference really goes to 0 (not a pole or a jump) and where the two do not
// coincide (agree to rounding) over the whole interval.
CrossingSearch FindCrossings(const Function& F, const Function& S);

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

// 5-point Gauss-Legendre nodes and weights as the board stores them, in the order summed.
inline constexpr std::array<double, 5> kGaussNodes = {0.0, 0.53846931, -0.53846931, 0.906179846,
                                                      -0.906179846};
inline constexpr std::array<double, 5> kGaussWeights = {0.568888889, 0.47862867, 0.47862867,
                                                        0.236926885, 0.236926885};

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
// the list. Refused (NoValue) where a function has no value in the region or |F - S| grows
// without bound there (a pole, whether or not the difference changes its sign).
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
};

// Slope from the forward difference over 0.0001.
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
