// SPDX-License-Identifier: GPL-3.0-or-later
// Data files live in folders under the directory the program was started in. The program names
// them by relative parts written with backslashes ("\music\music.swf"); these become native paths.
#pragma once

#include <QString>

namespace platform {

// The base directory: the working directory at start-up, set once by the application.
void SetBaseDir(const QString& strBaseDir);

// The base directory followed directly by the relative part, its backslashes made native
// separators. Nothing is inserted, collapsed or checked for existence.
QString DataPath(const QString& strRelative);

} // namespace platform
