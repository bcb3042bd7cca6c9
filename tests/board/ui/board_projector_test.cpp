// SPDX-License-Identifier: GPL-3.0-or-later
// "放大显示" on a 1920 x 1080 screen (offscreen): the form fills the view at one scale, centred;
// the board is drawn at the screen's resolution, not blown up; and the board the program reads
// (pixels, snapshots, mouse positions) is the same as at the form's own size.
#include "BoardTestKit.h"
#include "board/CVEKView.h"
#include "board/geometry.h"
#include "document/CPictureInserter.h"
#include "document/PictureImage.h"
#include "platform/CDC.h"
#include "platform/Platform.h"
#include "resources/Menus.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <QtTest>
#include <cmath>

namespace board = calquor::board;
using namespace calquor::ids::view;
using boardtest::At;

namespace {

// Blue enough to be the curve, smoothed edges included.
bool IsBluish(QRgb rgb) {
    return qBlue(rgb) > 160 && qRed(rgb) < 150 && qGreen(rgb) < 150;
}

bool BluishNear(const QImage& img, double x, double y, int nRadius) {
    for (int j = int(y) - nRadius; j <= int(y) + nRadius; ++j)
        for (int i = int(x) - nRadius; i <= int(x) + nRadius; ++i)
            if (img.rect().contains(i, j) && IsBluish(img.pixel(i, j))) return true;
    return false;
}

} // namespace

class BoardProjectorTest : public QObject, private boardtest::ViewFixture {
    Q_OBJECT

    // The same steps on any view: a parabola, a saved x axis, the crossings and a mark.
    void Lesson() {
        Type(IDC_FORMULA, "0");
        Click(IDC_SAVE_FUNCTION);
        Type(IDC_FORMULA, "x*x-2");
        Click(IDC_DRAW);
        Click(IDC_INTERSECT);
        Type(IDC_VALUE_X, "1");
        Click(IDC_CALC_Y);
        Click(IDC_MARK);
    }

    void ShowScaled() {
        ShowFreshView();
        m_pView->resize(1920, 1000);
        QTRY_COMPARE(m_pView->size(), QSize(1920, 1000));
    }

private slots:
    void initTestCase() {
        CatchMessages();
        QCOMPARE(QGuiApplication::primaryScreen()->size(), QSize(1920, 1080));
    }
    void init() { ShowScaled(); }
    void cleanup() { m_pView.reset(); }

    // One uniform scale that fits, centred; every control of the form scaled with the board.
    void formFillsTheView() {
        const QSize sizeForm = m_pView->sizeHint();
        const double dScale = std::min(1920.0 / sizeForm.width(), 1000.0 / sizeForm.height());
        QVERIFY(dScale > 2.0);
        QCOMPARE(m_pView->FormScale(), dScale);
        const QPointF ptOffset = m_pView->FormOffset();
        QVERIFY(std::fabs(2 * ptOffset.x() + sizeForm.width() * dScale - 1920) < 1e-6);
        QVERIFY(std::fabs(2 * ptOffset.y() + sizeForm.height() * dScale - 1000) < 1e-6);
        QVERIFY(ptOffset.x() < 1 || ptOffset.y() < 1); // it fits one way exactly

        const QRect rcBoard = m_pView->Control(IDC_BOARD)->geometry();
        QVERIFY(std::abs(rcBoard.x() - (ptOffset.x() + 44 * dScale)) <= 1);
        QVERIFY(std::abs(rcBoard.y() - (ptOffset.y() + 3 * dScale)) <= 1);
        QVERIFY(std::abs(rcBoard.width() - 706 * dScale) <= 2);
        QVERIFY(std::abs(rcBoard.height() - 442 * dScale) <= 2);

        // Each control keeps its place on the form: at 1:1 and scaled, the same form rectangle.
        std::unique_ptr<CVEKView> pPlain = std::make_unique<CVEKView>();
        pPlain->OnInitialUpdate();
        pPlain->SetProjectorMode(false);
        pPlain->resize(1920, 1000);
        for (int nId : {int(IDC_FORMULA), int(IDC_DRAW), int(IDC_ZOOM), int(IDC_AREA),
                        int(IDC_ERASER_SIZE), int(IDC_VALUE_Y)}) {
            const QRect rcPlain = pPlain->Control(nId)->geometry();
            const QRect rcScaled = m_pView->Control(nId)->geometry();
            QVERIFY2(std::abs(rcScaled.x() - (ptOffset.x() + rcPlain.x() * dScale)) <= 1,
                     qPrintable(QString::number(nId)));
            QVERIFY(std::abs(rcScaled.width() - rcPlain.width() * dScale) <= 2);
            QVERIFY(std::abs(rcScaled.height() - rcPlain.height() * dScale) <= 2);
        }
        QCOMPARE(Edit(IDC_FORMULA)->font().pixelSize(), int(std::lround(12 * dScale)));
    }

