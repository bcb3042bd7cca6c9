// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/RufflePage.h"

#include "platform/LocalFiles.h"
#include "platform/PageSite.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace platform {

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
    QFile file;
    if (OpenRegularFile(strPath, kMaxMovieBytes, file) != OpenResult::Ok) return false;
    const QByteArray head = file.read(3);
    return head == "FWS" || head == "CWS" || head == "ZWS";
}

QByteArray RufflePlayerPage() {
    // This engine's fetch() does not serve the program's own scheme while XMLHttpRequest does:
    // the player fetches itself and the movie, so requests of the page's own site go through
    // XMLHttpRequest with the content type the site sent (the player's WebAssembly needs it).
    // The player runs scripts of the movie at most a few seconds at a time, so a movie that
    // loops forever cannot hold the page; it neither opens addresses nor reaches the network.
    QByteArray html = R"(<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>calquor-loading</title>
<style>html,body{margin:0;padding:0;width:100%;height:100%;overflow:hidden;background:#fff}
#stage,ruffle-player{display:block;width:100%;height:100%}</style>
<script>
(function () {
  var nativeFetch = window.fetch ? window.fetch.bind(window) : null;
  window.fetch = function (input, init) {
    var url = new URL(typeof input === "string" ? input : (input && input.url) || String(input),
                      location.href);
    if (url.origin !== location.origin)
      return nativeFetch ? nativeFetch(input, init) : Promise.reject(new TypeError("fetch"));
    return new Promise(function (resolve, reject) {
      var xhr = new XMLHttpRequest();
      xhr.open("GET", url.href);
      xhr.responseType = "arraybuffer";
      xhr.onload = function () {
        if (xhr.status >= 400) { reject(new TypeError("Failed to fetch " + url.href)); return; }
        var type = xhr.getResponseHeader("Content-Type") || "application/octet-stream";
        resolve(new Response(xhr.response, { status: 200, headers: {
          "Content-Type": type, "Content-Length": String(xhr.response.byteLength) } }));
      };
      xhr.onerror = function () { reject(new TypeError("Failed to fetch " + url.href)); };
      xhr.send();
    });
  };
})();
window.RufflePlayer = window.RufflePlayer || {};
window.RufflePlayer.config = {
  publicPath: "@PLAYER@", autoplay: "on", unmuteOverlay: "hidden", splashScreen: false,
  letterbox: "on", contextMenu: "off", maxExecutionDuration: 5, logLevel: "error",
  showSwfDownload: false, warnOnUnsupportedContent: false, openUrlMode: "deny",
  allowNetworking: "internal", allowScriptAccess: false, upgradeToHttps: false
};
</script>
<script src="@PLAYER@ruffle.js"></script>
</head><body><div id="stage"></div>
<script>
(function () {
  try {
    var movie = new URLSearchParams(location.search).get("movie") || "";
    var player = window.RufflePlayer.newest().createPlayer();
    document.getElementById("stage").appendChild(player);
    player.addEventListener("loadeddata", function () { document.title = "@READY@"; });
    var loading = player.load({ url: new URL("/" + encodeURIComponent(movie), location.href).href });
    if (loading && loading.catch) loading.catch(function () { document.title = "@ERROR@"; });
  } catch (e) {
    document.title = "@ERROR@";
  }
})();
</script></body></html>
)";
    html.replace("@PLAYER@", kPlayerPath);
    html.replace("@READY@", kRuffleReady);
    html.replace("@ERROR@", kRuffleError);
    return html;
}

} // namespace platform
