// SPDX-License-Identifier: GPL-3.0-or-later
#include "calculator/CalcFormula.h"

#include "evaluator/CFormulaParser.h"
#include "evaluator/FormulaText.h"
#include "resources/CalcTexts.h"

#include <cmath>
#include <cstdio>
#include <memory>

namespace calquor {

// The text is normalised and read once here, not at each of the search's evaluations.
RealFunction MakeEquation(const std::string& strFx) {
    auto pProgram = std::make_shared<const CFormulaParser::Program>(
        CFormulaParser::Compile(NormalizeFormulaText(strFx), {"x"}));
    return [pProgram](double x) {
        int bError = 0;
        const double dValue = pProgram->Run(&x, bError);
        return bError != 0 ? NAN : dValue;
    };
}

std::string FormatAnswer(const FormulaValue& value) {
    if (value.bError) return texts::kInputError + value.strFault;
    char buf[512];
    std::snprintf(buf, sizeof buf, "%.4f", value.dResult);
    return buf;
}

EquationResult SolveEquation(const std::string& strFx) {
    EquationResult result;
    const FormulaFault fault = FindFormulaFault(strFx, false);
    if (fault.bFault) {
        result.bRefused = true;
        result.strFault = FaultNote(fault);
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
    if (result.bRefused) strTexts[0] += result.strFault;
    if (!result.bRefused && NoRootFound(result.dRoot)) strTexts[0] = texts::kNoRealRoot;
    return strTexts;
}

bool VerifyRoot(const std::string& strFx, double dRoot) {
    return IsRootConfirmed(MakeEquation(strFx), dRoot);
}

} // namespace calquor
