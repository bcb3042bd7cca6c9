// SPDX-License-Identifier: GPL-3.0-or-later
// Curves that are not graphs of y = f(x): parametric (x(t), y(t)), polar r(θ) and implicit
// F(x, y) = 0, as device-pixel polylines for any view, like PlotFunction: every point of the
// drawn line within the tolerance of the true curve, pieces broken where the curve has no value
// or jumps, and clipped just beyond the view's edges. Plain C++: no Qt.
#pragma once

#include "board/parameters.h"
#include "board/plot.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace calquor::board {

// A function of the plane: F(x, y), NaN where it has no value.
using PlaneFunction = std::function<double(double, double)>;

// A formula of one variable named strVariable ("t", "theta"), with pi and the parameters, read
// once, in radians.
Function FormulaOf(std::string strFormula, std::string_view strVariable,
                   const Parameters& parameters = {});
// A formula of x and y, with pi and the parameters, read once, in radians.
PlaneFunction PlaneFormula(std::string strFormula, const Parameters& parameters = {});
// "x^2 + y^2 = 1" as F = (x^2 + y^2) - (1); a text without "=" is F itself. Relations ("<=",
// "==", ...) are no "="; an empty function for a text with more than one "=".
PlaneFunction ImplicitFormula(const std::string& strEquation, const Parameters& parameters = {});
// The text of F in "x^2 + y^2 = 1" ("(x^2 + y^2)-(1)"); none for a text with more than one "=".
std::optional<std::string> ImplicitText(const std::string& strEquation);
// A polar formula as the evaluator reads it: r is a formula of t, and θ may be typed for t
// ("2*cos(3*θ)" is "2*cos(3*t)").
std::string PolarText(std::string_view strFormula);

// (x(t), y(t)) for t from dFrom to dTo, halving steps of t until each chord lies within
// dTolerance pixels of the curve; broken where x or y has no value and where the curve jumps.
std::vector<Polyline> PlotParametric(const Function& fx, const Function& fy, double dFrom,
                                     double dTo, const PixelTransform& t, double dWidth,
                                     double dHeight, double dTolerance = 0.5);
// r(θ) for θ from dFrom to dTo: the point (r cos θ, r sin θ); a negative r lies opposite.
std::vector<Polyline> PlotPolar(const Function& r, double dFrom, double dTo,
                                const PixelTransform& t, double dWidth, double dHeight,
                                double dTolerance = 0.5);

// The cell, in device pixels, of the grid an implicit curve is traced on: a closed piece of the
// curve is found when the region it encloses holds a disc wider than a cell's diagonal.
inline constexpr double kImplicitCell = 4.0;

// F(x, y) = 0 over the view: F's sign is sampled on a grid of kImplicitCell pixels (marching
// squares, a saddle cell decided by its centre), each crossing of a cell's edge is found on the
// edge, and between two crossings points are projected onto the curve along F's gradient until
// each chord lies within dTolerance of it. A sign change at a pole of F is no crossing.
std::vector<Polyline> PlotImplicit(const PlaneFunction& F, const PixelTransform& t, double dWidth,
                                   double dHeight, double dTolerance = 0.5);

} // namespace calquor::board
