// SPDX-License-Identifier: GPL-3.0-or-later
// Flash movies play in Ruffle, the open-source Flash player, inside a small generated page that
// loads the player and the movie from local files. The page tells how it is doing through its
// title: kRuffleReady once the first frame is there, kRuffleError when the player failed.
#pragma once

#include <QString>

namespace platform {

inline constexpr const char* kRuffleReady = "calquor-ready";
inline constexpr const char* kRuffleError = "calquor-error";

// The folder holding ruffle.js (fetched by scripts/setup.sh), or empty when it is missing.
QString RuffleDir();

// True when the file starts like a Flash movie (FWS, CWS or ZWS).
bool LooksLikeFlash(const QString& strPath);

// The page's text for a movie and a player folder.
QString RufflePageHtml(const QString& strSwfPath, const QString& strRuffleDir);

// Writes the page for a movie into the cache folder; returns its path, or empty when it cannot.
QString WriteRufflePage(const QString& strSwfPath, const QString& strRuffleDir);

} // namespace platform
