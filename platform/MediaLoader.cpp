// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/MediaLoader.h"

#include "platform/ModuleFiles.h"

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
        s.pModule = OpenModuleAs<IMediaModule>(QStringLiteral("calquor_media.so"), &s.strError);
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
