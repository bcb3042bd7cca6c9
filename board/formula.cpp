#include "board/formula.h"

#include "evaluator/AngleUnit.h"
#include "evaluator/CFormulaParser.h"

#include <cmath>

namespace calquor::board {

namespace {

CFormulaParser Evaluated(const std::string& strFormula, double x) {
    CFormulaParser parser(strFormula);
    parser.AddVariable(x, "x");
    parser.AddVariable(kPi, "pi");
    parser.Evaluate();
    return parser;
}

} // namespace

double EvalFormula(const std::string& strFormula, double x) {
    const CFormulaParser parser = Evaluated(strFormula, x);
    if (parser.m_bError == 1 || !std::isfinite(parser.m_dResult)) return NAN;
    return parser.m_dResult;
}

bool CheckFormula(const std::string& strFormula) {
    return Evaluated(strFormula, kCheckX).m_bError != 1;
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
