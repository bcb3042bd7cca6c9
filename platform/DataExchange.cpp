// SPDX-License-Identifier: GPL-3.0-or-later
#include "DataExchange.h"

#include "Platform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace platform {

namespace {
const char* const kNotAnInteger = "请键入一个整数。";
} // namespace

QString FormatDouble(double d) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15g", d);
    return QString::fromLatin1(buf);
}

bool ParseDouble(const QString& str, double* pd) {
    const QByteArray bytes = str.trimmed().toLatin1();
    if (bytes.isEmpty()) return false;
    // Only plain decimal notation: no hexadecimal, no "inf" or "nan" words.
    for (char c : bytes)
        if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '+' ||
              c == 'e' || c == 'E'))
            return false;
    char* pEnd = nullptr;
    const double d = std::strtod(bytes.constData(), &pEnd);
    if (pEnd != bytes.constData() + bytes.size()) return false;
    // "1e999" reads as infinity: no field of the program can use that.
    if (!std::isfinite(d)) return false;
    *pd = d;
    return true;
}

bool ParseInt(const QString& str, int* pn) {
    bool bOk = false;
    const int n = str.trimmed().toInt(&bOk, 10);
    if (!bOk) return false;
    *pn = n;
    return true;
}

void DataExchange::Text(QLineEdit* pEdit, QString* pstr) {
    m_bindings.push_back({pEdit,
                          [=] {
                              *pstr = pEdit->text();
                              return true;
                          },
                          [=] { pEdit->setText(*pstr); }});
}

void DataExchange::Text(QLineEdit* pEdit, QString* pstr, QString (*pfnOnRead)(const QString&)) {
    m_bindings.push_back({pEdit,
                          [=] {
                              *pstr = pfnOnRead(pEdit->text());
                              return true;
                          },
                          [=] { pEdit->setText(*pstr); }});
}

void DataExchange::Double(QLineEdit* pEdit, double* pd) {
    m_bindings.push_back({pEdit, [=] { return ParseDouble(pEdit->text(), pd); },
                          [=] { pEdit->setText(FormatDouble(*pd)); }});
}

void DataExchange::OptionalDouble(QLineEdit* pEdit, double* pd, bool* pbShown) {
    m_bindings.push_back({pEdit,
                          [=] {
                              *pbShown = !pEdit->text().trimmed().isEmpty();
                              if (*pbShown) return ParseDouble(pEdit->text(), pd);
                              *pd = 0.0;
                              return true;
                          },
                          [=] {
                              pEdit->setText(*pbShown ? FormatDouble(*pd) : QString());
                              pEdit->setCursorPosition(0);
                              pEdit->setToolTip(pEdit->text()); // all of it, however narrow
                          }});
}

void DataExchange::Int(QLineEdit* pEdit, int* pn) {
    m_bindings.push_back({pEdit, [=] { return ParseInt(pEdit->text(), pn); },
                          [=] { pEdit->setText(QString::number(*pn)); }, kNotAnInteger});
}

void DataExchange::Check(QCheckBox* pCheck, int* pb) {
    m_bindings.push_back({pCheck,
                          [=] {
                              *pb = pCheck->isChecked() ? 1 : 0;
                              return true;
                          },
                          [=] { pCheck->setChecked(*pb != 0); }});
}

void DataExchange::ComboText(QComboBox* pCombo, QString* pstr) {
    m_bindings.push_back({pCombo,
                          [=] {
                              *pstr = pCombo->currentText();
                              return true;
                          },
                          [=] {
                              const int n = pCombo->findText(*pstr);
                              if (n >= 0)
                                  pCombo->setCurrentIndex(n);
                              else if (pCombo->isEditable())
                                  pCombo->setEditText(*pstr);
                          }});
}

bool DataExchange::UpdateData(bool bSaveAndValidate) {
    m_pFailed = nullptr;
    for (const Binding& b : m_bindings) {
        if (!bSaveAndValidate) {
            b.write();
            continue;
        }
        if (!b.read()) {
            m_pFailed = b.pWidget;
            MessageBox(m_pOwner, QString::fromUtf8(b.pszPrompt), QString(),
                       MB_OK | MB_ICONEXCLAMATION);
            b.pWidget->setFocus();
            if (auto* pEdit = qobject_cast<QLineEdit*>(b.pWidget)) pEdit->selectAll();
            return false;
        }
    }
    return true;
}

} // namespace platform
