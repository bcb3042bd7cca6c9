// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/formula.h"

#include "evaluator/AngleUnit.h"
#include "evaluator/CFormulaParser.h"

#include <cmath>
#include <memory>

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
    // Read once: the crossing search and a morph evaluate thousands of times, and a pasted
    // formula of tens of thousands of characters would otherwise be read again each time.
    auto pProgram = std::make_shared<const CFormulaParser::Program>(
        CFormulaParser::Compile(strFormula, {"x", "pi"}));
    return [pProgram](double x) {
        const double adValues[] = {x, kPi};
        int bError = 0;
        const double dValue = pProgram->Run(adValues, bError);
        return bError == 0 && std::isfinite(dValue) ? dValue : NAN;
    };
}

ScopedRadians::ScopedRadians() : m_nSaved(TheAngleUnit().m_bRadians) {
    TheAngleUnit().m_bRadians = 1;
}

ScopedRadians::~ScopedRadians() {
    TheAngleUnit().m_bRadians = m_nSaved;
}

} // namespace calquor::board
