// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/CLockDlg.h"

#include "platform/CWebBrowser2.h"
#include "platform/Platform.h"
#include "resources/ShellWindowTexts.h"
#include "shell/AnimationStill.h"
#include "shell/LowerCaseEdit.h"
#include "shell/ShellState.h"
#include "shell/UnlockPassword.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRegion>
#include <QScreen>
#include <QTimer>
#include <QVariantAnimation>
#include <utility>

namespace {
QString T(const char* psz) {
    return QString::fromUtf8(psz);
}
// The window rolls into view from top to bottom.
constexpr unsigned kAwVerPositive = 0x4;
constexpr int kRollMs = 1000;

// An opaque window over one whole screen, below the lock window. The window manager may
// minimise it like any window: it comes back at once while the program is locked.
class LockBackdrop : public QWidget {
public:
    LockBackdrop(CLockDlg* pLock, QScreen* pScreen)
        : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                               Qt::WindowDoesNotAcceptFocus),
          m_pLock(pLock) {
        setObjectName(QStringLiteral("LockBackdrop"));
        setAttribute(Qt::WA_DeleteOnClose);
        setAutoFillBackground(true);
        QPalette pal = palette();
        pal.setColor(QPalette::Window, QColor(0x10, 0x20, 0x40));
        setPalette(pal);
        setScreen(pScreen);
        setGeometry(pScreen->geometry());
    }

protected:
    void changeEvent(QEvent* pEvent) override {
        QWidget::changeEvent(pEvent);
        if (pEvent->type() == QEvent::WindowStateChange && isMinimized()) Restore();
    }
    void hideEvent(QHideEvent* pEvent) override {
        QWidget::hideEvent(pEvent);
        if (pEvent->spontaneous()) Restore();
    }
    void closeEvent(QCloseEvent* pEvent) override {
        // Closed only by the lock itself, never by the window manager while locked.
        if (calquor::IsLocked() && m_pLock && m_pLock->isVisible()) pEvent->ignore();
    }

private:
    void Restore() {
        QTimer::singleShot(0, this, [this] {
            if (!calquor::IsLocked() || !m_pLock || !m_pLock->isVisible()) return;
            setWindowState(windowState() & ~Qt::WindowMinimized);
            show();
            m_pLock->raise();
        });
    }
    QPointer<CLockDlg> m_pLock;
};

} // namespace

CLockDlg::CLockDlg(QWidget* pParent) : platform::CDialog(pParent) {
    setObjectName(QStringLiteral("CLockDlg"));
    // No caption, no system menu, above all other windows, and modal to the whole program.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setWindowModality(Qt::ApplicationModal);
    SetDialogSize(176, 135);
    setAutoFillBackground(true);
    setStyleSheet(QStringLiteral("CLockDlg { border: 2px inset #808080; }"));
    QFont font(platform::MapFontFamily(QStringLiteral("隶书")));
    font.setPixelSize(15);
    setFont(font);
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, QColor(0, 0, 160));
    setPalette(pal);

    m_wndLogo = new CWebBrowser2(this);
    m_wndLogo->setObjectName(QString::number(IDC_LOGO));
    m_wndLogo->setGeometry(platform::DluRect(41, 23, 91, 22));
    AddLabel(T(shellwnd::kLocked), 6, 59, 164, 10, Qt::AlignHCenter | Qt::AlignTop);
    AddLabel(T(shellwnd::kPasswordLabel), 37, 81, 25, 10, Qt::AlignLeft | Qt::AlignVCenter);
    m_pEdit = calquor::NewLowerCasePasswordField(this);
    m_pEdit->setObjectName(QString::number(IDC_PASSWORD));
    m_pEdit->setGeometry(platform::DluRect(65, 79, 68, 12));
    m_pOk = AddButton(IDC_OK, T(shellwnd::kLockOk), 73, 101, 50, 14);
    connect(m_pOk, &QPushButton::clicked, this, [this] { OnCheck(); });
    m_pPause = AddLabel(QString(), 4, 119, 168, 12, Qt::AlignCenter);
    m_pPause->setObjectName(QStringLiteral("pause"));
    m_pPause->setWordWrap(true);
    QFont fontPause = font;
    fontPause.setPixelSize(11);
    m_pPause->setFont(fontPause);

    m_dx.Text(m_pEdit, &m_strPassword);
    m_pfnClock = [] { return calquor::WallClockMs(); };
    m_timerPause.setInterval(250);
    connect(&m_timerPause, &QTimer::timeout, this, [this] { UpdatePause(); });
}

std::int64_t CLockDlg::Now() const {
    return m_pfnClock();
}

bool CLockDlg::OnInitDialog() {
    m_strPassword.clear();
    UpdateData(false);
    calquor::NavigateAnimation(m_wndLogo, QStringLiteral("\\image\\calquor.swf"));
    UpdatePause();
    m_pEdit->setFocus();
    return true;
}

CLockDlg::~CLockDlg() {
    for (const QPointer<QWidget>& pBackdrop : std::exchange(m_backdrops, {}))
        delete pBackdrop.data();
}

