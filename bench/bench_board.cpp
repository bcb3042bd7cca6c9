// SPDX-License-Identifier: GPL-3.0-or-later
// The board's numeric core with the real evaluator: the crossing search and the area of the
// default example, and one curve's sampling and segment choice with and without the look
// between the samples (its cost beside the band test alone).
#include "board/analysis.h"
#include "board/formula.h"
#include "board/geometry.h"

#include <benchmark/benchmark.h>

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

} // namespace

BENCHMARK_MAIN();
