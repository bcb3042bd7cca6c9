// SPDX-License-Identifier: GPL-3.0-or-later
// Binds members to widgets in a fixed order and moves the values both ways. Reading stops at
// the first field that is not a number, after telling the user so.
#pragma once

#include <QString>
#include <functional>
#include <vector>

class QWidget;
class QLineEdit;
class QCheckBox;
class QComboBox;

namespace platform {

// The texts the exchange shows; doubles use up to 15 significant digits, no trailing zeros.
QString FormatDouble(double d);
// Reads a decimal number (blanks around it allowed); false if the text is not one.
bool ParseDouble(const QString& str, double* pd);
bool ParseInt(const QString& str, int* pn);

class DataExchange {
public:
    explicit DataExchange(QWidget* pOwner) : m_pOwner(pOwner) {}

    void Text(QLineEdit* pEdit, QString* pstr);
    // A text that is passed through pfnOnRead as it is read (a formula field reads full-width
    // forms as ASCII).
    void Text(QLineEdit* pEdit, QString* pstr, QString (*pfnOnRead)(const QString&));
    void Double(QLineEdit* pEdit, double* pd);
    // A number that may be absent: shown only while *pbShown (from its first digit on, however
    // long, and whole as the field's tooltip), read back as absent (0) from an empty field.
    void OptionalDouble(QLineEdit* pEdit, double* pd, bool* pbShown);
    void Int(QLineEdit* pEdit, int* pn);
    void Check(QCheckBox* pCheck, int* pb);
    void ComboText(QComboBox* pCombo, QString* pstr);

    // bSaveAndValidate: controls to members (true) or members to controls (false). Returns false
    // when a field did not read as a number; the members bound after it keep their values.
    bool UpdateData(bool bSaveAndValidate);

    // The field at which the last read stopped, or null.

private:
    struct Binding {
        QWidget* pWidget;
        std::function<bool()> read;
        std::function<void()> write;
        const char* pszPrompt = "请键入一个数。";
    };
    QWidget* m_pOwner;
    QWidget* m_pFailed = nullptr;
    std::vector<Binding> m_bindings;
};

} // namespace platform
