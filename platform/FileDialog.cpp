// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/FileDialog.h"

#include "platform/DataPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace platform {

namespace {
FileDialogHandler g_fileDialogHandler;
// The last folders of this run, for when the application keeps no settings.
QString g_strLastOpen;
QString g_strLastSave;

bool HasSettings() {
    return !QCoreApplication::organizationName().isEmpty();
}

QString SettingKey(FileDialogKind kind) {
    return kind == FileDialogKind::Save ? QStringLiteral("Folders/LastSave")
                                        : QStringLiteral("Folders/LastOpen");
}

QString LastFolder(FileDialogKind kind) {
    if (HasSettings()) return QSettings().value(SettingKey(kind)).toString();
    return kind == FileDialogKind::Save ? g_strLastSave : g_strLastOpen;
}

void RememberFolder(FileDialogKind kind, const QString& strPath) {
    const QString strFolder = QFileInfo(strPath).absolutePath();
    (kind == FileDialogKind::Save ? g_strLastSave : g_strLastOpen) = strFolder;
    if (HasSettings()) QSettings().setValue(SettingKey(kind), strFolder);
}

bool IsInside(const QString& strFolder, const QString& strOuter) {
    if (strOuter.isEmpty()) return false;
    const QString strA = QDir::cleanPath(QFileInfo(strFolder).absoluteFilePath());
    const QString strB = QDir::cleanPath(QFileInfo(strOuter).absoluteFilePath());
    return strA == strB || strA.startsWith(strB + QLatin1Char('/'));
}
} // namespace

QString FileDialogStartFolder(FileDialogKind kind, const QString& strDataFolder) {
    const QString strLast = LastFolder(kind);
    if (!strLast.isEmpty() && QFileInfo(strLast).isDir() &&
        !(kind == FileDialogKind::Save && IsInside(strLast, strDataFolder)))
        return strLast;
    const QString strDocuments =
        QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!strDocuments.isEmpty() && QFileInfo(strDocuments).isDir()) return strDocuments;
    return QDir::homePath();
}

void SetFileDialogHandler(FileDialogHandler handler) {
    g_fileDialogHandler = std::move(handler);
}

QString GetFileName(QWidget* pParent, FileDialogKind kind, const QString& strCaption,
                    const QString& strFilter, const QString& strDefaultSuffix) {
    QString strPath;
    if (g_fileDialogHandler) {
        strPath = g_fileDialogHandler(pParent, kind, strCaption, strFilter);
    } else {
        QFileDialog dlg(pParent, strCaption, FileDialogStartFolder(kind, DataPath(QString())),
                        strFilter);
        dlg.setAcceptMode(kind == FileDialogKind::Save ? QFileDialog::AcceptSave
                                                       : QFileDialog::AcceptOpen);
        dlg.setFileMode(kind == FileDialogKind::Save ? QFileDialog::AnyFile
                                                     : QFileDialog::ExistingFile);
        if (!strDefaultSuffix.isEmpty()) dlg.setDefaultSuffix(strDefaultSuffix);
        if (dlg.exec() == QDialog::Accepted && !dlg.selectedFiles().isEmpty())
            strPath = dlg.selectedFiles().constFirst();
    }
    if (!strPath.isEmpty() && kind == FileDialogKind::Save && !strDefaultSuffix.isEmpty() &&
        QFileInfo(strPath).suffix().isEmpty())
        strPath += QLatin1Char('.') + strDefaultSuffix;
    if (!strPath.isEmpty()) RememberFolder(kind, strPath);
    return strPath;
}

} // namespace platform
