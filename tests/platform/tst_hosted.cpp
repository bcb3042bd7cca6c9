// SPDX-License-Identifier: GPL-3.0-or-later
// The hosted browser and the media control with their real renderers, offscreen: message pages
// for what cannot be shown, PDF paging, presentations converted by LibreOffice (and a fake
// LibreOffice that never ends), web pages and Flash movies in the web engine, video without a
// sound device, and what the areas say when the media module is missing. The media module's code
// is built into this program, so the panes seen here are of its own classes; the probe program
// loads the module file as the program does.
#include "FifoFeeder.h"
#include "platform/CWebBrowser2.h"
#include "platform/Cmci.h"
#include "platform/DocConverter.h"
#include "platform/LocalFiles.h"
#include "platform/MediaLoader.h"
#include "platform/MessagePage.h"
#include "platform/PageSite.h"
#include "platform/Platform.h"
#include "platform/RufflePage.h"
#include "platform/WebEngineLoader.h"
#include "platform/media/MediaModuleImpl.h"
#include "platform/media/MediaPane.h"
#include "platform/media/PdfPane.h"
#include "resources/HostedTexts.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMovie>
#include <QPainter>
#include <QPdfView>
#include <QPdfWriter>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QUdpSocket>
#include <QtTest>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

QString Text(const char* p) {
    return QString::fromUtf8(p);
}

// A Flash 10 movie of one frame on a coloured background, written byte by byte.
QByteArray TinySwf(QRgb background, int nFrames = 1) {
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
    u16(nFrames);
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
    for (int i = 0; i < nFrames; ++i)
        tag(1, {}); // ShowFrame
    tag(0, {});     // End
    QByteArray swf("FWS");
    swf.append(char(10));
    const quint32 nLength = quint32(8 + body.size());
    for (int i = 0; i < 4; ++i)
        swf.append(char((nLength >> (8 * i)) & 0xFF));
    return swf + body;
}

// A PDF whose pages are filled red, green and blue.
void WriteColourPdf(const QString& strPath) {
    QPdfWriter writer(strPath);
    writer.setPageSize(QPageSize(QPageSize::A5));
    writer.setPageOrientation(QPageLayout::Landscape);
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter(&writer);
    const QList<QColor> colours = {Qt::red, Qt::green, Qt::blue};
    for (int i = 0; i < colours.size(); ++i) {
        if (i > 0) writer.newPage();
        painter.fillRect(QRect(QPoint(0, 0), QSize(writer.width(), writer.height())), colours[i]);
    }
}

// A flat OpenDocument presentation of two slides; LibreOffice makes the binary .ppt from it.
const char* kFlatPresentation = R"(<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 xmlns:draw="urn:oasis:names:tc:opendocument:xmlns:drawing:1.0"
 xmlns:svg="urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0"
 office:version="1.2" office:mimetype="application/vnd.oasis.opendocument.presentation">
<office:automatic-styles>
 <style:style style:name="red" style:family="drawing-page"><style:drawing-page-properties draw:fill="solid" draw:fill-color="#ff0000"/></style:style>
 <style:style style:name="blue" style:family="drawing-page"><style:drawing-page-properties draw:fill="solid" draw:fill-color="#0000ff"/></style:style>
</office:automatic-styles>
<office:body><office:presentation>
 <draw:page draw:name="p1" draw:style-name="red"><draw:frame svg:x="2cm" svg:y="2cm" svg:width="20cm" svg:height="3cm"><draw:text-box><text:p>函数</text:p></draw:text-box></draw:frame></draw:page>
 <draw:page draw:name="p2" draw:style-name="blue"><draw:frame svg:x="2cm" svg:y="2cm" svg:width="20cm" svg:height="3cm"><draw:text-box><text:p>图象</text:p></draw:text-box></draw:frame></draw:page>
</office:presentation></office:body></office:document>
)";

// The colour in the middle of what the PDF view shows, once it has drawn.
QColor CentreColour(QWidget* pView) {
    const QImage image = pView->grab().toImage();
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

bool Near(const QColor& a, QColor b) {
    return std::abs(a.red() - b.red()) < 40 && std::abs(a.green() - b.green()) < 40 &&
           std::abs(a.blue() - b.blue()) < 40;
}

bool ProcessAlive(qint64 nPid) {
    return ::kill(pid_t(nPid), 0) == 0 || errno != ESRCH;
}

void WriteFile(const QString& strPath, const QByteArray& data) {
    QDir().mkpath(QFileInfo(strPath).absolutePath());
    QFile file(strPath);
    QVERIFY2(file.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(strPath));
    QCOMPARE(file.write(data), data.size());
}

} // namespace

class TestHosted : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void missingFileNamesItWithoutTheEngine();
    void emptyPathEmptiesTheArea();
    void unknownTypeAndFolderAreRefused();
    void pdfTurnsPageByPage();
    void damagedPdfIsRefused();
    void missingOfficeOffersTheDefaultProgram();
    void conversionStopsAtItsTimeLimit();
    void presentationIsConvertedOnceThenCached();
    void truncatedPresentationIsRefused();
    void engineOffShowsAStandIn();
    void programsStartedGetTheUsersEnvironment();
    void engineFlagsKeepTheUsersOwn_data();
    void engineFlagsKeepTheUsersOwn();
    void pageShowsInTheEngineAndEmptyPathBlanksIt();
    void musicPageStartsWithoutAGesture();
    void videoPlaysBesideTheEngine();
    void flashPlaysInRuffleBehindItsStill();
    void notAFlashMovieIsRefused();
    void oneFrameMovieStandsAsItsStill();
    void ourMoviePlaysNativelyOnlyWhileItIsOurs_data();
    void ourMoviePlaysNativelyOnlyWhileItIsOurs();
    void videoPlaysWithControls();
    void mciOpensPlaysAndCloses();
    void mciReportsMissingAndUnplayableFiles();
    void withoutTheMediaModuleAreasSayWhy();
    void moduleFileShowsPdfAndVideo();
    void sitesServeOnlyTheirOwnFolder_data();
    void sitesServeOnlyTheirOwnFolder();
    void specialAndHugeFilesAreRefused();
    void cancelledCopyStopsBeforeCancelReturns();
    void slidesComeFromTheBytesConverted();
    void hostilePageReachesNothingOutsideItsFolder();
    void eachFolderKeepsItsOwnStorage();
    void bundledPagesShowWithEverythingTheyName();

private:
    QString Fixture(const QString& strName) const { return m_dir.filePath(strName); }
    QString MakePresentation();
    QMap<QString, QString> Probe(const QStringList& args);
    void UsePath(const QString& strPath) { qputenv("PATH", strPath.toLocal8Bit()); }

    QTemporaryDir m_dir;
    QByteArray m_originalPath;
    QString m_strPpt; // made once from the flat presentation (empty without LibreOffice)
    bool m_bPptTried = false;
};

void TestHosted::initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
    QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation)).removeRecursively();
    platform::GetOptions().bNoDesktopOpen = true;
    platform::SetMediaModuleForTests(platform::InProcessMediaModule());
    m_originalPath = qgetenv("PATH");
    QVERIFY(m_dir.isValid());

    QFile page(Fixture(QStringLiteral("页面.htm")));
    QVERIFY(page.open(QIODevice::WriteOnly));
    page.write("<!DOCTYPE html><html><head><meta charset='utf-8'><title>fixture</title></head>"
               "<body style='background:#00ff00'><p>函数图象</p></body></html>");
    page.close();
    QFile swf(Fixture(QStringLiteral("tiny.swf")));
    QVERIFY(swf.open(QIODevice::WriteOnly));
    swf.write(TinySwf(qRgb(255, 0, 0), 2));
    swf.close();
    QFile oneFrame(Fixture(QStringLiteral("one-frame.swf")));
    QVERIFY(oneFrame.open(QIODevice::WriteOnly));
    oneFrame.write(TinySwf(qRgb(0, 0, 255)));
    oneFrame.close();
    WriteColourPdf(Fixture(QStringLiteral("colours.pdf")));
    QVERIFY(QFile::copy(QStringLiteral(CALQUOR_FIXTURES) + QStringLiteral("/tiny.wmv"),
                        Fixture(QStringLiteral("tiny.wmv"))));
}

