// SPDX-License-Identifier: GPL-3.0-or-later
// The lesson file's scene: every kind of object on the board survives saving and opening, a
// lesson of the first format version opens with its picture as the bottom object where it was
// drawn (and so does a later one whose picture holds a drawing its objects do not), and damaged
// scene entries are refused with a message.
#include "board/SceneRenderer.h"
#include "board/geometry.h"
#include "document/LessonState.h"
#include "document/VekArchive.h"
#include "document/VekFile.h"

#include <QBuffer>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

namespace doc = calquor::document;
namespace board = calquor::board;

// The tables give each object only the fields that matter to the case; the rest keep defaults.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

Q_DECLARE_METATYPE(doc::LoadError)

namespace {

QByteArray Png(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QImage Filled(int nWidth, int nHeight, QRgb rgb) {
    QImage image(nWidth, nHeight, QImage::Format_RGB32);
    image.fill(rgb);
    return image;
}

std::shared_ptr<const std::string> PngBlob(const QImage& image) {
    return std::make_shared<const std::string>(Png(image).toStdString());
}

// A lesson written by hand: the description and any further entries.
QByteArray LessonBytes(const QByteArray& description, std::vector<doc::ArchiveEntry> extra = {}) {
    std::vector<doc::ArchiveEntry> entries = {{"mimetype", doc::kMimeType, false},
                                              {"lesson.json", description.toStdString(), true}};
    for (auto& e : extra)
        entries.push_back(std::move(e));
    std::string out;
    doc::WriteArchive(entries, out);
    return QByteArray::fromStdString(out);
}

QByteArray Description(int nVersion, const QByteArray& board) {
    return "{\"magic\": \"calquor-lesson\", \"formatVersion\": " + QByteArray::number(nVersion) +
           ", \"board\": {" + board + "}}";
}

const board::Pen kPen{0x00336699, 2, 3};

} // namespace

class TestLessonFormat : public QObject {
    Q_OBJECT

private slots:
    void everyObjectKindIsKept_data() {
        QTest::addColumn<int>("nKind");
        const char* const kNames[] = {"curve",  "mark",   "crossing", "hatch",    "tangent",
                                      "secant", "morph",  "point",    "segment",  "rectangle",
                                      "square", "circle", "ellipse",  "parabola", "hyperbola",
                                      "stroke", "eraser", "text",     "picture",  "all"};
        for (int i = 0; i < int(std::size(kNames)); ++i)
            QTest::newRow(kNames[i]) << i;
    }
    // Each kind alone, then all of them in one lesson with the board picture beside them.
    void everyObjectKindIsKept() {
        QFETCH(int, nKind);
        const auto pPicture = PngBlob(Filled(40, 30, 0xFF336699));
        const std::vector<board::SceneObject> kinds = {
            board::CurveObject{"sin(x)/x", kPen, -3, 1e308},
            board::MarkObject{board::MarkObject::Mark, {1, 0.8414709848078965}},
            board::MarkObject{board::MarkObject::Crossing, {-1.4142135623730951, 2}, 0x00ABCDEF},
            board::HatchObject{"x*x", "2", -1.4142135623730951, 1.4142135623730951},
            board::LineObject{false, {1, 1}, {}, 2, "y = 2x − 1", kPen},
            board::LineObject{true, {0, 0}, {1, 1}, 1, "y = x", kPen},
            board::MorphFrameObject{"x", "x^3", 12, 2},
            board::FigureObject{board::FigureObject::Point, {3, 4}, {3, 4}, kPen},
            board::FigureObject{board::FigureObject::Segment, {3, -1}, {-2, 4}, kPen},
            board::FigureObject{board::FigureObject::Rectangle, {0, 2}, {4, -1}, kPen},
            board::FigureObject{board::FigureObject::Square, {0, 0}, {2, 2}, kPen},
            board::FigureObject{board::FigureObject::Circle, {-1, -1}, {1, 1}, kPen},
            board::FigureObject{board::FigureObject::Ellipse, {-3, -1}, {3, 1}, kPen},
            board::ConicObject{false, 0, 2.5, 0, kPen},
            board::ConicObject{true, 1, 3, 4, kPen},
            board::StrokeObject{{{0, 0}, {0.1, 0.2}, {-1e-7, 5e12}}, kPen, false},
            board::StrokeObject{{{1, 1}, {2, 2}}, {board::kWhite, 0, 20}, true},
            board::TextObject{
                {1.5, -2}, "面积 = 3.77\n第二行", "Noto Sans CJK SC,14,-1,5,400,0", 0x000000FF},
            board::PictureObject{{-7, -3.84, 7.12, 5}, pPicture},
        };
        doc::LessonState state;
        if (nKind < int(kinds.size())) {
            state.scene.Add(kinds[nKind]);
        } else {
            for (const auto& object : kinds)
                state.scene.Add(object);
            // The same picture twice is stored once.
            state.scene.Add(board::PictureObject{{0, 0, 1, 1}, pPicture});
            const QImage imgBoard = Filled(board::kBoardWidth, board::kBoardHeight, 0xFFFFFFFF);
            state.picture = doc::Picture{imgBoard.width(), imgBoard.height(),
                                         std::vector<std::uint32_t>(706 * 442, 0xFFFFFFFF)};
            state.dZoom = 2;
        }
        const QByteArray bytes = doc::EncodeLesson(state);
        QVERIFY(!bytes.isEmpty());
        doc::LessonState back;
        const doc::LoadResult result = doc::DecodeLesson(bytes, back);
        QVERIFY2(result.Ok(), qPrintable(result.strDetail));
        QVERIFY(back.scene == state.scene);
        QVERIFY(back == state);

        std::vector<doc::ArchiveEntry> entries;
        QCOMPARE(doc::ReadArchive(bytes.toStdString(), {}, entries), doc::ArchiveStatus::Ok);
        QVERIFY(doc::FindEntry(entries, "scene.json"));
        const bool bPictures = nKind >= int(kinds.size()) - 1;
        QCOMPARE(doc::FindEntry(entries, "pictures/0.png") != nullptr, bPictures);
        QVERIFY(!doc::FindEntry(entries, "pictures/1.png"));
        // The board picture is still written for thumbnails and readers of the first version.
        QCOMPARE(doc::FindEntry(entries, "board.png") != nullptr, !state.picture.IsNull());
        const QJsonObject root =
            QJsonDocument::fromJson(
                QByteArray::fromStdString(doc::FindEntry(entries, "lesson.json")->data))
                .object();
        QCOMPARE(root.value("formatVersion").toInt(), 2);
    }

