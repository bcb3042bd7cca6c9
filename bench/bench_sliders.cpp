// SPDX-License-Identifier: GPL-3.0-or-later
// Moving a slider: ten functions that use the parameters a, b and c on a board of 1920 x 1080,
// re-rendered through RenderBoard after each change of a, as the window repaints while the
// slider is dragged (median frame time of 15 runs; 33 ms is 30 frames a second). Beside it the
// same board with the parameters written in as numbers, to show what the parameters cost, and
// the toolkit's other kinds (an implicit curve, a polar rose, a region) moving with a parameter.
#include "board/SceneRenderer.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <string>
#include <utility>

namespace board = calquor::board;

namespace {

const char* const kFunctions[] = {
    "a*sin(b*x)+c", "a*(x-b)^2+c",  "a*x^3+b*x+c",   "a*exp(-b*x^2)+c", "a/(x-b)+c",
    "a*cos(b*x+c)", "a*abs(x-b)+c", "sqrt(a*x+b)+c", "a*ln(b*x^2+1)+c", "if(x<b, a*x, c-x)",
};
// The same curves with a = 1.5, b = 0.7, c = -0.5 written in.
const char* const kWrittenIn[] = {
    "1.5*sin(0.7*x)-0.5",       "1.5*(x-0.7)^2-0.5",   "1.5*x^3+0.7*x-0.5",
    "1.5*exp(-0.7*x^2)-0.5",    "1.5/(x-0.7)-0.5",     "1.5*cos(0.7*x-0.5)",
    "1.5*abs(x-0.7)-0.5",       "sqrt(1.5*x+0.7)-0.5", "1.5*ln(0.7*x^2+1)-0.5",
    "if(x<0.7, 1.5*x, -0.5-x)",
};
constexpr board::Colour kColours[] = {0x00FF0000, 0x000000FF, 0x00008000, 0x00800080, 0x00008080,
                                      0x00808000, 0x00404040, 0x000080FF, 0x00FF8000, 0x00C00000};

board::BoardState Board(bool bWithParameters) {
    board::BoardState state;
    state.parameters = {{"a", 1.5}, {"b", 0.7}, {"c", -0.5}};
    for (int i = 0; i < 10; ++i) {
        const std::string strFormula = bWithParameters ? kFunctions[i] : kWrittenIn[i];
        state.Add(board::CurveObject{strFormula, board::Pen{kColours[i], 0, 2}});
    }
    return state;
}

void Frames(benchmark::State& bench, board::BoardState state, bool bMove) {
    QImage img(1920, 1080, QImage::Format_RGB32);
    const board::BoardViewport viewport = board::ViewportFor(img.size());
    int nFrame = 0;
    for (auto _ : bench) {
        // The slider moves a step, and the board is painted again.
        if (bMove && !state.parameters.empty())
            state.parameters[0].dValue = -2 + 0.1 * (nFrame++ % 40);
        QPainter painter(&img);
        board::RenderBoard(painter, state, viewport);
        painter.end();
        benchmark::DoNotOptimize(img.constBits());
    }
}

void BM_TenFunctionsSliderFrame(benchmark::State& bench) {
    Frames(bench, Board(true), true);
}
void BM_TenFunctionsWrittenIn(benchmark::State& bench) {
    Frames(bench, Board(false), false);
}
void BM_OtherKindsSliderFrame(benchmark::State& bench) {
    board::BoardState state;
    state.parameters = {{"a", 2.0}};
    state.Add(board::ImplicitObject{"x^2/a^2 + y^2 = 1", board::Pen{0x00FF0000, 0, 2}});
    state.Add(board::PolarObject{"a*cos(3*t)", 0, 3.141592653589793, board::Pen{0x00008000, 0, 2}});
    state.Add(
        board::InequalityObject{"y < a*sin(x)", 0x00FF9040, false, board::Pen{0x00FF0000, 0, 1}});
    Frames(bench, state, true);
}

void Median(benchmark::internal::Benchmark* p) {
    p->Unit(benchmark::kMillisecond)->Iterations(4)->Repetitions(15)->ReportAggregatesOnly(true);
}
BENCHMARK(BM_TenFunctionsSliderFrame)->Apply(Median);
BENCHMARK(BM_TenFunctionsWrittenIn)->Apply(Median);
BENCHMARK(BM_OtherKindsSliderFrame)->Apply(Median);

} // namespace

int main(int argc, char** argv) {
    // Fonts need an application; no screen is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