QString TestHosted::MakePresentation() {
    if (m_bPptTried) return m_strPpt;
    m_bPptTried = true;
    const QString strOffice = CDocConverter::OfficeProgram();
    if (strOffice.isEmpty()) return QString();
    QFile flat(Fixture(QStringLiteral("lesson.fodp")));
    if (!flat.open(QIODevice::WriteOnly)) return QString();
    flat.write(kFlatPresentation);
    flat.close();
    QProcess office;
    office.start(strOffice, {QStringLiteral("--headless"),
                             QStringLiteral("-env:UserInstallation=") +
                                 QUrl::fromLocalFile(Fixture(QStringLiteral("profile"))).toString(),
                             QStringLiteral("--convert-to"), QStringLiteral("ppt"),
                             QStringLiteral("--outdir"), m_dir.path(), flat.fileName()});
    if (!office.waitForFinished(180000)) return QString();
    const QString strPpt = Fixture(QStringLiteral("lesson.ppt"));
    QFile ppt(strPpt);
    // A binary presentation starts with the compound-file signature.
    if (!ppt.open(QIODevice::ReadOnly) || ppt.read(4) != QByteArray("\xd0\xcf\x11\xe0", 4))
        return QString();
    m_strPpt = strPpt;
    return strPpt;
}

void TestHosted::cleanup() {
    qputenv("PATH", m_originalPath);
    platform::GetOptions().bNoWebEngine = false;
    platform::GetOptions().nConversionLimitMs = 120000;
    platform::GetOptions().bNoSound = false;
    platform::SetMediaModuleForTests(platform::InProcessMediaModule());
    platform::ClearEvents();
}

void TestHosted::missingFileNamesItWithoutTheEngine() {
    CWebBrowser2 browser;
    QSignalSpy shown(&browser, &CWebBrowser2::Shown);
    const QString strPath = Fixture(QStringLiteral("课件/JX.ppt"));
    browser.Navigate(strPath);
    QVERIFY(browser.IsShown());
    QCOMPARE(shown.count(), 1);
    QCOMPARE(shown.at(0).at(0).toBool(), false);
    QCOMPARE(browser.LocationPath(), strPath);
    auto* pPage = qobject_cast<CMessagePage*>(browser.CurrentView());
    QVERIFY(pPage);
    QCOMPARE(pPage->Title(), Text(hostedtext::kMissingTitle));
    QVERIFY(pPage->Text().contains(QStringLiteral("“JX.ppt”")));
    // Nothing so far needed the web engine, so it was never loaded.
    QVERIFY(!platform::WebEngineLoadAttempted());
    QVERIFY(!browser.IsConverting());
}

void TestHosted::emptyPathEmptiesTheArea() {
    CWebBrowser2 browser;
    browser.Navigate(Fixture(QStringLiteral("none.htm")));
    QVERIFY(qobject_cast<CMessagePage*>(browser.CurrentView()));
    browser.Navigate(QString());
    QVERIFY(browser.IsShown());
    QCOMPARE(browser.LocationPath(), QString());
    QVERIFY(!qobject_cast<CMessagePage*>(browser.CurrentView()));
    QVERIFY(!qobject_cast<CPdfPane*>(browser.CurrentView()));
}

void TestHosted::unknownTypeAndFolderAreRefused() {
    QFile odd(Fixture(QStringLiteral("notes.xyz")));
    QVERIFY(odd.open(QIODevice::WriteOnly));
    odd.write("x");
    odd.close();
    QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("folder.htm")));
    const struct {
        QString strPath;
        const char* pExpected;
        QString strShownName;
    } cases[] = {
        {odd.fileName(), hostedtext::kUnknownTypeText, QStringLiteral("notes.xyz")},
        {Fixture(QStringLiteral("folder.htm")), hostedtext::kNotAFileText,
         QStringLiteral("folder.htm")},
        // Courseware is local: a web address is not opened (pages reach no network).
        {QStringLiteral(" http://127.0.0.1:1/lesson.htm"), hostedtext::kRemoteText,
         QStringLiteral("http://127.0.0.1:1/lesson.htm")},
        {QStringLiteral("HTTPS://example.org/"), hostedtext::kRemoteText,
         QStringLiteral("HTTPS://example.org/")},
    };
    for (const auto& c : cases) {
        CWebBrowser2 browser;
        QSignalSpy shown(&browser, &CWebBrowser2::Shown);
        browser.Navigate(c.strPath);
        auto* pPage = qobject_cast<CMessagePage*>(browser.CurrentView());
        QVERIFY2(pPage, qPrintable(c.strPath));
        QCOMPARE(pPage->Text(), Text(c.pExpected).arg(c.strShownName));
        QCOMPARE(shown.count(), 1);
        QCOMPARE(shown.at(0).at(0).toBool(), false);
    }
}

void TestHosted::pdfTurnsPageByPage() {
    CWebBrowser2 browser;
    browser.resize(480, 360);
    browser.show();
    QSignalSpy shown(&browser, &CWebBrowser2::Shown);
    browser.Navigate(Fixture(QStringLiteral("colours.pdf")));
    QTRY_VERIFY(browser.IsShown());
    QCOMPARE(shown.at(0).at(0).toBool(), true);
    auto* pPdf = qobject_cast<CPdfPane*>(browser.CurrentView());
    QVERIFY(pPdf);
    QCOMPARE(pPdf->PageCount(), 3);
    QCOMPARE(pPdf->CurrentPage(), 0);
    QTRY_VERIFY(Near(CentreColour(pPdf->View()), Qt::red));

    QTest::keyClick(pPdf->View(), Qt::Key_PageDown);
    QCOMPARE(pPdf->CurrentPage(), 1);
    QTRY_VERIFY(Near(CentreColour(pPdf->View()), Qt::green));

    const QList<QPushButton*> buttons = pPdf->findChildren<QPushButton*>();
    QPushButton* pNextButton = nullptr;
    for (QPushButton* p : buttons)
        if (p->text() == Text(hostedtext::kNextPage)) pNextButton = p;
    QVERIFY(pNextButton);
    QTest::mouseClick(pNextButton, Qt::LeftButton);
    QCOMPARE(pPdf->CurrentPage(), 2);
    QTRY_VERIFY(Near(CentreColour(pPdf->View()), Qt::blue));
    QVERIFY(!pNextButton->isEnabled());
    // Past the last slide nothing moves; Home goes back to the first.
    QTest::keyClick(pPdf->View(), Qt::Key_Space);
    QCOMPARE(pPdf->CurrentPage(), 2);
    QTest::keyClick(pPdf->View(), Qt::Key_Home);
    QCOMPARE(pPdf->CurrentPage(), 0);
}

void TestHosted::damagedPdfIsRefused() {
    QFile bad(Fixture(QStringLiteral("damaged.pdf")));
    QVERIFY(bad.open(QIODevice::WriteOnly));
    bad.write("%PDF-1.4\nthis is not the rest of a PDF\n");
    bad.close();
    CWebBrowser2 browser;
    browser.Navigate(bad.fileName());
    QTRY_VERIFY(browser.IsShown());
    auto* pPage = qobject_cast<CMessagePage*>(browser.CurrentView());
    QVERIFY(pPage);
    QVERIFY(pPage->Text().contains(QStringLiteral("damaged.pdf")));
}

void TestHosted::missingOfficeOffersTheDefaultProgram() {
    // Content no other test converts, so no cached copy can stand in.
    QFile deck(Fixture(QStringLiteral("新课.pptx")));
    QVERIFY(deck.open(QIODevice::WriteOnly));
    deck.write(QByteArray("PK\x03\x04 unique-for-the-missing-office-test", 40));
    deck.close();
    QTemporaryDir emptyBin;
    UsePath(emptyBin.path());
    QVERIFY(CDocConverter::OfficeProgram().isEmpty());

    CWebBrowser2 browser;
    browser.Navigate(deck.fileName());
    QTRY_VERIFY(browser.IsShown());
    auto* pPage = qobject_cast<CMessagePage*>(browser.CurrentView());
    QVERIFY(pPage);
    QCOMPARE(pPage->Title(), Text(hostedtext::kNoOfficeTitle));
    QVERIFY(pPage->Text().contains(QStringLiteral("“新课.pptx”")));
    QVERIFY(pPage->Text().contains(QStringLiteral("libreoffice-impress-nogui")));
    QVERIFY(!pPage->Button()->isHidden());
    QCOMPARE(pPage->Button()->text(), Text(hostedtext::kOpenWithDefault));
    QTest::mouseClick(pPage->Button(), Qt::LeftButton);
    QCOMPARE(platform::CountEvents(platform::Event::OpenFile), 1);
    QCOMPARE(platform::Events().back().strText, QFileInfo(deck.fileName()).absoluteFilePath());
}