    // The toolkit's objects, the parameters and the legend come back from a lesson of format 3;
    // a lesson without them is still written as format 2 for older readers.
    void toolkitObjectsAndParametersAreKept() {
        doc::LessonState state;
        state.Add(board::CurveObject{"a*(x-h)^2+k", kPen, -1e308, 1e308, 1, false});
        state.Add(board::ParametricObject{"r*cos(t)", "sin(t)", 0, 6.28, kPen});
        state.Add(board::PolarObject{"2*cos(3*θ)", 0, 3.14, kPen});
        state.Add(board::ImplicitObject{"x^2+y^2=r^2", kPen});
        state.Add(board::InequalityObject{"y < a*x", 0x00FF9040, true, kPen});
        state.Add(board::MarkObject{board::MarkObject::Maximum, {2, -1}, board::kRed});
        QCOMPARE(state.parameters.size(), std::size_t(4)); // a, h, k, r
        state.parameters[0].dValue = -2.5;
        state.parameters[3] = board::Parameter{"r", 0.5, 0, 10, 0.5};
        state.bLegend = 1;
        const auto version = [](const QByteArray& bytes) {
            std::vector<doc::ArchiveEntry> entries;
            doc::ReadArchive(bytes.toStdString(), {}, entries);
            return QJsonDocument::fromJson(
                       QByteArray::fromStdString(doc::FindEntry(entries, "lesson.json")->data))
                .object()
                .value("formatVersion")
                .toInt();
        };
        const QByteArray bytes = doc::EncodeLesson(state);
        QCOMPARE(version(bytes), 3);
        doc::LessonState back;
        const doc::LoadResult result = doc::DecodeLesson(bytes, back);
        QVERIFY2(result.Ok(), qPrintable(result.strDetail));
        QVERIFY(back == state);
        // Each of them alone makes it a format 3 lesson; the old objects alone do not.
        doc::LessonState plain;
        plain.Add(board::CurveObject{"x*x-2", kPen});
        plain.Add(board::MarkObject{board::MarkObject::Crossing, {1, 1}});
        QCOMPARE(version(doc::EncodeLesson(plain)), 2);
        doc::LessonState legend = plain;
        legend.bLegend = 1;
        QCOMPARE(version(doc::EncodeLesson(legend)), 3);
        doc::LessonState parameters = plain;
        parameters.parameters = {{"a", 1}};
        QCOMPARE(version(doc::EncodeLesson(parameters)), 3);
    }

