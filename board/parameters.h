// SPDX-License-Identifier: GPL-3.0-or-later
// Parameters of the board's formulas: a name in a formula that is not its variable (x; t of a
// parametric or polar curve; x and y of an implicit curve or a region), pi, e, a function or a
// keyword is a parameter, such as a, h and k in "a*(x-h)^2+k". The board keeps one value for
// each (with the range and step of its slider), and every formula on the board is computed with
// those values. x, y and t are never parameters, so a name means the same on every curve.
// Plain C++: no Qt.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace calquor::board {

struct Parameter {
    std::string strName; // as first typed; names are compared without regard to case
    double dValue = 1.0;
    double dFrom = -5.0;
    double dTo = 5.0;
    double dStep = 0.1;
    bool operator==(const Parameter&) const = default;
};
using Parameters = std::vector<Parameter>;

// The most parameters a board holds.
inline constexpr std::size_t kMaxParameters = 32;
// Values, ranges and steps stay within this size.
inline constexpr double kMaxParameterMagnitude = 1e12;

// The variables of each kind of formula.
inline const std::vector<std::string_view> kCurveVariables = {"x"};
inline const std::vector<std::string_view> kParametricVariables = {"t"};
inline const std::vector<std::string_view> kPlaneVariables = {"x", "y"};

// A name that may be a parameter: a letter, then letters, digits and "_", at most 63 in all;
// not x, y, t, pi, e, a function's name, mod, and or or.
bool IsParameterName(std::string_view strName);
// The parameters of a formula whose variables are given, in the order they first appear; names
// that cannot be parameters (x, y and t where they are not variables, a name too long) are left
// out: the formula cannot be computed with them.
std::vector<std::string> ParameterNames(std::string_view strFormula,
                                        const std::vector<std::string_view>& variables);
// Names are compared without regard to case, as the evaluator reads them.
bool SameParameterName(std::string_view a, std::string_view b);
// The parameter of that name, or nullptr.
const Parameter* FindParameter(const Parameters& parameters, std::string_view strName);
Parameter* FindParameter(Parameters& parameters, std::string_view strName);
// Adds each name not yet known with the default value and range (while there is room); returns
// true when one was added.
bool AddMissingParameters(Parameters& parameters, const std::vector<std::string>& names);
// A parameter the board can hold: a parameter's name, finite numbers within
// kMaxParameterMagnitude, from < to, the value between them, a positive step no longer than the
// range. The whole list: each parameter so, no name twice, at most kMaxParameters.
bool ParameterFits(const Parameter& parameter);
bool ParametersFit(const Parameters& parameters, std::string* pstrBad = nullptr);

// The names and values a formula is read and computed with: its variables first (their values
// are filled per point), then pi, then the parameters (the first kMaxParameters).
struct FormulaNames {
    std::vector<std::string_view> names;
    std::vector<double> values; // the same length; the variables' slots are 0
};
inline constexpr std::size_t kMaxFormulaNames = 3 + kMaxParameters;
FormulaNames NamesFor(const std::vector<std::string_view>& variables, const Parameters& parameters);

} // namespace calquor::board
