// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/CSplashWnd.h"

#include "platform/WindowScale.h"

#include "platform/Platform.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>

namespace {

bool g_bShowSplashWnd = false;
QPointer<CSplashWnd> g_pSplashWnd;
constexpr int kSplashMs = 1000;

// Watches the program's input while a splash is up. The press that ends the splash is eaten,
// and so is its release, so no button sees half a click.
class SplashInput : public QObject {
public:
    bool eventFilter(QObject* pReceiver, QEvent* pEvent) override {
        return CSplashWnd::PreTranslateAppMessage(pReceiver, pEvent);
    }
    int m_nSwallowRelease = 0; // QEvent type of the release still to eat, 0 for none
};

SplashInput& Input() {
    static SplashInput* s_pInput = nullptr;
    if (!s_pInput) {
        s_pInput = new SplashInput;
        s_pInput->setParent(qApp);
    }
    return *s_pInput;
}

bool EndsSplash(QEvent::Type type) {
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonDblClick:
        return true;
    default:
        return false;
    }
}

QEvent::Type ReleaseOf(QEvent::Type type) {
    switch (type) {
    case QEvent::KeyPress:
        return QEvent::KeyRelease;
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonDblClick:
        return QEvent::NonClientAreaMouseButtonRelease;
    default:
        return QEvent::MouseButtonRelease;
    }
}

} // namespace

CSplashWnd::CSplashWnd(QWidget* pOwner)
    : QWidget(pOwner, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("CSplashWnd"));
    // A window name of its own: left empty, the window system would be told the program's name,
    // and the splash would pass for the main window.
    setWindowTitle(QStringLiteral("Splash"));
    setAttribute(Qt::WA_DeleteOnClose);
    setCursor(Qt::ArrowCursor);
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, [] { HideSplashScreen(); });
}

CSplashWnd::~CSplashWnd() {
    if (g_pSplashWnd == this) g_pSplashWnd = nullptr;
}

QString& CSplashWnd::PicturePath() {
    static QString s_strPath = QStringLiteral(":/shell/splash.png");
    return s_strPath;
}

void CSplashWnd::EnableSplashScreen(bool bEnable) {
    g_bShowSplashWnd = bEnable;
}

CSplashWnd* CSplashWnd::Current() {
    return g_pSplashWnd;
}

void CSplashWnd::ShowSplashScreen(QWidget* pOwner) {
    if (!g_bShowSplashWnd || g_pSplashWnd) return;
    auto* pSplash = new CSplashWnd(pOwner);
    g_pSplashWnd = pSplash;
    if (!pSplash->Create(pOwner)) {
        delete pSplash;
        return;
    }
    pSplash->repaint();
    // Waiting switched off (tests): the splash's second is over at once.
    if (platform::GetOptions().bNoWait) {
        HideSplashScreen();
        return;
    }
    qApp->installEventFilter(&Input());
}

bool CSplashWnd::Create(QWidget* pOwner) {
    if (!m_bitmap.load(PicturePath())) return false;
    // The picture is shown as it is, whatever the other windows' scale.
    platform::KeepOwnScale(this);
    setFixedSize(m_bitmap.deviceIndependentSize().toSize());
    // Centred on the owner's screen: the owner itself is not placed yet while it is being made.
    const QScreen* pScreen = pOwner ? pOwner->screen() : QGuiApplication::primaryScreen();
    if (pScreen) move(pScreen->geometry().center() - rect().center());
    show();
    m_timer.start(kSplashMs);
    return true;
}

void CSplashWnd::HideSplashScreen() {
    CSplashWnd* pSplash = g_pSplashWnd;
    if (!pSplash) return;
    g_pSplashWnd = nullptr;
    QWidget* pOwner = pSplash->parentWidget();
    pSplash->close();
    if (pOwner) pOwner->window()->repaint();
}

bool CSplashWnd::PreTranslateAppMessage(QObject* pReceiver, QEvent* pEvent) {
    Q_UNUSED(pReceiver);
    SplashInput& input = Input();
    if (input.m_nSwallowRelease != 0 && pEvent->type() == input.m_nSwallowRelease) {
        input.m_nSwallowRelease = 0;
        if (!g_pSplashWnd) qApp->removeEventFilter(&input);
        return true;
    }
    if (!g_pSplashWnd) {
        if (input.m_nSwallowRelease == 0) qApp->removeEventFilter(&input);
        return false;
    }
    if (!EndsSplash(pEvent->type())) return false;
    if (pEvent->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(pEvent)->isAutoRepeat())
        return true;
    input.m_nSwallowRelease = ReleaseOf(pEvent->type());
    HideSplashScreen();
    return true;
}

void CSplashWnd::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_bitmap);
}
