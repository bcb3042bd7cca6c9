// SPDX-License-Identifier: GPL-3.0-or-later
// Opens the start dialog on a data folder with the web engine allowed, watches its two
// animations for a while, and reports what they did, one "key value" line at a time. The start
// dialog tests run it as a child program, so that an engine loaded by mistake is loaded in a
// plain program (inside a Qt Test program the engine corrupts the heap) and is seen there.
//
//   start_probe DATA_FOLDER
//
// For each area ("top", "bottom"): native 1 when it plays a native animation, frames the number
// of different frames it showed, changed 1 when its pixels changed meanwhile. Then engine-tried
// (the program tried to load the web engine) and engine-mapped (the engine's module is in the
// process).
#include "platform/CWebBrowser2.h"
#include "platform/DataPaths.h"
#include "platform/WebEngineLoader.h"
#include "shell/CStartDlg.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QMovie>
#include <QSet>
#include <QTimer>
#include <cstdio>

namespace {

void Report(const char* pszKey, const QString& strValue) {
    std::printf("%s %s\n", pszKey, qPrintable(strValue));
    std::fflush(stdout);
}

struct Watch {
    const char* pszName;
    CWebBrowser2* pArea;
    QSet<int> frames;
    QImage first;
    bool bChanged = false;
};

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    if (args.size() != 2) return 64;
    platform::SetBaseDir(args.at(1));

    CStartDlg dialog;
    std::vector<Watch> watches{{"top", dialog.m_wndTopAnim, {}, {}},
                               {"bottom", dialog.m_wndBottomAnim, {}, {}}};
    // Every 40 ms for two seconds (two dozen frames at twelve a second): the frame numbers and
    // the pixels of each area.
    int nTicks = 0;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &app, [&] {
        if (!dialog.isVisible()) return;
        for (Watch& watch : watches) {
            if (QMovie* pMovie = watch.pArea->NativeAnimation())
                watch.frames.insert(pMovie->currentFrameNumber());
            const QImage image = watch.pArea->grab().toImage();
            if (watch.first.isNull())
                watch.first = image;
            else if (image != watch.first)
                watch.bChanged = true;
        }
        if (++nTicks < 50) return;
        poll.stop();
        for (const Watch& watch : watches) {
            const QByteArray prefix = QByteArray(watch.pszName) + '-';
            Report(prefix + "native", QString::number(watch.pArea->NativeAnimation() != nullptr));
            Report(prefix + "frames", QString::number(watch.frames.size()));
            Report(prefix + "changed", QString::number(watch.bChanged));
        }
        Report("engine-tried", QString::number(platform::WebEngineLoadAttempted()));
        QFile maps(QStringLiteral("/proc/self/maps"));
        const bool bMapped =
            maps.open(QIODevice::ReadOnly) && maps.readAll().contains("calquor_webengine");
        Report("engine-mapped", QString::number(bMapped));
        static_cast<QDialog&>(dialog).done(0);
    });
    poll.start(40);
    QTimer::singleShot(60000, &app, [] { std::_Exit(2); });
    dialog.DoModal();
    return 0;
}