    void badParametersAreRefused_data() {
        QTest::addColumn<QByteArray>("parameters");
        QTest::newRow("not a list") << QByteArray("{}");
        QTest::newRow("a name that is no parameter")
            << QByteArray("[{\"name\":\"x\",\"value\":1,\"from\":-5,\"to\":5,\"step\":0.1}]");
        QTest::newRow("a function's name")
            << QByteArray("[{\"name\":\"sin\",\"value\":1,\"from\":-5,\"to\":5,\"step\":0.1}]");
        QTest::newRow("value beyond the range")
            << QByteArray("[{\"name\":\"a\",\"value\":9,\"from\":-5,\"to\":5,\"step\":0.1}]");
        QTest::newRow("step of zero")
            << QByteArray("[{\"name\":\"a\",\"value\":1,\"from\":-5,\"to\":5,\"step\":0}]");
        QTest::newRow("a number missing")
            << QByteArray("[{\"name\":\"a\",\"value\":1,\"from\":-5,\"to\":5}]");
        QTest::newRow("a field too many") << QByteArray(
            "[{\"name\":\"a\",\"value\":1,\"from\":-5,\"to\":5,\"step\":0.1,\"speed\":2}]");
        QTest::newRow("a number as text")
            << QByteArray("[{\"name\":\"a\",\"value\":\"1\",\"from\":-5,\"to\":5,\"step\":0.1}]");
        QTest::newRow("the same name twice")
            << QByteArray("[{\"name\":\"a\",\"value\":1,\"from\":-5,\"to\":5,\"step\":0.1},"
                          "{\"name\":\"A\",\"value\":1,\"from\":-5,\"to\":5,\"step\":0.1}]");
        QByteArray many = "[";
        for (int i = 0; i < 33; ++i)
            many += (i ? "," : "") + QByteArray("{\"name\":\"p") + QByteArray::number(i) +
                    "\",\"value\":1,\"from\":-5,\"to\":5,\"step\":0.1}";
        QTest::newRow("too many") << many + "]";
    }
    // Refused as a whole, naming the setting; the state handed in is left as it was.
    void badParametersAreRefused() {
        QFETCH(QByteArray, parameters);
        doc::LessonState state;
        state.parameters = {{"k", 2}};
        const doc::LessonState before = state;
        const doc::LoadResult result =
            doc::DecodeLesson(LessonBytes(Description(3, "\"parameters\": " + parameters)), state);
        QCOMPARE(int(result.error), int(doc::LoadError::BadSetting));
        QCOMPARE(result.strDetail, QStringLiteral("parameters"));
        QVERIFY(state == before);
        // The same list with good entries opens.
        doc::LessonState good;
        QVERIFY(doc::DecodeLesson(
                    LessonBytes(Description(
                        3, "\"parameters\": [{\"name\":\"a\",\"value\":1.5,\"from\":-5,\"to\":5,"
                           "\"step\":0.1}]")),
                    good)
                    .Ok());
        QCOMPARE(good.parameters, (board::Parameters{{"a", 1.5}}));
    }

