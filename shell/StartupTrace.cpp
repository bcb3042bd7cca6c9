// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/StartupTrace.h"

#include "platform/CWebBrowser2.h"

#include <QEvent>
#include <QWidget>
#include <cstdio>
#include <ctime>

namespace calquor {

namespace {

bool TraceOn() {
    static const bool bOn = qEnvironmentVariableIntValue("CALQUOR_STARTUP_TRACE") == 1;
    return bOn;
}

// Watches a window for its first paint, which follows its first exposure, then goes.
class CFirstPaintWatch : public QObject {
public:
    CFirstPaintWatch(QWidget* pWindow, const char* pszEvent)
        : QObject(pWindow), m_pszEvent(pszEvent) {
        pWindow->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override {
        if (pEvent->type() == QEvent::Paint) {
            TraceStartup(m_pszEvent);
            pWatched->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }

private:
    const char* m_pszEvent;
};

} // namespace

void TraceStartup(const char* pszEvent) {
    if (!TraceOn()) return;
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    std::fprintf(stderr, "calquor-trace %s %.1f\n", pszEvent,
                 double(ts.tv_sec) * 1000.0 + double(ts.tv_nsec) / 1e6);
    std::fflush(stderr);
}

void TraceFirstExposure(QWidget* pWindow, const char* pszEvent) {
    if (TraceOn() && pWindow) new CFirstPaintWatch(pWindow, pszEvent);
}

void TracePageShown(CWebBrowser2* pBrowser, const char* pszEvent) {
    if (!TraceOn() || !pBrowser) return;
    QObject::connect(pBrowser, &CWebBrowser2::Shown, pBrowser, [pBrowser, pszEvent](bool bOk) {
        if (!bOk) return;
        // A native animation has its first frame at once: it is on the screen when its area is
        // first painted. A page is on the screen when the engine says it is ready.
        if (pBrowser->NativeAnimation())
            new CFirstPaintWatch(pBrowser->CurrentView(), pszEvent);
        else
            TraceStartup(pszEvent);
    });
}

} // namespace calquor
