// SPDX-License-Identifier: GPL-3.0-or-later
// The drawing sheet on the real board view (offscreen): one rubber-band move of the ellipse tool
// at its largest sizes (the band over the board replaced and shown), two not-xor ellipses on the
// drawing surface alone for comparison, and the whole-board capture to the clipboard.
#include "board/CVEKView.h"
#include "platform/CDC.h"
#include "platform/Platform.h"
#include "tools/CTool.h"

#include <QApplication>
#include <QMouseEvent>
#include <benchmark/benchmark.h>

namespace {

CVEKView* g_pView = nullptr;

void SendMouse(QEvent::Type type, const QPoint& pt, Qt::MouseButton button,
               Qt::MouseButtons buttons) {
    QMouseEvent event(type, pt, g_pView->mapToGlobal(pt), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(g_pView, &event);
}

// Presses at the centre and moves between two mouse positions a pixel apart, so every move
// takes a full-size band off and draws the next.
void BandMoves(benchmark::State& state, const QPoint& centre, const QPoint& corner) {
    g_pView->OnCmdMsg(1099);
    SendMouse(QEvent::MouseButtonPress, centre, Qt::LeftButton, Qt::LeftButton);
    const QPoint points[2] = {corner, corner + QPoint(1, 1)};
    int i = 0;
    for (auto _ : state) {
        i ^= 1;
        SendMouse(QEvent::MouseMove, points[i], Qt::NoButton, Qt::LeftButton);
        // Shows the changed part of the board, as the event loop does after a move.
        QApplication::processEvents();
    }
    SendMouse(QEvent::MouseButtonRelease, points[i], Qt::LeftButton, Qt::NoButton);
}

// Centred on the board with the mouse at its top-left corner: the ellipse spans the board.
void BM_EllipseBandMoveBoardWide(benchmark::State& state) {
    BandMoves(state, QPoint(394, 253), QPoint(45, 4));
}
BENCHMARK(BM_EllipseBandMoveBoardWide)->Unit(benchmark::kMicrosecond);

// Centred on a corner with the mouse at the opposite one: a box twice the board's size.
void BM_EllipseBandMoveCornerToCorner(benchmark::State& state) {
    BandMoves(state, QPoint(45, 4), QPoint(748, 443));
}
BENCHMARK(BM_EllipseBandMoveCornerToCorner)->Unit(benchmark::kMicrosecond);

// The band alone, without the read-out the view also shows at every move: the ellipse tool's
// move (the band over the board replaced), then the board shown.
class BoardContext final : public calquor::tools::CToolContext {
public:
    calquor::board::WorldPoint World(const QPoint& pt) const override {
        return g_pView->WorldOf(CVEKView::BoardPointOf(QPointF(pt)));
    }
    calquor::board::Pen LinePen() const override { return {0x00FF0000, 0, 1}; }
    int EraserWidth() const override { return 5; }
    void Preview(std::vector<calquor::board::SceneObject> objects) override {
        calquor::board::Scene overlay;
        for (calquor::board::SceneObject& object : objects)
            overlay.Add(std::move(object));
        g_pView->ShowPreview(std::move(overlay));
    }
    void AddObject(calquor::board::SceneObject) override {}
    void SaveBoard() override {}
    bool CopyToClipboard(const QRect&) override { return false; }
    void PlaceText(const QPoint&) override {}
    void EndTool() override {}
    void Message(const QString&, const QString&, unsigned) override {}
};

void BM_EllipseBandOnlyBoardWide(benchmark::State& state) {
    BoardContext ctx;
    calquor::tools::CTool& tool = calquor::tools::ToolFor(calquor::tools::kToolEllipse);
    calquor::tools::Drag drag{QPoint(394, 253), QPoint(394, 253), true};
    const QPoint points[2] = {QPoint(45, 4), QPoint(46, 5)};
    int i = 0;
    for (auto _ : state) {
        i ^= 1;
        tool.Move(ctx, drag, points[i]);
        drag.ptLast = points[i];
        QApplication::processEvents();
    }
    tool.Cancel(ctx, drag);
}
BENCHMARK(BM_EllipseBandOnlyBoardWide)->Unit(benchmark::kMicrosecond);

// The two not-xor ellipses of one move on a board image, without the view around them.
void BM_EllipseBandSurfaceOnly(benchmark::State& state) {
    QImage img(706, 442, QImage::Format_RGB32);
    img.fill(0xFFFFFFFF);
    platform::CDC dc(&img);
    dc.SelectPen(platform::PS_SOLID, 1, 0x00FF0000);
    dc.SelectBrush(platform::CBrush::Hollow());
    dc.SetROP2(platform::R2_NOTXORPEN);
    for (auto _ : state) {
        dc.Ellipse(1, 1, 700, 498);
        dc.Ellipse(2, 2, 699, 497);
    }
}
BENCHMARK(BM_EllipseBandSurfaceOnly)->Unit(benchmark::kMicrosecond);

void BM_CaptureWholeBoard(benchmark::State& state) {
    for (auto _ : state)
        g_pView->OnCmdMsg(32785);
}
BENCHMARK(BM_CaptureWholeBoard)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::SetTestMode(true);
    platform::SetMessageBoxHandler(
        [](QWidget*, const QString&, const QString&, unsigned) { return platform::IDOK; });
    CVEKView view;
    view.OnInitialUpdate();
    view.resize(view.sizeHint());
    view.show();
    g_pView = &view;
    // The first press on a fresh board clears it and draws the axes.
    SendMouse(QEvent::MouseButtonPress, QPoint(700, 40), Qt::LeftButton, Qt::LeftButton);
    SendMouse(QEvent::MouseButtonRelease, QPoint(700, 40), Qt::LeftButton, Qt::NoButton);
    QApplication::processEvents();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