    // A formula pasted into the field, of any length, is saved and opens again, as a setting and
    // as a curve on the board.
    void longFormulaOpensAgain() {
        std::string strFormula = "x*x-2";
        while (strFormula.size() < 30000)
            strFormula += "+0*x";
        doc::LessonState state;
        state.strFormula = strFormula;
        state.scene.Add(board::CurveObject{strFormula, kPen});
        doc::LessonState back;
        const doc::LoadResult result = doc::DecodeLesson(doc::EncodeLesson(state), back);
        QVERIFY2(result.Ok(), qPrintable(result.strDetail));
        QVERIFY(back == state);
    }

    // Whatever bytes a picture on the board holds, the saved lesson opens: another format is
    // stored as PNG with the same pixels, and bytes that are no picture as one transparent pixel.
    void picturesAreStoredAsPng() {
        QByteArray bmp;
        {
            QBuffer buffer(&bmp);
            buffer.open(QIODevice::WriteOnly);
            Filled(30, 20, 0xFF102030).save(&buffer, "BMP");
        }
        doc::LessonState state;
        state.scene.Add(board::PictureObject{
            {0, 0, 3, 2}, std::make_shared<const std::string>(bmp.toStdString())});
        state.scene.Add(
            board::PictureObject{{0, 0, 1, 1}, std::make_shared<const std::string>("no picture")});
        state.scene.Add(board::PictureObject{{0, 0, 1, 1}, nullptr});
        doc::LessonState back;
        const doc::LoadResult result = doc::DecodeLesson(doc::EncodeLesson(state), back);
        QVERIFY2(result.Ok(), qPrintable(result.strDetail));
        QCOMPARE(back.scene.objects.size(), size_t(3));
        auto image = [&](int i) {
            const auto& pPng = std::get<board::PictureObject>(*back.scene.objects[i]).pPng;
            return QImage::fromData(QByteArray::fromStdString(*pPng), "PNG");
        };
        QCOMPARE(image(0).size(), QSize(30, 20));
        QCOMPARE(image(0).pixel(5, 5), 0xFF102030u);
        QCOMPARE(image(1).size(), QSize(1, 1));
        QCOMPARE(qAlpha(image(2).pixel(0, 0)), 0);
    }

