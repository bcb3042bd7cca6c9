// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/PageSite.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>

namespace platform {

namespace {

QString CanonicalFolder(const QString& strFolder) {
    const QString strCanonical = QFileInfo(strFolder).canonicalFilePath();
    return strCanonical.isEmpty() ? QDir(strFolder).absolutePath() : strCanonical;
}

// The file as it really is (symbolic links followed), or as given when it is missing.
QString RealFile(const QString& strFile) {
    const QString strCanonical = QFileInfo(strFile).canonicalFilePath();
    return strCanonical.isEmpty() ? QFileInfo(strFile).absoluteFilePath() : strCanonical;
}

QString EncodedName(const QString& strFile) {
    return QString::fromLatin1(QUrl::toPercentEncoding(QFileInfo(RealFile(strFile)).fileName()));
}

// The local file below strRoot for a decoded URL path, or empty when it leaves strRoot.
QString Below(const QString& strRoot, const QString& strPath) {
    if (strRoot.isEmpty()) return QString();
    const QStringList parts = strPath.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString& strPart : parts)
        if (strPart == QLatin1String("..") || strPart == QLatin1String(".") ||
            strPart.contains(QLatin1Char('\\')) || strPart.contains(QChar(0)))
            return QString();
    const QString strRootCanonical = CanonicalFolder(strRoot);
    const QString strJoined = strRootCanonical + QLatin1Char('/') + parts.join(QLatin1Char('/'));
    // Symbolic links are followed to where they lead: that must still be inside the folder.
    const QString strCanonical = QFileInfo(strJoined).canonicalFilePath();
    if (strCanonical.isEmpty()) return strJoined; // missing: the open says so
    if (!strCanonical.startsWith(strRootCanonical + QLatin1Char('/'))) return QString();
    return strCanonical;
}

} // namespace

QString SiteHost(const QString& strFolder) {
    const QByteArray hash =
        QCryptographicHash::hash(CanonicalFolder(strFolder).toUtf8(), QCryptographicHash::Sha256);
    return QString::fromLatin1(hash.toHex().left(32));
}

QString SiteFolderOf(const QString& strFile) {
    return CanonicalFolder(QFileInfo(RealFile(strFile)).absolutePath());
}

QUrl SiteUrlOfFile(const QString& strFile) {
    return QUrl(
        QStringLiteral("%1://%2/%3")
            .arg(QLatin1String(kSiteScheme), SiteHost(SiteFolderOf(strFile)), EncodedName(strFile)),
        QUrl::StrictMode);
}

QUrl SitePlayerUrl(const QString& strMovie) {
    return QUrl(QStringLiteral("%1://%2%3?movie=%4")
                    .arg(QLatin1String(kSiteScheme), SiteHost(SiteFolderOf(strMovie)),
                         QLatin1String(kPlayerPage), EncodedName(strMovie)),
                QUrl::StrictMode);
}

SiteTarget ResolveSitePath(const QString& strFolder, const QString& strUrlPath,
                           const QString& strPlayerDir, QString* pstrLocal) {
    const QString strPlayer = QLatin1String(kPlayerPath);
    if (strUrlPath == QLatin1String(kPlayerPage))
        return strPlayerDir.isEmpty() ? SiteTarget::Refused : SiteTarget::PlayerPage;
    if (strUrlPath.startsWith(strPlayer)) {
        const QString strLocal = Below(strPlayerDir, strUrlPath.mid(strPlayer.size()));
        if (strLocal.isEmpty()) return SiteTarget::Refused;
        if (pstrLocal) *pstrLocal = strLocal;
        return SiteTarget::PlayerFile;
    }
    const QString strLocal = Below(strFolder, strUrlPath);
    if (strLocal.isEmpty()) return SiteTarget::Refused;
    if (pstrLocal) *pstrLocal = strLocal;
    return SiteTarget::File;
}

QByteArray SiteMimeType(const QString& strPath) {
    static const struct {
        const char* szExt;
        const char* szType;
    } kTypes[] = {
        {"htm", "text/html"},
        {"html", "text/html"},
        {"xhtml", "application/xhtml+xml"},
        {"js", "text/javascript"},
        {"mjs", "text/javascript"},
        {"css", "text/css"},
        {"json", "application/json"},
        {"txt", "text/plain"},
        {"xml", "text/xml"},
        {"wasm", "application/wasm"},
        {"png", "image/png"},
        {"jpg", "image/jpeg"},
        {"jpeg", "image/jpeg"},
        {"gif", "image/gif"},
        {"bmp", "image/bmp"},
        {"webp", "image/webp"},
        {"svg", "image/svg+xml"},
        {"ico", "image/x-icon"},
        {"mp3", "audio/mpeg"},
        {"wav", "audio/wav"},
        {"flac", "audio/flac"},
        {"m4a", "audio/mp4"},
        {"ogg", "audio/ogg"},
        {"oga", "audio/ogg"},
        {"opus", "audio/ogg"},
        {"mp4", "video/mp4"},
        {"webm", "video/webm"},
        {"ogv", "video/ogg"},
        {"swf", "application/x-shockwave-flash"},
        {"pdf", "application/pdf"},
        {"woff", "font/woff"},
        {"woff2", "font/woff2"},
        {"ttf", "font/ttf"},
        {"otf", "font/otf"},
    };
    const QString strExt = QFileInfo(strPath).suffix().toLower();
    for (const auto& t : kTypes)
        if (strExt == QLatin1String(t.szExt)) return QByteArray(t.szType);
    return QByteArrayLiteral("application/octet-stream");
}

} // namespace platform
