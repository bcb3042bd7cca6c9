// SPDX-License-Identifier: GPL-3.0-or-later
// "放大显示" on a 1920 x 1080 screen (offscreen): the form fills the view at one scale, centred;
// the board is drawn at the screen's resolution, not blown up; and the board the program reads
// (pixels, snapshots, mouse positions) is the same as at the form's own size.
#include "BoardTestKit.h"
#include "board/CVEKView.h"
#include "board/geometry.h"
#include "document/PictureImage.h"
#include "platform/CDC.h"
#include "platform/Platform.h"
#include "resources/Menus.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>

namespace board = calquor::board;
using namespace calquor::ids::view;
using boardtest::At;

namespace {

constexpr QRgb kLineBlue = 0x0000FF;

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

int CountDifferent(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return a.width() * a.height();
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) ++n;
    return n;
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
        const QImage snapshot = m_pView->ShownBoard();
        const double dCross = m_pView->State().crossings[0];
        QVERIFY(m_messages.isEmpty());

        ShowFreshView();
        m_pView->SetProjectorMode(false);
        QCOMPARE(m_pView->FormScale(), 1.0);
        Lesson();
        QCOMPARE(Board().size(), QSize(706, 442));
        QVERIFY(Board() == scaled);
        QVERIFY(m_pView->ShownBoard() == snapshot);
        QCOMPARE(m_pView->State().crossings[0], dCross);
    }

    // The board is drawn at the screen's resolution: the curve passes where the board's curve
    // passes, with smooth edges and a line a little bolder, never a blown-up picture.
    void boardDrawnAtScreenResolution() {
        Lesson();
        const double s = m_pView->BoardDisplayScale();
        QVERIFY(s > 2.0);
        const QImage fine = m_pView->BoardDisplayImage();
        QCOMPARE(fine.size(), platform::CDC::DisplaySize(QSize(706, 442), s));

        int nOnCurve = 0;
        for (int y = 0; y < 442; ++y)
            for (int x = 0; x < 706; ++x)
                if (At(Board(), x, y) == kLineBlue) {
                    ++nOnCurve;
                    QVERIFY2(BluishNear(fine, (x + 0.5) * s, (y + 0.5) * s, int(s) + 1),
                             qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
                }
        QVERIFY(nOnCurve > 300);

        // Smoothed: shades between the curve's blue and the white board, which a picture
        // blown up from the board's pixels does not have.
        const QImage blownUp =
            Board().scaled(fine.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
        int nShades = 0;
        int nShadesBlownUp = 0;
        for (int y = 0; y < fine.height(); ++y)
            for (int x = 0; x < fine.width(); ++x) {
                const QRgb a = fine.pixel(x, y);
                if (qBlue(a) > 200 && qRed(a) > 40 && qRed(a) < 215 && qRed(a) == qGreen(a))
                    ++nShades;
                const QRgb b = blownUp.pixel(x, y);
                if (qBlue(b) > 200 && qRed(b) > 40 && qRed(b) < 215 && qRed(b) == qGreen(b))
                    ++nShadesBlownUp;
            }
        QVERIFY(nShades > 500);
        QCOMPARE(nShadesBlownUp, 0);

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

    // Undo and repaint bring back the finer board too.
    void snapshotsKeepTheFinerBoard() {
        Type(IDC_FORMULA, "x*x-2");
        Click(IDC_DRAW);
        const QImage fine = m_pView->BoardDisplayImage();
        Type(IDC_FORMULA, "x+1");
        Click(IDC_DRAW);
        QVERIFY(m_pView->BoardDisplayImage() != fine);
        m_pView->OnCmdMsg(ID_EDIT_UNDO);
        QVERIFY(m_pView->BoardDisplayImage() == fine);
    }

    // A fresh board's committed step is the board itself (no copy is made at start-up) until
    // something is drawn; drawing, undo, redo and refresh then give back the board and its finer
    // image exactly as they were.
    void freshSnapshotsShareTheBoard() {
        const QImage fresh = Board();
        const QImage freshFine = m_pView->BoardDisplayImage();
        QVERIFY(!freshFine.isNull());
        QVERIFY(m_pView->ShownBoard().constBits() == fresh.constBits());
        {
            platform::CDC dc = m_pView->GetBoardDC();
            dc.SelectPen(platform::PS_SOLID, 3, board::kRed);
            dc.MoveTo(10, 10);
            dc.LineTo(600, 400);
        }
        QVERIFY(Board() != fresh);
        QVERIFY(m_pView->BoardDisplayImage() != freshFine);
        QVERIFY(m_pView->OnCmdMsg(ID_REFRESH));
        QVERIFY(Board() == fresh);
        QVERIFY(m_pView->BoardDisplayImage() == freshFine);

        // A figure saved on the fresh board: undo and redo go between the two pictures, finely
        // too; undo with nothing older keeps the fresh board.
        {
            platform::CDC dc = m_pView->GetBoardDC();
            dc.SelectPen(platform::PS_SOLID, 2, board::kBlue);
            dc.Ellipse(100, 100, 300, 250);
        }
        m_pView->SaveBoard();
        const QImage curve = Board().copy();
        const QImage curveFine = m_pView->BoardDisplayImage().copy();
        QVERIFY(curve != fresh);
        QVERIFY(curveFine != freshFine);
        for (int i = 0; i < 2; ++i) {
            QVERIFY(m_pView->OnCmdMsg(ID_EDIT_UNDO));
            QVERIFY(Board() == fresh);
            QVERIFY(m_pView->BoardDisplayImage() == freshFine);
            QVERIFY(m_pView->OnCmdMsg(ID_EDIT_UNDO));
            QVERIFY(Board() == fresh);
            QVERIFY(m_pView->OnCmdMsg(ID_EDIT_REDO));
            QVERIFY(Board() == curve);
            QVERIFY(m_pView->BoardDisplayImage() == curveFine);
        }
        // The board as a lesson keeps it is the board as shown.
        QVERIFY(calquor::document::ToImage(m_pView->SaveState().picture) == Board());
    }

    // The finer board is made when it is needed, not at start-up: a board shown at the form's
    // own size has none until it is drawn on; made later, it is the finer board that drawing
    // the fresh board gives.
    void finerBoardMadeWhenNeeded() {
        const QImage scaledFine = m_pView->BoardDisplayImage().copy();
        QVERIFY(!scaledFine.isNull());
        // Clearing draws the same board again: only the smoothed edges of the frame may differ.
        Click(IDC_CLEAR_BOARD);
        QVERIFY(CountDifferent(m_pView->BoardDisplayImage(), scaledFine) < 2 * 1589 + 2 * 995);

        CVEKView plain;
        plain.OnInitialUpdate();
        plain.SetProjectorMode(false);
        plain.resize(1920, 1000);
        plain.show();
        QVERIFY(QTest::qWaitForWindowExposed(&plain));
        QVERIFY(plain.BoardDisplayImage().isNull());
        const QImage fresh = plain.BoardImage();
        plain.SetProjectorMode(true);
        QVERIFY(plain.BoardDisplayImage() == scaledFine);
        QVERIFY(plain.BoardImage() == fresh);

        // The first drawing on a board at its own size makes the finer board first.
        CVEKView drawn;
        drawn.OnInitialUpdate();
        QVERIFY(drawn.BoardDisplayImage().isNull());
        {
            platform::CDC dc = drawn.GetBoardDC();
            QVERIFY(drawn.BoardDisplayImage() == scaledFine);
            dc.MoveTo(10, 10);
            dc.LineTo(600, 400);
        }
        QVERIFY(drawn.BoardDisplayImage() != scaledFine);
        drawn.OnCmdMsg(ID_REFRESH);
        QVERIFY(drawn.BoardDisplayImage() == scaledFine);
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
    // A 1920 x 1080 screen for the offscreen platform.
    QTemporaryDir dir;
    const QString strConfig = dir.filePath(QStringLiteral("screen.json"));
    QFile file(strConfig);
    if (!file.open(QIODevice::WriteOnly)) return 2;
    file.write(R"({"screens": [{"name": "projector", "x": 0, "y": 0, "width": 1920,
                   "height": 1080, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    file.close();
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + strConfig).toUtf8());
    QApplication app(argc, argv);
    BoardProjectorTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "board_projector_test.moc"