    // A lesson with many pictures saves and opens again; one beyond what a lesson file holds (by
    // the count of its pictures or by their bytes) is refused before anything is written, with a
    // message that says so, never one about the disk.
    void manyPicturesAndTheirLimit() {
        const auto withPictures = [](int nCount) {
            doc::LessonState state;
            for (int i = 0; i < nCount; ++i)
                state.scene.Add(board::PictureObject{{double(i), 0, i + 1.0, 1},
                                                     PngBlob(Filled(4, 3, 0xFF000000u + QRgb(i)))});
            return state;
        };
        const doc::LessonState many = withPictures(60);
        QByteArray bytes;
        QCOMPARE(int(doc::EncodeLessonChecked(many, bytes)), int(doc::FileStatus::Ok));
        doc::LessonState back;
        const doc::LoadResult result = doc::DecodeLesson(bytes, back);
        QVERIFY2(result.Ok(), qPrintable(result.strDetail));
        QVERIFY(back == many);

        QCOMPARE(
            int(doc::EncodeLessonChecked(withPictures(int(doc::kMaxScenePictures) + 1), bytes)),
            int(doc::FileStatus::TooLarge));
        QVERIFY(bytes.isEmpty());
        doc::ArchiveLimits small;
        small.nMaxTotalBytes = 4000; // about 40 of these pictures
        QCOMPARE(int(doc::EncodeLessonChecked(many, bytes, small)), int(doc::FileStatus::TooLarge));
        small = {};
        small.nMaxEntries = 20;
        QCOMPARE(int(doc::EncodeLessonChecked(many, bytes, small)), int(doc::FileStatus::TooLarge));

        QTemporaryDir dir;
        const QString strPath = dir.filePath(QStringLiteral("lesson.vek"));
        QCOMPARE(int(doc::SaveLessonFile(strPath, withPictures(int(doc::kMaxScenePictures) + 1))),
                 int(doc::FileStatus::TooLarge));
        QVERIFY(!QFile::exists(strPath));
        QCOMPARE(doc::SaveErrorMessage(doc::FileStatus::TooLarge, strPath),
                 QString::fromUtf8("无法保存“lesson.vek”：绘图板上的图片太多或太大，超出了 Calquor "
                                   "文件的容量（全部图片合计最多 256 MB，每张最多 64 MB）。原有文件"
                                   "保持不变。请删去或缩小一些图片后再保存。"));
        QCOMPARE(doc::SaveErrorMessage(doc::FileStatus::Failed, strPath),
                 QString::fromUtf8(
                     "无法保存“lesson.vek”。原有文件保持不变。请检查磁盘空间和写入权限。"));
        QCOMPARE(int(doc::SaveLessonFile(strPath, many)), int(doc::FileStatus::Ok));
        QVERIFY(doc::LoadLessonFile(strPath, back).Ok());
        QCOMPARE(back.scene.objects.size(), size_t(60));
    }

    // A first-version lesson has only its picture: it becomes the bottom object, filling the
    // world rectangle the board showed at the mapping it was drawn for.
    void versionOneOpensWithItsPictureAtTheBottom() {
        const QByteArray png = Png(Filled(board::kBoardWidth, board::kBoardHeight, 0xFFFFFF00));
        const QByteArray bytes =
            LessonBytes(Description(1, "\"picture\": \"board.png\", \"zoom\": 2, \"axesZoom\": 2, "
                                       "\"axesOriginX\": 1, \"formula\": \"sin(x)\""),
                        {{"board.png", png.toStdString(), false}});
        doc::LessonState state;
        const doc::LoadResult result = doc::DecodeLesson(bytes, state);
        QVERIFY(result.Ok());
        QCOMPARE(state.strFormula, std::string("sin(x)"));
        QVERIFY(!state.picture.IsNull());
        QCOMPARE(state.scene.objects.size(), size_t(1));
        const auto* pPicture = std::get_if<board::PictureObject>(&*state.scene.objects[0]);
        QVERIFY(pPicture);
        QVERIFY(pPicture->pPng && *pPicture->pPng == png.toStdString());
        // At zoom 2 with the centre moved one unit: x = 2·((px − 350)·0.02 + 1), y = 2·(250 −
        // py)·0.02.
        QCOMPARE(pPicture->rect.dLeft, -12.0);
        QCOMPARE(pPicture->rect.dRight, 2 * (356 * 0.02 + 1));
        QCOMPARE(pPicture->rect.dTop, 10.0);
        QCOMPARE(pPicture->rect.dBottom, 2 * (-192 * 0.02));

        // A file written before the axes' mapping was kept: the picture was drawn at the
        // lesson's own mapping.
        doc::LessonState older;
        QVERIFY(doc::DecodeLesson(LessonBytes(Description(1, "\"picture\": \"board.png\", "
                                                             "\"zoom\": 2, \"originY\": 1"),
                                              {{"board.png", png.toStdString(), false}}),
                                  older)
                    .Ok());
        QCOMPARE(older.scene.objects.size(), size_t(1));
        const board::WorldRect rectOlder =
            std::get<board::PictureObject>(*older.scene.objects[0]).rect;
        QCOMPARE(rectOlder.dLeft, -14.0);
        QCOMPARE(rectOlder.dTop, 12.0);

        // Without a picture the first version opens as an empty board.
        doc::LessonState blank;
        QVERIFY(doc::DecodeLesson(LessonBytes(Description(1, "\"zoom\": 3")), blank).Ok());
        QVERIFY(blank.scene.objects.empty());
        QCOMPARE(blank.dZoom, 3.0);
    }

