// SPDX-License-Identifier: GPL-3.0-or-later
// The table of values: x from a start to an end in steps, and beside it the value of each chosen
// function (and, when asked, of its derivative), as the board shows numbers. Plain C++: no Qt.
#pragma once

#include "board/parameters.h"

#include <cstddef>
#include <string>
#include <vector>

namespace calquor::board {

// The most rows a table lists.
inline constexpr std::size_t kMaxValueRows = 10000;

struct ValueTableRequest {
    std::vector<std::string> formulas; // y = f(x), as typed
    double dFrom = -2;
    double dTo = 2;
    double dStep = 0.5;
    bool bDerivative = false;
    Parameters parameters;
};

struct ValueTable {
    enum Error {
        None,
        NoFunction,      // no formula to list
        BadFormula,      // formula nBadFormula cannot be read
        StepNotPositive, // the step is 0, negative or not a number
        FromAfterTo,     // the start lies beyond the end
        TooManyRows,     // more than kMaxValueRows rows (nRows of them)
    } error = None;
    std::size_t nBadFormula = 0;
    std::size_t nRows = 0;
    std::vector<std::string> heads; // "x", "f(x) = ...", "f′(x)" ...
    // Row by row: x, then each function's value (and its derivative's); NaN where there is none.
    std::vector<std::vector<double>> rows;
    // The number of each cell as the board shows numbers ("0.3", "-1.5", "1e-7"; never "-0");
    // empty where there is no value.
    std::vector<std::vector<std::string>> texts;
};

ValueTable MakeValueTable(const ValueTableRequest& request);

// A start, end or step as typed: a number or a formula of numbers, pi and e ("-2", "pi/6",
// "2*pi", full-width forms too); false for anything else (a text using x, one without a value).
bool ReadTableNumber(const std::string& strText, double& d);

// The table as text, heads first, one line per row, cells parted by the separator: tab-separated
// text for the clipboard ('\t'), CSV (','; cells holding a comma, a quote or a line break are
// quoted, RFC 4180, lines end with CR LF).
std::string TableText(const ValueTable& table, char chSeparator);

// A value as the table shows it: a value within a few roundings of 0 for its x (sin at pi) is 0,
// then up to ten significant digits.
std::string ValueText(double y, double x);
// A derivative as the table shows it: only the digits its error bound vouches for, at most ten;
// an integer within the bound is that integer.
std::string DerivativeText(double d, double dError);

} // namespace calquor::board
