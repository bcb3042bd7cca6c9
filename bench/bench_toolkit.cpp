// SPDX-License-Identifier: GPL-3.0-or-later
// The graphing toolkit's core with the real evaluator: the maxima, minima and points of
// inflection of each of the thirty functions of the test table (time per function), and each of
// the twenty implicit curves of the test table traced over a 1920 x 1080 view at 100 pixels a
// unit (time per curve), with the worst distance of a drawn point from the true curve.
#include "../tests/board/core/CurvePointTable.h"
#include "../tests/board/core/ImplicitTable.h"
#include "board/calculus.h"
#include "board/curves.h"
#include "board/formula.h"

#include <benchmark/benchmark.h>

using namespace calquor::board;

namespace {

void BM_CurvePoints(benchmark::State& state) {
    const auto table = curvepoints::Table();
    const auto& c = table[static_cast<size_t>(state.range(0))];
    const Function f = FormulaFunction(c.formula);
    for (auto _ : state)
        benchmark::DoNotOptimize(FindCurvePoints(f, c.from, c.to));
    state.SetLabel(c.formula);
}
BENCHMARK(BM_CurvePoints)->DenseRange(0, 29)->Unit(benchmark::kMillisecond);

void BM_ImplicitCurve1920x1080(benchmark::State& state) {
    constexpr double kWidth = 1920, kHeight = 1080;
    const PixelTransform t{100, kWidth / 2, 100, kHeight / 2};
    const auto table = implicitcurves::Table();
    const auto& c = table[static_cast<size_t>(state.range(0))];
    const PlaneFunction F = ImplicitFormula(c.equation);
    std::vector<Polyline> lines;
    for (auto _ : state) {
        lines = PlotImplicit(F, t, kWidth, kHeight);
        benchmark::DoNotOptimize(lines.data());
    }
    const auto fit = implicitcurves::Measure(
        lines, implicitcurves::Reference(c, t, kWidth, kHeight), kWidth, kHeight);
    state.counters["worst_px"] = fit.dWorst;
    state.counters["cover_px"] = fit.dWorstCover;
    state.SetLabel(c.equation);
}
BENCHMARK(BM_ImplicitCurve1920x1080)->DenseRange(0, 19)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
