// SPDX-License-Identifier: GPL-3.0-or-later
// Shows one path in a real hosted browser and reports what happened, one "key value" line at a
// time. The web-engine cases of the hosted-control tests run it as a child program: the engine
// logs from its own threads, which Qt Test's log does not survive.
//
//   hosted_probe [--still PICTURE] PATH
#include "platform/CWebBrowser2.h"
#include "platform/WebEngineModule.h"

#include <QApplication>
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
    if (args.size() != 1) return 64;

    CWebBrowser2 browser;
    browser.resize(400, 300);
    browser.show();
    QTimer::singleShot(90000, &app, [] { QApplication::exit(2); });

    QObject::connect(&browser, &CWebBrowser2::Shown, &app, [&](bool bOk) {
        if (browser.LocationPath().isEmpty()) return;
        Report("shown", QString::number(bOk));
        Report("still", QString::number(browser.IsShowingStill()));
        IWebPage* pPage = browser.WebPage();
        if (!pPage) {
            QApplication::exit(0);
            return;
        }
        pPage->RunJavaScript(QStringLiteral("document.title"), [&](const QVariant& title) {
            Report("title", title.toString());
            // An empty path silences and empties the view.
            browser.Navigate(QString());
            auto* pPoll = new QTimer(&app);
            QObject::connect(pPoll, &QTimer::timeout, &app, [&browser] {
                browser.WebPage()->RunJavaScript(QStringLiteral("location.href"),
                                                 [](const QVariant& href) {
                                                     if (href.toString() != "about:blank") return;
                                                     Report("blank", href.toString());
                                                     QApplication::exit(0);
                                                 });
            });
            pPoll->start(200);
        });
    });
    if (!strStill.isEmpty()) browser.SetStill(strStill);
    browser.Navigate(args.first());
    Report("loading-still", QString::number(browser.IsShowingStill()));
    return QApplication::exec();
}
