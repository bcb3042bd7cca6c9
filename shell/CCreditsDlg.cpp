// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/CCreditsDlg.h"

#include "platform/DesktopScheme.h"
#include "platform/Platform.h"
#include "resources/ShellWindowTexts.h"

#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {
QString T(const char* psz) {
    return QString::fromUtf8(psz);
}
} // namespace

CCreditsDlg::CCreditsDlg(QWidget* pParent) : platform::CDialog(pParent) {
    setObjectName(QStringLiteral("CCreditsDlg"));
    setWindowTitle(T(shellwnd::kCreditsCaption));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    SetDialogSize(261, 228);
    QPalette pal = palette();
    const QColor crText = platform::TextColourOn(pal, QColor(0, 0, 255));
    pal.setColor(QPalette::WindowText, crText);
    pal.setColor(QPalette::Text, crText);
    setPalette(pal);

    m_pThanks = new QPlainTextEdit(this);
    m_pThanks->setObjectName(QString::number(IDC_THANKS));
    m_pThanks->setReadOnly(true);
    m_pThanks->setFrameShape(QFrame::NoFrame);
    m_pThanks->viewport()->setAutoFillBackground(false);
    m_pThanks->setGeometry(platform::DluRect(7, 6, 247, 33));
    m_pThanks->setAccessibleName(T(shellwnd::kThanksName));
    m_cbCredits = new QListWidget(this);
    m_cbCredits->setObjectName(QString::number(IDC_CREDITS));
    m_cbCredits->setSortingEnabled(true);
    for (const char* pszRow : shellwnd::kCreditRows)
        m_cbCredits->addItem(T(pszRow));
    m_cbCredits->setGeometry(platform::DluRect(7, 41, 247, 154));
    m_cbCredits->setAccessibleName(T(shellwnd::kCreditsListName));
    QPushButton* pOk = AddButton(platform::IDOK, T(shellwnd::kCreditsOk), 97, 198, 59, 23);
    pOk->setDefault(true);
    connect(pOk, &QPushButton::clicked, this, [this] { OnOK(); });
}

bool CCreditsDlg::OnInitDialog() {
    m_strThanks = T(shellwnd::kThanks);
    // The title row is the first one that begins with two spaces.
    for (int i = 0; i < m_cbCredits->count(); ++i) {
        if (m_cbCredits->item(i)->text().startsWith(QStringLiteral("  "))) {
            m_cbCredits->setCurrentRow(i);
            break;
        }
    }
    m_pThanks->setPlainText(m_strThanks);
    return true;
}