QList<QWidget*> CLockDlg::Backdrops() const {
    QList<QWidget*> backdrops;
    for (const QPointer<QWidget>& pBackdrop : m_backdrops)
        if (pBackdrop) backdrops << pBackdrop.data();
    return backdrops;
}

void CLockDlg::ShowBackdrops() {
    HideBackdrops();
    for (QScreen* pScreen : QGuiApplication::screens()) {
        auto* pBackdrop = new LockBackdrop(this, pScreen);
        pBackdrop->show();
        m_backdrops << pBackdrop;
    }
}

void CLockDlg::HideBackdrops() {
    const QList<QPointer<QWidget>> backdrops = std::exchange(m_backdrops, {});
    for (const QPointer<QWidget>& pBackdrop : backdrops) {
        if (!pBackdrop) continue;
        pBackdrop->hide();
        pBackdrop->deleteLater();
    }
}

void CLockDlg::ComeBack() {
    if (m_bComingBack) return;
    m_bComingBack = true;
    QTimer::singleShot(0, this, [this] {
        m_bComingBack = false;
        // Only a lock that is still in force comes back; the right password hides it for good.
        if (!calquor::IsLocked()) return;
        setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
        show();
        raise();
        activateWindow();
        m_pEdit->setFocus();
    });
}

void CLockDlg::hideEvent(QHideEvent* pEvent) {
    platform::CDialog::hideEvent(pEvent);
    // Hidden by the window manager (unmapped), not ended: back at once.
    if (pEvent->spontaneous()) ComeBack();
}

void CLockDlg::changeEvent(QEvent* pEvent) {
    platform::CDialog::changeEvent(pEvent);
    if (pEvent->type() == QEvent::WindowStateChange && isMinimized()) ComeBack();
}

void CLockDlg::showEvent(QShowEvent* pEvent) {
    platform::CDialog::showEvent(pEvent);
    // The backdrop is there before the lock rolls in, and under it.
    if (!pEvent->spontaneous() && Backdrops().isEmpty()) ShowBackdrops();
    if (const QScreen* pScreen = QGuiApplication::primaryScreen())
        move(pScreen->availableGeometry().center() - rect().center());
    raise();
    activateWindow();
    m_pEdit->setFocus();
    RollIn();
}

void CLockDlg::RollIn() {
    platform::AnimateWindow(this, kRollMs, platform::AW_SLIDE | kAwVerPositive);
    if (platform::GetOptions().bNoWait) return;
    auto* pAnim = new QVariantAnimation(this);
    pAnim->setDuration(kRollMs);
    pAnim->setStartValue(1);
    pAnim->setEndValue(height());
    connect(pAnim, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { setMask(QRegion(0, 0, width(), value.toInt())); });
    connect(pAnim, &QVariantAnimation::finished, this, [this] { clearMask(); });
    pAnim->start(QAbstractAnimation::DeleteWhenStopped);
}

QString CLockDlg::PauseText() const {
    const std::int64_t nLeft = calquor::UnlockWaitLeft(Now());
    if (nLeft <= 0) return QString();
    return T(shellwnd::kLockPause).arg((nLeft + 999) / 1000);
}

void CLockDlg::UpdatePause() {
    const QString strPause = PauseText();
    m_pPause->setText(strPause);
    m_pOk->setEnabled(strPause.isEmpty());
    if (strPause.isEmpty())
        m_timerPause.stop();
    else if (!m_timerPause.isActive())
        m_timerPause.start();
}

void CLockDlg::OnCheck() {
    UpdateData(true);
    // Too many wrong passwords, here or in 修改解锁密码: no check runs until the pause is over.
    const bool bWaiting = calquor::UnlockWaitLeft(Now()) > 0;
    if (!bWaiting) platform::Beep(1000, 500);
    const calquor::GuessResult result =
        bWaiting ? calquor::GuessResult::Waiting : calquor::CheckUnlockGuess(m_strPassword, Now());
    m_strPassword.clear();
    UpdateData(false);
    if (result != calquor::GuessResult::Right) {
        if (result == calquor::GuessResult::Wrong)
            platform::MessageBox(this, T(shellwnd::kWrongPassword), QString(), platform::MB_OK);
        UpdatePause();
        m_pEdit->setFocus();
        return;
    }
    UpdatePause();
    calquor::SetUnlocked();
    HideBackdrops();
    platform::AnimateWindow(this, kRollMs, platform::AW_BLEND | platform::AW_HIDE);
    EndDialog(platform::IDOK);
}

void CLockDlg::OnOK() {
    OnCheck();
}

void CLockDlg::OnCancel() {
    // Cancel requests of every kind leave the lock in place.
}

void CLockDlg::keyPressEvent(QKeyEvent* pEvent) {
    switch (pEvent->key()) {
    case Qt::Key_Escape:
        platform::MessageBox(this, T(shellwnd::kEnterPassword), QString(), platform::MB_OK);
        return;
    case Qt::Key_Enter:
    case Qt::Key_Return:
        OnCheck();
        return;
    default:
        break;
    }
    platform::CDialog::keyPressEvent(pEvent);
}

void CLockDlg::closeEvent(QCloseEvent* pEvent) {
    pEvent->ignore();
}
