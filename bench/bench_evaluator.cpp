// SPDX-License-Identifier: GPL-3.0-or-later
// Parse + evaluate per call, as plotting and root finding do: one CFormulaParser per point,
// against muparser doing SetExpr + Eval per point. muparser spells the base-10 logarithm
// "log10"; everything else is the same text.
#include "evaluator/CFormulaParser.h"

#include <benchmark/benchmark.h>
#include <muParser.h>

#include <string>

namespace {

struct Formula {
    const char* ours;
    const char* muparser;
    double x;
};

const Formula kFormulas[] = {
    {"x*x-3*x-10", "x*x-3*x-10", 5.0},
    {"5+sqrt(4*log(10))-sin(30)+exp(3*ln(x))", "5+sqrt(4*log10(10))-sin(30)+exp(3*ln(x))", 2.0},
    {"sqrt(abs(sin(x*30)*cos(x*45)+((x+1)*(x-1)/(x*x+1))^2))+exp(-x*x/2)*(3*x^3-2*x^2+x-7)/"
     "(1+abs(x))-((((x+2)*3-1)/4+5)*6-7)/8",
     "sqrt(abs(sin(x*30)*cos(x*45)+((x+1)*(x-1)/(x*x+1))^2))+exp(-x*x/2)*(3*x^3-2*x^2+x-7)/"
     "(1+abs(x))-((((x+2)*3-1)/4+5)*6-7)/8",
     1.5},
};

void BM_Calquor(benchmark::State& state) {
    const Formula& f = kFormulas[state.range(0)];
    const std::string strText = f.ours;
    double x = f.x;
    for (auto _ : state) {
        CFormulaParser parser(strText);
        parser.AddVariable(x, "x");
        parser.Evaluate();
        benchmark::DoNotOptimize(parser.m_dResult);
        if (parser.m_bError) state.SkipWithError("evaluation failed");
    }
}

void BM_MuParser(benchmark::State& state) {
    const Formula& f = kFormulas[state.range(0)];
    const std::string strText = f.muparser;
    double x = f.x;
    mu::Parser parser;
    parser.DefineVar("x", &x);
    for (auto _ : state) {
        parser.SetExpr(strText);
        double dResult = parser.Eval();
        benchmark::DoNotOptimize(dResult);
    }
}

} // namespace

BENCHMARK(BM_Calquor)->DenseRange(0, 2)->ArgName("formula");
BENCHMARK(BM_MuParser)->DenseRange(0, 2)->ArgName("formula");

BENCHMARK_MAIN();
