// SPDX-License-Identifier: GPL-3.0-or-later
// The board's view of a formula: its value at x, with x and pi defined, in radians, or NaN where
// the evaluator cannot give one. Every board command (the curve, Y at X, marks, crossings,
// regions and area, tangents, the morph) evaluates through these, so all of them agree with the
// curve drawn.
#pragma once

#include "board/geometry.h"
#include "board/parameters.h"
#include "evaluator/Evaluate.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace calquor::board {

using calquor::FormulaValue;

// The formula at x, in radians, with pi.
FormulaValue BoardValue(const std::string& strFormula, double x);
// The formula's value at x; NaN where it fails or does not give a finite number.
double EvalFormula(const std::string& strFormula, double x);
// The check a formula must pass before it is drawn, at kCheckX: only a text that cannot be read
// is refused; a formula without a value there (a pole, a logarithm's edge) is drawn where it has
// one.
// With parameters, their names are known to the check too.
bool CheckFormula(const std::string& strFormula, const Parameters& parameters = {});
// The formula as a function of the board, read once, evaluated in radians, its parameters at
// the values given (a parameter not given leaves the formula without values).
Function FormulaFunction(std::string strFormula, const Parameters& parameters = {});
// A formula of one or two variables (their names given, at most two), with pi and the
// parameters at the values given, read once, computed in radians; NaN where it has no value.
// The second argument is unused for one variable.
std::function<double(double, double)>
VariablesFormula(std::string_view strFormula, const std::vector<std::string_view>& variables,
                 const Parameters& parameters);

// Trigonometric functions take radians while one of these lives; the unit in use before is
// restored however the scope ends.
class ScopedRadians {
public:
    ScopedRadians();
    ~ScopedRadians();
    ScopedRadians(const ScopedRadians&) = delete;
    ScopedRadians& operator=(const ScopedRadians&) = delete;

private:
    int m_nSaved;
};

} // namespace calquor::board
