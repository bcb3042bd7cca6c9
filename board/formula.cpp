// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/formula.h"

#include "evaluator/AngleUnit.h"
#include "evaluator/CFormulaParser.h"
#include "evaluator/FormulaText.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>

namespace calquor::board {

FormulaValue BoardValue(const std::string& strFormula, double x) {
    ScopedRadians radians;
    return calquor::EvaluateFormula(strFormula, x, true);
}

double EvalFormula(const std::string& strFormula, double x) {
    return BoardValue(strFormula, x).Value();
}

bool CheckFormula(const std::string& strFormula, const Parameters& parameters) {
    if (!parameters.empty())
        return !CFormulaParser::Compile(NormalizeFormulaText(strFormula),
                                        NamesFor(kCurveVariables, parameters).names)
                    .HasSyntaxFault();
    return BoardValue(strFormula, kCheckX).status != FormulaValue::SyntaxFault;
}

Function FormulaFunction(std::string strFormula, const Parameters& parameters) {
    // Read once: the crossing search and a morph evaluate thousands of times, and a pasted
    // formula of tens of thousands of characters would otherwise be read again each time.
    if (parameters.empty()) {
        auto pProgram = std::make_shared<const CFormulaParser::Program>(
            CFormulaParser::Compile(NormalizeFormulaText(strFormula), {"x", "pi"}));
        return [pProgram](double x) {
            const double adValues[] = {x, kPi};
            int bError = 0;
            ScopedRadians radians;
            const double dValue = pProgram->Run(adValues, bError);
            return bError == 0 && std::isfinite(dValue) ? dValue : NAN;
        };
    }
    auto f = VariablesFormula(strFormula, kCurveVariables, parameters);
    return [f = std::move(f)](double x) { return f(x, 0.0); };
}

std::function<double(double, double)>
VariablesFormula(std::string_view strFormula, const std::vector<std::string_view>& variables,
                 const Parameters& parameters) {
    const std::vector<std::string_view> used(
        variables.begin(), variables.begin() + std::min<std::size_t>(2, variables.size()));
    const FormulaNames names = NamesFor(used, parameters);
    auto pProgram = std::make_shared<const CFormulaParser::Program>(
        CFormulaParser::Compile(NormalizeFormulaText(strFormula), names.names));
    return [pProgram, values = names.values, nVariables = used.size()](double a, double b) {
        double adValues[kMaxFormulaNames];
        std::copy(values.begin(), values.end(), adValues);
        if (nVariables > 0) adValues[0] = a;
        if (nVariables > 1) adValues[1] = b;
        int bError = 0;
        ScopedRadians radians;
        const double dValue = pProgram->Run(adValues, bError);
        return bError == 0 && std::isfinite(dValue) ? dValue : NAN;
    };
}

// The unit is written only when it changes: while the board is painted in radians, curves
// sampled on other threads only read it.
ScopedRadians::ScopedRadians() : m_nSaved(TheAngleUnit().m_bRadians) {
    if (m_nSaved != 1) TheAngleUnit().m_bRadians = 1;
}

ScopedRadians::~ScopedRadians() {
    if (TheAngleUnit().m_bRadians != m_nSaved) TheAngleUnit().m_bRadians = m_nSaved;
}

} // namespace calquor::board