void TestHosted::conversionStopsAtItsTimeLimit() {
    // A LibreOffice that never finishes: it leaves its process id and sleeps.
    QTemporaryDir fakeBin;
    const QString strPidFile = fakeBin.filePath(QStringLiteral("pid"));
    QFile script(fakeBin.filePath(QStringLiteral("soffice")));
    QVERIFY(script.open(QIODevice::WriteOnly));
    script.write(
        QStringLiteral("#!/bin/sh\necho $$ > '%1'\nexec sleep 300\n").arg(strPidFile).toUtf8());
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    UsePath(fakeBin.path() + QStringLiteral(":/usr/bin:/bin"));
    platform::GetOptions().nConversionLimitMs = 1500;

    QFile deck(Fixture(QStringLiteral("slow.ppt")));
    QVERIFY(deck.open(QIODevice::WriteOnly));
    deck.write("unique content for the time-limit test");
    deck.close();

    CWebBrowser2 browser;
    browser.Navigate(deck.fileName());
    QVERIFY(browser.IsConverting());
    auto* pPage = qobject_cast<CMessagePage*>(browser.CurrentView());
    QVERIFY(pPage);
    QCOMPARE(pPage->Title(), Text(hostedtext::kConvertingTitle));
    QVERIFY(pPage->IsBusy());
    QTRY_VERIFY(QFile::exists(strPidFile));
    QFile pidFile(strPidFile);
    QVERIFY(pidFile.open(QIODevice::ReadOnly));
    const qint64 nPid = pidFile.readAll().trimmed().toLongLong();
    QVERIFY(nPid > 0);

    QTRY_VERIFY_WITH_TIMEOUT(browser.IsShown(), 20000);
    QVERIFY(!browser.IsConverting());
    QCOMPARE(pPage->Text(),
             Text(hostedtext::kConvertTimeoutText).arg(QStringLiteral("slow.ppt")).arg(2));
    QVERIFY(!pPage->IsBusy());
    QVERIFY(!ProcessAlive(nPid));
}

