// SPDX-License-Identifier: GPL-3.0-or-later
// Formula text as a teacher types it with a Chinese input method or pastes it: full-width forms
// are read as their ASCII forms and line breaks as spaces before the evaluator, which stays
// exact, sees the text. Every formula field passes its text through here. When a formula still
// cannot be read, the first bad character is named with its position.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace calquor {

// UTF-8 in and out. The full-width forms U+FF01..U+FF5E (（ ） ＋ － ＊ ／ ＾ ． ！, digits,
// letters ...) become ASCII, "×" and "÷" become "*" and "/", the minus sign U+2212 "-", the
// ideographic space and every line break character a space. Each character becomes exactly
// one, so the n-th character of the result stands for the n-th of the text. Bytes that are no
// UTF-8 stay as they are.
std::string NormalizeFormulaText(std::string_view strText);

struct FormulaFault {
    bool bFault = false;   // the formula has a syntax fault
    bool bAtEnd = false;   // ... where the text ended too early
    std::size_t nChar = 0; // 1-based position of the bad character, in characters
    std::string strChar;   // that character as typed (UTF-8)
};

// Where the reading of a formula of x (and of pi when bWithPi) stops, for the text as typed:
// it is normalised first, as the fields do.
FormulaFault FindFormulaFault(std::string_view strText, bool bWithPi);

// "第3个字符“#”有误" or "算式不完整"; empty when there is no fault.
std::string FaultNote(const FormulaFault& fault);

} // namespace calquor
