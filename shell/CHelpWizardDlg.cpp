// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/CHelpWizardDlg.h"

#include "platform/CWebBrowser2.h"
#include "platform/Cmci.h"
#include "platform/DataPaths.h"
#include "platform/Platform.h"
#include "resources/ShellWindowTexts.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>

namespace {
QString T(const char* psz) {
    return QString::fromUtf8(psz);
}
} // namespace

CHelpWizardDlg::CHelpWizardDlg(QWidget* pParent) : platform::CDialog(pParent) {
    setObjectName(QStringLiteral("CHelpWizardDlg"));
    setWindowTitle(T(shellwnd::kHelpCaption));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    SetDialogSize(395, 272);
    AddLabel(T(shellwnd::kVideoLabel), 83, 6, 76, 10, Qt::AlignLeft | Qt::AlignVCenter);
    QPushButton* pPlay = AddButton(IDC_PLAY, T(shellwnd::kPlay), 159, 0, 22, 19);
    m_wndVideo = new Cmci(this);
    m_wndVideo->setObjectName(QString::number(IDC_VIDEO));
    m_wndVideo->setGeometry(platform::DluRect(181, 0, 37, 19));
    QPushButton* pClose = AddButton(IDC_CLOSE, T(shellwnd::kClose), 218, 0, 22, 19);
    QPushButton* pRefresh = AddButton(IDC_REFRESH, T(shellwnd::kRefresh), 375, 5, 20, 14);
    m_pMessage = AddLabel(QString(), 243, 5, 130, 12, Qt::AlignLeft | Qt::AlignVCenter);
    m_pMessage->setObjectName(QString::number(IDC_VIDEO_MESSAGE));
    m_pMessage->setStyleSheet(QStringLiteral("color: #b00000;"));
    m_wndBrowser = new CWebBrowser2(this);
    m_wndBrowser->setObjectName(QString::number(IDC_BROWSER));
    m_wndBrowser->setGeometry(platform::DluRect(0, 19, 395, 253));

    connect(pPlay, &QPushButton::clicked, this, [this] { OnPlay(); });
    connect(pClose, &QPushButton::clicked, this, [this] { OnCloseVideo(); });
    connect(pRefresh, &QPushButton::clicked, this, [this] { OnRefresh(); });
    connect(m_wndVideo, &Cmci::Failed, this, [this](const QString& strReason) {
        SetVideoMessage(T(shellwnd::kVideoFailed).arg(strReason));
    });
}

QString CHelpWizardDlg::HelpPage() {
    return QStringLiteral("\\html\\BZXD.htm");
}

QString CHelpWizardDlg::CurriculumPage() {
    return QStringLiteral("\\课程表\\课程表.htm");
}

QString CHelpWizardDlg::VideoPath() {
    return QStringLiteral("\\Help.wmv");
}

QString CHelpWizardDlg::VideoMessage() const {
    return m_strMessage;
}

void CHelpWizardDlg::SetVideoMessage(const QString& strMessage) {
    // One line beside the buttons, shortened in the middle where it is long; whole as a tooltip.
    m_strMessage = strMessage;
    m_pMessage->setText(
        m_pMessage->fontMetrics().elidedText(strMessage, Qt::ElideMiddle, m_pMessage->width()));
    m_pMessage->setToolTip(platform::PlainToolTip(strMessage));
}

bool CHelpWizardDlg::OnInitDialog() {
    SetVideoMessage(QString());
    m_wndBrowser->Navigate(m_strURL);
    return true;
}

void CHelpWizardDlg::OnPlay() {
    // The video is looked for in the base directory, wherever a file dialog has since moved the
    // current directory.
    const QString strVideo = platform::DataPath(VideoPath());
    if (!QFileInfo(strVideo).isFile()) {
        SetVideoMessage(T(shellwnd::kVideoMissing).arg(QDir::toNativeSeparators(strVideo)));
        return;
    }
    SetVideoMessage(QString());
    m_wndVideo->SetFileName(strVideo);
    m_wndVideo->SetCommand(QStringLiteral("OPEN"));
    m_wndVideo->SetCommand(QStringLiteral("PLAY"));
}

void CHelpWizardDlg::OnCloseVideo() {
    m_wndVideo->SetCommand(QStringLiteral("CLOSE"));
}

void CHelpWizardDlg::OnRefresh() {
    m_wndBrowser->Navigate(m_strURL);
}

void CHelpWizardDlg::done(int nResult) {
    // The window object outlives its showing: the video and the page must not play on unseen.
    m_wndVideo->SetCommand(QStringLiteral("CLOSE"));
    m_wndBrowser->Navigate(QString());
    platform::CDialog::done(nResult);
}
