// SPDX-License-Identifier: GPL-3.0-or-later
// The standard file dialogs (open and save as), behind a handler that tests can replace.
#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace platform {

enum class FileDialogKind { Open, Save };

// Returns the chosen path, or an empty text when the user cancels.
using FileDialogHandler = std::function<QString(
    QWidget* pParent, FileDialogKind kind, const QString& strCaption, const QString& strFilter)>;
// An empty handler brings back the real dialog.
void SetFileDialogHandler(FileDialogHandler handler);

// strFilter lists the filters separated by ";;", as QFileDialog takes them; a save dialog adds
// strDefaultSuffix to a name typed without one.
QString GetFileName(QWidget* pParent, FileDialogKind kind, const QString& strCaption,
                    const QString& strFilter, const QString& strDefaultSuffix = QString());

// The folder a dialog of the kind starts in: the folder of the last file chosen with a dialog of
// that kind (kept in the program's settings where the application has named them), else the
// user's documents folder, else the home folder; never the folder the program runs in, which is
// its data folder. A save dialog never starts inside strDataFolder.
QString FileDialogStartFolder(FileDialogKind kind, const QString& strDataFolder = QString());

} // namespace platform
