// SPDX-License-Identifier: GPL-3.0-or-later
// A new curve as the teacher types it: a parametric curve (x(t), y(t), t from .. to), a polar
// curve (r(θ), θ from .. to), an implicit curve (F(x, y) = 0) or an inequality's region. The
// texts are checked with the evaluator before anything reaches the board; a text that cannot
// be read, or a range that is not one, names the field at fault. Names that are neither
// variables nor known become parameters of the board. Plain C++: no Qt.
#pragma once

#include "board/parameters.h"
#include "board/scene.h"

#include <optional>
#include <string>

namespace calquor::board {

enum class CurveKind { Parametric, Polar, Implicit, Inequality };

struct CurveRequest {
    CurveKind kind = CurveKind::Parametric;
    std::string strFirst;  // x(t), r(θ), the equation or the inequality
    std::string strSecond; // y(t)
    std::string strFrom;   // the start and end of t or θ, numbers or formulas of pi and e
    std::string strTo;
    bool bComplement = false; // an inequality: shade where it does not hold
};

// The widest range of t or θ, and the largest start or end.
inline constexpr double kMaxCurveSpan = 10000.0;
inline constexpr double kMaxCurveEnd = 1e6;

struct CurveCheck {
    enum Fault {
        None,
        Empty,          // a formula field is empty
        BadFormula,     // a formula field cannot be read (strNote says where)
        NotEquation,    // an implicit curve with more than one "="
        NotInequality,  // no inequality the board can shade
        BadNumber,      // the start or end is no number
        FromNotBelowTo, // the start is not below the end
        RangeTooWide,   // the range is wider than kMaxCurveSpan or reaches beyond kMaxCurveEnd
    } fault = None;
    enum Field { First, Second, From, To } field = First;
    std::string strNote; // "第3个字符“#”有误" for a formula that cannot be read
    double dFrom = 0, dTo = 0;
    std::optional<SceneObject> object; // set when there is no fault
};

// Checks a request against the board's parameters; with no fault the object to add, drawn with
// the pen (an inequality shades in the pen's colour).
CurveCheck MakeCurve(const CurveRequest& request, const Parameters& parameters, const Pen& pen);

// Whether each boundary of an inequality is strict (dashed on the board): for one boundary
// both are the same; nullopt when the text is no inequality.
struct BoundaryStrictness {
    bool bLow = true;
    bool bHigh = true;
    bool bTwoBoundaries = false;
};
std::optional<BoundaryStrictness> InequalityStrictness(const std::string& strText,
                                                       const Parameters& parameters);

} // namespace calquor::board
