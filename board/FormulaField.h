// SPDX-License-Identifier: GPL-3.0-or-later
// The board's formula field as a teacher types it: full-width forms from a Chinese input method
// and pasted line breaks are read as ASCII, and a formula that cannot be read is refused with
// the first bad character and its position.
#pragma once

#include "evaluator/FormulaText.h"

#include <QString>

namespace calquor::board {

inline QString ReadFormulaField(const QString& strText) {
    return QString::fromStdString(NormalizeFormulaText(strText.toStdString()));
}

// "\n第3个字符“#”有误" (a line of its own under the board's message), or empty.
inline QString FormulaFaultText(const QString& strFormula) {
    const std::string strNote = FaultNote(FindFormulaFault(strFormula.toStdString(), true));
    return strNote.empty() ? QString() : QLatin1Char('\n') + QString::fromStdString(strNote);
}

} // namespace calquor::board
