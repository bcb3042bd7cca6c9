// SPDX-License-Identifier: GPL-3.0-or-later
// The hosted browser's costs, each case in a fresh process (bench/hosted.sh runs them one by
// one): the time from Navigate to shown and the memory of all the program's processes (the
// program and the engine's helpers, proportional set size) with one page, one Flash movie or one
// presentation; a presentation the first time (conversion) and the second time (cache).
//
// Files: BENCH_PAGE, BENCH_SWF and BENCH_PPT name them; without those a small page and a movie
// are written, and a ten-slide presentation is made with LibreOffice.
#include "platform/CWebBrowser2.h"
#include "platform/DocConverter.h"

#include <QApplication>
#include <QColor>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <benchmark/benchmark.h>

namespace {

QTemporaryDir* g_pDir = nullptr;

// Proportional set size of a process and all its descendants, in MiB, with their count.
std::pair<double, int> TreePss(qint64 nRoot) {
    QMap<qint64, QList<qint64>> children;
    for (const QString& strPid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool bOk = false;
        const qint64 nPid = strPid.toLongLong(&bOk);
        if (!bOk) continue;
        QFile stat(QStringLiteral("/proc/%1/stat").arg(nPid));
        if (!stat.open(QIODevice::ReadOnly)) continue;
        const QByteArray line = stat.readAll();
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 1) children[fields[1].toLongLong()].append(nPid);
    }
    double dKb = 0;
    int nCount = 0;
    QList<qint64> todo{nRoot};
    while (!todo.isEmpty()) {
        const qint64 nPid = todo.takeFirst();
        todo += children.value(nPid);
        QFile rollup(QStringLiteral("/proc/%1/smaps_rollup").arg(nPid));
        if (!rollup.open(QIODevice::ReadOnly)) continue;
        ++nCount;
        for (const QByteArray& l : rollup.readAll().split('\n'))
            if (l.startsWith("Pss:")) dKb += l.mid(4).trimmed().split(' ').first().toDouble();
    }
    return {dKb / 1024.0, nCount};
}

QString Write(const QString& strName, const QByteArray& data) {
    const QString strPath = g_pDir->filePath(strName);
    QFile file(strPath);
    if (file.open(QIODevice::WriteOnly)) file.write(data);
    return strPath;
}

QByteArray TinySwf() {
    const QRgb background = qRgb(0, 0, 255);
    QByteArray bits;
    int nBit = 0;
    auto put = [&](quint32 nValue, int nBits) {
        for (int i = nBits - 1; i >= 0; --i) {
            if (nBit % 8 == 0) bits.append('\0');
            if ((nValue >> i) & 1) bits[bits.size() - 1] = char(bits.back() | (0x80 >> (nBit % 8)));
            ++nBit;
        }
    };
    put(15, 5); // the frame rectangle, 400 x 300 pixels in twips
    put(0, 15);
    put(8000, 15);
    put(0, 15);
    put(6000, 15);
    QByteArray body = bits;
    auto u16 = [&](int n) {
        body.append(char(n & 0xFF));
        body.append(char((n >> 8) & 0xFF));
    };
    u16(12 << 8); // 12 frames a second
    u16(1);
    auto tag = [&](int nCode, const QByteArray& data) {
        u16((nCode << 6) | int(data.size()));
        body.append(data);
    };
    tag(69, QByteArray(4, '\0')); // FileAttributes
    QByteArray rgb;
    rgb.append(char(qRed(background)))
        .append(char(qGreen(background)))
        .append(char(qBlue(background)));
    tag(9, rgb);
    tag(1, {}); // ShowFrame
    tag(0, {}); // End
    QByteArray swf("FWS");
    swf.append(char(10));
    const quint32 nLength = quint32(8 + body.size());
    for (int i = 0; i < 4; ++i)
        swf.append(char((nLength >> (8 * i)) & 0xFF));
    return swf + body;
}

