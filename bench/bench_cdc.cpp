// SPDX-License-Identifier: GPL-3.0-or-later
// The drawing surface's cost against how far off the board a figure's coordinates lie: the hatch
// of a region that reaches far above the board (its lines end at the clamp of 1e8 pixels) beside
// a line across the board, and one line of growing length off both ends.
#include "board/analysis.h"
#include "board/formula.h"
#include "board/geometry.h"
#include "platform/CDC.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

using namespace calquor::board;

namespace {

void DrawLines(benchmark::State& state, const std::vector<Line>& lines) {
    platform::CDC dc(kBoardWidth, kBoardHeight);
    const qint64 nBefore = platform::CDC::PixelsWalked();
    for (auto _ : state)
        for (const Line& line : lines) {
            dc.MoveTo(line.nX0, line.nY0);
            dc.LineTo(line.nX1, line.nY1);
        }
    state.counters["pixels_per_pass"] =
        double(platform::CDC::PixelsWalked() - nBefore) / double(state.iterations());
}

// 1e12*(1-x*x) saved, 0 plotted, the region between the crossings at -1 and 1 chosen at (0, 0.5).
void BM_HatchSteepRegion(benchmark::State& state) {
    const Function F = FormulaFunction("0");
    const Function S = FormulaFunction("1e12*(1-x*x)");
    const CrossingSearch search = FindCrossings(F, S);
    const RegionChoice region =
        ChooseRegion(F, S, search.dCross.data(), search.nCount, 0, 0.5, Mapping{1, 0, 0});
    DrawLines(state, region.hatch);
}
BENCHMARK(BM_HatchSteepRegion)->Unit(benchmark::kMillisecond)->Iterations(1);

// The same nine columns from the x axis to the top edge of the board.
void BM_HatchOnBoard(benchmark::State& state) {
    std::vector<Line> lines;
    for (int s = 1; s <= 9; ++s)
        lines.push_back(Line{kCentreX - 50 + s * 10, kCentreY, kCentreX - 50 + s * 10, 0});
    DrawLines(state, lines);
}
BENCHMARK(BM_HatchOnBoard)->Unit(benchmark::kMillisecond);

// A horizontal line through the board reaching the given distance beyond each side.
void BM_LineBeyondTheBoard(benchmark::State& state) {
    const int nBeyond = int(state.range(0));
    DrawLines(state, {Line{-nBeyond, kCentreY, kBoardWidth + nBeyond, kCentreY}});
}
BENCHMARK(BM_LineBeyondTheBoard)
    ->Unit(benchmark::kMicrosecond)
    ->Arg(0)
    ->Arg(10000)
    ->Arg(1000000)
    ->Arg(100000000);

} // namespace

int main(int argc, char** argv) {
    // The surface's default font needs the font database of a GUI application.
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
