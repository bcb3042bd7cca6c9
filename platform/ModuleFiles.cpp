// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ModuleFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPluginLoader>
#include <QStringList>

namespace platform {

QString FindModuleFile(const QString& strFileName) {
    QStringList dirs;
    const QString strEnv = qEnvironmentVariable("CALQUOR_PLUGIN_DIR");
    if (!strEnv.isEmpty()) dirs << strEnv;
    const QString strAppDir = QCoreApplication::applicationDirPath();
    dirs << strAppDir + QStringLiteral("/plugins");
#ifdef CALQUOR_MODULES_FROM_BIN
    // Where the install rules put the modules, relative to the installed program.
    dirs << strAppDir + QStringLiteral("/" CALQUOR_MODULES_FROM_BIN);
#endif
#ifdef CALQUOR_PLUGIN_DIR
    dirs << QStringLiteral(CALQUOR_PLUGIN_DIR);
#endif
    for (const QString& strDir : dirs) {
        const QFileInfo info(QDir(strDir).filePath(strFileName));
        if (info.isFile()) return info.absoluteFilePath();
    }
    return QString();
}

QObject* OpenModule(const QString& strFileName, QString* pstrError) {
    const QString strPath = FindModuleFile(strFileName);
    if (strPath.isEmpty()) {
        *pstrError = strFileName + QStringLiteral(" not found");
        return nullptr;
    }
    // The loader is kept with the module: unloading it while what it made exists is not possible.
    auto* pLoader = new QPluginLoader(strPath, QCoreApplication::instance());
    QObject* pEntry = pLoader->instance();
    if (!pEntry) *pstrError = pLoader->errorString();
    return pEntry;
}

} // namespace platform
