// SPDX-License-Identifier: GPL-3.0-or-later
// How the calculator uses the evaluator: one parser per value, the variable "x" (and "pi" only
// when asked), in whatever angle unit is set. The window and the command-line tool share this,
// so both show the same texts for the same formula.
#pragma once

#include "calculator/RootFinder.h"
#include "evaluator/Evaluate.h"

#include <array>
#include <string>

namespace calquor {

// EvaluateFormula, FormulaValue, kPi and kCheckX are the evaluator's, shared with the board.

// F of the equation for the text as typed.
RealFunction MakeEquation(const std::string& strFx);

// The answer field after "计算": "%.4f" of the value, or "输入错误!" followed by where the text
// could not be read.
std::string FormatAnswer(const FormulaValue& value);

struct EquationResult {
    bool bRefused = false; // the formula can never be evaluated (a syntax fault)
    std::string strFault;  // where, when it was refused
    RootSlots dRoot = EmptyRootSlots();
};

// The check at x = 18 refuses only a formula with a syntax fault; a formula that merely has no
// value at 18 is searched.
EquationResult SolveEquation(const std::string& strFx);

// The four root fields: the roots with four decimals (empty for empty slots), "无实数根" in the
// first when none was found, or "输入错误!" in all four when the formula was refused (the first
// also saying where).
std::array<std::string, kRootSlots> RootTexts(const EquationResult& result);

// "验算" of a stored root.
bool VerifyRoot(const std::string& strFx, double dRoot);

} // namespace calquor