    // A lesson of a later version whose objects are none while its picture holds a drawing (a
    // build kept the drawing only in the picture) opens like a first-version one: the picture
    // is the bottom object, where it was drawn. The picture of an empty board, as every lesson of
    // an empty board holds, adds nothing, whatever the board's background.
    void laterVersionWithOnlyAPicture_data() {
        QTest::addColumn<int>("version");
        QTest::addColumn<bool>("sceneEntry");
        QTest::addColumn<bool>("drawing");
        QTest::addColumn<int>("back");
        QTest::newRow("v2, empty scene, a drawing") << 2 << true << true << 0xFFFFFF;
        QTest::newRow("v2, no scene entry, a drawing") << 2 << false << true << 0xFFFFFF;
        QTest::newRow("v3, empty scene, a drawing") << 3 << true << true << 0xFFFFFF;
        QTest::newRow("v2, dark board, a drawing") << 2 << true << true << 0x202020;
        QTest::newRow("v2, empty scene, an empty board") << 2 << true << false << 0xFFFFFF;
        QTest::newRow("v2, no scene entry, an empty board") << 2 << false << false << 0xFFFFFF;
        QTest::newRow("v2, dark board, an empty board") << 2 << true << false << 0x202020;
    }
    void laterVersionWithOnlyAPicture() {
        QFETCH(int, version);
        QFETCH(bool, sceneEntry);
        QFETCH(bool, drawing);
        QFETCH(int, back);
        // The board of the lesson's settings (zoom 2, centre moved), as the program paints it.
        doc::LessonState settings;
        settings.dZoom = 2;
        settings.dOriginX = 1;
        settings.crBack = board::Colour(back);
        QImage picture = board::RenderBoardImage(settings);
        if (drawing) {
            // A short freehand stroke in a corner of the board, away from the axes.
            QPainter painter(&picture);
            painter.setPen(QPen(Qt::red, 2));
            painter.drawLine(QPointF(40, 30), QPointF(90, 60));
        }
        const QByteArray png = Png(picture);
        std::vector<doc::ArchiveEntry> entries = {{"board.png", png.toStdString(), false}};
        QByteArray board = "\"picture\": \"board.png\", \"zoom\": 2, \"originX\": 1, "
                           "\"backColour\": " +
                           QByteArray::number(back);
        if (sceneEntry) {
            board += ", \"scene\": \"scene.json\"";
            entries.push_back({"scene.json", "{\"objects\": []}", true});
        }
        doc::LessonState state;
        const doc::LoadResult result =
            doc::DecodeLesson(LessonBytes(Description(version, board), entries), state);
        QVERIFY(result.Ok());
        QCOMPARE(state.crBack, board::Colour(back));
        QVERIFY(!state.picture.IsNull());
        QCOMPARE(state.scene.objects.size(), size_t(drawing ? 1 : 0));
        if (!drawing) return;
        const auto* pPicture = std::get_if<board::PictureObject>(&*state.scene.objects[0]);
        QVERIFY(pPicture);
        QVERIFY(pPicture->pPng && *pPicture->pPng == png.toStdString());
        // At zoom 2 with the centre moved one unit, as for the first version.
        QCOMPARE(pPicture->rect.dLeft, -12.0);
        QCOMPARE(pPicture->rect.dTop, 10.0);
        // Painted again, the opened board shows the drawing where it was.
        const QImage shown = board::RenderBoardImage(state);
        QCOMPARE(qRed(shown.pixel(65, 45)) > 200 && qGreen(shown.pixel(65, 45)) < 80, true);
    }

