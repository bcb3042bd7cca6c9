// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/DataPaths.h"

#include <QDir>

namespace platform {

namespace {
QString& TheBaseDir() {
    static QString s_strBaseDir;
    return s_strBaseDir;
}
} // namespace

void SetBaseDir(const QString& strBaseDir) {
    TheBaseDir() = strBaseDir;
}

QString DataPath(const QString& strRelative) {
    QString strNative = strRelative;
    strNative.replace(QLatin1Char('\\'), QDir::separator());
    return TheBaseDir() + strNative;
}

} // namespace platform
