// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowScale.h"

#include "AccessibleNames.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QLayout>
#include <QScreen>
#include <QToolBar>
#include <QVariant>
#include <QWidget>
#include <cmath>
#include <functional>

namespace platform {

namespace {

// What a widget was before any scaling, kept on the widget itself.
constexpr char kOwnScale[] = "calquorOwnScale";
constexpr char kApplied[] = "calquorScaleApplied";
constexpr char kBaseRect[] = "calquorBaseRect";
constexpr char kBaseFont[] = "calquorBaseFont";
constexpr char kBaseIcon[] = "calquorBaseIcon";
constexpr char kBaseFixed[] = "calquorBaseFixed";

double g_dScale = 1.0;
bool g_bHaveBaseFont = false;
QFont g_fontBase;

QFont Scaled(QFont font, double dScale) {
    if (font.pixelSize() > 0)
        font.setPixelSize(std::max(1, int(std::lround(font.pixelSize() * dScale))));
    else if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * dScale);
    return font;
}

// A font size the widget was given itself, not one it takes from its parent or the application.
bool SetsOwnFontSize(const QWidget* pWidget) {
    if (!pWidget->testAttribute(Qt::WA_SetFont)) return false;
    if (!(pWidget->font().resolveMask() & QFont::SizeResolved)) return false;
    const QWidget* pParent = pWidget->isWindow() ? nullptr : pWidget->parentWidget();
    if (!pParent || !(pParent->font().resolveMask() & QFont::SizeResolved)) return true;
    const QFont& mine = pWidget->font();
    const QFont& theirs = pParent->font();
    return mine.pixelSize() != theirs.pixelSize() || mine.pointSizeF() != theirs.pointSizeF();
}

// Takes down what the window and its controls are at scale 1, once.
void Remember(QWidget* pWindow) {
    if (pWindow->property(kApplied).isValid()) return;
    pWindow->setProperty(kApplied, 1.0);
    if (pWindow->minimumSize() == pWindow->maximumSize() && !pWindow->minimumSize().isEmpty())
        pWindow->setProperty(kBaseFixed, pWindow->minimumSize());
    const auto remember = [](QWidget* pWidget, bool bDirect) {
        if (SetsOwnFontSize(pWidget)) pWidget->setProperty(kBaseFont, pWidget->font());
        if (!bDirect) return;
        // A window with a layout leaves the placing to it.
        if (!pWidget->parentWidget()->layout())
            pWidget->setProperty(kBaseRect, pWidget->geometry());
        if (auto* pButton = qobject_cast<QAbstractButton*>(pWidget))
            pWidget->setProperty(kBaseIcon, pButton->iconSize());
        if (auto* pBar = qobject_cast<QToolBar*>(pWidget))
            pWidget->setProperty(kBaseIcon, pBar->iconSize());
    };
    if (SetsOwnFontSize(pWindow)) pWindow->setProperty(kBaseFont, pWindow->font());
    // The controls the window places itself are its direct children; deeper ones sit in
    // layouts or are placed by their own parent.
    const std::function<void(QWidget*, bool)> walk = [&](QWidget* pParent, bool bTop) {
        for (QObject* pChild : pParent->children()) {
            auto* pWidget = qobject_cast<QWidget*>(pChild);
            if (!pWidget || pWidget->isWindow() || pWidget->property(kOwnScale).toBool()) continue;
            remember(pWidget, bTop);
            walk(pWidget, false);
        }
    };
    walk(pWindow, true);
}

void Apply(QWidget* pWidget, double dScale) {
    const QVariant font = pWidget->property(kBaseFont);
    if (font.isValid()) pWidget->setFont(Scaled(font.value<QFont>(), dScale));
    const QVariant rect = pWidget->property(kBaseRect);
    if (rect.isValid()) {
        const QRect rc = rect.toRect();
        pWidget->setGeometry(QRect(
            QPoint(int(std::lround(rc.x() * dScale)), int(std::lround(rc.y() * dScale))),
            QSize(int(std::lround(rc.width() * dScale)), int(std::lround(rc.height() * dScale)))));
    }
    const QVariant icon = pWidget->property(kBaseIcon);
    if (icon.isValid()) {
        const QSize size = icon.toSize() * dScale;
        if (auto* pButton = qobject_cast<QAbstractButton*>(pWidget)) pButton->setIconSize(size);
        if (auto* pBar = qobject_cast<QToolBar*>(pWidget)) pBar->setIconSize(size);
    }
}

// Every window is brought to the scale as it is shown, whoever made it, and its controls get
// their names for screen readers.
class ShowWatcher : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override {
        if (pEvent->type() == QEvent::Show && pWatched->isWidgetType()) {
            auto* pWidget = static_cast<QWidget*>(pWatched);
            if (pWidget->isWindow()) {
                ScaleWindow(pWidget);
                NameControls(pWidget);
            }
        }
        return false;
    }
};

