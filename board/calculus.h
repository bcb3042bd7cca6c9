// SPDX-License-Identifier: GPL-3.0-or-later
// Derivatives and the notable points of a curve: f' and f'' of any function of the board as
// functions of their own (so they can be plotted like any curve), and the maxima, minima and
// points of inflection of f in a stretch of x with their coordinates. Plain C++: no Qt.
#pragma once

#include "board/geometry.h"

#include <vector>

namespace calquor::board {

// f' (nOrder 1) or f'' (nOrder 2) at x by Ridders' extrapolation of central differences to a
// step of zero; NaN where f has no value at x or on both sides near it. *pError, when given,
// receives the estimate's own error bound.
double DerivativeAt(const Function& f, double x, int nOrder, double* pError = nullptr);
// f' or f'' as a function of the board.
Function DerivativeOf(Function f, int nOrder);

struct CurvePoint {
    enum Kind { Maximum, Minimum, Inflection };
    Kind kind = Maximum;
    double x = 0, y = 0;
};

// The local maxima and minima of f strictly inside (dFrom, dTo), kinks included (|x - 1| has its
// minimum at 1), and its points of inflection, in the order of x. f is scanned at nSamples
// steps, so two points closer than about two steps may be seen as none; each point found is
// refined to about 1e-12 of its size. A pole or a jump where f' or f'' changes sign is none of
// them.
std::vector<CurvePoint> FindCurvePoints(const Function& f, double dFrom, double dTo,
                                        int nSamples = 2048);

} // namespace calquor::board
