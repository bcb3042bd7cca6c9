// SPDX-License-Identifier: GPL-3.0-or-later
// Where the program finds the modules it opens on demand (the web engine, the media module).
#pragma once

#include <QObject>
#include <QString>

namespace platform {

// The absolute path of the module file of that name, or empty when none is found. Looked for in
// CALQUOR_PLUGIN_DIR when set, beside an installed program, then in the build tree.
QString FindModuleFile(const QString& strFileName);

// Finds and opens the module file of that name and returns its entry, or nullptr with the reason.
// The module stays loaded for the whole run: what it made may live until the end.
QObject* OpenModule(const QString& strFileName, QString* pstrError);

// The same, with the entry as the interface the module must give.
template <class Interface> Interface* OpenModuleAs(const QString& strFileName, QString* pstrError) {
    QObject* pEntry = OpenModule(strFileName, pstrError);
    auto* pModule = qobject_cast<Interface*>(pEntry);
    if (pEntry && !pModule) *pstrError = QStringLiteral("wrong module");
    return pModule;
}

} // namespace platform
