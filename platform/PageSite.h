// SPDX-License-Identifier: GPL-3.0-or-later
// Local pages are served through the program's own address scheme instead of file://. Each folder
// a page is shown from becomes a site of its own, calquor://<site>/..., where <site> is derived
// from the folder's path: the page reads files of that folder (and below) and nothing else, and
// its stored data (a timetable kept in local storage) belongs to that folder alone. The program's
// Flash player appears in every site under kPlayerPath. Plain Qt Core: the web-engine module and
// the tests use the same rules.
#pragma once

#include <QString>
#include <QUrl>

namespace platform {

inline constexpr const char* kSiteScheme = "calquor";
// Where the Flash player and its page appear in every site (a folder of the site with this name
// is hidden by it).
inline constexpr const char* kPlayerPath = "/.calquor-player/";
inline constexpr const char* kPlayerPage = "/.calquor-player/play.html";

// The site name of a folder: the same for the same folder in every run.
QString SiteHost(const QString& strFolder);

// The folder a file is served from: the folder it is in.
QString SiteFolderOf(const QString& strFile);

// The address of a file inside its folder's site.
QUrl SiteUrlOfFile(const QString& strFile);
// The address of the player page playing a movie of its folder's site.
QUrl SitePlayerUrl(const QString& strMovie);

enum class SiteTarget { File, PlayerPage, PlayerFile, Refused };

// What a path of a site answers with. pstrLocal gets the local file for File and PlayerFile.
// Refused: a path that leaves the folder (also through a symbolic link), or no player installed.
SiteTarget ResolveSitePath(const QString& strFolder, const QString& strUrlPath,
                           const QString& strPlayerDir, QString* pstrLocal);

// The content type sent with a file (by its extension).
QByteArray SiteMimeType(const QString& strPath);

} // namespace platform
