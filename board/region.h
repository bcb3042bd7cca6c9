// SPDX-License-Identifier: GPL-3.0-or-later
// Regions of the plane given by an inequality, for shading: y < f(x) (or <=, >, >=),
// f(x) <= y <= g(x) (each side strict or not) and F(x, y) < 0 in any form such as
// "x^2 + y^2 < 4". Whether a point or a pixel of a view lies in the region, or in the part where
// the inequality does not hold, and which boundaries are drawn dashed: a strict inequality does
// not hold on its boundary. Plain C++: no Qt.
#pragma once

#include "board/curves.h"
#include "board/plot.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace calquor::board {

struct Inequality {
    enum Kind {
        Below,   // y < f(x), or <= when not bStrictLow
        Above,   // y > f(x), or >=
        Between, // f(x) < y < g(x), each side strict or not
        Plane,   // F(x, y) < 0, or <=
    };
    Kind kind = Below;
    Function f, g; // the boundary y = f(x) (the lower one of Between), g the upper one
    PlaneFunction F;
    bool bStrictLow = true;  // the inequality at f, or at F = 0
    bool bStrictHigh = true; // at g
};

// The inequality a text states: "y < x^2", "sin(x) <= y", "x^2 <= y < x + 2", "x^2+y^2 < 4",
// "x*y >= 1". Relations inside parentheses (as in if()) belong to a formula; "==", "!=", "and"
// and "or" between the sides, a chain that does not enclose y, or a side that cannot be read
// make no inequality. The sides are computed with the parameters at the values given.
std::optional<Inequality> ReadInequality(const std::string& strText,
                                         const Parameters& parameters = {});

// The point (x, y) lies where the inequality holds (bComplement: where it does not). Where a
// boundary has no value it does neither, and nothing is shaded there.
bool InsideRegion(const Inequality& ineq, double x, double y, bool bComplement = false);
// The same for the centre of device pixel (nColumn, nRow) of a view.
bool PixelInside(const Inequality& ineq, const PixelTransform& t, int nColumn, int nRow,
                 bool bComplement = false);
// Every pixel of a dWidth x dHeight view, row by row (1 inside): the boundary functions of
// Below, Above and Between are computed once per column.
std::vector<std::uint8_t> RegionMask(const Inequality& ineq, const PixelTransform& t, int nWidth,
                                     int nHeight, bool bComplement = false);

// A boundary to draw: y = f(x), or F(x, y) = 0; dashed where it does not belong to the region
// shaded.
struct RegionBoundary {
    Function f;
    PlaneFunction F;
    bool bDashed = false;
};
std::vector<RegionBoundary> BoundariesOf(const Inequality& ineq, bool bComplement = false);

} // namespace calquor::board
