// SPDX-License-Identifier: GPL-3.0-or-later
// The board painted from its objects at 1920 x 1080: a lesson of 10 curves, 100 figures, 20
// texts and 5 hatched regions, as a frame of the screen (goal: median under 16 ms, one frame at
// 60 frames a second), the same while it is panned and zoomed (every frame a new view), the
// 10 curves alone re-plotted after a zoom, and the frames of the board control on the screen
// while a drag pans it and while the wheel zooms it (the board painted and shown).
#include "board/CBoardCtrl.h"
#include "board/SceneRenderer.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QWindow>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace calquor::board;

namespace {

const char* const kFormulas[] = {"sin(x)",    "x*x-2",   "1/x",      "tan(x)",     "sqrt(4-x*x)",
                                 "exp(-x*x)", "x^3-3*x", "abs(x)-1", "cos(3*x)/2", "ln(x)"};

BoardState TenCurves() {
    BoardState state;
    int n = 0;
    for (const char* pszFormula : kFormulas)
        state.scene.Add(
            CurveObject{pszFormula, Pen{Colour(0x00200000u * (n % 8) + 0xFF), n++ % 4, 1 + n % 3}});
    return state;
}

BoardState Lesson() {
    BoardState state = TenCurves();
    for (int i = 0; i < 100; ++i) {
        const double x = -6 + 0.12 * i;
        const double y = -3 + 0.06 * i;
        state.scene.Add(FigureObject{
            FigureObject::Kind(i % 6), {x, y}, {x + 0.8, y + 0.5}, Pen{kRed, i % 4, 1 + i % 2}});
    }
    for (int i = 0; i < 20; ++i)
        state.scene.Add(TextObject{{-6.5 + 0.6 * i, 4 - 0.3 * i}, "函数 f(x) = x²", "", kBlack});
    for (int i = 0; i < 5; ++i)
        state.scene.Add(HatchObject{"x*x-2", "0", -1.4 + 0.1 * i, 1.4 - 0.1 * i, kBlue});
    return state;
}

constexpr QSize kSize(1920, 1080);

void Paint(const BoardState& state, QImage& img) {
    QPainter painter(&img);
    RenderBoard(painter, state, ViewportFor(img.size()));
}

void BM_RenderLesson1080(benchmark::State& bench) {
    const BoardState state = Lesson();
    QImage img(kSize, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : bench)
        Paint(state, img);
}
BENCHMARK(BM_RenderLesson1080)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);

// Every frame a little further across and a little closer: a pan with the wheel turning.
void BM_RenderLessonPanZoom1080(benchmark::State& bench) {
    BoardState state = Lesson();
    QImage img(kSize, QImage::Format_ARGB32_Premultiplied);
    int nFrame = 0;
    for (auto _ : bench) {
        state.dOriginX = 0.05 * (nFrame % 40);
        state.dZoom = std::pow(1.02, nFrame % 30);
        ++nFrame;
        Paint(state, img);
    }
}
BENCHMARK(BM_RenderLessonPanZoom1080)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);

// The 10 curves alone after a zoom, each frame at a new zoom.
void BM_ReplotTenCurvesAfterZoom(benchmark::State& bench) {
    BoardState state = TenCurves();
    state.bHideAxes = 1;
    QImage img(kSize, QImage::Format_ARGB32_Premultiplied);
    int nFrame = 0;
    for (auto _ : bench) {
        state.dZoom = 0.5 * std::pow(1.1, nFrame++ % 20);
        Paint(state, img);
    }
}
BENCHMARK(BM_ReplotTenCurvesAfterZoom)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);

// The board control at 1920 x 1080, shown, painting the lesson once per frame.
struct ShownBoard {
    BoardState state = Lesson();
    CBoardCtrl ctrl{&state, nullptr};
    ShownBoard() {
        ctrl.resize(kSize);
        ctrl.show();
        for (int n = 0; n < 100 && !(ctrl.windowHandle() && ctrl.windowHandle()->isExposed()); ++n)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        ctrl.repaint();
    }
};

// Frame by frame: each repetition is one frame, so the statistics are those of single frames
// (the median, the 95th percentile and the slowest).
double Percentile95(const std::vector<double>& v) {
    std::vector<double> sorted = v;
    std::sort(sorted.begin(), sorted.end());
    return sorted.empty() ? 0 : sorted[std::min(sorted.size() - 1, sorted.size() * 95 / 100)];
}
double Slowest(const std::vector<double>& v) {
    return v.empty() ? 0 : *std::max_element(v.begin(), v.end());
}
template <class B> B* PerFrame(B* pBench) {
    return pBench->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->Repetitions(240)
        ->ComputeStatistics("p95", Percentile95)
        ->ComputeStatistics("max", Slowest)
        ->ReportAggregatesOnly(true);
}

ShownBoard& TheShownBoard() {
    static ShownBoard s_board;
    return s_board;
}

// A drag to the right and down and back, a few screen pixels per frame (a mouse's move at 60
// Hz).
void BM_PanFrame1080(benchmark::State& bench) {
    ShownBoard& board = TheShownBoard();
    static int s_nFrame = 0;
    const double dUnitsPerDevice = kUnitsPerPixel / ViewportFor(kSize).dScale;
    for (auto _ : bench) {
        const int nStep = s_nFrame++ % 60 < 30 ? 1 : -1;
        board.state.dOriginX -= 7 * nStep * dUnitsPerDevice;
        board.state.dOriginY += 4 * nStep * dUnitsPerDevice;
        board.ctrl.repaint();
    }
}
BENCHMARK(BM_PanFrame1080)->Apply([](benchmark::internal::Benchmark* b) { PerFrame(b); });

// The wheel turned over a point off the centre: every frame one step of the zoom about it, in
// and then out again.
void BM_ZoomFrame1080(benchmark::State& bench) {
    ShownBoard& board = TheShownBoard();
    static int s_nFrame = 0;
    const QPointF ptBoard(500, 150);
    for (auto _ : bench) {
        const double dFactor = s_nFrame++ % 20 < 10 ? 1.25 : 0.8;
        const Mapping map = board.state.GetMapping();
        const double x = map.WorldX(ptBoard.x()), y = map.WorldY(ptBoard.y());
        const double dZoom = board.state.dZoom * dFactor;
        board.state.dOriginX = x / dZoom - (ptBoard.x() - kCentreX) * kUnitsPerPixel;
        board.state.dOriginY = y / dZoom - (kCentreY - ptBoard.y()) * kUnitsPerPixel;
        board.state.dZoom = dZoom;
        board.ctrl.repaint();
    }
}
BENCHMARK(BM_ZoomFrame1080)->Apply([](benchmark::internal::Benchmark* b) { PerFrame(b); });

} // namespace

int main(int argc, char** argv) {
    // Fonts need an application; no screen is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