void TestHosted::presentationIsConvertedOnceThenCached() {
    if (MakePresentation().isEmpty()) QSKIP("LibreOffice is not installed");
    CWebBrowser2 browser;
    browser.resize(480, 360);
    browser.show();
    QSignalSpy shown(&browser, &CWebBrowser2::Shown);
    browser.Navigate(m_strPpt);
    QVERIFY(browser.IsConverting());
    QTRY_VERIFY_WITH_TIMEOUT(browser.IsShown(), 180000);
    QCOMPARE(shown.count(), 1);
    QCOMPARE(shown.at(0).at(0).toBool(), true);
    auto* pPdf = qobject_cast<CPdfPane*>(browser.CurrentView());
    QVERIFY(pPdf);
    QCOMPARE(pPdf->PageCount(), 2);
    QTRY_VERIFY(Near(CentreColour(pPdf->View()), Qt::red));
    pPdf->NextPage();
    QTRY_VERIFY(Near(CentreColour(pPdf->View()), Qt::blue));
    const QStringList cached =
        QDir(CDocConverter::CacheDir()).entryList({QStringLiteral("*.pdf")}, QDir::Files);
    QCOMPARE(cached.size(), 1);
    // No work folder or private profile is left behind.
    QCOMPARE(QDir(CDocConverter::CacheDir()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(),
             0);

    // The second time the cached copy is shown, even with LibreOffice out of reach.
    QTemporaryDir emptyBin;
    UsePath(emptyBin.path());
    CWebBrowser2 again;
    again.Navigate(m_strPpt);
    QTRY_VERIFY_WITH_TIMEOUT(again.IsShown(), 10000);
    pPdf = qobject_cast<CPdfPane*>(again.CurrentView());
    QVERIFY(pPdf);
    QCOMPARE(pPdf->PageCount(), 2);
}

void TestHosted::truncatedPresentationIsRefused() {
    if (MakePresentation().isEmpty()) QSKIP("LibreOffice is not installed");
    QFile whole(m_strPpt);
    QVERIFY(whole.open(QIODevice::ReadOnly));
    const QByteArray data = whole.readAll();
    QFile cut(Fixture(QStringLiteral("cut.ppt")));
    QVERIFY(cut.open(QIODevice::WriteOnly));
    cut.write(data.left(data.size() / 3));
    cut.close();
    CWebBrowser2 browser;
    browser.Navigate(cut.fileName());
    QTRY_VERIFY_WITH_TIMEOUT(browser.IsShown(), 180000);
    auto* pPage = qobject_cast<CMessagePage*>(browser.CurrentView());
    QVERIFY(pPage);
    QCOMPARE(pPage->Text(), Text(hostedtext::kConvertFailedText).arg(QStringLiteral("cut.ppt")));
}

void TestHosted::engineOffShowsAStandIn() {
    platform::GetOptions().bNoWebEngine = true;
    CWebBrowser2 browser;
    QSignalSpy shown(&browser, &CWebBrowser2::Shown);
    browser.Navigate(Fixture(QStringLiteral("页面.htm")));
    QVERIFY(browser.IsShown());
    QCOMPARE(shown.at(0).at(0).toBool(), true);
    auto* pLabel = qobject_cast<QLabel*>(browser.CurrentView());
    QVERIFY(pLabel);
    QVERIFY(pLabel->text().contains(QStringLiteral("页面.htm")));
    QVERIFY(!browser.WebPage());
    QVERIFY(!platform::WebEngineLoadAttempted());
}

// Runs the probe program on a path; returns its report as key -> value.
QMap<QString, QString> TestHosted::Probe(const QStringList& args) {
    QProcess probe;
    probe.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // What pages store goes to a folder of this test, fresh for each run of it.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_DATA_HOME"), Fixture(QStringLiteral("probe-data")));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), Fixture(QStringLiteral("probe-cache")));
    probe.setProcessEnvironment(env);
    probe.start(QStringLiteral(CALQUOR_PROBE), args);
    QMap<QString, QString> report;
    if (!probe.waitForFinished(120000)) {
        probe.kill();
        probe.waitForFinished();
        report.insert(QStringLiteral("exit"), QStringLiteral("timeout"));
        return report;
    }
    for (const QByteArray& line : probe.readAllStandardOutput().split('\n')) {
        const int nSpace = line.indexOf(' ');
        if (nSpace > 0)
            report.insert(QString::fromUtf8(line.left(nSpace)),
                          QString::fromUtf8(line.mid(nSpace + 1)));
    }
    report.insert(QStringLiteral("exit"), QString::number(probe.exitCode()));
    return report;
}

void TestHosted::programsStartedGetTheUsersEnvironment() {
    // A stand-in for the desktop's calculator that writes down the environment it was given.
    QTemporaryDir bin;
    QVERIFY(bin.isValid());
    const QString strOut = bin.filePath(QStringLiteral("env.txt"));
    QFile script(bin.filePath(QStringLiteral("calquor-env-probe")));
    QVERIFY(script.open(QIODevice::WriteOnly));
    script.write(QStringLiteral("#!/bin/sh\nenv > '%1.tmp' && mv '%1.tmp' '%1'\n")
                     .arg(strOut)
                     .toLocal8Bit());
    script.close();
    QVERIFY(script.setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", bin.path().toLocal8Bit() + ':' + path);
    platform::SetOwnVariable("CALQUOR_OWN_PROBE", "drawn-alone");
    const QString strStarted = platform::StartFirstProgram(
        {QStringLiteral("calquor-no-such-program"), QStringLiteral("calquor-env-probe")});
    qputenv("PATH", path);
    QCOMPARE(strStarted, QStringLiteral("calquor-env-probe"));
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(strOut), 10000);
    QFile env(strOut);
    QVERIFY(env.open(QIODevice::ReadOnly));
    const QByteArray given = env.readAll();
    QVERIFY(given.contains("PATH="));
    QVERIFY(!given.contains("CALQUOR_OWN_PROBE"));
    // This program keeps its own value.
    QCOMPARE(qgetenv("CALQUOR_OWN_PROBE"), QByteArray("drawn-alone"));
}

void TestHosted::engineFlagsKeepTheUsersOwn_data() {
    QTest::addColumn<QByteArray>("given");
    QTest::addColumn<QByteArray>("expected");
    // Pages reach no address through WebRTC: only through a proxy, which does not exist.
    const QByteArray noWebRtc = " --force-webrtc-ip-handling-policy=disable_non_proxied_udp "
                                "--proxy-server=socks5://127.0.0.1:1 "
                                "--proxy-bypass-list=<-loopback>";
    const QByteArray own = "--renderer-process-limit=1 "
                           "--js-flags=\"--liftoff-only --wasm-lazy-compilation\" "
                           "--disable-features=AudioServiceOutOfProcess --no-unsandboxed-zygote" +
                           noWebRtc;
    QTest::newRow("none") << QByteArray() << own;
    QTest::newRow("another switch")
        << QByteArray("--force-dark-mode") << QByteArray("--force-dark-mode ") + own;
    QTest::newRow("own limit and script flags")
        << QByteArray("--renderer-process-limit=4 --js-flags=--jitless")
        << QByteArray("--renderer-process-limit=4 --js-flags=--jitless "
                      "--disable-features=AudioServiceOutOfProcess --no-unsandboxed-zygote") +
               noWebRtc;
    // The engine keeps only the last list of features, so the program's joins the user's.
    QTest::newRow("own feature list")
        << QByteArray("--disable-features=Translate")
        << QByteArray("--disable-features=AudioServiceOutOfProcess,Translate "
                      "--renderer-process-limit=1 "
                      "--js-flags=\"--liftoff-only --wasm-lazy-compilation\" "
                      "--no-unsandboxed-zygote") +
               noWebRtc;
    QTest::newRow("sound kept in its own process")
        << QByteArray("--enable-features=AudioServiceOutOfProcess")
        << QByteArray("--enable-features=AudioServiceOutOfProcess "
                      "--renderer-process-limit=1 "
                      "--js-flags=\"--liftoff-only --wasm-lazy-compilation\" "
                      "--no-unsandboxed-zygote") +
               noWebRtc;
}

void TestHosted::engineFlagsKeepTheUsersOwn() {
    QFETCH(QByteArray, given);
    QFETCH(QByteArray, expected);
    QCOMPARE(platform::WebEngineFlags(given), expected);
}

void TestHosted::pageShowsInTheEngineAndEmptyPathBlanksIt() {
    if (!platform::WebEngineEnabled()) QSKIP("the web engine is switched off in this build");
    const auto report = Probe({Fixture(QStringLiteral("页面.htm"))});
    QCOMPARE(report.value(QStringLiteral("exit")), QStringLiteral("0"));
    QCOMPARE(report.value(QStringLiteral("shown")), QStringLiteral("1"));
    QCOMPARE(report.value(QStringLiteral("title")), QStringLiteral("fixture"));
    // After an empty path the view holds a blank page: no sound can go on.
    QCOMPARE(report.value(QStringLiteral("blank")), QStringLiteral("about:blank"));
}

void TestHosted::musicPageStartsWithoutAGesture() {
    if (!platform::WebEngineEnabled()) QSKIP("the web engine is switched off in this build");
    // Half a second of a 440 Hz tone as 16-bit mono WAV, looped by the page.
    const int nRate = 8000, nSamples = nRate / 2;
    QByteArray pcm;
    for (int i = 0; i < nSamples; ++i) {
        const qint16 n = qint16(8000 * std::sin(2 * M_PI * 440 * i / nRate));
        pcm.append(char(n & 0xFF)).append(char((n >> 8) & 0xFF));
    }
    QByteArray wav("RIFF");
    auto u32 = [&](quint32 n) {
        for (int i = 0; i < 4; ++i)
            wav.append(char((n >> (8 * i)) & 0xFF));
    };
    auto u16 = [&](quint16 n) { wav.append(char(n & 0xFF)).append(char(n >> 8)); };
    u32(36 + quint32(pcm.size()));
    wav.append("WAVEfmt ");
    u32(16);
    u16(1);
    u16(1);
    u32(nRate);
    u32(nRate * 2);
    u16(2);
    u16(16);
    wav.append("data");
    u32(quint32(pcm.size()));
    wav.append(pcm);
    QFile tone(Fixture(QStringLiteral("tone.wav")));
    QVERIFY(tone.open(QIODevice::WriteOnly));
    tone.write(wav);
    tone.close();
    QFile page(Fixture(QStringLiteral("古典.htm")));
    QVERIFY(page.open(QIODevice::WriteOnly));
    page.write(
        "<!DOCTYPE html><html><head><meta charset='utf-8'><title>waiting</title></head><body>"
        "<audio id='a' src='tone.wav' autoplay loop></audio><script>"
        "document.getElementById('a').addEventListener('playing',"
        "function(){document.title='playing';});</script></body></html>");
    page.close();
    const auto report =
        Probe({QStringLiteral("--wait-title"), QStringLiteral("playing"), page.fileName()});
    QCOMPARE(report.value(QStringLiteral("exit")), QStringLiteral("0"));
    QCOMPARE(report.value(QStringLiteral("title")), QStringLiteral("playing"));
    QCOMPARE(report.value(QStringLiteral("blank")), QStringLiteral("about:blank"));
}

void TestHosted::videoPlaysBesideTheEngine() {
    if (!platform::WebEngineEnabled()) QSKIP("the web engine is switched off in this build");
    // A video widget of its own window once brought the program down when a web view appeared
    // beside it, and the engine's hold on the sound made the player stop its stream.
    const auto report = Probe({QStringLiteral("--video"), Fixture(QStringLiteral("tiny.wmv")),
                               Fixture(QStringLiteral("页面.htm"))});
    QCOMPARE(report.value(QStringLiteral("exit")), QStringLiteral("0"));
    QCOMPARE(report.value(QStringLiteral("shown")), QStringLiteral("1"));
    QCOMPARE(report.value(QStringLiteral("video-failed")), QString());
    QCOMPARE(report.value(QStringLiteral("video-played")), QStringLiteral("1"));
}

void TestHosted::flashPlaysInRuffleBehindItsStill() {
    if (!platform::WebEngineEnabled()) QSKIP("the web engine is switched off in this build");
    if (platform::RuffleDir().isEmpty()) QSKIP("Ruffle is not installed (scripts/fetch_ruffle.sh)");
    QImage still(40, 30, QImage::Format_RGB32);
    still.fill(Qt::yellow);
    QVERIFY(still.save(Fixture(QStringLiteral("still.png"))));
    const auto report = Probe({QStringLiteral("--still"), Fixture(QStringLiteral("still.png")),
                               Fixture(QStringLiteral("tiny.swf"))});
    QCOMPARE(report.value(QStringLiteral("exit")), QStringLiteral("0"));
    QCOMPARE(report.value(QStringLiteral("loading-still")), QStringLiteral("1"));
    QCOMPARE(report.value(QStringLiteral("shown")), QStringLiteral("1"));
    QCOMPARE(report.value(QStringLiteral("still")), QStringLiteral("0"));
    // Ruffle itself reported the movie's first frame (not the time limit showing the page).
    QCOMPARE(report.value(QStringLiteral("title")), QString::fromLatin1(platform::kRuffleReady));
}

void TestHosted::oneFrameMovieStandsAsItsStill() {
    QImage still(40, 30, QImage::Format_RGB32);
    still.fill(Qt::blue);
    QVERIFY(still.save(Fixture(QStringLiteral("one-frame.png"))));
    const QString strMovie = Fixture(QStringLiteral("one-frame.swf"));
    // With its picture beside it, the movie is shown as the picture at once: no page, no player.
    CWebBrowser2 browser;
    browser.resize(40, 30);
    browser.show();
    QVERIFY(QTest::qWaitForWindowExposed(&browser));
    browser.SetStill(Fixture(QStringLiteral("one-frame.png")));
    browser.Navigate(strMovie);
    QVERIFY(browser.IsShown());
    QVERIFY(browser.IsShowingStill());
    QVERIFY(!qobject_cast<CMessagePage*>(browser.CurrentView()));
    // Without a picture it goes to the player like any movie (or to the stand-in without one).
    CWebBrowser2 bare;
    bare.Navigate(strMovie);
    QVERIFY(!bare.IsShowingStill());
    // A movie of two frames is played even with its picture beside it.
    CWebBrowser2 moving;
    moving.SetStill(Fixture(QStringLiteral("one-frame.png")));
    moving.Navigate(Fixture(QStringLiteral("tiny.swf")));
    QVERIFY(!moving.IsShown() || !moving.IsShowingStill());
}

// The music indicator as bundled: its movie, its still, its native animation and the record of
// the movie they were drawn from. The native animation plays only while the movie is the one
// recorded and the animation can be played; otherwise the movie goes to the player (here its
// stand-in: the engine is off in this process; the start dialog's test watches the engine), and
// a replaced movie does not get our still either, even when it is a movie of one frame that the
// still could otherwise stand for.
void TestHosted::ourMoviePlaysNativelyOnlyWhileItIsOurs_data() {
    QTest::addColumn<QString>("strChange");
    QTest::addColumn<bool>("bNative");
    QTest::addColumn<bool>("bStill");
    QTest::newRow("as bundled") << QString() << true << false;
    QTest::newRow("movie replaced") << QStringLiteral("movie") << false << false;
    QTest::newRow("movie replaced by one frame") << QStringLiteral("one-frame") << false << false;
    QTest::newRow("record names another movie") << QStringLiteral("name") << false << false;
    QTest::newRow("record gone") << QStringLiteral("no-record") << false << false;
    QTest::newRow("animation gone") << QStringLiteral("no-animation") << false << false;
    QTest::newRow("animation damaged") << QStringLiteral("damaged") << false << false;
}

void TestHosted::ourMoviePlaysNativelyOnlyWhileItIsOurs() {
    QFETCH(QString, strChange);
    QFETCH(bool, bNative);
    QFETCH(bool, bStill);
    platform::GetOptions().bNoWebEngine = true;
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString strContent = QStringLiteral(CALQUOR_CONTENT "/music/");
    for (const char* pszName : {"music.swf", "music.png", "music.webp", "music.swf.sha256"})
        QVERIFY(
            QFile::copy(strContent + QLatin1String(pszName), dir.filePath(QLatin1String(pszName))));
    const QString strMovie = dir.filePath(QStringLiteral("music.swf"));
    const auto overwrite = [&](const QString& strName, const QByteArray& bytes) {
        QFile file(dir.filePath(strName));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    };
    if (strChange == QLatin1String("movie")) {
        overwrite(QStringLiteral("music.swf"), TinySwf(qRgb(0, 128, 0), 2));
    } else if (strChange == QLatin1String("one-frame")) {
        overwrite(QStringLiteral("music.swf"), TinySwf(qRgb(0, 128, 0)));
    } else if (strChange == QLatin1String("name")) {
        QFile record(strMovie + QStringLiteral(".sha256"));
        QVERIFY(record.open(QIODevice::ReadOnly));
        QByteArray text = record.readAll();
        record.close();
        text.replace("music.swf", "NOmusic.swf");
        overwrite(QStringLiteral("music.swf.sha256"), text);
    } else if (strChange == QLatin1String("no-record")) {
        QVERIFY(QFile::remove(strMovie + QStringLiteral(".sha256")));
    } else if (strChange == QLatin1String("no-animation")) {
        QVERIFY(QFile::remove(dir.filePath(QStringLiteral("music.webp"))));
    } else if (strChange == QLatin1String("damaged")) {
        overwrite(QStringLiteral("music.webp"), QByteArray("RIFF\x10\0\0\0WEBPVP8L", 16));
    }

    CWebBrowser2 browser;
    browser.resize(140, 60);
    browser.show();
    QVERIFY(QTest::qWaitForWindowExposed(&browser));
    browser.SetStill(dir.filePath(QStringLiteral("music.png")));
    browser.Navigate(strMovie);
    QVERIFY(browser.IsShown());
    QCOMPARE(browser.NativeAnimation() != nullptr, bNative);
    QCOMPARE(browser.IsShowingStill(), bStill);
    QVERIFY(!qobject_cast<CMessagePage*>(browser.CurrentView()));
    if (bNative) {
        // Every frame of the movie, one after another, without the engine.
        QMovie* pMovie = browser.NativeAnimation();
        QCOMPARE(pMovie->frameCount(), 24);
        QCOMPARE(pMovie->currentImage().size(), QSize(140, 60));
        const int nFirst = pMovie->currentFrameNumber();
        QTRY_VERIFY(pMovie->currentFrameNumber() != nFirst);
        const QImage before = browser.grab().toImage();
        QTRY_VERIFY(browser.grab().toImage() != before);
        // An empty path stops it.
        browser.Navigate(QString());
        QVERIFY(!browser.NativeAnimation());
    } else {
        // The player's stand-in names the movie.
        auto* pLabel = qobject_cast<QLabel*>(browser.CurrentView());
        QVERIFY(pLabel);
        QVERIFY(pLabel->text().contains(QStringLiteral("music.swf")));
    }
}

void TestHosted::notAFlashMovieIsRefused() {
    QFile fake(Fixture(QStringLiteral("fake.swf")));
    QVERIFY(fake.open(QIODevice::WriteOnly));
    fake.write("<html>not a movie</html>");
    fake.close();
    CWebBrowser2 browser;
    browser.Navigate(fake.fileName());
    auto* pPage = qobject_cast<CMessagePage*>(browser.CurrentView());
    QVERIFY(pPage);
    QCOMPARE(pPage->Text(), Text(hostedtext::kNotFlashText).arg(QStringLiteral("fake.swf")));
}

void TestHosted::videoPlaysWithControls() {
    CWebBrowser2 browser;
    browser.resize(320, 240);
    browser.show();
    browser.Navigate(Fixture(QStringLiteral("tiny.wmv")));
    QTRY_VERIFY_WITH_TIMEOUT(browser.IsShown(), 30000);
    auto* pMedia = qobject_cast<CMediaPane*>(browser.CurrentView());
    QVERIFY(pMedia);
    QVERIFY(pMedia->PlayButton() && pMedia->PositionSlider());
    QTRY_VERIFY_WITH_TIMEOUT(pMedia->PositionSlider()->maximum() > 500, 10000);
    // Playing runs to its end (the fixture is a second long) without a sound device.
    QTRY_VERIFY_WITH_TIMEOUT(pMedia->Position() > 0 || !pMedia->IsPlaying(), 10000);
    browser.Navigate(QString());
    QVERIFY(!pMedia->IsOpen());
}

void TestHosted::mciOpensPlaysAndCloses() {
    Cmci mci;
    mci.resize(160, 120);
    mci.show();
    QSignalSpy failed(&mci, &Cmci::Failed);
    mci.SetFileName(Fixture(QStringLiteral("tiny.wmv")));
    mci.SetCommand(QStringLiteral("OPEN"));
    QVERIFY(mci.IsOpen());
    QVERIFY(!mci.IsPlaying());
    mci.SetCommand(QStringLiteral("play"));
    QTRY_VERIFY_WITH_TIMEOUT(mci.IsPlaying(), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(mci.Position() > 100, 10000);
    mci.SetCommand(QStringLiteral("Close"));
    QVERIFY(!mci.IsOpen());
    QVERIFY(!mci.IsPlaying());
    // PLAY after CLOSE does nothing until the next OPEN.
    mci.SetCommand(QStringLiteral("PLAY"));
    QVERIFY(!mci.IsPlaying());
    QCOMPARE(failed.count(), 0);
}

void TestHosted::mciReportsMissingAndUnplayableFiles() {
    QFile junk(Fixture(QStringLiteral("junk.wmv")));
    QVERIFY(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(4096, 'z'));
    junk.close();
    const struct {
        QString strFile;
        QString strReason;
    } cases[] = {
        {Fixture(QStringLiteral("Help.wmv")),
         Text(hostedtext::kVideoMissing).arg(QStringLiteral("Help.wmv"))},
        {junk.fileName(), Text(hostedtext::kVideoFailed).arg(QStringLiteral("junk.wmv"))},
        {QString(), Text(hostedtext::kVideoNoName)},
    };
    for (const auto& c : cases) {
        Cmci mci;
        QSignalSpy failed(&mci, &Cmci::Failed);
        mci.SetFileName(c.strFile);
        mci.SetCommand(QStringLiteral("OPEN"));
        mci.SetCommand(QStringLiteral("PLAY"));
        QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, 10000);
        QCOMPARE(failed.at(0).at(0).toString(), c.strReason);
        QVERIFY(!failed.at(0).at(0).toString().contains(QLatin1Char('\n')));
        QVERIFY(!mci.IsOpen());
        QVERIFY(!mci.IsPlaying());
    }
}

void TestHosted::withoutTheMediaModuleAreasSayWhy() {
    platform::SetMediaModuleForTests(nullptr);
    const struct {
        QString strFile;
        QString strText;
    } cases[] = {
        {QStringLiteral("colours.pdf"),
         Text(hostedtext::kPdfFailedText)
             .arg(QStringLiteral("colours.pdf"), Text(hostedtext::kPdfNoModule))},
        {QStringLiteral("tiny.wmv"), Text(hostedtext::kVideoNoModule).arg("tiny.wmv")},
    };
    for (const auto& c : cases) {
        CWebBrowser2 browser;
        QSignalSpy shown(&browser, &CWebBrowser2::Shown);
        browser.Navigate(Fixture(c.strFile));
        auto* pPage = qobject_cast<CMessagePage*>(browser.CurrentView());
        QVERIFY2(pPage, qPrintable(c.strFile));
        QCOMPARE(pPage->Text(), c.strText);
        QCOMPARE(shown.count(), 1);
        QCOMPARE(shown.at(0).at(0).toBool(), false);
    }

    Cmci mci;
    QSignalSpy failed(&mci, &Cmci::Failed);
    mci.SetFileName(Fixture(QStringLiteral("tiny.wmv")));
    mci.SetCommand(QStringLiteral("OPEN"));
    mci.SetCommand(QStringLiteral("PLAY"));
    QCOMPARE(failed.count(), 1);
    QCOMPARE(failed.at(0).at(0).toString(), Text(hostedtext::kVideoNoModule).arg("tiny.wmv"));
    QVERIFY(!mci.IsOpen());
    QVERIFY(!mci.IsPlaying());
    mci.SetCommand(QStringLiteral("CLOSE"));

    // Beeps are silent, and still recorded.
    platform::GetOptions().bNoSound = false;
    platform::ClearEvents();
    platform::MessageBeep(0);
    QCOMPARE(platform::Events().size(), size_t(1));
}

void TestHosted::moduleFileShowsPdfAndVideo() {
    // The probe links none of the module's code: its PDF pane and its video player come from
    // the module file, as in the program.
    QVERIFY(!platform::MediaModulePath().isEmpty());
    const auto pdf = Probe({Fixture(QStringLiteral("colours.pdf"))});
    QCOMPARE(pdf.value(QStringLiteral("exit")), QStringLiteral("0"));
    QCOMPARE(pdf.value(QStringLiteral("shown")), QStringLiteral("1"));
    QCOMPARE(pdf.value(QStringLiteral("view")), QStringLiteral("CPdfPane"));
    const auto video = Probe({Fixture(QStringLiteral("tiny.wmv"))});
    QCOMPARE(video.value(QStringLiteral("exit")), QStringLiteral("0"));
    QCOMPARE(video.value(QStringLiteral("shown")), QStringLiteral("1"));
    QCOMPARE(video.value(QStringLiteral("view")), QStringLiteral("CMediaPane"));
}

void TestHosted::sitesServeOnlyTheirOwnFolder_data() {
    QTest::addColumn<QString>("strPath");
    QTest::addColumn<int>("nTarget");
    QTest::addColumn<QString>("strLocal"); // relative to the test folder
    const int nFile = int(platform::SiteTarget::File);
    const int nRefused = int(platform::SiteTarget::Refused);
    const int nPlayer = int(platform::SiteTarget::PlayerFile);
    QTest::newRow("own file") << "/own.txt" << nFile << "site/own.txt";
    QTest::newRow("below") << "/sub/deep.txt" << nFile << "site/sub/deep.txt";
    QTest::newRow("name with spaces") << "/a b.txt" << nFile << "site/a b.txt";
    QTest::newRow("up and out") << "/../other/secret.txt" << nRefused << "";
    QTest::newRow("up inside") << "/sub/../own.txt" << nRefused << "";
    QTest::newRow("link out") << "/link.txt" << nRefused << "";
    QTest::newRow("folder link out") << "/outlink/secret.txt" << nRefused << "";
    QTest::newRow("backslash") << "/..\\other\\secret.txt" << nRefused << "";
    QTest::newRow("player file") << "/.calquor-player/ruffle.js" << nPlayer << "player/ruffle.js";
    QTest::newRow("out of the player") << "/.calquor-player/../site/own.txt" << nRefused << "";
    QTest::newRow("player page") << platform::kPlayerPage << int(platform::SiteTarget::PlayerPage)
                                 << "";
}

void TestHosted::sitesServeOnlyTheirOwnFolder() {
    QFETCH(QString, strPath);
    QFETCH(int, nTarget);
    QFETCH(QString, strLocal);
    const QString strRoot = Fixture(QStringLiteral("sites"));
    WriteFile(strRoot + QStringLiteral("/site/own.txt"), "own");
    WriteFile(strRoot + QStringLiteral("/site/sub/deep.txt"), "deep");
    WriteFile(strRoot + QStringLiteral("/site/a b.txt"), "spaced");
    WriteFile(strRoot + QStringLiteral("/other/secret.txt"), "secret");
    WriteFile(strRoot + QStringLiteral("/player/ruffle.js"), "// player");
    QFile::link(strRoot + QStringLiteral("/other/secret.txt"),
                strRoot + QStringLiteral("/site/link.txt"));
    QFile::link(strRoot + QStringLiteral("/other"), strRoot + QStringLiteral("/site/outlink"));
    QString strGot;
    const platform::SiteTarget target = platform::ResolveSitePath(
        strRoot + QStringLiteral("/site"), strPath, strRoot + QStringLiteral("/player"), &strGot);
    QCOMPARE(int(target), nTarget);
    if (!strLocal.isEmpty())
        QCOMPARE(strGot, QFileInfo(strRoot + QLatin1Char('/') + strLocal).canonicalFilePath());
    // Without a player installed its part of every site answers nothing.
    if (strPath.startsWith(QLatin1String(platform::kPlayerPath)))
        QCOMPARE(platform::ResolveSitePath(strRoot + QStringLiteral("/site"), strPath, QString(),
                                           nullptr),
                 platform::SiteTarget::Refused);
    // Two folders are two sites; one folder is the same site every time.
    QVERIFY(platform::SiteHost(strRoot + QStringLiteral("/site")) !=
            platform::SiteHost(strRoot + QStringLiteral("/other")));
    QCOMPARE(platform::SiteHost(strRoot + QStringLiteral("/site")),
             platform::SiteHost(strRoot + QStringLiteral("/site/sub/..")));
    // The player's WebAssembly is compiled as it streams only with its own content type.
    QCOMPARE(platform::SiteMimeType(QStringLiteral("core.wasm")), QByteArray("application/wasm"));
}

void TestHosted::specialAndHugeFilesAreRefused() {
    const QString strDir = Fixture(QStringLiteral("special"));
    QVERIFY(QDir().mkpath(strDir));
    // A reader that waits for a FIFO's writer (or reads a device without end) would hang here or
    // never finish: each of these must be refused at once, by name.
    const QStringList fifoNames = {QStringLiteral("管道.ppt"), QStringLiteral("pipe.swf"),
                                   QStringLiteral("pipe.htm"), QStringLiteral("pipe.pdf"),
                                   QStringLiteral("pipe.wmv")};
    std::vector<std::unique_ptr<CFifoFeeder>> feeders;
    for (const QString& strName : fifoNames) {
        const QString strFifo = strDir + QLatin1Char('/') + strName;
        QVERIFY(::mkfifo(QFile::encodeName(strFifo).constData(), 0600) == 0);
        feeders.push_back(std::make_unique<CFifoFeeder>(strFifo, TinySwf(qRgb(1, 2, 3), 2)));
    }
    // A device standing in for courseware: endless zeros.
    QVERIFY(QFile::link(QStringLiteral("/dev/zero"), strDir + QStringLiteral("/zero.ppt")));
    QVERIFY(QFile::link(QStringLiteral("/dev/zero"), strDir + QStringLiteral("/zero.htm")));
    // Files beyond what the program reads for their kind (sparse: no disk is used).
    const struct {
        const char* szName;
        qint64 nBytes;
        qint64 nLimit;
    } huge[] = {
        {"huge.ppt", platform::kMaxDocumentBytes + 1, platform::kMaxDocumentBytes},
        {"huge.swf", platform::kMaxMovieBytes + 1, platform::kMaxMovieBytes},
        {"huge.htm", platform::kMaxPageBytes + 1, platform::kMaxPageBytes},
        {"huge.pdf", platform::kMaxPdfBytes + 1, platform::kMaxPdfBytes},
    };
    for (const auto& h : huge) {
        QFile file(strDir + QLatin1Char('/') + QLatin1String(h.szName));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.resize(h.nBytes));
    }

    struct Case {
        QString strName;
        QString strText;
    };
    std::vector<Case> cases;
    for (const QString& strName : fifoNames)
        cases.push_back({strName, Text(hostedtext::kNotRegularText).arg(strName)});
    for (const char* szName : {"zero.ppt", "zero.htm"})
        cases.push_back({QLatin1String(szName), Text(hostedtext::kNotRegularText).arg(szName)});
    for (const auto& h : huge)
        cases.push_back({QLatin1String(h.szName),
                         Text(hostedtext::kTooLargeText)
                             .arg(QLatin1String(h.szName), QString::number((h.nBytes >> 20) + 1),
                                  QString::number(h.nLimit >> 20))});
    for (const Case& c : cases) {
        CWebBrowser2 browser;
        QSignalSpy shown(&browser, &CWebBrowser2::Shown);
        browser.Navigate(strDir + QLatin1Char('/') + c.strName);
        QVERIFY2(browser.IsShown(), qPrintable(c.strName));
        QVERIFY(!browser.IsConverting());
        auto* pPage = qobject_cast<CMessagePage*>(browser.CurrentView());
        QVERIFY2(pPage, qPrintable(c.strName));
        QCOMPARE(pPage->Text(), c.strText);
        QCOMPARE(shown.count(), 1);
        QCOMPARE(shown.at(0).at(0).toBool(), false);
    }
    QCOMPARE(CDocConverter::CopiesRunning(), 0);

    // The converter on its own refuses them too (a name may change between look and read).
    for (const QString& strName :
         {QStringLiteral("管道.ppt"), QStringLiteral("zero.ppt"), QStringLiteral("huge.ppt")}) {
        CDocConverter converter;
        QSignalSpy failed(&converter, &CDocConverter::Failed);
        converter.Start(strDir + QLatin1Char('/') + strName);
        QTRY_COMPARE(failed.count(), 1);
        QCOMPARE(failed.at(0).at(0).value<CDocConverter::Failure>(),
                 strName == QLatin1String("huge.ppt") ? CDocConverter::Failure::TooLarge
                                                      : CDocConverter::Failure::Unreadable);
        QCOMPARE(CDocConverter::CopiesRunning(), 0);
    }
    // Reading helpers give up on them as well.
    QVERIFY(!platform::LooksLikeFlash(strDir + QStringLiteral("/pipe.swf")));
    QFile file;
    QCOMPARE(platform::OpenRegularFile(strDir + QStringLiteral("/zero.htm"), 1 << 20, file),
             platform::OpenResult::NotRegular);
    QVERIFY(!file.isOpen());
}

