// SPDX-License-Identifier: GPL-3.0-or-later
// The calculator's equation search as the window runs it (the real evaluator, one parser per
// value of x), beside the same search on a plain function to show what the parsing costs.
#include "calculator/CalcFormula.h"
#include "calculator/LinearSolver.h"
#include "calculator/RootFinder.h"
#include "tests/calculator/RootSet.h"

#include <benchmark/benchmark.h>

namespace {

void BM_RootSearchDefaultEquation(benchmark::State& state) {
    long nEvaluations = 0;
    for (auto _ : state) {
        const calquor::EquationResult result = calquor::SolveEquation("x*x-3*x-10");
        benchmark::DoNotOptimize(result.dRoot);
    }
    // Counted once outside the timed loop: evaluations of F in one search.
    const calquor::RealFunction f = calquor::MakeEquation("x*x-3*x-10");
    calquor::FindRoots([&](double x) {
        ++nEvaluations;
        return f(x);
    });
    state.counters["evaluations"] = double(nEvaluations + 1);
}
BENCHMARK(BM_RootSearchDefaultEquation)->Unit(benchmark::kMicrosecond);

// Roots where F only touches 0, roots refined to the shown digits, and a function whose |F| has
// many local minima without a root: the full search with the real evaluator.
void BM_RootSearch(benchmark::State& state, const char* pszFx) {
    for (auto _ : state) {
        const calquor::EquationResult result = calquor::SolveEquation(pszFx);
        benchmark::DoNotOptimize(result.dRoot);
    }
}
BENCHMARK_CAPTURE(BM_RootSearch, touching, "(x-3)^2*(x+1)")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_RootSearch, cubic, "x^3-3*x")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_RootSearch, many_minima, "2+sin(100*x)")->Unit(benchmark::kMicrosecond);

// The 200 equations of the root finder's test set, each read and searched as the window does;
// items_per_second counts equations (goal: under 1 ms each, so above 1k/s).
void BM_RootSet(benchmark::State& state) {
    const std::vector<calquor::rootset::KnownRoots> set = calquor::rootset::RootSet();
    for (auto _ : state) {
        for (const auto& k : set) {
            const calquor::EquationResult result = calquor::SolveEquation(k.strFx);
            benchmark::DoNotOptimize(result.dRoot);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(set.size()));
}
BENCHMARK(BM_RootSet)->Unit(benchmark::kMillisecond);

void BM_RootSearchPlainFunction(benchmark::State& state) {
    for (auto _ : state) {
        const calquor::RootSlots slots =
            calquor::FindRoots([](double x) { return x * x - 3 * x - 10; });
        benchmark::DoNotOptimize(slots);
    }
}
BENCHMARK(BM_RootSearchPlainFunction)->Unit(benchmark::kMicrosecond);

void BM_LinearSystemDefault(benchmark::State& state) {
    calquor::LinearSystem sys;
    sys.nRows = 4;
    sys.nCols = 4;
    sys.a = {{{7, 2, 1, -2, 0}, {9, 15, 3, -2, 0}, {-2, -2, 11, 5, 0}, {1, 3, 2, 13, 0}, {}}};
    sys.b = {4, 7, -1, 0, 0};
    for (auto _ : state)
        benchmark::DoNotOptimize(calquor::SolveLinearSystem(sys));
}
BENCHMARK(BM_LinearSystemDefault)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
