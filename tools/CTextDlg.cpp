// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/CTextDlg.h"
#include "resources/ControlIds.h"

#include "platform/Platform.h"
#include "resources/ToolTexts.h"
#include "tools/figures.h"

#include <QFrame>
#include <QLineEdit>

namespace {
using namespace calquor::ids::text;
constexpr platform::COLORREF kTextColour = 0x00960078;
} // namespace

CTextDlg::CTextDlg(QWidget* pParent) : CAcceptDlg(pParent) {
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setWindowTitle(QStringLiteral("文字"));
    SetDialogFont(QStringLiteral("宋体"), 9);
    SetDialogSize(210, 92);
    auto* pEdge = new QFrame(this);
    pEdge->setFrameStyle(QFrame::Panel | QFrame::Raised);
    pEdge->setLineWidth(2);
    pEdge->setGeometry(rect());
    pEdge->lower();

    AddGroupBox(QStringLiteral("文字插入的位置："), 6, 6, 198, 32);
    CDialog::AddLabel(QStringLiteral("X ="), 12, 19, 20, 12, Qt::AlignRight | Qt::AlignVCenter);
    QLineEdit* pX = AddEdit(IDC_TEXT_X, 34, 19, 60, 12);
    CDialog::AddLabel(QStringLiteral("Y ="), 106, 19, 20, 12, Qt::AlignRight | Qt::AlignVCenter);
    QLineEdit* pY = AddEdit(IDC_TEXT_Y, 128, 19, 60, 12);
    CDialog::AddLabel(QStringLiteral("文字内容:"), 8, 46, 44, 12, Qt::AlignLeft | Qt::AlignVCenter);
    m_pTextEdit = AddEdit(IDC_TEXT, 54, 46, 150, 12, false);
    // No cut at the limit: a longer text is refused on "确定" with the limit named, never
    // shortened silently while typed.
    platform::TakeAnyLength(m_pTextEdit);
    AddOkButton(IDC_OK, 44, 70, 50, 15);
    AddCancelButton(IDC_CANCEL, 116, 70, 50, 15);

    DdxDouble(pX, &m_dX);
    DdxDouble(pY, &m_dY);
    m_dx.Text(m_pTextEdit, &m_strText);
    SetTextColor(kTextColour);
}

int CTextDlg::exec() {
    // The base puts the numbers back after a showing that was not confirmed; the text likewise.
    const QString strSaved = m_strText;
    const int nResult = CAcceptDlg::exec();
    if (!m_bAccepted) {
        m_strText = strSaved;
        UpdateData(false);
    }
    return nResult;
}

bool CTextDlg::CheckFields() {
    if (calquor::tools::MultiByteLength(m_strText.toStdU16String()) <= calquor::tools::kTextLimit)
        return true;
    platform::MessageBox(this, calquor::TextTooLongMessage(calquor::tools::kTextLimit), QString(),
                         platform::MB_OK | platform::MB_ICONEXCLAMATION);
    m_pTextEdit->setFocus();
    m_pTextEdit->selectAll();
    return false;
}