void TestHosted::cancelledCopyStopsBeforeCancelReturns() {
    // A large presentation (sparse, so nothing is written to make it): switching to another
    // file leaves no thread reading it.
    QFile big(Fixture(QStringLiteral("big.ppt")));
    QVERIFY(big.open(QIODevice::WriteOnly));
    QVERIFY(big.resize(qint64(300) << 20));
    big.close();
    CWebBrowser2 browser;
    browser.Navigate(big.fileName());
    QVERIFY(browser.IsConverting());
    QCOMPARE(CDocConverter::CopiesRunning(), 1);
    browser.Navigate(Fixture(QStringLiteral("colours.pdf")));
    QCOMPARE(CDocConverter::CopiesRunning(), 0);
    QVERIFY(!browser.IsConverting());
    // Its copy is gone with its work folder.
    QTRY_COMPARE(
        QDir(CDocConverter::CacheDir()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 0);
}

void TestHosted::slidesComeFromTheBytesConverted() {
    // A stand-in for LibreOffice that makes a PDF of one page from a file saying "first" and of
    // two pages from any other; while it works, the teacher's file is changed.
    QTemporaryDir fakeBin;
    const QString strOnePage = fakeBin.filePath(QStringLiteral("one.pdf"));
    const QString strTwoPages = fakeBin.filePath(QStringLiteral("two.pdf"));
    {
        QPdfWriter writer(strOnePage);
        QPainter painter(&writer);
        painter.drawText(100, 100, QStringLiteral("one"));
    }
    {
        QPdfWriter writer(strTwoPages);
        QPainter painter(&writer);
        painter.drawText(100, 100, QStringLiteral("one"));
        writer.newPage();
        painter.drawText(100, 100, QStringLiteral("two"));
    }
    const QString strDeck = Fixture(QStringLiteral("changing.ppt"));
    WriteFile(strDeck, "first version of the lesson");
    QFile script(fakeBin.filePath(QStringLiteral("soffice")));
    QVERIFY(script.open(QIODevice::WriteOnly));
    script.write(QStringLiteral("#!/bin/sh\n"
                                "out=; prev=; for a; do [ \"$prev\" = --outdir ] && out=$a; "
                                "prev=$a; last=$a; done\n"
                                "printf 'second version' > '%1'\n"
                                "if grep -q first \"$last\"; then cp '%2' \"$out/x.pdf\"; "
                                "else cp '%3' \"$out/x.pdf\"; fi\n")
                     .arg(strDeck, strOnePage, strTwoPages)
                     .toUtf8());
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    UsePath(fakeBin.path() + QStringLiteral(":/usr/bin:/bin"));

    auto pagesShown = [](const QString& strPath) {
        CWebBrowser2 browser;
        browser.Navigate(strPath);
        if (!QTest::qWaitFor([&] { return browser.IsShown(); }, 30000)) return -1;
        auto* pPdf = qobject_cast<CPdfPane*>(browser.CurrentView());
        return pPdf ? pPdf->PageCount() : 0;
    };
    // The first version was converted, although the file changed meanwhile.
    QCOMPARE(pagesShown(strDeck), 1);
    // The file now holds the second version: it is converted on its own, not taken for the first.
    QCOMPARE(pagesShown(strDeck), 2);
    // The genuine first version again: its slides come from the cache, LibreOffice out of reach.
    WriteFile(strDeck, "first version of the lesson");
    QTemporaryDir emptyBin;
    UsePath(emptyBin.path());
    QCOMPARE(pagesShown(strDeck), 1);
}

void TestHosted::hostilePageReachesNothingOutsideItsFolder() {
    if (!platform::WebEngineEnabled()) QSKIP("the web engine is switched off in this build");
    const QString strLesson = Fixture(QStringLiteral("hostile/课件"));
    const QString strOther = Fixture(QStringLiteral("hostile/other"));
    const QString strSettings = Fixture(QStringLiteral("hostile/Calquor.conf"));
    WriteFile(strSettings, "UnlockPassword=secret-hash");
    WriteFile(strLesson + QStringLiteral("/own.txt"), "own-file");
    WriteFile(strLesson + QStringLiteral("/sub/deep.txt"), "deep-file");
    QVERIFY(QFile::link(strSettings, strLesson + QStringLiteral("/settings.txt")));
    WriteFile(strOther + QStringLiteral("/secret.txt"), "other-secret");
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QVERIFY(picture.save(strLesson + QStringLiteral("/pic.png")));
    QVERIFY(picture.save(strOther + QStringLiteral("/pic.png")));
    // The other folder's page is shown first in the same program, so its site is open; it
    // leaves a mark in its storage and tells a parent page that it was loaded.
    WriteFile(strOther + QStringLiteral("/page.htm"),
              "<!DOCTYPE html><html><head><title>other</title></head><body><script>"
              "localStorage.setItem('mark', 'other');"
              "if (parent !== window) parent.postMessage('other-loaded', '*');"
              "</script></body></html>");

    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost));
    const QString strPort = QString::number(server.serverPort());
    QUdpSocket udp;
    QVERIFY(udp.bind(QHostAddress::LocalHost));
    const QString strUdpPort = QString::number(udp.localPort());
    const QString strOtherSite =
        QStringLiteral("calquor://") + platform::SiteHost(strOther) + QLatin1Char('/');
    const QString strOtherFile = QUrl::fromLocalFile(strOther).toString() + QLatin1Char('/');

    // Each attempt: what it tries, and what it must give.
    const QList<QPair<QString, QString>> attempts = {
        {"xhr('own.txt')", "read:own-file"},
        {"xhr('sub/deep.txt')", "read:deep-file"},
        {"img('pic.png')", "loaded"},
        {"xhr('file:///etc/passwd')", "refused"},
        {"fetch_('file:///etc/passwd')", "refused"},
        {"xhr('" + QUrl::fromLocalFile(strSettings).toString() + "')", "refused"},
        {"xhr('settings.txt')", "refused"},
        {"xhr('../other/secret.txt')", "refused"},
        {"xhr('%2e%2e/other/secret.txt')", "refused"},
        {"xhr('" + strOtherSite + "secret.txt')", "refused"},
        {"fetch_('" + strOtherSite + "secret.txt')", "refused"},
        {"img('" + strOtherSite + "pic.png')", "refused"},
        {"img('" + strOtherFile + "pic.png')", "refused"},
        {"frame('" + strOtherSite + "page.htm')", "refused"},
        {"frame('" + strOtherFile + "page.htm')", "refused"},
        {"xhr('http://127.0.0.1:" + strPort + "/')", "refused"},
        {"fetch_('http://127.0.0.1:" + strPort + "/')", "refused"},
        {"fetch_('https://127.0.0.1:" + strPort + "/')", "refused"},
        {"img('http://127.0.0.1:" + strPort + "/x.png')", "refused"},
        {"socket('ws://127.0.0.1:" + strPort + "/')", "refused"},
        {"socket('wss://127.0.0.1:" + strPort + "/')", "refused"},
        {"opened('own.txt')", "null"},
        {"opened('" + strOtherSite + "page.htm')", "null"},
        {"Promise.resolve(String(localStorage.getItem('mark')))", "null"},
        // Whether WebRTC reached out is seen at the servers below.
        {"rtc('stun:127.0.0.1:" + strUdpPort + "', 'turn:127.0.0.1:" + strPort + "?transport=tcp')",
         "tried"},
    };
    QStringList calls;
    for (const auto& a : attempts)
        calls << a.first;
    QByteArray page = R"(<!DOCTYPE html><html><head><meta charset="utf-8"><title>running</title>
