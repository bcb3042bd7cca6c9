// SPDX-License-Identifier: GPL-3.0-or-later
// "cmake --install" into a temporary root: the files land where the desktop looks, the menu entry
// is valid, the MIME database knows lessons by name and by content, and the installed program runs.
#include "document/LessonState.h"
#include "document/VekArchive.h"
#include "document/VekFile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QMimeDatabase>
#include <QPluginLoader>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString kRoot = QStringLiteral(CALQUOR_INSTALL_ROOT);
const QString kShare = kRoot + QStringLiteral("/usr/share");

struct Run {
    int nExit = -1;
    QString strOutput;
};

Run RunProgram(const QString& strProgram, const QStringList& args,
               const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment(),
               const QString& strWorkingDir = QString()) {
    QProcess process;
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::MergedChannels);
    if (!strWorkingDir.isEmpty()) process.setWorkingDirectory(strWorkingDir);
    process.start(strProgram, args);
    Run run;
    if (!process.waitForFinished(300000)) return run;
    run.nExit = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.strOutput = QString::fromLocal8Bit(process.readAll());
    return run;
}

} // namespace

class TestInstall : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QDir(kRoot).removeRecursively();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DESTDIR"), kRoot);
        const Run install = RunProgram(QStringLiteral(CMAKE_COMMAND),
                                       {"--install", CALQUOR_BUILD_DIR, "--prefix", "/usr"}, env);
        QVERIFY2(install.nExit == 0, qPrintable(install.strOutput));
    }

    void filesAreInPlace_data() {
        QTest::addColumn<QString>("path");
        for (const char* psz :
             {"bin/calquor", "bin/calquor-calc", "share/applications/calquor.desktop",
              "share/mime/packages/calquor-lesson.xml",
              "share/icons/hicolor/48x48/apps/calquor.png",
              "share/icons/hicolor/256x256/apps/calquor.png",
              "share/icons/hicolor/scalable/apps/calquor.svg", "share/calquor/README.txt",
              "share/doc/Calquor/LICENSE", "share/doc/Calquor/THIRD-PARTY-NOTICES.md",
              "share/man/man1/calquor.1", "share/man/man1/calquor-calc.1",
              "share/metainfo/io.calquor.calquor.metainfo.xml"})
            QTest::newRow(psz) << QString::fromUtf8(psz);
        // The modules the program opens on demand.
        for (const char* psz : {"calquor_webengine.so", "calquor_media.so"}) {
            const QString strPath =
                QStringLiteral(CALQUOR_MODULE_INSTALL_DIR "/") + QString::fromUtf8(psz);
            QTest::newRow(qPrintable(strPath)) << strPath;
        }
    }
    void filesAreInPlace() {
        QFETCH(QString, path);
        const QFileInfo info(kRoot + QStringLiteral("/usr/") + path);
        QVERIFY2(info.isFile() && info.size() > 0, qPrintable(info.filePath()));
        if (path.startsWith(QLatin1String("bin/"))) QVERIFY(info.isExecutable());
        if (path.endsWith(QLatin1String(".so")))
            QVERIFY(QPluginLoader(info.filePath())
                        .metaData()
                        .value(QLatin1String("IID"))
                        .toString()
                        .startsWith(QLatin1String("org.calquor.")));
        QCOMPARE(QImage(info.filePath()).isNull(), !path.contains(QLatin1String("icons/")));
        if (path.contains(QLatin1String("48x48")))
            QCOMPARE(QImage(info.filePath()).size(), QSize(48, 48));
        if (path.contains(QLatin1String("256x256")))
            QCOMPARE(QImage(info.filePath()).size(), QSize(256, 256));
    }

    // The Flash player goes with the program when the build had it, with its licences.
    void rufflePlayerIsInstalled() {
        if (!QFileInfo::exists(
                QStringLiteral(CALQUOR_SOURCE_DIR "/third_party/ruffle/0.6.0/ruffle.js")))
            QSKIP("Ruffle was not fetched for this build");
        for (const char* psz : {"ruffle.js", "LICENSE_MIT", "LICENSE_APACHE"})
            QVERIFY2(QFileInfo(kShare + QStringLiteral("/calquor/ruffle/") + QString::fromUtf8(psz))
                         .isFile(),
                     psz);
        QVERIFY(QDir(kShare + QStringLiteral("/calquor/ruffle"))
                    .entryList({QStringLiteral("*.wasm")}, QDir::Files)
                    .size() >= 1);
        QVERIFY(QDir(kShare + QStringLiteral("/calquor/ruffle"))
                    .entryList({QStringLiteral("*.map")}, QDir::Files)
                    .isEmpty());
    }

    void metainfoIsValid() {
        const QString strFile =
            kShare + QStringLiteral("/metainfo/io.calquor.calquor.metainfo.xml");
        const Run validate = RunProgram(QStringLiteral("appstreamcli"),
                                        {QStringLiteral("validate"), QStringLiteral("--no-net"),
                                         QStringLiteral("--pedantic"), strFile});
        QVERIFY2(validate.nExit == 0, qPrintable(validate.strOutput));
    }

    // The program's own animations are installed with their native forms, and each record still
    // names the movie installed beside it, so the installed program plays them without the web
    // engine.
    void animationsComeWithTheirNativeForms_data() {
        QTest::addColumn<QString>("movie");
        for (const char* psz : {"image/calquor", "image/tarnwick", "music/music", "music/NOmusic"})
            QTest::newRow(psz) << kShare + QStringLiteral("/calquor/") + QString::fromUtf8(psz);
    }
    void animationsComeWithTheirNativeForms() {
        QFETCH(QString, movie);
        QFile swf(movie + QStringLiteral(".swf"));
        QVERIFY2(swf.open(QIODevice::ReadOnly), qPrintable(swf.fileName()));
        QFile record(movie + QStringLiteral(".swf.sha256"));
        QVERIFY2(record.open(QIODevice::ReadOnly), qPrintable(record.fileName()));
        const QByteArray hash = QCryptographicHash::hash(swf.readAll(), QCryptographicHash::Sha256);
        QCOMPARE(record.readAll().trimmed(),
                 hash.toHex() + "  " + QFileInfo(swf.fileName()).fileName().toUtf8());
        QImageReader animation(movie + QStringLiteral(".webp"));
        QVERIFY2(animation.canRead(), qPrintable(animation.errorString()));
        QVERIFY(animation.imageCount() >= 1);
    }

    void desktopEntryIsValid() {
        const QString strDesktop = kShare + QStringLiteral("/applications/calquor.desktop");
        const Run validate = RunProgram(QStringLiteral("desktop-file-validate"), {strDesktop});
        QVERIFY2(validate.nExit == 0 && validate.strOutput.trimmed().isEmpty(),
                 qPrintable(validate.strOutput));
        QFile file(strDesktop);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString strText = QString::fromUtf8(file.readAll());
        for (const char* psz :
             {"Name=Calquor", "Name[zh_CN]=", "Categories=Education;Math;",
              "MimeType=application/x-calquor-lesson;", "Exec=calquor %f", "Icon=calquor"})
            QVERIFY2(strText.contains(QString::fromUtf8(psz)), psz);
    }

    // A lesson is known by its name and, without the name, by its first bytes; another ZIP file
    // is not taken for one.
    void mimeDatabaseKnowsLessons() {
        const Run update =
            RunProgram(QStringLiteral("update-mime-database"), {kShare + QStringLiteral("/mime")});
        QVERIFY2(update.nExit == 0, qPrintable(update.strOutput));
        QTemporaryDir dir;
        const QByteArray lesson = calquor::document::EncodeLesson(calquor::document::LessonState{});
        const QString strNoName = dir.filePath(QStringLiteral("lesson-without-suffix"));
        QFile file(strNoName);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(lesson);
        file.close();
        std::string zip;
        QVERIFY(calquor::document::WriteArchive({{"notes.txt", "hello", false}}, zip));
        const QString strZip = dir.filePath(QStringLiteral("other-zip"));
        QFile other(strZip);
        QVERIFY(other.open(QIODevice::WriteOnly));
        other.write(zip.data(), qint64(zip.size()));
        other.close();

        const QMimeDatabase db;
        const QString strType = QStringLiteral("application/x-calquor-lesson");
        QCOMPARE(db.mimeTypeForFile(QStringLiteral("课.vek"), QMimeDatabase::MatchExtension).name(),
                 strType);
        QCOMPARE(db.mimeTypeForFile(strNoName, QMimeDatabase::MatchContent).name(), strType);
        QVERIFY(db.mimeTypeForFile(strZip, QMimeDatabase::MatchContent).name() != strType);
        QVERIFY(db.mimeTypeForName(strType).inherits(QStringLiteral("application/zip")));
    }

    // The installed program runs from anywhere: here it writes a board without a window.
    void installedProgramRuns() {
        QTemporaryDir dir;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir.path());
        const Run run =
            RunProgram(kRoot + QStringLiteral("/usr/bin/calquor"),
                       {"--export", "board.png", "--formula", "sin(x)"}, env, dir.path());
        QVERIFY2(run.nExit == 0, qPrintable(run.strOutput));
        QCOMPARE(QImage(dir.filePath(QStringLiteral("board.png"))).size(), QSize(706, 442));
        const Run calc = RunProgram(kRoot + QStringLiteral("/usr/bin/calquor-calc"),
                                    {"--x", "2", "x*x"}, env, dir.path());
        QCOMPARE(calc.nExit, 0);
        QCOMPARE(calc.strOutput.trimmed(), QStringLiteral("4"));
    }
};

QTEST_MAIN(TestInstall)
#include "tst_install.moc"
