// The board's view of a formula: its value at x, with x and pi defined, or NaN where the
// evaluator cannot give one.
#pragma once

#include "board/geometry.h"

#include <string>

namespace calquor::board {

// The formula's value at x (pi = 3.141592654); NaN where it fails or does not give a finite number.
double EvalFormula(const std::string& strFormula, double x);
// The check a formula must pass before it is drawn: it evaluates at x = 18.
bool CheckFormula(const std::string& strFormula);
// The formula as a function of the board.
Function FormulaFunction(std::string strFormula);

// Trigonometric functions take radians while one of these lives (plotting, morphing).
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
