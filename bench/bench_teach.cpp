// SPDX-License-Identifier: GPL-3.0-or-later
// The teaching window with the bundled content, each case in a fresh process (bench/teach.sh
// runs them one by one under Xvfb):
//  - BM_OpenLesson: "打开" chooses the lesson 课件/JX.ppt; the time until its first slide is
//    painted, the first time (LibreOffice converts it; the cache is emptied before) and again
//    (from the cache).
//  - BM_LessonMusic: a new teaching window opens on the lesson (converted afresh) and "Music"
//    is pressed at once: the presentation, the moving-bars animation (played natively, not by
//    the Flash player) and the music page together. The memory of all the program's processes
//    (the program, the web engine's helpers and LibreOffice while it converts; proportional set
//    size): its peak until all three are shown, and a few seconds after, while the music plays
//    on.
//
// BENCH_CONTENT names the content folder (default: the repository's content/).
#include "bench/proctree.h"
#include "platform/CWebBrowser2.h"
#include "platform/DataPaths.h"
#include "platform/DocConverter.h"
#include "platform/FileDialog.h"
#include "shell/CTeachDlg.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QImage>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>

namespace {

QString ContentDir() {
    const QString strEnv = qEnvironmentVariable("BENCH_CONTENT");
    return QDir(strEnv.isEmpty() ? QStringLiteral(CALQUOR_CONTENT_DIR) : strEnv).absolutePath();
}

// Waits until the browser shows its path (or 300 s pass) while sampling the memory of the
// process tree every 200 ms; returns seconds, or -1 when a message page stood in for it.
double WaitShown(CWebBrowser2& browser, double* pPeakPss = nullptr) {
    QEventLoop loop;
    bool bOk = false;
    QElapsedTimer timer;
    timer.start();
    const auto connection = QObject::connect(&browser, &CWebBrowser2::Shown, &loop, [&](bool b) {
        bOk = b;
        loop.quit();
    });
    QTimer sampler;
    if (pPeakPss) {
        QObject::connect(&sampler, &QTimer::timeout, [&] {
            *pPeakPss =
                std::max(*pPeakPss, bench::TreePss(QCoreApplication::applicationPid()).first);
        });
        sampler.start(200);
    }
    QTimer::singleShot(300000, &loop, &QEventLoop::quit);
    if (!browser.IsShown())
        loop.exec();
    else
        bOk = true;
    QObject::disconnect(connection);
    const double dSeconds = timer.elapsed() / 1000.0;
    return bOk ? dSeconds : -1.0;
}

// Waits until the view has painted more than a plain area (the PDF pane draws its page some
// moments after the document is open); returns false after 10 s.
bool WaitPainted(CWebBrowser2& browser) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 10000) {
        // The PDF pane comes from the media module, as in the program; its page area is the
        // scroll area's viewport (the bar under it has antialiased text of its own).
        QWidget* pView = browser.CurrentView();
        auto* pArea = pView && pView->inherits("CPdfPane")
                          ? pView->findChild<QAbstractScrollArea*>()
                          : nullptr;
        if (pArea) {
            const QImage image = pArea->viewport()->grab().toImage();
            QSet<QRgb> colours;
            for (int y = 0; y < image.height(); y += 3)
                for (int x = 0; x < image.width(); x += 3)
                    colours.insert(image.pixel(x, y));
            if (colours.size() > 40) return true; // the slide's text and curves, antialiased
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return false;
}

void Settle(int nMs) {
    QEventLoop loop;
    QTimer::singleShot(nMs, &loop, &QEventLoop::quit);
    loop.exec();
}

void Click(CTeachDlg& dlg, int nId) {
    if (auto* pButton = qobject_cast<QAbstractButton*>(dlg.Control(nId))) pButton->click();
}

// The window opens on an empty folder (no default lesson there), so that only "打开" shows the
// lesson; the file dialog is answered with the bundled lesson.
void BM_OpenLesson(benchmark::State& state) {
    const QString strLesson = ContentDir() + QStringLiteral("/课件/JX.ppt");
    QTemporaryDir empty;
    platform::SetBaseDir(empty.path());
    platform::SetFileDialogHandler([strLesson](QWidget*, platform::FileDialogKind, const QString&,
                                               const QString&) { return strLesson; });
    QDir(CDocConverter::CacheDir()).removeRecursively();
    for (auto _ : state) {
        CTeachDlg* pDlg = CTeachDlg::CreateNew(nullptr);
        CWebBrowser2& course = *pDlg->m_wndCourse;
        WaitShown(course); // the message page for the missing default lesson
        QElapsedTimer timer;
        timer.start();
        Click(*pDlg, CTeachDlg::IDC_OPEN);
        const bool bFirst = WaitShown(course) >= 0 && WaitPainted(course);
        const double dFirst = timer.elapsed() / 1e3;
        course.Navigate(QString());
        timer.restart();
        Click(*pDlg, CTeachDlg::IDC_OPEN);
        const bool bCached = WaitShown(course) >= 0 && WaitPainted(course);
        const double dCached = timer.elapsed() / 1e3;
        if (!bFirst || !bCached) state.SkipWithError("the lesson was not shown");
        state.SetIterationTime(dFirst);
        state.counters["first_s"] = dFirst;
        state.counters["cached_s"] = dCached;
        pDlg->close();
    }
}

void BM_LessonMusic(benchmark::State& state) {
    platform::SetBaseDir(ContentDir());
    QDir(CDocConverter::CacheDir()).removeRecursively();
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        CTeachDlg* pDlg = CTeachDlg::CreateNew(nullptr);
        Click(*pDlg, CTeachDlg::IDC_MUSIC);
        double dPeak = 0;
        const bool bMusic = WaitShown(*pDlg->m_wndMusicPage, &dPeak) >= 0;
        const bool bBars = WaitShown(*pDlg->m_wndMusicSwf, &dPeak) >= 0;
        const bool bLesson = WaitShown(*pDlg->m_wndCourse, &dPeak) >= 0;
        const double dAll = timer.elapsed() / 1e3;
        if (!bLesson || !bMusic || !bBars) state.SkipWithError("not everything was shown");
        Settle(5000); // the music plays on
        const auto [dPss, nProcesses] = bench::TreePss(QCoreApplication::applicationPid());
        state.SetIterationTime(dAll);
        state.counters["all_shown_s"] = dAll;
        state.counters["peak_PSS_MiB"] = dPeak;
        state.counters["PSS_MiB"] = dPss;
        state.counters["processes"] = nProcesses;
        pDlg->close();
    }
}

BENCHMARK(BM_OpenLesson)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LessonMusic)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // The conversion cache of a test run, not the user's.
    QStandardPaths::setTestModeEnabled(true);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
