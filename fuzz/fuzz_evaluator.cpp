// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target for the formula evaluator. Input layout: byte 0 holds flags (bit 0 adds "x",
// bit 1 adds "pi", bits 2-3 pick the angle unit), byte 1 picks the value of x, the rest is the
// formula text. Besides sanitizer findings it traps on a broken invariant of the result or on a
// replay of the formula read once that differs from a fresh evaluation.
#include "evaluator/AngleUnit.h"
#include "evaluator/CFormulaParser.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct Result {
    int bError;
    double dResult;
    int nStatus;
    int bMathError;
    bool bSyntax;
};

bool SameDouble(double a, double b) {
    return (std::isnan(a) && std::isnan(b)) || a == b;
}

bool Same(const Result& a, const Result& b) {
    return a.bError == b.bError && SameDouble(a.dResult, b.dResult) && a.nStatus == b.nStatus &&
           a.bMathError == b.bMathError && a.bSyntax == b.bSyntax;
}

void Check(bool bOk) {
    if (!bOk) __builtin_trap();
}

Result Read(const CFormulaParser& parser) {
    return {parser.m_bError, parser.m_dResult, parser.m_nStatus, parser.m_bMathError,
            parser.HasSyntaxFault()};
}

void CheckInvariants(const Result& r) {
    Check(r.bError == 0 || r.bError == 1);
    Check(r.nStatus == 0 || r.nStatus == 1 || (r.nStatus >= 3 && r.nStatus <= 6));
    if (r.bError == 1) Check(r.dResult == 0.0 && !std::signbit(r.dResult));
    if (r.nStatus != 0 || r.bMathError != 0) Check(r.bError == 1);
    if (r.bError == 0) Check(!r.bSyntax && r.bMathError == 0);
}

constexpr double kValues[] = {0.0,
                              1.0,
                              -1.0,
                              2.0,
                              0.5,
                              -0.5,
                              4.0,
                              90.0,
                              5.0,
                              1e-7,
                              1e300,
                              -1e300,
                              3e9,
                              2147483648.0,
                              -2147483648.0,
                              std::numeric_limits<double>::infinity(),
                              std::numeric_limits<double>::quiet_NaN()};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize) {
    if (nSize < 2) return 0;
    const std::uint8_t nFlags = pData[0];
    const double dX = kValues[pData[1] % (sizeof kValues / sizeof kValues[0])];
    const std::string_view strText(reinterpret_cast<const char*>(pData + 2), nSize - 2);
    calquor::TheAngleUnit().m_bRadians = (nFlags >> 2) & 3;

    auto build = [&](std::string_view text) {
        CFormulaParser parser(text);
        if (nFlags & 1) parser.AddVariable(dX, "x");
        if (nFlags & 2) parser.AddVariable(3.141592654, "pi");
        return parser;
    };

    CFormulaParser parser = build(strText);
    parser.Evaluate();
    const Result first = Read(parser);
    CheckInvariants(first);

    // Evaluating again, or a copy, gives the same outcome.
    parser.Evaluate();
    Check(Same(first, Read(parser)));
    CFormulaParser copy(parser);
    copy.Evaluate();
    Check(Same(first, Read(copy)));

    // Case does not matter: the upper-cased text gives the same outcome.
    std::string strUpper(strText);
    for (char& ch : strUpper)
        if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
    CFormulaParser upper = build(strUpper);
    upper.Evaluate();
    Check(Same(first, Read(upper)));

    // Read once and replayed, as plotting computes, the outcome is the same.
    const bool bX = nFlags & 1;
    const bool bPi = nFlags & 2;
    std::vector<std::string_view> names;
    if (bX) names.push_back("x");
    if (bPi) names.push_back("pi");
    const CFormulaParser::Program program = CFormulaParser::Compile(strText, names);
    const double adValues[] = {bX ? dX : 3.141592654, 3.141592654};
    int bReplayError = -1;
    const double dReplay = program.Run(adValues, bReplayError);
    Check(bReplayError == first.bError && SameDouble(dReplay, first.dResult) &&
          program.HasSyntaxFault() == first.bSyntax);

    calquor::TheAngleUnit().m_bRadians = 0;
    return 0;
}
