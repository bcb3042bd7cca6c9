// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures of the board out of the program: PNG at the size asked for, SVG that reads back with
// the curve where it belongs, a printed page (PDF) painted as vector paths, not as a picture.
#include "board/SceneRenderer.h"
#include "document/BoardOutput.h"
#include "document/VekFile.h"

#include <QApplication>
#include <QDate>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>
#include <cmath>
#include <sys/stat.h>

namespace board = calquor::board;
namespace doc = calquor::document;

namespace {

// A board with a parabola, a mark and a text.
board::BoardState Lesson() {
    board::BoardState state;
    state.scene.Add(board::CurveObject{"x*x-2", board::Pen{board::kBlue, 0, 2}});
    state.scene.Add(board::MarkObject{board::MarkObject::Mark, {1, -1}});
    state.scene.Add(board::TextObject{{-3, 3}, "抛物线", "", board::kBlack});
    return state;
}

// The picture's point of a world point for a board shown whole and centred in it.
QPointF DeviceOf(const board::BoardState& state, QSize size, board::WorldPoint p) {
    const double dScale = std::min(size.width() / 706.0, size.height() / 442.0);
    const QPointF ptBoardTopLeft((size.width() - 706 * dScale) / 2,
                                 (size.height() - 442 * dScale) / 2);
    const board::Mapping map = state.GetMapping();
    return ptBoardTopLeft + QPointF(map.PixelX(p.x) + 0.5, map.PixelY(p.y) + 0.5) * dScale;
}

bool BlueNear(const QImage& img, QPointF p, int nRadius) {
    for (int y = int(p.y()) - nRadius; y <= int(p.y()) + nRadius; ++y)
        for (int x = int(p.x()) - nRadius; x <= int(p.x()) + nRadius; ++x) {
            if (!img.rect().contains(x, y)) continue;
            const QRgb rgb = img.pixel(x, y);
            if (qBlue(rgb) > 160 && qRed(rgb) < 140 && qGreen(rgb) < 140) return true;
        }
    return false;
}

// The page description's streams, inflated where they are compressed.
QList<QByteArray> PdfStreams(const QByteArray& pdf) {
    QList<QByteArray> streams;
    qsizetype nAt = 0;
    while ((nAt = pdf.indexOf("stream", nAt)) >= 0) {
        if (nAt >= 3 && pdf.mid(nAt - 3, 3) == "end") {
            nAt += 6;
            continue;
        }
        const qsizetype nDict = pdf.lastIndexOf("<<", nAt);
        const bool bFlate = pdf.mid(nDict, nAt - nDict).contains("/FlateDecode");
        qsizetype nStart = nAt + 6;
        if (pdf.at(nStart) == '\r') ++nStart;
        if (pdf.at(nStart) == '\n') ++nStart;
        const qsizetype nEnd = pdf.indexOf("endstream", nStart);
        if (nEnd < 0) break;
        QByteArray data = pdf.mid(nStart, nEnd - nStart);
        if (bFlate) data = qUncompress(QByteArray("\x00\x01\x00\x00", 4) + data);
        streams << data;
        nAt = nEnd + 9;
    }
    return streams;
}

} // namespace

class BoardExportTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    // A PNG of the size asked for, the curve at its world points in it; sizes out of range
    // write nothing.
    void pngOfAnySize_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("written");
        QTest::newRow("board's own") << QSize(706, 442) << true;
        QTest::newRow("1920x1200") << QSize(1920, 1200) << true;
        QTest::newRow("800x600") << QSize(800, 600) << true;
        QTest::newRow("tall 300x900") << QSize(300, 900) << true;
        QTest::newRow("largest") << QSize(doc::kMaxExportSide, 16) << true;
        QTest::newRow("empty") << QSize(0, 0) << false;
        QTest::newRow("too wide") << QSize(doc::kMaxExportSide + 1, 100) << false;
    }
    void pngOfAnySize() {
        QFETCH(QSize, size);
        QFETCH(bool, written);
        const board::BoardState state = Lesson();
        const QString strPath =
            m_dir.filePath(QStringLiteral("board %1.png").arg(QTest::currentDataTag()));
        const doc::FileStatus status = doc::SaveBoardPicture(state, size, strPath);
        QCOMPARE(status == doc::FileStatus::Ok, written);
        QCOMPARE(QFile::exists(strPath), written);
        if (!written) return;
        const QImage img(strPath, "PNG");
        QCOMPARE(img.size(), size);
        if (size.height() < 100) return;
        for (const double x : {-1.0, 0.0, 1.5})
            QVERIFY(BlueNear(img, DeviceOf(state, size, {x, x * x - 2}), 1));
    }

    // ".svg" writes an SVG document: well-formed XML of the size asked for, with paths, that
    // renders back to the curve at its world points.
    void svgReadsBack() {
        const board::BoardState state = Lesson();
        const QSize size(1280, 800);
        const QString strPath = m_dir.filePath(QStringLiteral("board.SVG"));
        QCOMPARE(doc::SaveBoardPicture(state, size, strPath), doc::FileStatus::Ok);
        QFile file(strPath);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray svg = file.readAll();
        QXmlStreamReader xml(svg);
        int nPaths = 0;
        bool bRoot = false;
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement) continue;
            if (xml.name() == QLatin1String("svg")) bRoot = true;
            if (xml.name() == QLatin1String("path") || xml.name() == QLatin1String("polyline"))
                ++nPaths;
        }
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        QVERIFY(bRoot);
        QVERIFY(nPaths > 0);
        QSvgRenderer renderer(svg);
        QVERIFY(renderer.isValid());
        QCOMPARE(renderer.defaultSize(), size);
        QImage img(size, QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter painter(&img);
        renderer.render(&painter);
        painter.end();
        for (const double x : {-1.0, 0.0, 1.5})
            QVERIFY(BlueNear(img, DeviceOf(state, size, {x, x * x - 2}), 1));
        // The same name in lower case is an SVG too; any other ending a PNG.
        QCOMPARE(doc::PictureKindOf("a.svg"), doc::PictureKind::Svg);
        QCOMPARE(doc::PictureKindOf("a.svg.png"), doc::PictureKind::Png);
        QCOMPARE(doc::PictureKindOf("svg"), doc::PictureKind::Png);
    }

    // The printed page of a PDF holds the board as paths: no picture of it, and the curve's
    // line and curve operators in the page's content.
    void pdfIsVector() {
        const QString strPath = m_dir.filePath(QStringLiteral("board.pdf"));
        {
            QPdfWriter writer(strPath);
            writer.setResolution(300);
            QVERIFY(doc::PrintBoard(
                writer, Lesson(),
                doc::PrintCaption(QStringLiteral("x*x-2"), QString(), QDate(2026, 1, 5))));
        }
        QFile file(strPath);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray pdf = file.readAll();
        QVERIFY(pdf.startsWith("%PDF"));
        QVERIFY(!pdf.contains("/Subtype /Image"));
        int nLineOps = 0;
        const QRegularExpression line(QStringLiteral("\\s[-0-9.]+ [-0-9.]+ l\\s"));
        for (const QByteArray& stream : PdfStreams(pdf))
            nLineOps += int(QString::fromLatin1(stream).count(line));
        // The parabola alone is many short lines.
        QVERIFY2(nLineOps > 50, qPrintable(QString::number(nLineOps)));
    }

    // "calquor --export": a formula on a fresh board or a lesson's objects, at the size given
    // (the board's own without --size), as a PNG or, for ".svg", an SVG.
    void exportCommand_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QSize>("size");
        QTest::newRow("formula") << QStringList{"--formula", "x*x-2"} << "f.png" << QSize(706, 442);
        QTest::newRow("formula --size") << QStringList{"--formula", "x*x-2", "--size", "1920x1200"}
                                        << "g.png" << QSize(1920, 1200);
        QTest::newRow("lesson --size")
            << QStringList{"LESSON", "--size", "1280x800"} << "l.png" << QSize(1280, 800);
        QTest::newRow("lesson svg")
            << QStringList{"LESSON", "--size", "800x600"} << "l.svg" << QSize(800, 600);
    }
    void exportCommand() {
        QFETCH(QStringList, args);
        QFETCH(QString, out);
        QFETCH(QSize, size);
        // The lesson holds the same parabola as an object.
        calquor::document::LessonState lesson;
        lesson.scene.Add(board::CurveObject{"x*x-2", board::Pen{board::kBlue, 0, 2}});
        const QString strLesson = m_dir.filePath(QStringLiteral("lesson.vek"));
        QCOMPARE(calquor::document::SaveLessonFile(strLesson, lesson), doc::FileStatus::Ok);
        args.replaceInStrings(QStringLiteral("LESSON"), strLesson);
        const QString strOut = m_dir.filePath(out);
        QProcess program;
        program.start(QStringLiteral(CALQUOR_PROGRAM),
                      QStringList{QStringLiteral("--export"), strOut} + args);
        QVERIFY(program.waitForFinished(60000));
        QVERIFY2(program.exitCode() == 0, program.readAllStandardError().constData());
        QImage img;
        if (out.endsWith(QLatin1String(".svg"))) {
            QSvgRenderer renderer(strOut);
            QVERIFY(renderer.isValid());
            QCOMPARE(renderer.defaultSize(), size);
            img = QImage(size, QImage::Format_RGB32);
            img.fill(Qt::white);
            QPainter painter(&img);
            renderer.render(&painter);
        } else {
            img = QImage(strOut, "PNG");
        }
        QCOMPARE(img.size(), size);
        const board::BoardState fresh;
        for (const double x : {-1.0, 0.0, 1.5})
            QVERIFY(BlueNear(img, DeviceOf(fresh, size, {x, x * x - 2}), 1));
    }

    // A name that is not a regular file is refused before anything is made.
    void refusesWhatIsNotAFile() {
        const QByteArray fifo = QFile::encodeName(m_dir.filePath(QStringLiteral("pipe.svg")));
        QCOMPARE(mkfifo(fifo.constData(), 0600), 0);
        QCOMPARE(doc::SaveBoardPictureNative(Lesson(), QSize(706, 442), fifo.toStdString()),
                 doc::FileStatus::NotRegular);
        QCOMPARE(doc::SaveBoardPictureNative(Lesson(), QSize(706, 442),
                                             QFile::encodeName(m_dir.path()).toStdString()),
                 doc::FileStatus::NotRegular);
    }
};

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    BoardExportTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "board_export_test.moc"
