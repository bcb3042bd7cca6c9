// SPDX-License-Identifier: GPL-3.0-or-later
// Shows one path in a real hosted browser and reports what happened, one "key value" line at a
// time. The web-engine cases of the hosted-control tests run it as a child program: inside a Qt
// Test program the engine corrupts the heap (a plain program like this one runs it fine).
//
//   hosted_probe [--still PICTURE] [--video VIDEO] [--wait-title TITLE] [--before PATH]
//                [--eval SCRIPT] PATH
//
// With --video, a media control beside the page plays the video once the page is shown: the
// video must play in a program that already runs the web engine. --wait-title waits for that
// title (a title ending in '*' for any title that starts so). --before shows another path first
// and waits until it is shown. --eval reports the value of a script once the title is read.
#include "platform/CWebBrowser2.h"
#include "platform/Cmci.h"
#include "platform/WebEngineModule.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMap>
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
    QMap<QString, QString> options;
    while (args.size() >= 2 && args.first().startsWith(QLatin1String("--"))) {
        options.insert(args.at(0), args.at(1));
        args = args.mid(2);
    }
    const QString strStill = options.value(QStringLiteral("--still"));
    const QString strVideo = options.value(QStringLiteral("--video"));
    const QString strWaitTitle = options.value(QStringLiteral("--wait-title"));
    const QString strBefore = options.value(QStringLiteral("--before"));
    const QString strEval = options.value(QStringLiteral("--eval"));
    auto titleAwaited = [strWaitTitle](const QString& strTitle) {
        if (strWaitTitle.isEmpty()) return true;
        if (strWaitTitle.endsWith(QLatin1Char('*')))
            return strTitle.startsWith(strWaitTitle.chopped(1));
        return strTitle == strWaitTitle;
    };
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

    bool bBeforeShown = strBefore.isEmpty();
    QObject::connect(&browser, &CWebBrowser2::Shown, &app, [&](bool bOk) {
        if (browser.LocationPath().isEmpty()) return;
        if (!bBeforeShown) {
            bBeforeShown = true;
            Report("before-shown", QString::number(bOk));
            browser.Navigate(args.first());
            return;
        }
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
                    if (!titleAwaited(title.toString()) && pSince->elapsed() < 10000) return;
                    pTitlePoll->stop();
                    Report("title", title.toString());
                    // Then an empty path silences and empties the view.
                    auto blankAndFinish = [&] {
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
                    };
                    if (strEval.isEmpty()) {
                        blankAndFinish();
                        return;
                    }
                    browser.WebPage()->RunJavaScript(strEval,
                                                     [&, blankAndFinish](const QVariant& value) {
                                                         Report("eval", value.toString());
                                                         blankAndFinish();
                                                     });
                });
        });
        pTitlePoll->start(100);
    });
    if (!strStill.isEmpty()) browser.SetStill(strStill);
    browser.Navigate(bBeforeShown ? args.first() : strBefore);
    Report("loading-still", QString::number(browser.IsShowingStill()));
    return QApplication::exec();
}
