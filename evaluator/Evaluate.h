// SPDX-License-Identifier: GPL-3.0-or-later
// One evaluation of a formula of x as the windows use it: the text as typed (full-width forms
// read as ASCII), x, and pi when asked, in whatever angle unit is set. The board, the calculator
// and the command-line tool all evaluate through this one function.
#pragma once

#include "evaluator/AngleUnit.h"

#include <string>

namespace calquor {

// A formula is checked here before it is drawn or searched for roots.
inline constexpr double kCheckX = 18.0;

struct FormulaValue {
    enum Status {
        Ok,
        SyntaxFault, // the text cannot be read as a formula
        NoValue,     // readable, but the evaluator has no value at x (a root of -1, a pole)
        NotFinite,   // the evaluator gave infinity or NaN
    };
    Status status = Ok;
    bool bError = false;  // the evaluator failed (a syntax fault or no value)
    double dResult = 0.0; // the evaluator's result; 0.0 when it failed
    std::string strFault; // where the text could not be read ("第3个字符“#”有误"), if it could not
    bool IsNumber() const { return status == Ok; }
    // The value, NaN unless it is a finite number.
    double Value() const;
};

FormulaValue EvaluateFormula(const std::string& strExpr, double x, bool bWithPi = false);

} // namespace calquor
