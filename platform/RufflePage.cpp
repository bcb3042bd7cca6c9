// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/RufflePage.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonValue>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUrl>

namespace platform {

namespace {

// A text as a JavaScript string literal that cannot end the script element it stands in.
QString JsString(const QString& str) {
    QString strJson = QString::fromUtf8(
        QJsonDocument::fromVariant(QVariantList{str}).toJson(QJsonDocument::Compact));
    strJson = strJson.mid(1, strJson.size() - 2); // drop the array brackets
    strJson.replace(QLatin1Char('<'), QStringLiteral("\\u003c"));
    strJson.replace(QLatin1Char('>'), QStringLiteral("\\u003e"));
    strJson.replace(QLatin1Char('&'), QStringLiteral("\\u0026"));
    return strJson;
}

QString DirUrl(const QString& strDir) {
    QString strUrl = QUrl::fromLocalFile(QDir(strDir).absolutePath()).toString(QUrl::FullyEncoded);
    if (!strUrl.endsWith(QLatin1Char('/'))) strUrl += QLatin1Char('/');
    return strUrl;
}

} // namespace

QString RuffleDir() {
    QStringList dirs;
    const QString strEnv = qEnvironmentVariable("CALQUOR_RUFFLE_DIR");
    if (!strEnv.isEmpty()) dirs << strEnv;
    const QString strAppDir = QCoreApplication::applicationDirPath();
    dirs << strAppDir + QStringLiteral("/ruffle")
         << strAppDir + QStringLiteral("/../share/calquor/ruffle");
#ifdef CALQUOR_RUFFLE_DIR
    dirs << QStringLiteral(CALQUOR_RUFFLE_DIR);
#endif
    for (const QString& strDir : dirs)
        if (QFileInfo(strDir + QStringLiteral("/ruffle.js")).isFile())
            return QDir(strDir).absolutePath();
    return QString();
}

bool LooksLikeFlash(const QString& strPath) {
    QFile file(strPath);
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QByteArray head = file.read(3);
    return head == "FWS" || head == "CWS" || head == "ZWS";
}

QString RufflePageHtml(const QString& strSwfPath, const QString& strRuffleDir) {
    const QString strRuffleUrl = DirUrl(strRuffleDir);
    const QString strSwfUrl =
        QUrl::fromLocalFile(QFileInfo(strSwfPath).absoluteFilePath()).toString(QUrl::FullyEncoded);
    // The player runs scripts of the movie at most a few seconds at a time, so a movie that
    // loops forever cannot hold the page; it neither opens addresses nor reaches the network.
    QString strHtml = QStringLiteral(R"(<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>calquor-loading</title>
<style>html,body{margin:0;padding:0;width:100%;height:100%;overflow:hidden;background:#fff}
#stage,ruffle-player{display:block;width:100%;height:100%}</style>
<script>
window.RufflePlayer = window.RufflePlayer || {};
window.RufflePlayer.config = {
  publicPath: @RUFFLE@, autoplay: "on", unmuteOverlay: "hidden", splashScreen: false,
  letterbox: "on", contextMenu: "off", maxExecutionDuration: 5, logLevel: "error",
  showSwfDownload: false, warnOnUnsupportedContent: false, openUrlMode: "deny",
  allowNetworking: "internal", allowScriptAccess: false, upgradeToHttps: false
};
</script>
<script src=@RUFFLEJS@></script>
</head><body><div id="stage"></div>
<script>
(function () {
  try {
    var player = window.RufflePlayer.newest().createPlayer();
    document.getElementById("stage").appendChild(player);
    player.addEventListener("loadeddata", function () { document.title = "@READY@"; });
    var loading = player.load({ url: @SWF@ });
    if (loading && loading.catch) loading.catch(function () { document.title = "@ERROR@"; });
  } catch (e) {
    document.title = "@ERROR@";
  }
})();
</script></body></html>
)");
    strHtml.replace(QStringLiteral("@RUFFLEJS@"),
                    JsString(strRuffleUrl + QStringLiteral("ruffle.js")));
    strHtml.replace(QStringLiteral("@RUFFLE@"), JsString(strRuffleUrl));
    strHtml.replace(QStringLiteral("@SWF@"), JsString(strSwfUrl));
    strHtml.replace(QStringLiteral("@READY@"), QLatin1String(kRuffleReady));
    strHtml.replace(QStringLiteral("@ERROR@"), QLatin1String(kRuffleError));
    return strHtml;
}

QString WriteRufflePage(const QString& strSwfPath, const QString& strRuffleDir) {
    const QString strDir =
        QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/flash");
    if (!QDir().mkpath(strDir)) return QString();
    const QString strAbs = QFileInfo(strSwfPath).absoluteFilePath();
    const QByteArray key =
        QCryptographicHash::hash((strAbs + QLatin1Char('\n') + strRuffleDir).toUtf8(),
                                 QCryptographicHash::Sha256)
            .toHex()
            .left(32);
    const QString strPage =
        strDir + QLatin1Char('/') + QString::fromLatin1(key) + QStringLiteral(".html");
    const QByteArray html = RufflePageHtml(strAbs, strRuffleDir).toUtf8();
    QFile existing(strPage);
    if (existing.open(QIODevice::ReadOnly) && existing.readAll() == html) return strPage;
    QSaveFile file(strPage);
    if (!file.open(QIODevice::WriteOnly) || file.write(html) != html.size() || !file.commit())
        return QString();
    return strPage;
}

} // namespace platform
