#include "calculator/CalcFormula.h"

#include "evaluator/CFormulaParser.h"
#include "resources/CalcTexts.h"

#include <cmath>
#include <cstdio>

namespace calquor {

FormulaValue EvaluateFormula(const std::string& strExpr, double x, bool bWithPi) {
    CFormulaParser parser(strExpr);
    parser.AddVariable(x, "x");
    if (bWithPi) parser.AddVariable(kPi, "pi");
    parser.Evaluate();
    return {parser.m_bError == 1, parser.m_dResult};
}

double EvalF(const std::string& strFx, double x) {
    const FormulaValue value = EvaluateFormula(strFx, x);
    return value.bError ? NAN : value.dResult;
}

RealFunction MakeEquation(const std::string& strFx) {
    return [strFx](double x) { return EvalF(strFx, x); };
}

std::string FormatAnswer(const FormulaValue& value) {
    if (value.bError) return texts::kInputError;
    char buf[512];
    std::snprintf(buf, sizeof buf, "%.4f", value.dResult);
    return buf;
}

EquationResult SolveEquation(const std::string& strFx) {
    EquationResult result;
    CFormulaParser check(strFx);
    check.AddVariable(kCheckX, "x");
    check.Evaluate();
    if (check.HasSyntaxFault()) {
        result.bRefused = true;
        return result;
    }
    result.dRoot = FindRoots(MakeEquation(strFx));
    return result;
}

std::array<std::string, kRootSlots> RootTexts(const EquationResult& result) {
    std::array<std::string, kRootSlots> strTexts;
    for (int k = 0; k < kRootSlots; ++k)
        strTexts[k] =
            result.bRefused ? std::string(texts::kInputError) : FormatRoot(result.dRoot[k]);
    if (!result.bRefused && NoRootFound(result.dRoot)) strTexts[0] = texts::kNoRealRoot;
    return strTexts;
}

bool VerifyRoot(const std::string& strFx, double dRoot) {
    return IsRootConfirmed(MakeEquation(strFx), dRoot);
}

} // namespace calquor
