// SPDX-License-Identifier: GPL-3.0-or-later
// Shows one path in a real hosted browser and reports what happened, one "key value" line at a
// time. The web-engine cases of the hosted-control tests run it as a child program: inside a Qt
// Test program the engine corrupts the heap (a plain program like this one runs it fine).
//
//   hosted_probe [--still PICTURE] [--video VIDEO] [--wait-title TITLE] PATH
//
// With --video, a media control beside the page plays the video once the page is shown: the
// video must play in a program that already runs the web engine.
#include "platform/CWebBrowser2.h"
#include "platform/Cmci.h"
#include "platform/WebEngineModule.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <cstdio>

namespace {

void Report(const char* pKey, const QString& strValue) {
    std::printf("%s %s\n", pKey, qPrintable(strValue));
    std::fflush(stdout);
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QStringList args = QApplication::arguments().mid(1);
    QString strStill;
    if (args.size() >= 2 && args.first() == QLatin1String("--still")) {
        strStill = args.at(1);
        args = args.mid(2);
    }
    QString strVideo;
    if (args.size() >= 2 && args.first() == QLatin1String("--video")) {
        strVideo = args.at(1);
        args = args.mid(2);
    }
    QString strWaitTitle;
    if (args.size() >= 2 && args.first() == QLatin1String("--wait-title")) {
        strWaitTitle = args.at(1);
        args = args.mid(2);
    }
    if (args.size() != 1) return 64;

    QWidget window;
    CWebBrowser2 browser(&window);
    browser.setGeometry(0, 0, 400, 300);
    Cmci mci(&window);
    mci.setGeometry(400, 0, 200, 150);
    window.resize(600, 300);
    window.show();
    bool bVideoDone = strVideo.isEmpty();
    bool bBlankDone = false;
    auto finishWhenDone = [&] {
        if (bVideoDone && bBlankDone) QApplication::exit(0);
    };
    QObject::connect(&mci, &Cmci::Failed, &app, [&](const QString& strReason) {
        Report("video-failed", strReason);
        bVideoDone = true;
        finishWhenDone();
    });
    QTimer::singleShot(90000, &app, [] { QApplication::exit(2); });

    QObject::connect(&browser, &CWebBrowser2::Shown, &app, [&](bool bOk) {
        if (browser.LocationPath().isEmpty()) return;
        Report("shown", QString::number(bOk));
        Report("still", QString::number(browser.IsShowingStill()));
        Report("view", QString::fromLatin1(browser.CurrentView()->metaObject()->className()));
        IWebPage* pPage = browser.WebPage();
        if (!pPage) {
            // A PDF is shown before the event loop runs.
            QTimer::singleShot(0, &app, [] { QApplication::exit(0); });
            return;
        }
        if (!strVideo.isEmpty()) {
            mci.SetFileName(strVideo);
            mci.SetCommand(QStringLiteral("OPEN"));
            mci.SetCommand(QStringLiteral("PLAY"));
            auto* pWatch = new QTimer(&app);
            QObject::connect(pWatch, &QTimer::timeout, &app, [&, pWatch] {
                if (bVideoDone || mci.Position() <= 0) return;
                Report("video-played", QString::number(mci.Position() > 0));
                bVideoDone = true;
                pWatch->stop();
                finishWhenDone();
            });
            pWatch->start(50);
        }
        // The title is read once the page is shown, or (with --wait-title) once it has become
        // the one awaited, for at most ten seconds.
        auto* pTitlePoll = new QTimer(&app);
        auto* pSince = new QElapsedTimer;
        pSince->start();
        QObject::connect(pTitlePoll, &QTimer::timeout, &app, [&, pTitlePoll, pSince] {
            browser.WebPage()->RunJavaScript(
                QStringLiteral("document.title"), [&, pTitlePoll, pSince](const QVariant& title) {
                    if (!pTitlePoll->isActive()) return;
                    if (!strWaitTitle.isEmpty() && title.toString() != strWaitTitle &&
                        pSince->elapsed() < 10000)
                        return;
                    pTitlePoll->stop();
                    Report("title", title.toString());
                    // An empty path silences and empties the view.
                    browser.Navigate(QString());
                    auto* pPoll = new QTimer(&app);
                    QObject::connect(pPoll, &QTimer::timeout, &app, [&] {
                        browser.WebPage()->RunJavaScript(
                            QStringLiteral("location.href"), [&](const QVariant& href) {
                                if (bBlankDone || href.toString() != "about:blank") return;
                                Report("blank", href.toString());
                                bBlankDone = true;
                                finishWhenDone();
                            });
                    });
                    pPoll->start(200);
                });
        });
        pTitlePoll->start(100);
    });
    if (!strStill.isEmpty()) browser.SetStill(strStill);
    browser.Navigate(args.first());
    Report("loading-still", QString::number(browser.IsShowingStill()));
    return QApplication::exec();
}
