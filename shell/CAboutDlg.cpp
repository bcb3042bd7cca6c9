// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/CAboutDlg.h"

#include "platform/Platform.h"
#include "resources/ShellWindowTexts.h"

#include <QLabel>
#include <QPixmap>
#include <QPushButton>

namespace {
QString T(const char* psz) {
    return QString::fromUtf8(psz);
}
QLabel* AddPicture(QWidget* pParent, const QString& strPath, const QRect& rc) {
    auto* pLabel = new QLabel(pParent);
    pLabel->setPixmap(QPixmap(strPath));
    pLabel->setAlignment(Qt::AlignCenter);
    pLabel->setGeometry(rc);
    return pLabel;
}
} // namespace

CAboutDlg::CAboutDlg(QWidget* pParent) : platform::CDialog(pParent) {
    setObjectName(QStringLiteral("CAboutDlg"));
    setWindowTitle(T(shellwnd::kAboutCaption));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    QFont font(platform::MapFontFamily(QStringLiteral("宋体")));
    font.setPixelSize(12);
    setFont(font);
    SetDialogSize(280, 240);
    AddPicture(this, QStringLiteral(":/shell/splash.png"), platform::DluRect(6, 4, 268, 162));
    AddPicture(this, QStringLiteral(":/toolbar/calquor32.png"), platform::DluRect(10, 176, 20, 20));
    QLabel* pVersion = AddLabel(T(shellwnd::kAboutVersion), 40, 176, 143, 10);
    pVersion->setTextFormat(Qt::PlainText);
    AddLabel(T(shellwnd::kCopyright), 40, 190, 143, 10);
    AddPicture(this, QStringLiteral(":/shell/studio.png"), platform::DluRect(10, 204, 21, 21));
    AddLabel(T(shellwnd::kAboutStudio), 40, 204, 130, 20, Qt::AlignLeft | Qt::AlignVCenter);
    QPushButton* pOk = AddButton(platform::IDOK, T(shellwnd::kOk), 210, 196, 50, 28);
    pOk->setDefault(true);
    connect(pOk, &QPushButton::clicked, this, [this] { OnOK(); });
    // A right-click inside gets no menu.
    setContextMenuPolicy(Qt::PreventContextMenu);
}
