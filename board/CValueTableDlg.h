// SPDX-License-Identifier: GPL-3.0-or-later
// "数值表": the values of the current and the saved function for x from a start to an end in
// steps, with the derivative as a column when asked; copied as tab-separated text or saved as
// a CSV file.
#pragma once

#include "board/BoardState.h"
#include "board/valuetable.h"
#include "platform/CDialog.h"

#include <string>
#include <vector>

class QCheckBox;
class QLineEdit;
class QTableWidget;

class CValueTableDlg : public platform::CDialog {
    Q_OBJECT
public:
    explicit CValueTableDlg(QWidget* pParent = nullptr);

    // The functions of the board: its formula and, when one is saved and differs, the saved one,
    // computed with the board's parameters.
    void SetBoard(const calquor::board::BoardState& state);

    // Lists the table for the fields; false (after telling the user why) when it cannot.
    bool OnList();
    void OnCopy();
    // Asks for a file name (starting where the last file was saved) and writes the CSV there.
    void OnSaveCsv();

    std::vector<std::string> m_formulas;
    calquor::board::Parameters m_parameters;
    calquor::board::ValueTable m_table;

protected:
    bool OnInitDialog() override;
    // Enter lists the table; only Esc and 关闭 close the dialog.
    void OnOK() override;

private:
    // A field's number, or a message naming the field.
    bool ReadField(QLineEdit* pEdit, const char* pszName, double& d);
    void ShowTable();

    QLineEdit* m_pFrom = nullptr;
    QLineEdit* m_pTo = nullptr;
    QLineEdit* m_pStep = nullptr;
    QCheckBox* m_pDerivative = nullptr;
    QTableWidget* m_pTable = nullptr;
};
