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
#include <QPushButton>
#include <QRegion>
#include <QScreen>
#include <QVariantAnimation>
#include <chrono>

namespace {
QString T(const char* psz) {
    return QString::fromUtf8(psz);
}
// The window rolls into view from top to bottom.
constexpr unsigned kAwVerPositive = 0x4;
constexpr int kRollMs = 1000;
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
    m_pfnClock = [] {
        return std::int64_t(std::chrono::duration_cast<std::chrono::milliseconds>(
                                std::chrono::steady_clock::now().time_since_epoch())
                                .count());
    };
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

void CLockDlg::showEvent(QShowEvent* pEvent) {
    platform::CDialog::showEvent(pEvent);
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
    const std::int64_t nLeft = m_throttle.WaitLeft(Now());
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
    if (m_throttle.WaitLeft(Now()) > 0) {
        // Too many wrong passwords: no check runs until the pause is over.
        m_strPassword.clear();
        UpdateData(false);
        UpdatePause();
        return;
    }
    platform::Beep(1000, 500);
    const bool bRight = calquor::CheckUnlockPassword(m_strPassword);
    m_strPassword.clear();
    UpdateData(false);
    if (!bRight) {
        m_throttle.OnWrong(Now());
        platform::MessageBox(this, T(shellwnd::kWrongPassword), QString(), platform::MB_OK);
        UpdatePause();
        m_pEdit->setFocus();
        return;
    }
    m_throttle.OnRight();
    UpdatePause();
    calquor::SetUnlocked();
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
