// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/valuetable.h"

#include "board/calculus.h"
#include "board/formula.h"
#include "evaluator/CFormulaParser.h"
#include "evaluator/FormulaText.h"
#include "resources/GraphTexts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace calquor::board {

namespace {

std::string Printf(const char* pszFormat, const std::string& a, const std::string& b = {}) {
    const int n = std::snprintf(nullptr, 0, pszFormat, a.c_str(), b.c_str());
    std::string str(std::size_t(std::max(n, 0)), '\0');
    std::snprintf(str.data(), str.size() + 1, pszFormat, a.c_str(), b.c_str());
    return str;
}

// The name of function i of the table: f, g, h, then f4, f5 ...
std::string FunctionName(std::size_t i) {
    static const char* const kNames[] = {"f", "g", "h"};
    if (i < 3) return kNames[i];
    std::string str = std::to_string(i + 1);
    str.insert(str.begin(), 'f');
    return str;
}

// x as the decimal it stands for: start + i·step rounded to 15 significant digits, so the rows
// of 0 to 1 by 0.1 are 0.3, not 0.30000000000000004, and each function is computed there.
double RowX(double dFrom, double dStep, std::size_t i) {
    const double x = dFrom + double(i) * dStep;
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.15g", x);
    return std::strtod(buf, nullptr);
}

void Quoted(std::string& out, const std::string& strCell, char chSeparator) {
    const bool bQuote = chSeparator == ',' && strCell.find_first_of(",\"\r\n") != std::string::npos;
    if (!bQuote) {
        for (const char c : strCell)
            out += (c == '\t' || c == '\n' || c == '\r') && chSeparator == '\t' ? ' ' : c;
        return;
    }
    out += '"';
    for (const char c : strCell) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

} // namespace

std::string ValueText(double y, double x) {
    if (!std::isfinite(y)) return {};
    if (std::fabs(y) <= 8 * std::numeric_limits<double>::epsilon() * std::fabs(x)) y = 0;
    return FormatNumber(y, 10);
}

std::string DerivativeText(double d, double dError) {
    if (!std::isfinite(d)) return {};
    if (!(dError >= 0) || !std::isfinite(dError)) dError = 0;
    dError = std::max(dError, 4 * std::numeric_limits<double>::epsilon() * std::fabs(d));
    if (std::fabs(d) <= dError) return "0";
    const double dRounded = std::round(d);
    if (std::fabs(d - dRounded) <= dError) return FormatNumber(dRounded, 17);
    const int nDigits = std::clamp(int(std::floor(std::log10(std::fabs(d) / dError))), 1, 10);
    return FormatNumber(d, nDigits);
}

bool ReadTableNumber(const std::string& strText, double& d) {
    const CFormulaParser::Program program =
        CFormulaParser::Compile(NormalizeFormulaText(strText), {});
    if (program.HasSyntaxFault()) return false;
    int bError = 0;
    ScopedRadians radians;
    const double dValue = program.Run(nullptr, bError);
    if (bError != 0 || !std::isfinite(dValue)) return false;
    d = dValue;
    return true;
}

ValueTable MakeValueTable(const ValueTableRequest& request) {
    ValueTable table;
    if (request.formulas.empty()) {
        table.error = ValueTable::NoFunction;
        return table;
    }
    const FormulaNames names = NamesFor(kCurveVariables, request.parameters);
    for (std::size_t i = 0; i < request.formulas.size(); ++i) {
        if (CFormulaParser::Compile(NormalizeFormulaText(request.formulas[i]), names.names)
                .HasSyntaxFault()) {
            table.error = ValueTable::BadFormula;
            table.nBadFormula = i;
            return table;
        }
    }
    if (!(request.dStep > 0) || !std::isfinite(request.dStep)) {
        table.error = ValueTable::StepNotPositive;
        return table;
    }
    if (!std::isfinite(request.dFrom) || !std::isfinite(request.dTo) ||
        request.dFrom > request.dTo) {
        table.error = ValueTable::FromAfterTo;
        return table;
    }
    // The rows up to the end, the end itself included when a step lands on it (to rounding).
    const double dCount =
        std::floor((request.dTo - request.dFrom) / request.dStep * (1 + 1e-12) + 1e-9) + 1;
    if (!(dCount <= double(kMaxValueRows))) {
        table.error = ValueTable::TooManyRows;
        table.nRows = dCount < 1e18 ? std::size_t(dCount) : std::numeric_limits<std::size_t>::max();
        return table;
    }
    table.nRows = std::size_t(dCount);

    std::vector<Function> functions;
    table.heads.push_back(texts::kTableX);
    for (std::size_t i = 0; i < request.formulas.size(); ++i) {
        functions.push_back(FormulaFunction(request.formulas[i], request.parameters));
        table.heads.push_back(
            Printf(texts::kTableFunctionHead, FunctionName(i), request.formulas[i]));
        if (request.bDerivative)
            table.heads.push_back(Printf(texts::kTableDerivativeHead, FunctionName(i)));
    }
    table.rows.reserve(table.nRows);
    table.texts.reserve(table.nRows);
    for (std::size_t r = 0; r < table.nRows; ++r) {
        const double x = RowX(request.dFrom, request.dStep, r);
        std::vector<double> row{x};
        std::vector<std::string> texts{FormatNumber(x, 15)};
        for (const Function& f : functions) {
            const double y = f(x);
            row.push_back(y);
            texts.push_back(ValueText(y, x));
            if (request.bDerivative) {
                double dError = 0;
                const double d = DerivativeAt(f, x, 1, &dError);
                // Differences of values lose the last digits of the values themselves: what is
                // smaller than that is noise (sin' at pi/2 comes out as 3e-15).
                if (std::isfinite(y)) dError = std::max(dError, 1e-13 * std::fabs(y));
                row.push_back(d);
                texts.push_back(DerivativeText(d, dError));
            }
        }
        table.rows.push_back(std::move(row));
        table.texts.push_back(std::move(texts));
    }
    return table;
}

std::string TableText(const ValueTable& table, char chSeparator) {
    const char* pszEnd = chSeparator == ',' ? "\r\n" : "\n";
    std::string out;
    auto line = [&](const std::vector<std::string>& cells) {
        for (std::size_t i = 0; i < cells.size(); ++i) {
            if (i > 0) out += chSeparator;
            Quoted(out, cells[i], chSeparator);
        }
        out += pszEnd;
    };
    line(table.heads);
    for (const std::vector<std::string>& row : table.texts)
        line(row);
    return out;
}

} // namespace calquor::board
