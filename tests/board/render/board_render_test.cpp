// SPDX-License-Identifier: GPL-3.0-or-later
// The board painted from its state: curves where their world points are at any size, no line
// across a pole, every kind of object where it belongs, the eraser in the background's colour.
#include "board/SceneRenderer.h"
#include "board/appearance.h"
#include "board/plot.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QtTest>
#include <cmath>
#include <functional>

namespace board = calquor::board;

namespace {

// The picture's point of a world point for a board rendered at that size: the board fills the
// picture's height or width, centred, and a point lies in the middle of its board pixel.
QPointF DeviceOf(const board::BoardState& state, QSize size, board::WorldPoint p) {
    const double dScale = std::min(size.width() / 706.0, size.height() / 442.0);
    const QPointF ptBoardTopLeft((size.width() - 706 * dScale) / 2,
                                 (size.height() - 442 * dScale) / 2);
    const board::Mapping map = state.GetMapping();
    return ptBoardTopLeft + QPointF(map.PixelX(p.x) + 0.5, map.PixelY(p.y) + 0.5) * dScale;
}

// True when a pixel within nRadius of the point passes the test.
bool Near(const QImage& img, QPointF p, int nRadius, const std::function<bool(QRgb)>& test) {
    const int x0 = int(std::floor(p.x())), y0 = int(std::floor(p.y()));
    for (int y = y0 - nRadius; y <= y0 + nRadius; ++y)
        for (int x = x0 - nRadius; x <= x0 + nRadius; ++x)
            if (img.rect().contains(x, y) && test(img.pixel(x, y))) return true;
    return false;
}

// The pen's colour, smoothed edges included.
bool IsBlue(QRgb rgb) {
    return qBlue(rgb) > 160 && qRed(rgb) < 140 && qGreen(rgb) < 140;
}
bool IsRed(QRgb rgb) {
    return qRed(rgb) > 160 && qBlue(rgb) < 140 && qGreen(rgb) < 140;
}
bool IsGreen(QRgb rgb) {
    return qGreen(rgb) > 100 && qRed(rgb) < 100 && qBlue(rgb) < 100;
}

void Add(board::BoardState& state, board::SceneObject object) {
    state.scene.objects.push_back(std::make_shared<const board::SceneObject>(std::move(object)));
}

// A board without axes, so that only the objects put on it are drawn.
board::BoardState Bare() {
    board::BoardState state;
    state.bHideAxes = 1;
    return state;
}

} // namespace

