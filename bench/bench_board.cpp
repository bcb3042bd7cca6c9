// SPDX-License-Identifier: GPL-3.0-or-later
// The board's numeric core with the real evaluator: the crossing search and the area of the
// default example, one curve's sampling and segment choice with and without the look between the
// samples (its cost beside the band test alone), the adaptive plot of ten curves for a 1920 x
// 1080 view after a zoom, the plot's accuracy over the table of thirty functions, and the memory
// a scene of ten curves and 10 000 freehand points takes.
#include "../tests/board/core/PlotAccuracy.h"
#include "bench_board_scene.h"
#include "board/analysis.h"
#include "board/formula.h"
#include "board/geometry.h"
#include "board/plot.h"
#include "board/scene.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <string>

using namespace calquor::board;

namespace {

void BM_FindCrossings(benchmark::State& state) {
    const Function F = FormulaFunction("x*x-2");
    const Function S = FormulaFunction("0");
    for (auto _ : state)
        benchmark::DoNotOptimize(FindCrossings(F, S));
}
BENCHMARK(BM_FindCrossings)->Unit(benchmark::kMillisecond);

void BM_FindCrossingsManyPoles(benchmark::State& state) {
    ScopedRadians radians;
    const Function F = FormulaFunction("tan(x)");
    const Function S = FormulaFunction("0.5");
    for (auto _ : state)
        benchmark::DoNotOptimize(FindCrossings(F, S));
}
BENCHMARK(BM_FindCrossingsManyPoles)->Unit(benchmark::kMillisecond);

// A pasted formula of 30 000 characters: the search reads it once, not at each evaluation.
void BM_FindCrossingsLongFormula(benchmark::State& state) {
    std::string strFormula = "x*x-2";
    while (strFormula.size() < 30000)
        strFormula += "+0*x";
    const Function F = FormulaFunction(strFormula);
    const Function S = FormulaFunction("0");
    for (auto _ : state)
        benchmark::DoNotOptimize(FindCrossings(F, S));
}
BENCHMARK(BM_FindCrossingsLongFormula)->Unit(benchmark::kMillisecond);

void BM_Area(benchmark::State& state) {
    const Function F = FormulaFunction("x*x-2");
    const Function S = FormulaFunction("0");
    const CrossingSearch search = FindCrossings(F, S);
    for (auto _ : state)
        benchmark::DoNotOptimize(ComputeArea(F, S, search.dCross.data(), search.nCount,
                                             search.dCross[0], search.dCross[1]));
}
BENCHMARK(BM_Area)->Unit(benchmark::kMillisecond);

void PlotCurve(benchmark::State& state, const char* pFormula, double dZoom, bool bProbe) {
    ScopedRadians radians;
    const Function f = FormulaFunction(pFormula);
    double X[kSampleArraySize], Y[kSampleArraySize];
    const CurveProbe probe = bProbe ? MakeCurveProbe(f, dZoom, 0) : nullptr;
    for (auto _ : state) {
        SampleCurve(f, dZoom, 0, 0, X, Y);
        benchmark::DoNotOptimize(SelectSegments(X, Y, probe));
    }
}
BENCHMARK_CAPTURE(PlotCurve, parabola_band_only, "x*x-2", 1.0, false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PlotCurve, parabola_with_probe, "x*x-2", 1.0, true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PlotCurve, tan_zoom10_band_only, "tan(x)", 10.0, false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PlotCurve, tan_zoom10_with_probe, "tan(x)", 10.0, true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PlotCurve, sin8x_band_only, "5*sin(8*x)", 1.0, false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PlotCurve, sin8x_with_probe, "5*sin(8*x)", 1.0, true)
    ->Unit(benchmark::kMillisecond);

// The ten curves of the scene re-plotted for a 1920 x 1080 view (the board at 1080 / 442 device
// pixels per board pixel) after the zoom changes to 0.5.
void BM_ReplotTenCurvesAfterZoom(benchmark::State& state) {
    ScopedRadians radians;
    std::vector<Function> functions;
    for (const char* pFormula : bench::kTenFormulas)
        functions.push_back(FormulaFunction(pFormula));
    const PixelTransform t = TransformOf(Mapping{0.5, 0, 0}, 1080.0 / kBoardHeight);
    std::size_t nPoints = 0;
    for (auto _ : state) {
        nPoints = 0;
        for (const Function& f : functions)
            for (const Polyline& line : PlotFunction(f, -1e308, 1e308, t, 1920, 1080))
                nPoints += line.size();
    }
    state.counters["points"] = double(nPoints);
}
BENCHMARK(BM_ReplotTenCurvesAfterZoom)->Unit(benchmark::kMillisecond);

// The ten formulas read (compiled) once each, as every painting of the board does: what a frame
// would save by keeping them compiled.
void BM_ReadTenFormulas(benchmark::State& state) {
    for (auto _ : state)
        for (const char* pFormula : bench::kTenFormulas)
            benchmark::DoNotOptimize(FormulaFunction(pFormula));
}
BENCHMARK(BM_ReadTenFormulas)->Unit(benchmark::kMicrosecond);

// The largest distance (device pixels) between a drawn curve and the true one over the table of
// thirty functions at 706 x 442 and 1920 x 1202; the time is the plotting and the measuring.
void BM_PlotAccuracyTable(benchmark::State& state) {
    ScopedRadians radians;
    plotaccuracy::TableAccuracy worst;
    for (auto _ : state)
        worst = plotaccuracy::MeasureTable();
    state.counters["worst_px"] = worst.dWorst;
    state.SetLabel(std::string("worst: ") + worst.pFormula + " at width " +
                   std::to_string(int(worst.dWidth)));
}
BENCHMARK(BM_PlotAccuracyTable)->Unit(benchmark::kMillisecond)->Iterations(1);

// Heap bytes the scene of ten curves and 10 000 freehand points adds, and with it the polylines
// of its curves for a 1920 x 1080 view (what a renderer keeps to repaint without re-plotting).
void BM_SceneMemory(benchmark::State& state) {
    ScopedRadians radians;
    std::size_t nScene = 0, nWithLines = 0;
    for (auto _ : state) {
        const std::size_t nBefore = mallinfo2().uordblks;
        {
            const Scene scene = bench::TenCurvesAndFreehand();
            nScene = mallinfo2().uordblks - nBefore;
            const PixelTransform t = TransformOf(Mapping{}, 1080.0 / kBoardHeight);
            std::vector<std::vector<Polyline>> lines;
            for (const char* pFormula : bench::kTenFormulas)
                lines.push_back(
                    PlotFunction(FormulaFunction(pFormula), -1e308, 1e308, t, 1920, 1080));
            nWithLines = mallinfo2().uordblks - nBefore;
            benchmark::DoNotOptimize(lines);
        }
    }
    state.counters["scene_bytes"] = double(nScene);
    state.counters["with_polylines_bytes"] = double(nWithLines);
}
BENCHMARK(BM_SceneMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
