// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/parameters.h"

#include "evaluator/AngleUnit.h"
#include "evaluator/CFormulaParser.h"
#include "evaluator/FormulaText.h"

#include <algorithm>
#include <cmath>

namespace calquor::board {

namespace {

// The names no parameter takes: every kind of formula's variables.
const std::vector<std::string_view> kReserved = {"x", "y", "t"};

bool Fits(double d) {
    return std::isfinite(d) && std::fabs(d) <= kMaxParameterMagnitude;
}

} // namespace

bool SameParameterName(std::string_view a, std::string_view b) {
    const auto upper = [](char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [&](char ca, char cb) {
               return upper(ca) == upper(cb);
           });
}

bool IsParameterName(std::string_view strName) {
    if (strName.empty() || strName.size() > CFormulaParser::kMaxNameLen) return false;
    // The evaluator's own scanner decides: the whole text must be one name it does not know.
    const std::vector<std::string_view> unknown = CFormulaParser::UnknownNames(strName, kReserved);
    return unknown.size() == 1 && unknown.front().size() == strName.size();
}

std::vector<std::string> ParameterNames(std::string_view strFormula,
                                        const std::vector<std::string_view>& variables) {
    const std::string strText = NormalizeFormulaText(strFormula);
    std::vector<std::string> out;
    for (const std::string_view strName : CFormulaParser::UnknownNames(strText, variables))
        if (IsParameterName(strName)) out.emplace_back(strName);
    return out;
}

const Parameter* FindParameter(const Parameters& parameters, std::string_view strName) {
    for (const Parameter& p : parameters)
        if (SameParameterName(p.strName, strName)) return &p;
    return nullptr;
}

Parameter* FindParameter(Parameters& parameters, std::string_view strName) {
    for (Parameter& p : parameters)
        if (SameParameterName(p.strName, strName)) return &p;
    return nullptr;
}

bool AddMissingParameters(Parameters& parameters, const std::vector<std::string>& names) {
    bool bAdded = false;
    for (const std::string& strName : names) {
        if (parameters.size() >= kMaxParameters) break;
        if (!IsParameterName(strName) || FindParameter(parameters, strName)) continue;
        Parameter p;
        p.strName = strName;
        parameters.push_back(std::move(p));
        bAdded = true;
    }
    return bAdded;
}

bool ParameterFits(const Parameter& p) {
    return IsParameterName(p.strName) && Fits(p.dValue) && Fits(p.dFrom) && Fits(p.dTo) &&
           Fits(p.dStep) && p.dFrom < p.dTo && p.dValue >= p.dFrom && p.dValue <= p.dTo &&
           p.dStep > 0 && p.dStep <= p.dTo - p.dFrom;
}

bool ParametersFit(const Parameters& parameters, std::string* pstrBad) {
    if (parameters.size() > kMaxParameters) {
        if (pstrBad) *pstrBad = "parameters";
        return false;
    }
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        const Parameter& p = parameters[i];
        bool bTwice = false;
        for (std::size_t j = 0; j < i; ++j)
            bTwice = bTwice || SameParameterName(parameters[j].strName, p.strName);
        if (bTwice || !ParameterFits(p)) {
            if (pstrBad) *pstrBad = "parameters[" + std::to_string(i) + "]";
            return false;
        }
    }
    return true;
}

FormulaNames NamesFor(const std::vector<std::string_view>& variables,
                      const Parameters& parameters) {
    FormulaNames out;
    out.names = variables;
    out.values.assign(variables.size(), 0.0);
    out.names.push_back("pi");
    out.values.push_back(kPi);
    for (const Parameter& p : parameters) {
        if (out.names.size() >= kMaxFormulaNames) break;
        out.names.push_back(p.strName);
        out.values.push_back(p.dValue);
    }
    return out;
}

} // namespace calquor::board