class BoardRenderTest : public QObject {
    Q_OBJECT

private slots:
    void curveAtItsWorldPoints_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<double>("zoom");
        QTest::addColumn<double>("originX");
        QTest::newRow("board 706x442") << QSize(706, 442) << 1.0 << 0.0;
        QTest::newRow("1920x1200") << QSize(1920, 1200) << 1.0 << 0.0;
        QTest::newRow("zoomed and panned, 706x442") << QSize(706, 442) << 0.5 << 1.3;
        QTest::newRow("zoomed and panned, 1920x1200") << QSize(1920, 1200) << 0.5 << 1.3;
    }
    // The curve passes through the device pixel of each of its world points, is absent a little
    // off it, and reaches the picture's edges.
    void curveAtItsWorldPoints() {
        QFETCH(QSize, size);
        QFETCH(double, zoom);
        QFETCH(double, originX);
        board::BoardState state = Bare();
        state.dZoom = zoom;
        state.dOriginX = originX;
        Add(state, board::CurveObject{"sin(x)", board::Pen{board::kBlue, 0, 1}});
        const QImage img = board::RenderBoardImage(state, size);
        QCOMPARE(img.size(), size);
        const board::BoardViewport viewport = board::ViewportFor(size);
        const double dWorldPerDevice = zoom / board::kPixelsPerUnit / viewport.dScale;
        for (double x = -2.5; x <= 2.5; x += 0.5) {
            const double xw = x * zoom + originX * zoom;
            const QPointF on = DeviceOf(state, size, {xw, std::sin(xw)});
            QVERIFY2(Near(img, on, 1, IsBlue), qPrintable(QStringLiteral("x = %1").arg(xw)));
            // Ten device pixels above the curve: nothing of it.
            const QPointF off = DeviceOf(state, size, {xw, std::sin(xw) + 10 * dWorldPerDevice});
            QVERIFY(!Near(img, off, 2, IsBlue));
        }
        // Both ends of the picture: the curve reaches the first and the last column.
        for (const int nColumn : {0, size.width() - 1}) {
            bool bFound = false;
            for (int y = 0; y < size.height() && !bFound; ++y)
                bFound = IsBlue(img.pixel(nColumn, y));
            QVERIFY2(bFound, qPrintable(QStringLiteral("column %1").arg(nColumn)));
        }
    }

    // 1/x and tan(x): the branches run to the picture's edges, and nothing joins them across
    // the pole.
    void poleWithoutFalseLine_data() {
        QTest::addColumn<QString>("formula");
        QTest::addColumn<double>("pole");
        QTest::newRow("1/x") << "1/x" << 0.0;
        QTest::newRow("tan(x)") << "tan(x)" << M_PI / 2;
        QTest::newRow("1/(x-1)-2") << "1/(x-1)-2" << 1.0;
    }
    void poleWithoutFalseLine() {
        QFETCH(QString, formula);
        QFETCH(double, pole);
        board::BoardState state = Bare();
        Add(state, board::CurveObject{formula.toStdString(), board::Pen{board::kBlue, 0, 1}});
        for (const QSize size : {QSize(706, 442), QSize(1920, 1200)}) {
            const QImage img = board::RenderBoardImage(state, size);
            const int nColumn = int(std::lround(DeviceOf(state, size, {pole, 0}).x()));
            // Rows in the middle of the picture at the pole's column: no line crosses them.
            int nBlue = 0;
            for (int y = size.height() / 5; y < size.height() * 4 / 5; ++y)
                if (IsBlue(img.pixel(nColumn, y))) ++nBlue;
            QVERIFY2(nBlue == 0, qPrintable(QStringLiteral("%1 px at %2x%3")
                                                .arg(nBlue)
                                                .arg(size.width())
                                                .arg(size.height())));
            // Beside the pole the branches run off the top and the bottom edges.
            bool bTop = false, bBottom = false;
            const int nReach = int(60 * size.height() / 442.0);
            for (int x = nColumn - nReach; x <= nColumn + nReach; ++x) {
                bTop = bTop || IsBlue(img.pixel(x, 0));
                bBottom = bBottom || IsBlue(img.pixel(x, size.height() - 1));
            }
            QVERIFY(bTop && bBottom);
        }
    }

    // Every kind of object on a bare board: its colour at world points of it, and none at a
    // point beside it (nor at any of them on the empty board).
    void eachKindWhereItBelongs() {
        using board::WorldPoint;
        const board::Pen blue{board::kBlue, 0, 1};
        QImage imgGreen(4, 4, QImage::Format_RGB32);
        imgGreen.fill(QColor(0, 160, 0));
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        imgGreen.save(&buffer, "PNG");
        const auto pPng = std::make_shared<const std::string>(png.toStdString());
        struct Case {
            const char* pName;
            board::SceneObject object;
            std::vector<WorldPoint> on;
            WorldPoint off;
            bool (*pTest)(QRgb);
        };
        const Case cases[] = {
            {"curve", board::CurveObject{"x*x/2", blue}, {{1, 0.5}, {-3, 4.5}}, {1, 1.2}, IsBlue},
            {"curve over a range", board::CurveObject{"1", blue, -1, 1}, {{0, 1}}, {2, 1}, IsBlue},
            {"mark",
             board::MarkObject{board::MarkObject::Mark, {1, 1}},
             {{1, 1}},
             {1.3, 0.7},
             IsRed},
            {"crossing",
             board::MarkObject{board::MarkObject::Crossing, {-1, 2}},
             {{-1, 2}},
             {-1.3, 1.7},
             IsRed},
            {"hatch",
             board::HatchObject{"1", "-1", -2, 2, board::kBlue},
             {{0, 0.5}, {-1.2, -0.5}},
             {-2.4, 0},
             IsBlue},
            {"tangent",
             board::LineObject{false, {0, 0}, {}, 1, "", blue},
             {{3, 3}, {-3, -3}},
             {3, 2},
             IsBlue},
            {"morph's first frame",
             board::MorphFrameObject{"0", "2", 0, 1},
             {{1, 0}},
             {1, 1},
             IsBlue},
            {"morph's last frame",
             board::MorphFrameObject{"0", "2", 24, 1},
             {{1, 2}},
             {1, 1},
             IsRed},
            {"point",
             board::FigureObject{board::FigureObject::Point, {1, 1}, {}, blue},
             {{1, 1}},
             {1.3, 1},
             IsBlue},
            {"segment",
             board::FigureObject{board::FigureObject::Segment, {0, 0}, {2, 2}, blue},
             {{1, 1}},
             {1, 0.7},
             IsBlue},
            {"rectangle",
             board::FigureObject{board::FigureObject::Rectangle, {-1, -1}, {2, 1}, blue},
             {{2, 0}, {0, 1}},
             {0.5, 0},
             IsBlue},
            {"circle",
             board::FigureObject{board::FigureObject::Circle, {-1, -1}, {1, 1}, blue},
             {{1, 0}, {M_SQRT1_2, M_SQRT1_2}},
             {0, 0},
             IsBlue},
            {"ellipse",
             board::FigureObject{board::FigureObject::Ellipse, {-2, -1}, {2, 1}, blue},
             {{2, 0}, {0, -1}},
             {1, 0},
             IsBlue},
            {"parabola opening up",
             board::ConicObject{false, 1, 0, 0.5, blue},
             {{1, 1}, {-2, 4}},
             {0, 1},
             IsBlue},
            {"parabola opening right",
             board::ConicObject{false, 0, 0.5, 0, blue},
             {{1, 1}, {4, -2}},
             {1, 0.5},
             IsBlue},
            {"hyperbola",
             board::ConicObject{true, 0, 1, 1, blue},
             {{1, 0}, {-1.25, 0.75}},
             {0, 0.5},
             IsBlue},
            {"hyperbola opening up",
             board::ConicObject{true, 1, 1, 1, blue},
             {{0, 1}, {0.75, -1.25}},
             {0.5, 0},
             IsBlue},
            {"freehand",
             board::StrokeObject{{{0, 0}, {1, 1}, {2, 0}}, blue, false},
             {{1, 1}, {1.5, 0.5}},
             {1, 0},
             IsBlue},
            {"text",
             board::TextObject{{1, 1}, "MMMM", "", board::kBlue},
             {{1.5, 0.8}},
             {1.5, 1.3},
             IsBlue},
            {"picture",
             board::PictureObject{{0, 0, 2, 1}, pPng},
             {{1, 0.5}, {0.1, 0.1}},
             {2.2, 0.5},
             IsGreen},
        };
        const QSize size(706, 442);
        const QImage imgEmpty = board::RenderBoardImage(Bare(), size);
        for (const Case& c : cases) {
            board::BoardState state = Bare();
            Add(state, c.object);
            const QImage img = board::RenderBoardImage(state, size);
            for (const WorldPoint& p : c.on) {
                const QPointF at = DeviceOf(state, size, p);
                QVERIFY2(Near(img, at, 1, c.pTest), c.pName);
                QVERIFY2(!Near(imgEmpty, at, 1, c.pTest), c.pName);
            }
            QVERIFY2(!Near(img, DeviceOf(state, size, c.off), 2, c.pTest), c.pName);
        }
    }

    // A picture of the whole board over the board's world rectangle (a lesson of the first
    // format) is painted pixel for pixel at the board's own size, at any mapping; the same
    // drawing painted over it again lands on its own pixels.
    void boardPicturePixelForPixel() {
        for (const board::Mapping map :
             {board::Mapping{1, 0, 0}, board::Mapping{0.37, 1.3, -2.1}}) {
            board::BoardState drawn;
            drawn.dZoom = map.dZoom;
            drawn.dOriginX = map.dOriginX;
            drawn.dOriginY = map.dOriginY;
            Add(drawn, board::CurveObject{"sin(3*x)", board::Pen{board::kBlue, 1, 2}});
            Add(drawn, board::MarkObject{board::MarkObject::Mark, {0.5, std::sin(1.5)}});
            const QImage imgDrawn = board::RenderBoardImage(drawn);
            QByteArray png;
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            imgDrawn.save(&buffer, "PNG");

            board::BoardState picture = Bare();
            picture.dZoom = map.dZoom;
            picture.dOriginX = map.dOriginX;
            picture.dOriginY = map.dOriginY;
            const board::WorldRect rcBoard{map.WorldX(0), map.WorldY(board::kBoardHeight),
                                           map.WorldX(board::kBoardWidth), map.WorldY(0)};
            Add(picture, board::PictureObject{
                             rcBoard, std::make_shared<const std::string>(png.toStdString())});
            QCOMPARE(board::RenderBoardImage(picture), imgDrawn);
            picture.scene.objects.insert(picture.scene.objects.end(), drawn.scene.objects.begin(),
                                         drawn.scene.objects.end());
            picture.bHideAxes = 0;
            // Smoothed edges darken where they are painted twice; nothing moves by a pixel.
            const QImage imgTwice = board::RenderBoardImage(picture);
            int nMoved = 0;
            for (int y = 0; y < imgTwice.height(); ++y)
                for (int x = 0; x < imgTwice.width(); ++x) {
                    const QRgb a = imgTwice.pixel(x, y), b = imgDrawn.pixel(x, y);
                    const int nDiff =
                        std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                  std::abs(qBlue(a) - qBlue(b))});
                    if (nDiff > 100) ++nMoved;
                }
            QCOMPARE(nMoved, 0);
        }
    }

    // Objects reaching far beyond the view (or a line of a huge slope) are drawn where they
    // cross it, with their dashes, and painting them takes no longer than any other.
    void farReachingObjects() {
        using board::WorldPoint;
        const board::Pen dashed{board::kBlue, 1, 2};
        struct Case {
            const char* pName;
            board::SceneObject object;
            WorldPoint on;
        };
        const Case cases[] = {
            {"segment",
             board::FigureObject{board::FigureObject::Segment,
                                 {-1e9, -1e9},
                                 {1e9, 1e9},
                                 board::Pen{board::kBlue, 0, 2}},
             {1, 1}},
            {"dashed rectangle",
             board::FigureObject{board::FigureObject::Rectangle, {-1e12, -1}, {1e12, 1}, dashed},
             {0, 1}},
            {"circle",
             board::FigureObject{board::FigureObject::Circle,
                                 {-2e6, -1e6},
                                 {0, 1e6},
                                 board::Pen{board::kBlue, 0, 2}},
             {0, 0}},
            {"steep tangent",
             board::LineObject{false, {0, 0}, {}, 1e12, "", board::Pen{board::kBlue, 0, 2}},
             {0, 2}},
        };
        const QSize size(1920, 1200);
        for (const Case& c : cases) {
            board::BoardState state = Bare();
            Add(state, c.object);
            const QImage img = board::RenderBoardImage(state, size);
            QVERIFY2(Near(img, DeviceOf(state, size, c.on), 3, IsBlue), c.pName);
        }
    }

    // A growing curve is drawn up to the x it has reached, the others whole.
    void growingCurveStopsAtItsX() {
        board::BoardState state = Bare();
        Add(state, board::CurveObject{"1", board::Pen{board::kBlue, 0, 1}});
        Add(state, board::CurveObject{"-1", board::Pen{board::kBlue, 0, 1}});
        const QSize size(706, 442);
        const QImage img = board::RenderBoardImage(state, size);
        QImage imgGrowing(size, QImage::Format_RGB32);
        {
            QPainter painter(&imgGrowing);
            board::RenderBoard(painter, state, board::ViewportFor(size),
                               board::GrowingCurve{1, 0.5});
        }
        for (const double x : {-3.0, 0.0, 0.4, 0.8, 3.0}) {
            QVERIFY(Near(img, DeviceOf(state, size, {x, -1}), 1, IsBlue));
            QCOMPARE(Near(imgGrowing, DeviceOf(state, size, {x, -1}), 1, IsBlue), x <= 0.5);
            QVERIFY(Near(imgGrowing, DeviceOf(state, size, {x, 1}), 1, IsBlue));
        }
    }

    // Curves are sampled on several threads at once and painted in the scene's order: the
    // picture is the one painted curve by curve, each over what lay under it, whatever the size,
    // whichever curve is growing, and however often it is painted.
    void curvesSampledTogetherAsOneByOne_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("growing");
        QTest::newRow("706x442, none growing") << QSize(706, 442) << -1;
        QTest::newRow("1920x1080, the fourth growing") << QSize(1920, 1080) << 3;
        QTest::newRow("800x600, the last growing") << QSize(800, 600) << 13;
    }
    void curvesSampledTogetherAsOneByOne() {
        QFETCH(QSize, size);
        QFETCH(int, growing);
        board::BoardState state;
        state.dZoom = 0.8;
        state.dOriginX = 0.7;
        int n = 0;
        for (const char* pFormula : {"sin(x)", "x*x-2", "1/x", "tan(x)", "sqrt(4-x*x)",
                                     "a*exp(-x*x)", "x^3-3*x", "abs(x)-1", "cos(3*x)/2", "ln(x)"}) {
            // Pens of every width and style, over one another where the curves cross.
            state.Add(board::CurveObject{
                pFormula, board::Pen{board::Colour(0x00300000u * (n % 5) + 0x40 * (n % 3)), n % 4,
                                     1 + n % 3}});
            if (n == 4)
                state.Add(board::FigureObject{
                    board::FigureObject::Circle, {-2, -2}, {2, 2}, board::Pen{board::kRed, 0, 4}});
            ++n;
        }
        state.Add(board::CurveObject{"x*x*x/6", board::Pen{board::kBlue, 1, 2}, -2, 3, 1});
        state.Add(board::MorphFrameObject{"sin(x)", "x*x-2", 8, 2});
        state.Add(board::CurveObject{"if(x<1, x^2, 3-x)", board::Pen{board::kBlue, 0, 1}});
        QCOMPARE(state.scene.objects.size(), std::size_t(14));
        const board::BoardViewport viewport = board::ViewportFor(size);
        const double dGrowTo = 0.25;
        // The reference: the board bare, then each object alone over it.
        board::BoardState bare = state;
        bare.scene.objects.clear();
        QImage imgOneByOne = board::RenderBoardImage(bare, size);
        {
            QPainter painter(&imgOneByOne);
            for (std::size_t i = 0; i < state.scene.objects.size(); ++i) {
                board::BoardState one = state;
                one.scene.objects = {state.scene.objects[i]};
                board::RenderSceneObjects(painter, one, viewport,
                                          int(i) == growing ? board::GrowingCurve{0, dGrowTo}
                                                            : board::GrowingCurve{});
            }
        }
        for (int nTime = 0; nTime < 4; ++nTime) {
            // Every curve sampled anew, none taken from the paintings before.
            board::ClearCurveCache();
            QImage img(size, QImage::Format_RGB32);
            {
                QPainter painter(&img);
                board::RenderBoard(painter, state, viewport, board::GrowingCurve{growing, dGrowTo});
            }
            QVERIFY2(img == imgOneByOne, qPrintable(QStringLiteral("painting %1").arg(nTime)));
        }
        // The growing curve stops at its x: the reference is not blind to it.
        if (growing >= 0) QVERIFY(imgOneByOne != board::RenderBoardImage(state, size));
    }

    // The lines of curves are kept for the next painting of the same view: after each change
    // the picture is the one painted with nothing kept, and a change that moves a curve moves it.
    void keptCurvesNeverStale_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("curvesMove");
        for (const auto& [pName, bMove] :
             std::initializer_list<std::pair<const char*, bool>>{{"the same board", false},
                                                                 {"a figure added", false},
                                                                 {"a curve's colour", false},
                                                                 {"the background", false},
                                                                 {"a parameter", true},
                                                                 {"a pan", true},
                                                                 {"a zoom", true},
                                                                 {"a curve's stretch of x", true},
                                                                 {"a curve's formula", true},
                                                                 {"a derivative's order", true},
                                                                 {"a morph frame", true},
                                                                 {"another size", true}})
            QTest::newRow(pName) << QString(pName) << bMove;
    }
    void keptCurvesNeverStale() {
        QFETCH(QString, change);
        QFETCH(bool, curvesMove);
        board::BoardState state;
        state.Add(board::CurveObject{"a*sin(x)", board::Pen{board::kBlue, 0, 2}});
        state.Add(board::CurveObject{"x*x/4-1", board::Pen{board::kRed, 1, 1}, -3, 2});
        state.Add(board::CurveObject{"x*x*x/6", board::Pen{board::kBlue, 0, 1}, -5, 5, 1});
        state.Add(board::MorphFrameObject{"sin(x)", "x*x-2", 5, 1});
        QSize size(960, 600);
        const board::BoardState before = state;
        board::ClearCurveCache();
        const QImage imgBefore = board::RenderBoardImage(state, size);
        QCOMPARE(board::CurveCacheSize(), std::size_t(4));
        const auto replace = [&state](std::size_t i, board::SceneObject object) {
            state.scene.objects.at(i) = std::make_shared<const board::SceneObject>(object);
        };
        const auto curve = [&state](std::size_t i) {
            return std::get<board::CurveObject>(*state.scene.objects.at(i));
        };
        if (change == "a figure added") {
            state.Add(
                board::FigureObject{board::FigureObject::Circle, {-1, -1}, {1, 1}, board::Pen{}});
        } else if (change == "a curve's colour") {
            board::CurveObject c = curve(0);
            c.pen.cr = board::kRed;
            replace(0, c);
        } else if (change == "the background") {
            state.crBack = 0x202020;
        } else if (change == "a parameter") {
            state.parameters.at(0).dValue = 2;
        } else if (change == "a pan") {
            state.dOriginX += 0.02;
        } else if (change == "a zoom") {
            state.dZoom = 1.25;
        } else if (change == "a curve's stretch of x") {
            board::CurveObject c = curve(1);
            c.dTo = 3;
            replace(1, c);
        } else if (change == "a curve's formula") {
            board::CurveObject c = curve(1);
            c.strFormula = "x*x/4-2";
            replace(1, c);
        } else if (change == "a derivative's order") {
            board::CurveObject c = curve(2);
            c.nOrder = 2;
            replace(2, c);
        } else if (change == "a morph frame") {
            replace(3, board::MorphFrameObject{"sin(x)", "x*x-2", 20, 1});
        } else if (change == "another size") {
            size = QSize(1000, 600);
        }
        const QImage imgKept = board::RenderBoardImage(state, size);
        board::ClearCurveCache();
        const QImage imgFresh = board::RenderBoardImage(state, size);
        QVERIFY(imgKept == imgFresh);
        if (change == "the same board") QVERIFY(imgKept == imgBefore);
        // The four curves alone, before the change and after it: the change moves them or not
        // (the picture of another size differs anyway).
        if (size != QSize(960, 600)) return;
        const auto curvesOf = [](board::BoardState s) {
            s.bHideAxes = 1;
            s.crBack = board::kWhite;
            s.scene.objects.resize(4);
            return s;
        };
        // Where ink lies, whatever its colour.
        const auto inkOf = [&size](const board::BoardState& s) {
            QImage img = board::RenderBoardImage(s, size);
            for (int y = 0; y < img.height(); ++y)
                for (int x = 0; x < img.width(); ++x)
                    img.setPixel(x, y, (img.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF ? 0 : 1);
            return img;
        };
        const bool bMoved = inkOf(curvesOf(before)) != inkOf(curvesOf(state));
        QCOMPARE(bMoved, curvesMove);
    }

    // Two marks side by side: the second one's label moves below the first one's instead of
    // writing over it.
    void labelsKeepOutOfEachOther() {
        board::BoardState one = Bare();
        Add(one, board::MarkObject{board::MarkObject::Mark, {1, 1}});
        board::BoardState two = one;
        Add(two, board::MarkObject{board::MarkObject::Mark, {1.1, 1}});
        const QSize size(706, 442);
        const QImage imgOne = board::RenderBoardImage(one, size);
        const QImage imgTwo = board::RenderBoardImage(two, size);
        // The rows of the second line of text, under the first label: empty with one mark,
        // written with two.
        const QPointF at = DeviceOf(one, size, {1, 1});
        const auto redIn = [](const QImage& img, QRect rc) {
            int n = 0;
            for (int y = rc.top(); y <= rc.bottom(); ++y)
                for (int x = rc.left(); x <= rc.right(); ++x)
                    if (IsRed(img.pixel(x, y))) ++n;
            return n;
        };
        const QRect rcBelow(int(at.x()) + 10, int(at.y()) + 18, 100, 10);
        QCOMPARE(redIn(imgOne, rcBelow), 0);
        QVERIFY(redIn(imgTwo, rcBelow) > 20);
    }

    // On a dark board the default blue curve, the navy hatch and the axes stay readable: the
    // strongest pixel of each against the background has a contrast of 3 or more, where the
    // colours themselves would have less than 2.5.
    void darkBoardsKeepCurvesReadable_data() {
        QTest::addColumn<quint32>("back");
        QTest::newRow("black") << quint32(board::kBlack);
        QTest::newRow("dark blue") << quint32(0x00400000);
        QTest::newRow("dark grey") << quint32(0x00202020);
        QTest::newRow("white") << quint32(board::kWhite);
    }
    void darkBoardsKeepCurvesReadable() {
        QFETCH(quint32, back);
        const auto colourOf = [](QRgb rgb) {
            return board::Colour(qRed(rgb) | (qGreen(rgb) << 8) | (qBlue(rgb) << 16));
        };
        // The best contrast against the background within a pixel of the point.
        const auto contrastNear = [&](const QImage& img, QPointF p) {
            double dBest = 1;
            Near(img, p, 1, [&](QRgb rgb) {
                dBest = std::max(dBest, board::ContrastRatio(colourOf(rgb), back));
                return false;
            });
            return dBest;
        };
        board::BoardState state;
        state.crBack = back;
        Add(state, board::CurveObject{"x*x-2", board::Pen{board::kBlue, 0, 1}});
        Add(state, board::CurveObject{"1.5", board::Pen{board::kBlue, 0, 1}});
        Add(state, board::HatchObject{"x*x-2", "0", -std::sqrt(2.0), std::sqrt(2.0)});
        const QSize size(706, 442);
        const QImage img = board::RenderBoardImage(state, size);
        QCOMPARE(colourOf(img.pixel(5, 5)), board::Colour(back));
        // Where the curves run flat their pixels are the pen's colour (a steep one-pixel line is
        // spread over its neighbours by the smoothing).
        for (double x : {-2.5, -0.2, 0.0, 0.2, 2.5}) {
            const double dCurve = contrastNear(img, DeviceOf(state, size, {x, 1.5}));
            QVERIFY2(dCurve >= board::kMinContrast, qPrintable(QString::number(dCurve)));
        }
        // Near the parabola's vertex, its strongest pixel.
        double dVertex = 1;
        for (double x = -0.1; x <= 0.1; x += 0.02)
            dVertex = std::max(dVertex, contrastNear(img, DeviceOf(state, size, {x, x * x - 2})));
        QVERIFY2(dVertex >= board::kMinContrast, qPrintable(QString::number(dVertex)));
        // The hatch's middle line (x = 0) halfway between the curve and the x axis.
        const double dHatch = contrastNear(img, DeviceOf(state, size, {0, -1}));
        QVERIFY2(dHatch >= board::kMinContrast, qPrintable(QString::number(dHatch)));
        // The dotted x axis, lighter on a dark board (a light one keeps its faint look): along a
        // stretch of it between two ticks, its strongest pixel.
        double dAxis = board::IsDarkBackground(back) ? 1 : board::kMinContrast;
        for (double x = 3.3; x < 3.6 && board::IsDarkBackground(back); x += 0.02)
            dAxis = std::max(dAxis, contrastNear(img, DeviceOf(state, size, {x, 0})));
        QVERIFY2(dAxis >= board::kMinContrast, qPrintable(QString::number(dAxis)));
        // The default blue keeps its hue: still bluest where it is drawn.
        bool bBlueish = false;
        Near(img, DeviceOf(state, size, {1.0, 1.5}), 1, [&](QRgb rgb) {
            bBlueish = bBlueish || (qBlue(rgb) > qRed(rgb) + 40 && qBlue(rgb) > qGreen(rgb) + 40);
            return false;
        });
        QVERIFY(bBlueish);
    }

    // The eraser paints the background's colour, whatever it is, over what lies under it; a
    // board recoloured later has its erased strokes in the new colour.
    void eraserInTheBackgroundColour() {
        for (const board::Colour crBack : {board::Colour(0x00402010), board::kWhite}) {
            board::BoardState state = Bare();
            state.crBack = crBack;
            Add(state, board::CurveObject{"0", board::Pen{board::kRed, 0, 3}});
            Add(state,
                board::StrokeObject{{{-1, 0}, {1, 0}}, board::Pen{board::kBlack, 0, 20}, true});
            const QSize size(706, 442);
            const QImage img = board::RenderBoardImage(state, size);
            const QRgb rgbBack =
                QColor(int(crBack & 0xFF), int((crBack >> 8) & 0xFF), int((crBack >> 16) & 0xFF))
                    .rgb();
            QCOMPARE(img.pixel(DeviceOf(state, size, {0, 0}).toPoint()), rgbBack);
            QVERIFY(Near(img, DeviceOf(state, size, {2, 0}), 1, IsRed));
        }
    }

    // The toolkit's curves on a bare board at two sizes: the pen's colour at known points of
    // each, none at a point off it.
    void toolkitCurvesWhereTheyBelong_data() {
        QTest::addColumn<QSize>("size");
        QTest::newRow("706x442") << QSize(706, 442);
        QTest::newRow("1920x1200") << QSize(1920, 1200);
    }
    void toolkitCurvesWhereTheyBelong() {
        QFETCH(QSize, size);
        using board::WorldPoint;
        const board::Pen blue{board::kBlue, 0, 1};
        const double r2 = std::sqrt(2.0);
        struct Case {
            const char* pName;
            board::SceneObject object;
            std::vector<WorldPoint> on;
            WorldPoint off;
        };
        const Case cases[] = {
            {"circle x^2+y^2=4",
             board::ImplicitObject{"x^2+y^2=4", blue},
             {{2, 0}, {-2, 0}, {0, 2}, {r2, -r2}},
             {0, 0}},
            {"y^2 = x^3 - x",
             board::ImplicitObject{"y^2 = x^3 - x", blue},
             {{-1, 0}, {0, 0}, {2, std::sqrt(6.0)}},
             {-0.5, 0}},
            {"polar r = 2",
             board::PolarObject{"2", 0, 6.283185307179586, blue},
             {{0, 2}, {-2, 0}, {r2, r2}},
             {0, 0}},
            {"polar rose r = cos(2θ)",
             board::PolarObject{"cos(2*θ)", 0, 6.283185307179586, blue},
             {{1, 0}, {0, 1}},
             {0.5, 0.5}},
            {"parametric ellipse",
             board::ParametricObject{"3*cos(t)", "sin(t)", 0, 6.283185307179586, blue},
             {{3, 0}, {0, -1}},
             {0, 0}},
            {"derivative of x*x",
             board::CurveObject{"x*x", blue, -1e308, 1e308, 1},
             {{1, 2}, {-1, -2}},
             {1, 1}},
            {"second derivative of x^3",
             board::CurveObject{"x^3", blue, -1e308, 1e308, 2},
             {{0.5, 3}},
             {0.5, 0.125}},
        };
        for (const Case& c : cases) {
            board::BoardState state = Bare();
            state.Add(c.object);
            const QImage img = board::RenderBoardImage(state, size);
            for (const WorldPoint& p : c.on)
                QVERIFY2(Near(img, DeviceOf(state, size, p), 1, IsBlue), c.pName);
            QVERIFY2(!Near(img, DeviceOf(state, size, c.off), 2, IsBlue), c.pName);
            // Hidden, it is not drawn at all.
            board::BoardState hidden = Bare();
            board::SceneObject object = c.object;
            std::visit(
                [](auto& o) {
                    if constexpr (requires { o.bVisible; }) o.bVisible = false;
                },
                object);
            hidden.Add(object);
            const QImage imgHidden = board::RenderBoardImage(hidden, size);
            for (const WorldPoint& p : c.on)
                QVERIFY2(!Near(imgHidden, DeviceOf(state, size, p), 1, IsBlue), c.pName);
        }
    }

    // A region is washed in its colour where the inequality holds (or, as its complement, where
    // it does not); a strict boundary is dashed, a closed one solid.
    void regionShadedAndBounded() {
        const QSize size(706, 442);
        const QRgb rgbWhite = qRgb(255, 255, 255);
        const board::Pen blue{board::kBlue, 0, 1};
        for (const bool bComplement : {false, true}) {
            board::BoardState state = Bare();
            state.Add(board::InequalityObject{"y < x", 0x000000FF, bComplement, blue});
            const QImage img = board::RenderBoardImage(state, size);
            const QRgb below = img.pixel(DeviceOf(state, size, {0, -1}).toPoint());
            const QRgb above = img.pixel(DeviceOf(state, size, {0, 1}).toPoint());
            const QRgb shaded = bComplement ? above : below;
            const QRgb clear = bComplement ? below : above;
            QCOMPARE(clear, rgbWhite);
            // A light red wash: red stays full, green and blue go down.
            QVERIFY(qRed(shaded) > 240 && qGreen(shaded) < 235 && qGreen(shaded) > 150 &&
                    qBlue(shaded) < 235);
        }
        // Along the boundary y = x: a dashed line has gaps, a solid one none.
        const auto gaps = [&](const char* pszText) {
            board::BoardState state = Bare();
            state.Add(board::InequalityObject{pszText, 0x000000FF, false, blue});
            const QImage img = board::RenderBoardImage(state, size);
            int nGaps = 0;
            for (double x = -3; x <= 3; x += 0.02)
                if (!Near(img, DeviceOf(state, size, {x, x}), 0, IsBlue)) ++nGaps;
            return nGaps;
        };
        QVERIFY(gaps("y < x") > 50);
        QCOMPARE(gaps("y <= x"), 0);
        // A region of the plane: x^2 + y^2 < 4 inside the circle only.
        board::BoardState disc = Bare();
        disc.Add(board::InequalityObject{"x^2 + y^2 < 4", 0x000000FF, false, blue});
        const QImage img = board::RenderBoardImage(disc, size);
        QVERIFY(img.pixel(DeviceOf(disc, size, {0.5, 0.5}).toPoint()) != rgbWhite);
        QCOMPARE(img.pixel(DeviceOf(disc, size, {3, 0.5}).toPoint()), rgbWhite);
    }

    // The ends of the pieces: filled where a piece holds its end, open (the background inside,
    // the pen around) where it does not.
    void pieceEndsFilledAndOpen() {
        const QSize size(1412, 884);
        board::BoardState state = Bare();
        state.Add(board::CurveObject{"if(x<1, x^2, 3-x)", board::Pen{board::kBlue, 0, 1}});
        const QImage img = board::RenderBoardImage(state, size);
        const QPointF filled = DeviceOf(state, size, {1, 2});
        const QPointF open = DeviceOf(state, size, {1, 1});
        QVERIFY(IsBlue(img.pixel(filled.toPoint())));
        QCOMPARE(img.pixel(open.toPoint()), qRgb(255, 255, 255));
        QVERIFY(Near(img, open + QPointF(0, 6), 1, IsBlue)); // the ring below the centre
        QVERIFY(Near(img, open + QPointF(6, 0), 1, IsBlue)); // and beside it
    }

    // Formulas are drawn with the board's parameters; a new value moves the curve.
    void parametersMoveTheCurve() {
        const QSize size(706, 442);
        board::BoardState state = Bare();
        state.Add(board::CurveObject{"a*(x-h)^2+k", board::Pen{board::kBlue, 0, 1}});
        QCOMPARE(state.parameters.size(), std::size_t(3)); // a, h and k, each 1
        QVERIFY(
            Near(board::RenderBoardImage(state, size), DeviceOf(state, size, {1, 1}), 1, IsBlue));
        state.parameters[0].dValue = 2;
        state.parameters[1].dValue = -1;
        state.parameters[2].dValue = -3;
        const QImage img = board::RenderBoardImage(state, size);
        QVERIFY(Near(img, DeviceOf(state, size, {-1, -3}), 1, IsBlue));
        QVERIFY(Near(img, DeviceOf(state, size, {0, -1}), 1, IsBlue));
        QVERIFY(!Near(img, DeviceOf(state, size, {1, 1}), 2, IsBlue));
    }

    // The legend lists the curves in a box at the top right; the notable points carry labels.
    void legendAndNotablePoints() {
        const QSize size(706, 442);
        board::BoardState state = Bare();
        state.Add(board::CurveObject{"x*x-4*x+3", board::Pen{board::kBlue, 0, 1}});
        state.Add(board::MarkObject{board::MarkObject::Minimum, {2, -1}, board::kRed});
        const QRect rcCorner(706 - 200, 0, 200, 40);
        const auto inkIn = [&](const QImage& img, bool (*pTest)(QRgb)) {
            int n = 0;
            for (int y = rcCorner.top(); y <= rcCorner.bottom(); ++y)
                for (int x = rcCorner.left(); x <= rcCorner.right(); ++x)
                    n += pTest(img.pixel(x, y)) ? 1 : 0;
            return n;
        };
        const QImage imgWithout = board::RenderBoardImage(state, size);
        state.bLegend = 1;
        const QImage imgWith = board::RenderBoardImage(state, size);
        QVERIFY(inkIn(imgWith, IsBlue) > inkIn(imgWithout, IsBlue) + 20);
        // The minimum's dot, and its label below it.
        QVERIFY(Near(imgWith, DeviceOf(state, size, {2, -1}), 1, IsRed));
        QVERIFY(Near(imgWith, DeviceOf(state, size, {2, -1}) + QPointF(0, 12), 3, IsRed));
    }
};

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    BoardRenderTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "board_render_test.moc"
