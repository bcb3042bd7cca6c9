// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/FileDialog.h"

#include <QFileDialog>
#include <QFileInfo>

namespace platform {

namespace {
FileDialogHandler g_fileDialogHandler;
} // namespace

void SetFileDialogHandler(FileDialogHandler handler) {
    g_fileDialogHandler = std::move(handler);
}

QString GetFileName(QWidget* pParent, FileDialogKind kind, const QString& strCaption,
                    const QString& strFilter, const QString& strDefaultSuffix) {
    QString strPath;
    if (g_fileDialogHandler) {
        strPath = g_fileDialogHandler(pParent, kind, strCaption, strFilter);
    } else {
        QFileDialog dlg(pParent, strCaption, QString(), strFilter);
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
    return strPath;
}

} // namespace platform
