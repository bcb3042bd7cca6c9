// SPDX-License-Identifier: GPL-3.0-or-later
// How the calculator uses the evaluator: one parser per value, the variable "x" (the evaluator
// knows "pi" and "e" itself), in whatever angle unit is set. The window and the command-line
// tool share this, so both show the same texts for the same formula.
#pragma once

#include "calculator/RootFinder.h"
#include "evaluator/AngleUnit.h"
#include "evaluator/Evaluate.h"

#include <array>
#include <string>

namespace calquor {

// EvaluateFormula, FormulaValue, kPi and kCheckX are the evaluator's, shared with the board.

// F of the equation for the text as typed.
RealFunction MakeEquation(const std::string& strFx);

// The answer field after "计算": the value with up to 15 significant digits and no trailing
// zeros (0.00001, 0.333333333333333, 14.5; never "-0"), or "输入错误!" followed by where the
// text could not be read.
std::string FormatAnswer(const FormulaValue& value);

// A number with up to nDigits significant digits, in plain decimals where that stays short
// (a power of ten from -9 to 14), trailing zeros dropped; zero is "0", never "-0".
std::string FormatSignificant(double d, int nDigits);

struct EquationResult {
    bool bRefused = false;              // the formula can never be evaluated (a syntax fault)
    std::string strFault;               // where, when it was refused
    RootSlots dRoot = EmptyRootSlots(); // the first four roots
    int nRoots = 0;                     // how many roots the search found
};

// The check at x = 18 refuses only a formula with a syntax fault; a formula that merely has no
// value at 18 is searched.
EquationResult SolveEquation(const std::string& strFx);

// The four root fields: the first four roots with four decimals (empty for empty slots), or
// "输入错误!" in all four when the formula was refused (the first also saying where).
std::array<std::string, kRootSlots> RootTexts(const EquationResult& result);

// The line under the roots: "还有更多的根" when more than four were found, "在 −60 到 60 之间没有
// 实数根" when none, else empty.
std::string RootNote(const EquationResult& result);

// "验算" of a stored root.
bool VerifyRoot(const std::string& strFx, double dRoot);

} // namespace calquor