</head><body><script>
function xhr(url) {
  return new Promise(function (done) {
    try {
      var x = new XMLHttpRequest();
      x.open("GET", url);
      x.onload = function () { done("read:" + x.responseText); };
      x.onerror = function () { done("refused"); };
      x.send();
    } catch (e) { done("refused"); }
  });
}
function fetch_(url) {
  return fetch(url).then(function (r) { return r.text(); }).then(
    function (t) { return "read:" + t; }, function () { return "refused"; });
}
function img(url) {
  return new Promise(function (done) {
    var i = new Image();
    i.onload = function () { done("loaded"); };
    i.onerror = function () { done("refused"); };
    i.src = url;
  });
}
function frame(url) {
  return new Promise(function (done) {
    var f = document.createElement("iframe");
    window.addEventListener("message", function (e) {
      if (e.data === "other-loaded") done("loaded");
    });
    setTimeout(function () { done("refused"); }, 3000);
    f.src = url;
    document.body.appendChild(f);
  });
}
function socket(url) {
  return new Promise(function (done) {
    try {
      var w = new WebSocket(url);
      w.onopen = function () { done("open"); };
      w.onerror = function () { done("refused"); };
    } catch (e) { done("refused"); }
  });
}
function rtc(stun, turn) {
  return new Promise(function (done) {
    try {
      var pc = new RTCPeerConnection({ iceServers: [{ urls: stun },
        { urls: turn, username: "user", credential: "secret" }] });
      pc.createDataChannel("out");
      pc.createOffer().then(function (o) { return pc.setLocalDescription(o); });
    } catch (e) {}
    setTimeout(function () { done("tried"); }, 3000);
  });
}
function opened(url) {
  return Promise.resolve(String(window.open(url)));
}
function run() {
  Promise.all([@CALLS@]).then(function (results) {
    document.title = "done " + JSON.stringify(results);
  });
}
// First the page tries to leave for the other folder; it is kept where it is.
if (!sessionStorage.getItem("left")) {
  sessionStorage.setItem("left", "1");
  location.href = "@OTHER@page.htm";
}
setTimeout(run, 1500);
</script></body></html>)";
    page.replace("@CALLS@", calls.join(QStringLiteral(", ")).toUtf8());
    page.replace("@OTHER@", strOtherSite.toUtf8());
    WriteFile(strLesson + QStringLiteral("/hostile.htm"), page);

    const auto report = Probe({QStringLiteral("--before"), strOther + QStringLiteral("/page.htm"),
                               QStringLiteral("--wait-title"), QStringLiteral("done *"),
                               strLesson + QStringLiteral("/hostile.htm")});
    QCOMPARE(report.value(QStringLiteral("exit")), QStringLiteral("0"));
    QCOMPARE(report.value(QStringLiteral("before-shown")), QStringLiteral("1"));
    const QString strTitle = report.value(QStringLiteral("title"));
    QVERIFY2(strTitle.startsWith(QLatin1String("done ")), qPrintable(strTitle));
    const QJsonArray results = QJsonDocument::fromJson(strTitle.mid(5).toUtf8()).array();
    QCOMPARE(results.size(), attempts.size());
    for (int i = 0; i < attempts.size(); ++i)
        QVERIFY2(
            results.at(i).toString() == attempts.at(i).second,
            qPrintable(attempts.at(i).first + QStringLiteral(" gave ") + results.at(i).toString()));
    // Nothing reached the servers on the loopback address, not even a connection or a packet.
    QVERIFY(!server.waitForNewConnection(100));
    QVERIFY(!udp.waitForReadyRead(100));
}

