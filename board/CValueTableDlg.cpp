// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/CValueTableDlg.h"

#include "evaluator/FormulaText.h"
#include "platform/FileDialog.h"
#include "platform/Platform.h"
#include "resources/ControlIds.h"
#include "resources/GraphTexts.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QTableWidget>

using namespace calquor::ids::valuetable;
namespace board = calquor::board;
namespace texts = calquor::texts;

namespace {

QString Text(const char* psz) {
    return QString::fromUtf8(psz);
}

} // namespace

CValueTableDlg::CValueTableDlg(QWidget* pParent) : CDialog(pParent) {
    setWindowTitle(Text(texts::kValueTableCaption));
    SetDialogSize(300, 230);
    AddLabel(Text(texts::kTableFrom), 8, 10, 14, 10, Qt::AlignRight | Qt::AlignVCenter);
    m_pFrom = AddEdit(IDC_FROM, 24, 8, 44, 14);
    AddLabel(Text(texts::kTableTo), 72, 10, 14, 10, Qt::AlignRight | Qt::AlignVCenter);
    m_pTo = AddEdit(IDC_TO, 88, 8, 44, 14);
    AddLabel(Text(texts::kTableStep), 136, 10, 22, 10, Qt::AlignRight | Qt::AlignVCenter);
    m_pStep = AddEdit(IDC_STEP, 160, 8, 40, 14);
    m_pDerivative = new QCheckBox(Text(texts::kTableDerivative), this);
    m_pDerivative->setObjectName(QString::number(IDC_DERIVATIVE));
    m_pDerivative->setGeometry(platform::DluRect(206, 9, 36, 12));
    QPushButton* pList = AddButton(IDC_LIST, Text(texts::kTableList), 246, 7, 46, 15);
    m_pTable = new QTableWidget(this);
    m_pTable->setObjectName(QString::number(IDC_TABLE));
    m_pTable->setGeometry(platform::DluRect(8, 28, 284, 172));
    m_pTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_pTable->verticalHeader()->setVisible(false);
    m_pTable->setAccessibleName(Text(texts::kValueTableCaption));
    QPushButton* pCopy = AddButton(IDC_COPY, Text(texts::kTableCopy), 8, 208, 60, 15);
    QPushButton* pSave = AddButton(IDC_SAVE_CSV, Text(texts::kTableSaveCsv), 74, 208, 70, 15);
    QPushButton* pClose = AddButton(IDC_CLOSE, Text(texts::kTableClose), 232, 208, 60, 15);
    m_pFrom->setText(QStringLiteral("-2"));
    m_pTo->setText(QStringLiteral("2"));
    m_pStep->setText(QStringLiteral("0.5"));
    connect(pList, &QPushButton::clicked, this, [this] { OnList(); });
    connect(m_pDerivative, &QCheckBox::toggled, this, [this] { OnList(); });
    connect(pCopy, &QPushButton::clicked, this, &CValueTableDlg::OnCopy);
    connect(pSave, &QPushButton::clicked, this, &CValueTableDlg::OnSaveCsv);
    connect(pClose, &QPushButton::clicked, this, [this] { OnCancel(); });
    setTabOrder(m_pFrom, m_pTo);
    setTabOrder(m_pTo, m_pStep);
    setTabOrder(m_pStep, m_pDerivative);
    setTabOrder(m_pDerivative, pList);
    setTabOrder(pList, m_pTable);
    setTabOrder(m_pTable, pCopy);
    setTabOrder(pCopy, pSave);
    setTabOrder(pSave, pClose);
}

void CValueTableDlg::SetBoard(const board::BoardState& state) {
    m_formulas.clear();
    m_parameters = state.parameters;
    const std::string strFormula = calquor::NormalizeFormulaText(state.strFormula);
    if (!strFormula.empty()) m_formulas.push_back(state.strFormula);
    const std::string strSaved = calquor::NormalizeFormulaText(state.strSavedFunc);
    if (state.bFuncSaved && !strSaved.empty() && strSaved != strFormula)
        m_formulas.push_back(state.strSavedFunc);
    // Parameters the board has not met yet (a formula typed but not plotted) start at their
    // first values, as a plot would give them.
    for (const std::string& str : m_formulas)
        board::AddMissingParameters(m_parameters,
                                    board::ParameterNames(str, board::kCurveVariables));
}

bool CValueTableDlg::OnInitDialog() {
    if (m_formulas.empty()) {
        m_table = board::ValueTable{};
        ShowTable();
        return true;
    }
    OnList();
    return true;
}

void CValueTableDlg::OnOK() {
    OnList();
}