void WatchShows() {
    static ShowWatcher* s_pWatcher = nullptr;
    if (s_pWatcher || !qApp) return;
    s_pWatcher = new ShowWatcher(qApp);
    qApp->installEventFilter(s_pWatcher);
}

} // namespace

double ProjectorScale(const QScreen* pScreen) {
    if (!pScreen) return 1.0;
    const QSize size = pScreen->size();
    if (size.width() < 1024 || size.height() < 768) return 1.0;
    return std::min(size.width() / 800.0, size.height() / 600.0);
}

double WindowScale() {
    return g_dScale;
}

void SetWindowScale(double dScale) {
    if (!(dScale > 0)) dScale = 1.0;
    WatchShows();
    if (!g_bHaveBaseFont) {
        g_fontBase = QApplication::font();
        g_bHaveBaseFont = true;
    }
    if (dScale == g_dScale) return;
    g_dScale = dScale;
    // Menus, bars, message boxes and the standard dialogs take the application's font.
    QApplication::setFont(Scaled(g_fontBase, dScale));
    // Every widget takes the new font now, not at some later turn of the event loop: the
    // windows below are measured and placed in it.
    for (QWidget* pWidget : QApplication::allWidgets()) {
        QEvent change(QEvent::ApplicationFontChange);
        QCoreApplication::sendEvent(pWidget, &change);
    }
    for (QWidget* pWindow : QApplication::topLevelWidgets())
        if (pWindow->property(kApplied).isValid()) ScaleWindow(pWindow);
}

void KeepOwnScale(QWidget* pWidget) {
    pWidget->setProperty(kOwnScale, true);
}

void ScaleWindow(QWidget* pWindow) {
    if (pWindow->property(kOwnScale).toBool()) return;
    // A window seen for the first time has its size from its contents (already in the scaled
    // font) or from its maker; only a window that was scaled before is resized with the scale.
    const bool bKnown = pWindow->property(kApplied).isValid();
    Remember(pWindow);
    const double dApplied = pWindow->property(kApplied).toDouble();
    if (dApplied == g_dScale) return;
    pWindow->setProperty(kApplied, g_dScale);
    const QVariant fixed = pWindow->property(kBaseFixed);
    if (fixed.isValid()) {
        pWindow->setFixedSize(fixed.toSize() * g_dScale);
    } else if (bKnown && !(pWindow->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) {
        pWindow->resize(pWindow->size() * (g_dScale / dApplied));
    }
    Apply(pWindow, g_dScale);
    const std::function<void(QWidget*)> walk = [&](QWidget* pParent) {
        for (QObject* pChild : pParent->children()) {
            auto* pWidget = qobject_cast<QWidget*>(pChild);
            if (!pWidget || pWidget->isWindow() || pWidget->property(kOwnScale).toBool()) continue;
            Apply(pWidget, g_dScale);
            walk(pWidget);
        }
    };
    walk(pWindow);
}

} // namespace platform