    // The program's board is the same at every scale: pixels, snapshots, numbers.
    void logicalBoardReadsTheSame() {
        Lesson();
        const QImage scaled = Board();
        const double dCross = m_pView->State().crossings[0];
        QVERIFY(m_messages.isEmpty());

        ShowFreshView();
        m_pView->SetProjectorMode(false);
        QCOMPARE(m_pView->FormScale(), 1.0);
        Lesson();
        QCOMPARE(Board().size(), QSize(706, 442));
        QVERIFY(Board() == scaled);
        QCOMPARE(m_pView->State().crossings[0], dCross);
    }

    // The board is drawn at the screen's resolution: the curve passes where the board's curve
    // passes, with smooth edges and a line a little bolder, never a blown-up picture.
    void boardDrawnAtScreenResolution() {
        Lesson();
        const QImage fine = m_pView->ShownImage();
        const double s = double(fine.width()) / 706;
        QVERIFY(s > 2.0);
        QVERIFY(std::abs(fine.height() - 442 * s) <= 2);

        const QImage board = Board();
        int nOnCurve = 0;
        // Above the x axis, where no mark or label of a crossing lies.
        for (int y = 0; y < 240; ++y)
            for (int x = 0; x < 706; ++x)
                if (IsBluish(board.pixel(x, y))) {
                    ++nOnCurve;
                    QVERIFY2(BluishNear(fine, (x + 0.5) * s, (y + 0.5) * s, int(s) + 1),
                             qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
                }
        QVERIFY(nOnCurve > 100);

        // Smoothed: shades between the curve's blue and the white board.
        int nShades = 0;
        for (int y = 0; y < fine.height(); ++y)
            for (int x = 0; x < fine.width(); ++x) {
                const QRgb a = fine.pixel(x, y);
                if (qBlue(a) > 200 && qRed(a) > 40 && qRed(a) < 215 && qRed(a) == qGreen(a))
                    ++nShades;
            }
        QVERIFY(nShades > 500);

        // Across the steep part of the parabola (x = 2, y = 2 at board row 150) the line is
        // about one board pixel wide, a little bolder: not a block of whole scaled pixels.
        const int nRow = int(150.5 * s);
        int nBlue = 0;
        for (int x = int(440 * s); x < int(470 * s); ++x)
            if (IsBluish(fine.pixel(x, nRow))) ++nBlue;
        QVERIFY2(nBlue >= 2 && nBlue <= int(2 * s) + 2, qPrintable(QString::number(nBlue)));

        // The board control shows the finer board fitted into its place on the screen.
        QWidget* pBoard = m_pView->Control(IDC_BOARD);
        const QImage shown = pBoard->grab().toImage();
        QCOMPARE(shown.size(), pBoard->size());
        const double dFit = double(pBoard->width()) / 706;
        QVERIFY(BluishNear(shown, 350.5 * dFit, 350.5 * dFit, 2));
    }

    // Undo and redo bring back the board as the screen shows it too.
    void undoShowsTheEarlierBoard() {
        Type(IDC_FORMULA, "x*x-2");
        Click(IDC_DRAW);
        const QImage shown = m_pView->ShownImage();
        Type(IDC_FORMULA, "x+1");
        Click(IDC_DRAW);
        QVERIFY(m_pView->ShownImage() != shown);
        m_pView->OnCmdMsg(ID_EDIT_UNDO);
        QVERIFY(m_pView->ShownImage() == shown);
        // The board as a lesson keeps it is the board as painted.
        QVERIFY(calquor::document::ToImage(m_pView->SaveState().picture) == Board());
    }

    // Scaled, a figure dragged on the board shows its band while the button is held, also from
    // the board's left strip, and leaves the figure where it was dragged.
    void bandShowsAndTheLeftStripDraws() {
        const auto screen = [this](const QPointF& ptForm) {
            return (m_pView->FormOffset() + ptForm * m_pView->FormScale()).toPoint();
        };
        // The first press on a fresh board only clears it.
        QTest::mouseClick(m_pView.get(), Qt::LeftButton, {}, screen(QPointF(700, 40)));
        m_pView->OnCmdMsg(1096);
        // Board pixels (10, 100) to (200, 300): world (-6.8, 3) to (-3, -1).
        const QPointF from(44 + 10, 3 + 100), to(44 + 200, 3 + 300);
        QTest::mousePress(m_pView.get(), Qt::LeftButton, {}, screen(from));
        QTest::mouseMove(m_pView.get(), screen((from + to) / 2));
        QTest::mouseMove(m_pView.get(), screen(to));
        QCOMPARE(m_pView->Overlay().objects.size(), std::size_t(1));
        // The band on the screen: its left edge is blue on the scaled board, the board is not.
        const QImage shown = m_pView->ShownImage();
        const double s = double(shown.width()) / 706;
        QVERIFY(BluishNear(shown, 10.5 * s, 200 * s, 2));
        QVERIFY(!BluishNear(Board(), 10.5, 200, 1));
        QTest::mouseRelease(m_pView.get(), Qt::LeftButton, {}, screen(to));
        QVERIFY(m_pView->Overlay().objects.empty());
        QCOMPARE(m_pView->State().scene.objects.size(), std::size_t(1));
        const auto* pFigure =
            std::get_if<board::FigureObject>(m_pView->State().scene.objects.back().get());
        QVERIFY(pFigure);
        QVERIFY(std::fabs(pFigure->p0.x + 6.8) < 0.03 && std::fabs(pFigure->p0.y - 3) < 0.03);
        QVERIFY(std::fabs(pFigure->p1.x + 3) < 0.03 && std::fabs(pFigure->p1.y + 1) < 0.03);
        QVERIFY(BluishNear(Board(), 10.5, 200, 1));
    }

    // The wheel zooms about the pointer and a middle-button drag pans: the board is plotted
    // again for the new view (the curve through its world points at both scales), the world
    // point under the pointer stays there, and neither is an undo step.
    void wheelZoomAndPanReplot() {
        Type(IDC_FORMULA, "x*x-2");
        Click(IDC_DRAW);
        const int nSteps = m_pView->StepCount();
        const auto screen = [this](const QPointF& ptForm) {
            return (m_pView->FormOffset() + ptForm * m_pView->FormScale()).toPoint();
        };
        // The pointer on world point (2, 2): board pixel (450, 150).
        const QPointF ptForm(44 + 450.5, 3 + 150.5);
        QWheelEvent wheel(QPointF(screen(ptForm)), m_pView->mapToGlobal(QPointF(screen(ptForm))),
                          QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                          false);
        QApplication::sendEvent(m_pView.get(), &wheel);
        const board::Mapping map = m_pView->State().GetMapping();
        QCOMPARE(map.dZoom, 0.8);
        QCOMPARE(Edit(IDC_ZOOM)->text(), QStringLiteral("0.8"));
        QVERIFY(std::fabs(map.WorldX(450.5) - 2) < 0.02 && std::fabs(map.WorldY(150.5) - 2) < 0.02);
        // The curve at world x = 1 and x = 2.5 where the new mapping puts them, on the board and
        // on the screen.
        const QImage shown = m_pView->ShownImage();
        const double s = double(shown.width()) / 706;
        for (double x : {1.0, 2.5, -1.0}) {
            const double px = map.PixelX(x) + 0.5, py = map.PixelY(x * x - 2) + 0.5;
            QVERIFY2(BluishNear(Board(), px, py, 1), qPrintable(QString::number(x)));
            QVERIFY2(BluishNear(shown, px * s, py * s, 2), qPrintable(QString::number(x)));
        }
        // A middle-button drag of 100 board pixels to the right moves the world with it.
        QTest::mousePress(m_pView.get(), Qt::MiddleButton, {}, screen(ptForm));
        QTest::mouseMove(m_pView.get(), screen(ptForm + QPointF(50, 0)));
        QTest::mouseMove(m_pView.get(), screen(ptForm + QPointF(100, 0)));
        QTest::mouseRelease(m_pView.get(), Qt::MiddleButton, {}, screen(ptForm + QPointF(100, 0)));
        const board::Mapping panned = m_pView->State().GetMapping();
        QVERIFY(std::fabs(panned.WorldX(550.5) - 2) < 0.05);
        const double px = panned.PixelX(1) + 0.5, py = panned.PixelY(-1) + 0.5;
        QVERIFY(BluishNear(Board(), px, py, 1));
        QCOMPARE(m_pView->StepCount(), nSteps);
        QCOMPARE(m_pView->State().scene.objects.size(), std::size_t(1));
        // Undo takes the curve away and leaves the view where it is.
        m_pView->OnCmdMsg(ID_EDIT_UNDO);
        QVERIFY(m_pView->State().scene.objects.empty());
        QCOMPARE(m_pView->State().GetMapping().dOriginX, panned.dOriginX);
    }

    // 插入新对象 on the scaled board: the picture's top left lands at the board point clicked,
    // not at that point times the form's scale.
    void insertedPictureLandsWhereClicked() {
        QTemporaryDir dir;
        const QString strPath = dir.filePath(QStringLiteral("red.png"));
        QImage picture(40, 20, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QVERIFY(picture.save(strPath));
        CPictureInserter inserter(m_pView.get(), {});
        QVERIFY(inserter.BeginInsert(strPath));
        // Board pixel (100, 300): world (-5, -1).
        const QPointF ptForm(44 + 100, 3 + 300);
        const QPoint ptScreen = (m_pView->FormOffset() + ptForm * m_pView->FormScale()).toPoint();
        QTest::mouseClick(m_pView.get(), Qt::LeftButton, {}, ptScreen);
        QVERIFY(!inserter.IsPlacing());
        const auto* pPicture =
            std::get_if<board::PictureObject>(m_pView->State().scene.objects.back().get());
        QVERIFY(pPicture);
        QVERIFY2(std::fabs(pPicture->rect.dLeft + 5) < 0.03 &&
                     std::fabs(pPicture->rect.dTop + 1) < 0.03,
                 qPrintable(
                     QStringLiteral("%1, %2").arg(pPicture->rect.dLeft).arg(pPicture->rect.dTop)));
        // Its pixels are board pixels: 40 x 20 of them.
        QVERIFY(std::fabs(pPicture->rect.dRight - pPicture->rect.dLeft - 0.8) < 1e-9);
        const QColor centre = Board().pixelColor(120, 310);
        QVERIFY(centre.red() > 230 && centre.green() < 30);
    }

    // A double-click on the scaled board chooses the region under the pointer, in board terms.
    void mouseWorksInFormCoordinates() {
        Type(IDC_FORMULA, "0");
        Click(IDC_SAVE_FUNCTION);
        Type(IDC_FORMULA, "x*x-2");
        Click(IDC_DRAW);
        Click(IDC_INTERSECT);
        // World point (0, -1) is form point (44 + 350, 3 + 300).
        const QPointF ptForm(394.5, 303.5);
        const QPoint ptScreen = (m_pView->FormOffset() + ptForm * m_pView->FormScale()).toPoint();
        QTest::mouseDClick(m_pView.get(), Qt::LeftButton, {}, ptScreen);
        QVERIFY(std::fabs(m_pView->State().dRegionLeft + std::sqrt(2.0)) < 1e-4);
        QVERIFY(std::fabs(m_pView->State().dRegionRight - std::sqrt(2.0)) < 1e-4);
    }

    // "放大显示" off: the design's 1:1 look, the board shown pixel for pixel at (44, 3).
    void oneToOneLook() {
        Type(IDC_FORMULA, "x*x-2");
        Click(IDC_DRAW);
        m_pView->SetProjectorMode(false);
        QWidget* pBoard = m_pView->Control(IDC_BOARD);
        QCOMPARE(pBoard->geometry(), QRect(44, 3, 706, 442));
        QCOMPARE(Edit(IDC_FORMULA)->font().pixelSize(), 12);
        const QImage shown = pBoard->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QVERIFY(shown == Board());
        m_pView->SetProjectorMode(true);
        QVERIFY(pBoard->width() > 1400);
    }
};

int main(int argc, char* argv[]) {
    return boardtest::RunOnProjectorScreen<BoardProjectorTest>(argc, argv);
}

#include "board_projector_test.moc"