QString MakePresentation() {
    QString strSlides;
    for (int i = 1; i <= 10; ++i)
        strSlides += QStringLiteral(
                         "<draw:page draw:name=\"p%1\"><draw:frame svg:x=\"2cm\" svg:y=\"2cm\" "
                         "svg:width=\"20cm\" svg:height=\"3cm\"><draw:text-box><text:p>第 %1 "
                         "页：函数 y = x*x - %1</text:p></draw:text-box></draw:frame></draw:page>")
                         .arg(i);
    const QString strFlat = Write(
        QStringLiteral("lesson.fodp"),
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><office:document "
                       "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
                       "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
                       "xmlns:draw=\"urn:oasis:names:tc:opendocument:xmlns:drawing:1.0\" "
                       "xmlns:svg=\"urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0\" "
                       "office:version=\"1.2\" "
                       "office:mimetype=\"application/vnd.oasis.opendocument.presentation\">"
                       "<office:body><office:presentation>%1</office:presentation></office:body>"
                       "</office:document>")
            .arg(strSlides)
            .toUtf8());
    QProcess office;
    office.start(CDocConverter::OfficeProgram(),
                 {QStringLiteral("--headless"),
                  QStringLiteral("-env:UserInstallation=") +
                      QUrl::fromLocalFile(g_pDir->filePath(QStringLiteral("profile"))).toString(),
                  QStringLiteral("--convert-to"), QStringLiteral("ppt"), QStringLiteral("--outdir"),
                  g_pDir->path(), strFlat});
    office.waitForFinished(300000);
    return g_pDir->filePath(QStringLiteral("lesson.ppt"));
}

QString FileFor(const char* pEnv, const std::function<QString()>& make) {
    const QString strEnv = qEnvironmentVariable(pEnv);
    return strEnv.isEmpty() ? make() : strEnv;
}

// Navigates and waits until shown; returns seconds, or -1 on failure or time-out.
double ShowOnce(CWebBrowser2& browser, const QString& strPath) {
    QEventLoop loop;
    bool bOk = false;
    const auto connection = QObject::connect(&browser, &CWebBrowser2::Shown, &loop, [&](bool b) {
        bOk = b;
        loop.quit();
    });
    QTimer::singleShot(300000, &loop, &QEventLoop::quit);
    QElapsedTimer timer;
    timer.start();
    browser.Navigate(strPath);
    if (!browser.IsShown()) loop.exec();
    QObject::disconnect(connection);
    return bOk ? timer.elapsed() / 1000.0 : -1.0;
}

void Settle(int nMs) {
    QEventLoop loop;
    QTimer::singleShot(nMs, &loop, &QEventLoop::quit);
    loop.exec();
}

void ShowAndMeasure(benchmark::State& state, const QString& strPath) {
    for (auto _ : state) {
        CWebBrowser2 browser;
        browser.resize(640, 480);
        browser.show();
        const double dSeconds = ShowOnce(browser, strPath);
        if (dSeconds < 0) state.SkipWithError("not shown");
        state.SetIterationTime(std::max(dSeconds, 0.0));
        Settle(3000); // a movie's player warms up after its first frame
        const auto [dPss, nProcesses] = TreePss(QCoreApplication::applicationPid());
        state.counters["PSS_MiB"] = dPss;
        state.counters["processes"] = nProcesses;
    }
}

void BM_Page(benchmark::State& state) {
    ShowAndMeasure(
        state, FileFor("BENCH_PAGE", [] {
            return Write(QStringLiteral("page.htm"),
                         "<!DOCTYPE html><html><head><meta charset='utf-8'><title>p</title></head>"
                         "<body><h1>函数图象</h1><p>一页普通的网页。</p></body></html>");
        }));
}
void BM_Swf(benchmark::State& state) {
    ShowAndMeasure(state,
                   FileFor("BENCH_SWF", [] { return Write(QStringLiteral("a.swf"), TinySwf()); }));
}

// The first showing converts (the cache is emptied first), the second reads the cache.
void BM_Ppt(benchmark::State& state) {
    const QString strPpt = FileFor("BENCH_PPT", MakePresentation);
    QDir(CDocConverter::CacheDir()).removeRecursively();
    for (auto _ : state) {
        CWebBrowser2 browser;
        browser.resize(640, 480);
        browser.show();
        const double dFirst = ShowOnce(browser, strPpt);
        browser.Navigate(QString());
        const double dSecond = ShowOnce(browser, strPpt);
        if (dFirst < 0 || dSecond < 0) state.SkipWithError("not shown");
        state.SetIterationTime(std::max(dFirst, 0.0));
        state.counters["first_s"] = dFirst;
        state.counters["cached_s"] = dSecond;
        Settle(1000);
        const auto [dPss, nProcesses] = TreePss(QCoreApplication::applicationPid());
        state.counters["PSS_MiB"] = dPss;
        state.counters["processes"] = nProcesses;
    }
}

BENCHMARK(BM_Page)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Swf)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ppt)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    QTemporaryDir dir;
    g_pDir = &dir;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
