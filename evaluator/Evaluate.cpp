// SPDX-License-Identifier: GPL-3.0-or-later
#include "evaluator/Evaluate.h"

#include "evaluator/CFormulaParser.h"
#include "evaluator/FormulaText.h"

#include <cmath>

namespace calquor {

double FormulaValue::Value() const {
    return IsNumber() ? dResult : NAN;
}

FormulaValue EvaluateFormula(const std::string& strExpr, double x, bool bWithPi) {
    CFormulaParser parser(NormalizeFormulaText(strExpr));
    parser.AddVariable(x, "x");
    if (bWithPi) parser.AddVariable(kPi, "pi");
    parser.Evaluate();
    FormulaValue value;
    value.bError = parser.m_bError == 1;
    value.dResult = parser.m_dResult;
    if (value.bError) {
        value.status = parser.HasSyntaxFault() ? FormulaValue::SyntaxFault : FormulaValue::NoValue;
        value.strFault = FaultNote(FindFormulaFault(strExpr, bWithPi));
    } else if (!std::isfinite(value.dResult)) {
        value.status = FormulaValue::NotFinite;
    }
    return value;
}

} // namespace calquor
