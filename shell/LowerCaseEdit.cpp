// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/LowerCaseEdit.h"

#include <QLineEdit>
#include <QValidator>

namespace calquor {

namespace {
class LowerCaseValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& strInput, int&) const override {
        strInput = strInput.toLower();
        return Acceptable;
    }
};
} // namespace

QLineEdit* NewLowerCasePasswordField(QWidget* pParent) {
    auto* pEdit = new QLineEdit(pParent);
    pEdit->setEchoMode(QLineEdit::Password);
    pEdit->setAlignment(Qt::AlignCenter);
    pEdit->setValidator(new LowerCaseValidator(pEdit));
    // No input method may see the password, and nothing is offered for copying out of it.
    pEdit->setAttribute(Qt::WA_InputMethodEnabled, false);
    pEdit->setContextMenuPolicy(Qt::NoContextMenu);
    return pEdit;
}

} // namespace calquor
