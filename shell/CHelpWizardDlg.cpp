// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/CHelpWizardDlg.h"

#include "platform/CWebBrowser2.h"
#include "platform/Cmci.h"
#include "platform/DataPaths.h"
#include "platform/Platform.h"
#include "resources/ShellWindowTexts.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>

namespace {
QString T(const char* psz) {
    return QString::fromUtf8(psz);
}

// The video's own window: F11 or "全屏" shows it on the whole screen, Escape comes back (and
// otherwise closes the window); closing it stops the video.
class CVideoWindow : public QWidget {
public:
    CVideoWindow(QWidget* pOwner, std::function<void()> pfnClosed)
        : QWidget(pOwner, Qt::Window), m_pfnClosed(std::move(pfnClosed)) {}
    void ToggleFullScreen() {
        if (isFullScreen())
            showNormal();
        else
            showFullScreen();
    }

protected:
    void keyPressEvent(QKeyEvent* pEvent) override {
        if (pEvent->key() == Qt::Key_F11 && !pEvent->modifiers()) {
            ToggleFullScreen();
            return;
        }
        if (pEvent->key() == Qt::Key_Escape) {
            if (isFullScreen())
                showNormal();
            else
                close();
            return;
        }
        QWidget::keyPressEvent(pEvent);
    }
    void closeEvent(QCloseEvent* pEvent) override {
        m_pfnClosed();
        QWidget::closeEvent(pEvent);
    }

private:
    std::function<void()> m_pfnClosed;
};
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
    QPushButton* pClose = AddButton(IDC_CLOSE, T(shellwnd::kClose), 182, 0, 22, 19);
    // The video plays in a window of its own at its own size, with play/pause, its position
    // and full screen.
    auto* pVideoWindow = new CVideoWindow(this, [this] {
        if (m_wndVideo) m_wndVideo->SetCommand(QStringLiteral("CLOSE"));
    });
    m_pVideoWindow = pVideoWindow;
    m_pVideoWindow->setObjectName(QString::number(IDC_VIDEO_WINDOW));
    m_pVideoWindow->setWindowTitle(T(shellwnd::kVideoCaption));
    m_wndVideo = new Cmci(m_pVideoWindow, true);
    m_wndVideo->setObjectName(QString::number(IDC_VIDEO));
    auto* pFull = new QPushButton(T(shellwnd::kFullScreen), m_pVideoWindow);
    pFull->setObjectName(QString::number(IDC_VIDEO_FULL_SCREEN));
    pFull->setToolTip(T(shellwnd::kFullScreenTip));
    connect(pFull, &QPushButton::clicked, m_pVideoWindow,
            [pVideoWindow] { pVideoWindow->ToggleFullScreen(); });
    auto* pVideoLayout = new QVBoxLayout(m_pVideoWindow);
    pVideoLayout->setContentsMargins(0, 0, 0, 0);
    pVideoLayout->addWidget(m_wndVideo, 1);
    auto* pVideoBar = new QHBoxLayout;
    pVideoBar->addStretch(1);
    pVideoBar->addWidget(pFull);
    pVideoLayout->addLayout(pVideoBar);
    // The window takes the video's size once its first picture shows.
    connect(m_wndVideo, &Cmci::VideoSizeKnown, this, [this](QSize sizeVideo) {
        if (m_pVideoWindow->isFullScreen()) return;
        const QSize sizeAround = m_pVideoWindow->size() - m_wndVideo->ShownSize();
        QSize size = sizeVideo + sizeAround;
        const QScreen* pScreen = m_pVideoWindow->screen();
        if (!pScreen) {
            m_pVideoWindow->resize(size);
            return;
        }
        // Whole on the screen, over the middle of the help wizard.
        const QRect rcRoom = pScreen->availableGeometry();
        size = size.boundedTo(rcRoom.size());
        QRect rc(QPoint(), size);
        rc.moveCenter(geometry().center());
        rc.moveTop(std::clamp(rc.top(), rcRoom.top(), rcRoom.bottom() - rc.height()));
        rc.moveLeft(std::clamp(rc.left(), rcRoom.left(), rcRoom.right() - rc.width()));
        m_pVideoWindow->setGeometry(rc);
    });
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
    if (!m_wndVideo->IsOpen()) return;
    if (!m_pVideoWindow->isVisible()) {
        // Until the first picture tells the video's size, a quarter of the screen's room.
        if (const QScreen* pScreen = screen())
            m_pVideoWindow->resize(pScreen->availableGeometry().size() / 2);
        m_pVideoWindow->show();
    }
    m_pVideoWindow->raise();
    m_pVideoWindow->activateWindow();
    m_wndVideo->SetCommand(QStringLiteral("PLAY"));
}

void CHelpWizardDlg::OnCloseVideo() {
    m_wndVideo->SetCommand(QStringLiteral("CLOSE"));
    m_pVideoWindow->hide();
}

void CHelpWizardDlg::OnRefresh() {
    m_wndBrowser->Navigate(m_strURL);
}

void CHelpWizardDlg::done(int nResult) {
    // The window object outlives its showing: the video and the page must not play on unseen.
    m_wndVideo->SetCommand(QStringLiteral("CLOSE"));
    m_pVideoWindow->hide();
    m_wndBrowser->Navigate(QString());
    platform::CDialog::done(nResult);
}
