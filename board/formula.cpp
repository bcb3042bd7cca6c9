// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/formula.h"

#include "evaluator/AngleUnit.h"
#include "evaluator/CFormulaParser.h"

#include <cmath>

namespace calquor::board {

FormulaValue EvaluateFormula(const std::string& strFormula, double x, bool bWithPi) {
    CFormulaParser parser(strFormula);
    parser.AddVariable(x, "x");
    if (bWithPi) parser.AddVariable(kPi, "pi");
    parser.Evaluate();
    FormulaValue value;
    value.dValue = NAN;
    if (parser.m_bError == 1)
        value.status = parser.HasSyntaxFault() ? FormulaValue::SyntaxFault : FormulaValue::NoValue;
    else if (!std::isfinite(parser.m_dResult))
        value.status = FormulaValue::NotFinite;
    else
        value.dValue = parser.m_dResult;
    return value;
}

double EvalFormula(const std::string& strFormula, double x) {
    return EvaluateFormula(strFormula, x).dValue;
}

bool CheckFormula(const std::string& strFormula) {
    return EvaluateFormula(strFormula, kCheckX).status != FormulaValue::SyntaxFault;
}

Function FormulaFunction(std::string strFormula) {
    return [strFormula = std::move(strFormula)](double x) { return EvalFormula(strFormula, x); };
}

ScopedRadians::ScopedRadians() : m_nSaved(TheAngleUnit().m_bRadians) {
    TheAngleUnit().m_bRadians = 1;
}

ScopedRadians::~ScopedRadians() {
    TheAngleUnit().m_bRadians = m_nSaved;
}

} // namespace calquor::board