bool CValueTableDlg::ReadField(QLineEdit* pEdit, const char* pszName, double& d) {
    if (board::ReadTableNumber(pEdit->text().toStdString(), d)) return true;
    platform::MessageBox(this, Text(texts::kTableNotNumber).arg(Text(pszName)),
                         Text(texts::kValueTableCaption));
    pEdit->setFocus();
    pEdit->selectAll();
    return false;
}

bool CValueTableDlg::OnList() {
    board::ValueTableRequest request;
    request.formulas = m_formulas;
    request.parameters = m_parameters;
    request.bDerivative = m_pDerivative->isChecked();
    if (m_formulas.empty()) {
        platform::MessageBox(this, Text(texts::kTableNoFunction), Text(texts::kValueTableCaption));
        return false;
    }
    if (!ReadField(m_pFrom, texts::kTableFrom, request.dFrom) ||
        !ReadField(m_pTo, texts::kTableTo, request.dTo) ||
        !ReadField(m_pStep, texts::kTableStep, request.dStep))
        return false;
    board::ValueTable table = board::MakeValueTable(request);
    QString strMessage;
    QLineEdit* pField = nullptr;
    switch (table.error) {
    case board::ValueTable::None:
        break;
    case board::ValueTable::NoFunction:
        strMessage = Text(texts::kTableNoFunction);
        break;
    case board::ValueTable::BadFormula: {
        const std::string& str = m_formulas[table.nBadFormula];
        const calquor::FormulaFault fault = calquor::FindFormulaFault(str, true);
        strMessage = Text(texts::kTableBadFormula)
                         .arg(QString::fromStdString(str),
                              QString::fromStdString(calquor::FaultNote(fault)));
        break;
    }
    case board::ValueTable::StepNotPositive:
        strMessage = Text(texts::kTableStepNotPositive);
        pField = m_pStep;
        break;
    case board::ValueTable::FromAfterTo:
        strMessage = Text(texts::kTableFromAfterTo);
        pField = m_pFrom;
        break;
    case board::ValueTable::TooManyRows:
        strMessage = Text(texts::kTableTooManyRows)
                         .arg(m_pFrom->text().trimmed(), m_pTo->text().trimmed(),
                              m_pStep->text().trimmed(), QString::number(qulonglong(table.nRows)),
                              QString::number(qulonglong(board::kMaxValueRows)));
        pField = m_pStep;
        break;
    }
    if (!strMessage.isEmpty()) {
        platform::MessageBox(this, strMessage, Text(texts::kValueTableCaption));
        if (pField) {
            pField->setFocus();
            pField->selectAll();
        }
        return false;
    }
    m_table = std::move(table);
    ShowTable();
    return true;
}

void CValueTableDlg::ShowTable() {
    m_pTable->clear();
    m_pTable->setColumnCount(int(m_table.heads.size()));
    m_pTable->setRowCount(int(m_table.texts.size()));
    QStringList heads;
    for (const std::string& str : m_table.heads)
        heads << QString::fromStdString(str);
    m_pTable->setHorizontalHeaderLabels(heads);
    for (int r = 0; r < int(m_table.texts.size()); ++r)
        for (int c = 0; c < int(m_table.texts[r].size()); ++c) {
            const std::string& str = m_table.texts[r][c];
            auto* pItem = new QTableWidgetItem(str.empty() ? Text(texts::kTableNoValue)
                                                           : QString::fromStdString(str));
            pItem->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_pTable->setItem(r, c, pItem);
        }
    m_pTable->resizeColumnsToContents();
}

void CValueTableDlg::OnCopy() {
    if (m_table.heads.empty()) return;
    QGuiApplication::clipboard()->setText(QString::fromStdString(board::TableText(m_table, '\t')));
}

void CValueTableDlg::OnSaveCsv() {
    if (m_table.heads.empty()) return;
    const QString strPath =
        platform::GetFileName(this, platform::FileDialogKind::Save, Text(texts::kTableSaveCsv),
                              Text(texts::kTableCsvFilter), QStringLiteral("csv"));
    if (strPath.isEmpty()) return;
    // UTF-8 with its mark, so spreadsheets read the Chinese heads; written whole or not at all.
    QSaveFile file(strPath);
    const std::string strCsv = "\xEF\xBB\xBF" + board::TableText(m_table, ',');
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(strCsv.data(), qint64(strCsv.size())) != qint64(strCsv.size()) || !file.commit())
        platform::MessageBox(this, Text(texts::kTableCannotSave).arg(strPath),
                             Text(texts::kValueTableCaption));
}