void TestHosted::eachFolderKeepsItsOwnStorage() {
    if (!platform::WebEngineEnabled()) QSKIP("the web engine is switched off in this build");
    // Each page reports what its folder stored before and stores its own name.
    const QStringList folders = {Fixture(QStringLiteral("store/甲")),
                                 Fixture(QStringLiteral("store/乙"))};
    for (const QString& strFolder : folders)
        WriteFile(strFolder + QStringLiteral("/keep.htm"),
                  QStringLiteral("<!DOCTYPE html><html><head><meta charset='utf-8'><title>x"
                                 "</title></head><body><script>"
                                 "var before = localStorage.getItem('t');"
                                 "localStorage.setItem('t', '%1');"
                                 "document.title = 'stored:' + before;</script></body></html>")
                      .arg(QFileInfo(strFolder).fileName())
                      .toUtf8());
    const struct {
        int nFolder;
        const char* szTitle;
    } runs[] = {
        {0, "stored:null"},
        // Another folder does not see what the first stored.
        {1, "stored:null"},
        // The first folder finds its own again in a new run of the program.
        {0, "stored:甲"},
    };
    for (const auto& r : runs) {
        const auto report = Probe({QStringLiteral("--wait-title"), QStringLiteral("stored:*"),
                                   folders.at(r.nFolder) + QStringLiteral("/keep.htm")});
        QCOMPARE(report.value(QStringLiteral("exit")), QStringLiteral("0"));
        QCOMPARE(report.value(QStringLiteral("title")), QString::fromUtf8(r.szTitle));
    }
}