    void damagedScenesAreRefused_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<doc::LoadError>("error");
        QTest::addColumn<QString>("message");
        const QByteArray v2 = Description(2, "\"scene\": \"scene.json\"");
        const std::string pen = "\"pen\":{\"colour\":0,\"style\":0,\"width\":1}";
        auto scene = [&](const std::string& strObjects, std::vector<doc::ArchiveEntry> extra = {}) {
            extra.insert(extra.begin(), {"scene.json", "{\"objects\":[" + strObjects + "]}", true});
            return LessonBytes(v2, std::move(extra));
        };
        const std::string picture = "{\"kind\":\"picture\",\"rect\":[0,0,1,1],\"picture\":0}";
        const QString strScene =
            QString::fromUtf8("无法打开“broken.vek”：文件中绘图板上的对象已损坏或多得不合理。");
        const QString strPicture =
            QString::fromUtf8("无法打开“broken.vek”：文件中的绘图板图片已损坏或大小不对。");
        std::string many;
        for (int i = 0; i <= 20000; ++i)
            many += std::string(i ? "," : "") + "{\"kind\":\"mark\",\"at\":[0,0],\"colour\":0}";

        QTest::newRow("scene entry missing")
            << LessonBytes(v2) << doc::LoadError::BadScene << strScene;
        QTest::newRow("scene named by a number")
            << LessonBytes(Description(2, "\"scene\": 3"), {{"scene.json", "{}", true}})
            << doc::LoadError::BadScene << strScene;
        QTest::newRow("scene not JSON") << LessonBytes(v2, {{"scene.json", "{\"objects\":[", true}})
                                        << doc::LoadError::BadScene << strScene;
        QTest::newRow("unknown kind")
            << scene("{\"kind\":\"spline\"}") << doc::LoadError::BadScene << strScene;
        QTest::newRow("coordinate not finite")
            << scene("{\"kind\":\"point\",\"p0\":[1e999,0],\"p1\":[0,0]," + pen + "}")
            << doc::LoadError::BadScene << strScene;
        QTest::newRow("too many objects") << scene(many) << doc::LoadError::BadScene << strScene;
        QTest::newRow("picture entry missing")
            << scene(picture) << doc::LoadError::BadPicture << strPicture;
        QTest::newRow("picture not PNG")
            << scene(picture, {{"pictures/0.png", "GIF89a......", false}})
            << doc::LoadError::BadPicture << strPicture;
        QTest::newRow("picture too wide")
            << scene(picture,
                     {{"pictures/0.png", Png(Filled(20000, 1, 0xFF000000)).toStdString(), false}})
            << doc::LoadError::BadPicture << strPicture;
        QTest::newRow("unsafe picture name")
            << scene(picture, {{"pictures/../0.png", Png(Filled(2, 2, 0)).toStdString(), false}})
            << doc::LoadError::UnsafeName
            << QString::fromUtf8("无法打开“broken.vek”：文件中含有不安全的路径名。");
    }
    // Refused as a whole: the state handed in is left as it was.
    void damagedScenesAreRefused() {
        QFETCH(QByteArray, bytes);
        QFETCH(doc::LoadError, error);
        QFETCH(QString, message);
        doc::LessonState state;
        state.scene.Add(board::CurveObject{"x"});
        const doc::LessonState before = state;
        const doc::LoadResult result = doc::DecodeLesson(bytes, state);
        QCOMPARE(int(result.error), int(error));
        QCOMPARE(doc::LoadErrorMessage(result, QStringLiteral("/tmp/broken.vek")), message);
        QVERIFY(state == before);
    }
};

QTEST_MAIN(TestLessonFormat)
#include "tst_lesson_format.moc"
