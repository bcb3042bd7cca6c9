// SPDX-License-Identifier: GPL-3.0-or-later
#include "calculator/CalcFormula.h"

#include "evaluator/CFormulaParser.h"
#include "evaluator/FormulaText.h"
#include "resources/CalcTexts.h"

#include <algorithm>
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

std::string FormatSignificant(double d, int nDigits) {
    char buf[512];
    if (!std::isfinite(d)) {
        std::snprintf(buf, sizeof buf, "%g", d);
        return buf;
    }
    if (d == 0) return "0";
    const double dMagnitude = std::floor(std::log10(std::fabs(d)));
    if (dMagnitude < -9 || dMagnitude > 14) {
        std::snprintf(buf, sizeof buf, "%.*g", nDigits, d);
    } else {
        const int nDecimals = std::max(0, nDigits - 1 - static_cast<int>(dMagnitude));
        std::snprintf(buf, sizeof buf, "%.*f", nDecimals, d);
    }
    std::string str = buf;
    // Trailing zeros of the decimals (not of an exponent) go.
    const std::size_t nExp = str.find('e');
    std::string strExp = nExp == std::string::npos ? std::string() : str.substr(nExp);
    if (nExp != std::string::npos) str.erase(nExp);
    if (str.find('.') != std::string::npos) {
        str.erase(str.find_last_not_of('0') + 1);
        if (str.back() == '.') str.pop_back();
    }
    str += strExp;
    if (str == "-0") str = "0";
    return str;
}

std::string FormatAnswer(const FormulaValue& value) {
    if (value.bError) return texts::kInputError + value.strFault;
    return FormatSignificant(value.dResult, 15);
}

EquationResult SolveEquation(const std::string& strFx) {
    EquationResult result;
    const FormulaFault fault = FindFormulaFault(strFx, false);
    if (fault.bFault) {
        result.bRefused = true;
        result.strFault = FaultNote(fault);
        return result;
    }
    const std::vector<double> roots = FindAllRoots(MakeEquation(strFx));
    result.dRoot = FirstRoots(roots);
    result.nRoots = static_cast<int>(roots.size());
    return result;
}

std::array<std::string, kRootSlots> RootTexts(const EquationResult& result) {
    std::array<std::string, kRootSlots> strTexts;
    for (int k = 0; k < kRootSlots; ++k)
        strTexts[k] =
            result.bRefused ? std::string(texts::kInputError) : FormatRoot(result.dRoot[k]);
    if (result.bRefused) strTexts[0] += result.strFault;
    return strTexts;
}

std::string RootNote(const EquationResult& result) {
    if (result.bRefused) return std::string();
    if (result.nRoots == 0) return texts::kNoRootInRange;
    if (result.nRoots > kRootSlots) return texts::kMoreRoots;
    return std::string();
}

bool VerifyRoot(const std::string& strFx, double dRoot) {
    return IsRootConfirmed(MakeEquation(strFx), dRoot);
}

} // namespace calquor
