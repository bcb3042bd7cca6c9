// SPDX-License-Identifier: GPL-3.0-or-later
// The board's view of a formula: its value at x, with x and pi defined, or NaN where the
// evaluator cannot give one. The board view and the board's tests evaluate through these alone.
#pragma once

#include "board/geometry.h"

#include <string>

namespace calquor::board {

// What one evaluation gave: a number, or why there is none.
struct FormulaValue {
    enum Status {
        Ok,
        SyntaxFault, // the text cannot be read as a formula
        NoValue,     // readable, but the evaluator has no value at x (a root of -1, a pole)
        NotFinite,   // the evaluator gave infinity or NaN
    };
    Status status = Ok;
    double dValue = 0; // NaN unless Ok
    bool IsNumber() const { return status == Ok; }
};

// The formula at x. The board knows pi (3.141592654); the value at X of the row under the board
// does not, so bWithPi is false there.
FormulaValue EvaluateFormula(const std::string& strFormula, double x, bool bWithPi = true);
// The formula's value at x (pi = 3.141592654); NaN where it fails or does not give a finite number.
double EvalFormula(const std::string& strFormula, double x);
// The check a formula must pass before it is drawn, at x = 18: only a text that cannot be read is
// refused; a formula without a value there (a pole, a logarithm's edge) is drawn where it has one.
bool CheckFormula(const std::string& strFormula);
// The formula as a function of the board.
Function FormulaFunction(std::string strFormula);

// Trigonometric functions take radians while one of these lives (plotting, morphing); the unit
// in use before is restored however the scope ends.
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
