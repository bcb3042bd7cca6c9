// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/MediaLoader.h"

#include "platform/ModuleFiles.h"

#include <QCoreApplication>
#include <QPluginLoader>

namespace platform {

namespace {

struct LoaderState {
    bool bAttempted = false;
    IMediaModule* pModule = nullptr;
    QString strError;
};

LoaderState& State() {
    static LoaderState s;
    return s;
}

} // namespace

QString MediaModulePath() {
    return FindModuleFile(QStringLiteral("calquor_media.so"));
}

IMediaModule* LoadMediaModuleNow(QString* pstrError) {
    LoaderState& s = State();
    if (!s.bAttempted) {
        s.bAttempted = true;
        const QString strPath = MediaModulePath();
        if (strPath.isEmpty()) {
            s.strError = QStringLiteral("calquor_media.so not found");
        } else {
            // Kept loaded for the whole run: panes and sounds made by it may live until the end.
            auto* pLoader = new QPluginLoader(strPath, QCoreApplication::instance());
            QObject* pInstance = pLoader->instance();
            s.pModule = qobject_cast<IMediaModule*>(pInstance);
            if (!s.pModule)
                s.strError = pInstance ? QStringLiteral("wrong module") : pLoader->errorString();
        }
        if (!s.pModule) qWarning("media module: %s", qPrintable(s.strError));
    }
    if (pstrError) *pstrError = s.strError;
    return s.pModule;
}

void SetMediaModuleForTests(IMediaModule* pModule) {
    LoaderState& s = State();
    s.bAttempted = true;
    s.pModule = pModule;
    s.strError = pModule ? QString() : QStringLiteral("switched off");
}

} // namespace platform