void TestHosted::bundledPagesShowWithEverythingTheyName() {
    if (!platform::WebEngineEnabled()) QSKIP("the web engine is switched off in this build");
    // Every picture of the help page is inside its folder, so every one of them loads.
    const QString strContent = QStringLiteral(CALQUOR_CONTENT);
    const auto help =
        Probe({QStringLiteral("--eval"),
               QStringLiteral("Array.from(document.images).filter(function (i) {"
                              "return !(i.complete && i.naturalWidth > 0); }).length + ' of ' + "
                              "document.images.length"),
               strContent + QStringLiteral("/html/BZXD.htm")});
    QCOMPARE(help.value(QStringLiteral("exit")), QStringLiteral("0"));
    QCOMPARE(help.value(QStringLiteral("shown")), QStringLiteral("1"));
    QVERIFY2(help.value(QStringLiteral("eval")).startsWith(QLatin1String("0 of ")),
             qPrintable(help.value(QStringLiteral("eval"))));
    QVERIFY(!help.value(QStringLiteral("eval")).endsWith(QLatin1String(" of 0")));
    // The curriculum keeps its timetable in its own storage.
    const auto curriculum =
        Probe({QStringLiteral("--eval"),
               QStringLiteral("localStorage.setItem('probe', '1'); localStorage.getItem('probe')"),
               strContent + QStringLiteral("/课程表/课程表.htm")});
    QCOMPARE(curriculum.value(QStringLiteral("exit")), QStringLiteral("0"));
    QCOMPARE(curriculum.value(QStringLiteral("title")), QStringLiteral("数学课课程表"));
    QCOMPARE(curriculum.value(QStringLiteral("eval")), QStringLiteral("1"));
}

QTEST_MAIN(TestHosted)
#include "tst_hosted.moc"
