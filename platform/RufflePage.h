// SPDX-License-Identifier: GPL-3.0-or-later
// Flash movies play in Ruffle, the open-source Flash player, inside a small page of the program's
// own. The page and the player are served inside the site of the movie's folder (see PageSite.h),
// so the movie is read from its own folder like any page there. The page tells how it is doing
// through its title: kRuffleReady once the first frame is there, kRuffleError when the player
// failed.
#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

inline constexpr const char* kRuffleReady = "calquor-ready";
inline constexpr const char* kRuffleError = "calquor-error";

// The folder holding ruffle.js (fetched by scripts/setup.sh), or empty when it is missing.
QString RuffleDir();

// True when the file is a regular file that starts like a Flash movie (FWS, CWS or ZWS).
bool LooksLikeFlash(const QString& strPath);

// The player page: it plays the movie named by its "movie" query item, a file of its site's
// folder.
QByteArray RufflePlayerPage();

} // namespace platform
