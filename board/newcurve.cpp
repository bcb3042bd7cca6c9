// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/newcurve.h"

#include "board/curves.h"
#include "board/region.h"
#include "board/valuetable.h"
#include "evaluator/CFormulaParser.h"
#include "evaluator/FormulaText.h"

#include <cmath>

namespace calquor::board {

namespace {

bool IsBlank(const std::string& str) {
    return NormalizeFormulaText(str).find_first_not_of(' ') == std::string::npos;
}

// The bytes of the UTF-8 character at i: it and the continuation bytes after it.
std::size_t CharLength(const std::string& str, std::size_t i) {
    std::size_t n = 1;
    while (i + n < str.size() && (static_cast<unsigned char>(str[i + n]) & 0xC0) == 0x80)
        ++n;
    return n;
}

// The board's parameters with those the text brings.
Parameters WithNewNames(Parameters parameters, const std::string& strText,
                        const std::vector<std::string_view>& variables) {
    AddMissingParameters(parameters, ParameterNames(strText, variables));
    return parameters;
}

// Where a formula of the given variables cannot be read, as the board's formula field says it;
// empty when it can.
std::optional<std::string> FaultOf(const std::string& strText,
                                   const std::vector<std::string_view>& variables,
                                   const Parameters& parameters) {
    const std::string strNormal = NormalizeFormulaText(strText);
    // The names are views into the parameters: they must outlive the names.
    const Parameters all = WithNewNames(parameters, strText, variables);
    const FormulaNames names = NamesFor(variables, all);
    if (!CFormulaParser::Compile(strNormal, names.names).HasSyntaxFault()) return std::nullopt;
    CFormulaParser parser(strNormal);
    for (std::size_t i = 0; i < names.names.size(); ++i)
        parser.AddVariable(names.values[i], names.names[i]);
    parser.Evaluate();
    FormulaFault fault;
    fault.bFault = true;
    const std::size_t nByte = parser.FaultPosition();
    if (nByte == std::string_view::npos || nByte >= strNormal.size()) {
        fault.bAtEnd = true;
        return FaultNote(fault);
    }
    // Normalising keeps one character for each: count the characters before the fault (UTF-8
    // continuation bytes are no characters of their own), and take that one as typed.
    std::size_t nChars = 0;
    for (std::size_t i = 0; i < nByte; ++i)
        if ((static_cast<unsigned char>(strNormal[i]) & 0xC0) != 0x80) ++nChars;
    fault.nChar = nChars + 1;
    std::size_t i = 0;
    for (std::size_t n = 0; n < nChars && i < strText.size(); ++n)
        i += CharLength(strText, i);
    if (i < strText.size()) fault.strChar = strText.substr(i, CharLength(strText, i));
    return FaultNote(fault);
}

CurveCheck Fail(CurveCheck::Fault fault, CurveCheck::Field field, std::string strNote = {}) {
    CurveCheck check;
    check.fault = fault;
    check.field = field;
    check.strNote = std::move(strNote);
    return check;
}

// A formula field: not empty, and readable with its variables.
std::optional<CurveCheck> CheckFormulaField(const std::string& strText,
                                            const std::vector<std::string_view>& variables,
                                            const Parameters& parameters, CurveCheck::Field field) {
    if (IsBlank(strText)) return Fail(CurveCheck::Empty, field);
    if (const auto note = FaultOf(strText, variables, parameters))
        return Fail(CurveCheck::BadFormula, field, *note);
    return std::nullopt;
}

// The range of t or θ.
std::optional<CurveCheck> CheckRange(const CurveRequest& request, double& dFrom, double& dTo) {
    if (!ReadTableNumber(request.strFrom, dFrom))
        return Fail(CurveCheck::BadNumber, CurveCheck::From);
    if (!ReadTableNumber(request.strTo, dTo)) return Fail(CurveCheck::BadNumber, CurveCheck::To);
    if (!(dFrom < dTo)) return Fail(CurveCheck::FromNotBelowTo, CurveCheck::To);
    if (std::fabs(dFrom) > kMaxCurveEnd) return Fail(CurveCheck::RangeTooWide, CurveCheck::From);
    if (std::fabs(dTo) > kMaxCurveEnd || dTo - dFrom > kMaxCurveSpan)
        return Fail(CurveCheck::RangeTooWide, CurveCheck::To);
    return std::nullopt;
}

} // namespace

CurveCheck MakeCurve(const CurveRequest& request, const Parameters& parameters, const Pen& pen) {
    CurveCheck check;
    switch (request.kind) {
    case CurveKind::Parametric: {
        if (auto bad = CheckFormulaField(request.strFirst, kParametricVariables, parameters,
                                         CurveCheck::First))
            return *bad;
        if (auto bad = CheckFormulaField(request.strSecond, kParametricVariables, parameters,
                                         CurveCheck::Second))
            return *bad;
        if (auto bad = CheckRange(request, check.dFrom, check.dTo)) return *bad;
        check.object = ParametricObject{
            request.strFirst, request.strSecond, check.dFrom, check.dTo, pen, true};
        break;
    }
    case CurveKind::Polar: {
        if (IsBlank(request.strFirst)) return Fail(CurveCheck::Empty, CurveCheck::First);
        if (auto bad = CheckFormulaField(PolarText(request.strFirst), kParametricVariables,
                                         parameters, CurveCheck::First))
            return *bad;
        if (auto bad = CheckRange(request, check.dFrom, check.dTo)) return *bad;
        check.object = PolarObject{request.strFirst, check.dFrom, check.dTo, pen, true};
        break;
    }
    case CurveKind::Implicit: {
        if (IsBlank(request.strFirst)) return Fail(CurveCheck::Empty, CurveCheck::First);
        const std::optional<std::string> F = ImplicitText(request.strFirst);
        if (!F) return Fail(CurveCheck::NotEquation, CurveCheck::First);
        if (auto bad = CheckFormulaField(*F, kPlaneVariables, parameters, CurveCheck::First))
            return *bad;
        check.object = ImplicitObject{request.strFirst, pen, true};
        break;
    }
    case CurveKind::Inequality: {
        if (IsBlank(request.strFirst)) return Fail(CurveCheck::Empty, CurveCheck::First);
        if (!InequalityStrictness(request.strFirst, parameters))
            return Fail(CurveCheck::NotInequality, CurveCheck::First);
        InequalityObject region;
        region.strText = request.strFirst;
        region.crShade = pen.cr;
        region.bComplement = request.bComplement;
        region.pen = pen;
        check.object = region;
        break;
    }
    }
    return check;
}

std::optional<BoundaryStrictness> InequalityStrictness(const std::string& strText,
                                                       const Parameters& parameters) {
    const std::optional<Inequality> ineq =
        ReadInequality(strText, WithNewNames(parameters, strText, kPlaneVariables));
    if (!ineq) return std::nullopt;
    BoundaryStrictness strict;
    strict.bTwoBoundaries = ineq->kind == Inequality::Between;
    strict.bLow = ineq->bStrictLow;
    strict.bHigh = strict.bTwoBoundaries ? ineq->bStrictHigh : ineq->bStrictLow;
    return strict;
}

} // namespace calquor::board
