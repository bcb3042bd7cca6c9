// SPDX-License-Identifier: GPL-3.0-or-later
// Thirty functions with their maxima, minima and points of inflection in a stretch of x and the
// values of f' and f'' at one place, all worked out by hand (calculus, not this program). Shared
// by the tests of the derivative and point finder and by their benchmark.
#pragma once

#include "board/calculus.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace calquor::board::curvepoints {

using K = CurvePoint::Kind;
constexpr K kMax = CurvePoint::Maximum;
constexpr K kMin = CurvePoint::Minimum;
constexpr K kInf = CurvePoint::Inflection;

struct Case {
    const char* formula;
    double from, to;
    std::vector<CurvePoint> points; // in the order of x
    double at, d1, d2;              // f'(at) and f''(at)
};

inline std::vector<Case> Table() {
    using std::numbers::e;
    using std::numbers::pi;
    const double s2 = std::sqrt(2.0), s3 = std::sqrt(3.0);
    const auto x2e = [](double x) { return x * x * std::exp(-x); };
    const auto quintic = [](double x) { return std::pow(x, 5) - 5 * std::pow(x, 3); };
    const auto damped = [](double x) { return std::sin(2 * x) * std::exp(-x / 4); };
    // sin(2x)·e^(−x/4): f' = 0 where tan 2x = 8, f'' = 0 where tan 2x = −16/63.
    const double dDampedMax = std::atan(8.0) / 2, dDampedMin = dDampedMax + pi / 2;
    const double dDampedInf = (pi - std::atan(16.0 / 63.0)) / 2;
    const double r15 = std::sqrt(1.5);
    return {
        {"x^2-4*x+3", -5, 5, {{kMin, 2, -1}}, 0, -4, 2},
        {"x^3-3*x", -3, 3, {{kMax, -1, 2}, {kInf, 0, 0}, {kMin, 1, -2}}, 2, 9, 12},
        {"sin(x)",
         -0.5,
         6.5,
         {{kInf, 0, 0},
          {kMax, pi / 2, 1},
          {kInf, pi, 0},
          {kMin, 3 * pi / 2, -1},
          {kInf, 2 * pi, 0}},
         1,
         std::cos(1.0),
         -std::sin(1.0)},
        {"cos(x)",
         -1,
         4,
         {{kMax, 0, 1}, {kInf, pi / 2, 0}, {kMin, pi, -1}},
         1,
         -std::sin(1.0),
         -std::cos(1.0)},
        {"x*exp(-x)", -1, 5, {{kMax, 1, 1 / e}, {kInf, 2, 2 / (e * e)}}, 0, 1, -2},
        {"x^4-2*x^2",
         -2,
         2,
         {{kMin, -1, -1},
          {kInf, -1 / s3, -5.0 / 9},
          {kMax, 0, 0},
          {kInf, 1 / s3, -5.0 / 9},
          {kMin, 1, -1}},
         2,
         24,
         44},
        {"exp(-x^2)",
         -3,
         3,
         {{kInf, -1 / s2, std::exp(-0.5)}, {kMax, 0, 1}, {kInf, 1 / s2, std::exp(-0.5)}},
         1,
         -2 / e,
         2 / e},
        {"x/(1+x^2)",
         -5,
         5,
         {{kInf, -s3, -s3 / 4}, {kMin, -1, -0.5}, {kInf, 0, 0}, {kMax, 1, 0.5}, {kInf, s3, s3 / 4}},
         2,
         -3.0 / 25,
         4.0 / 125},
        {"ln(x)/x",
         0.5,
         10,
         {{kMax, e, 1 / e}, {kInf, std::exp(1.5), 1.5 * std::exp(-1.5)}},
         1,
         1,
         -3},
        {"x*ln(x)", 0.05, 3, {{kMin, 1 / e, -1 / e}}, 1, 1, 1},
        {"sqrt(x)*(3-x)", 0.1, 3, {{kMax, 1, 2}}, 0.25, 2.25, -7.5},
        // A kink: the minimum where f' jumps from −1 to 1.
        {"abs(x-1)+2", -2, 3, {{kMin, 1, 2}}, 0, -1, 0},
        {"(x-1)^2*(x+1)",
         -2,
         2,
         {{kMax, -1.0 / 3, 32.0 / 27}, {kInf, 1.0 / 3, 16.0 / 27}, {kMin, 1, 0}},
         0,
         -1,
         -2},
        // Around the pole f'' changes sign, f' does not: no point there.
        {"x+1/x", -5, 5, {{kMax, -1, -2}, {kMin, 1, 2}}, 2, 0.75, 0.25},
        // f' changes sign at the pole: still no maximum.
        {"1/x^2", -2, 2, {}, 1, -2, 6},
        {"tan(x)", -4, 4, {{kInf, -pi, 0}, {kInf, 0, 0}, {kInf, pi, 0}}, pi / 4, 2, 4},
        {"x^3", -2, 2, {{kInf, 0, 0}}, 1, 3, 6},
        // A vertical tangent at the inflection.
        {"cbrt(x)", -1, 1, {{kInf, 0, 0}}, 8, 1.0 / 12, -1.0 / 144},
        {"sin(x)+cos(x)",
         0,
         6,
         {{kMax, pi / 4, s2},
          {kInf, 3 * pi / 4, 0},
          {kMin, 5 * pi / 4, -s2},
          {kInf, 7 * pi / 4, 0}},
         0,
         1,
         -1},
        {"x^2*exp(-x)",
         -1,
         6,
         {{kMin, 0, 0},
          {kInf, 2 - s2, x2e(2 - s2)},
          {kMax, 2, 4 / (e * e)},
          {kInf, 2 + s2, x2e(2 + s2)}},
         1,
         1 / e,
         -1 / e},
        {"sin(2*x)*exp(-x/4)",
         0,
         3,
         {{kMax, dDampedMax, damped(dDampedMax)},
          {kInf, dDampedInf, damped(dDampedInf)},
          {kMin, dDampedMin, damped(dDampedMin)}},
         0,
         2,
         -1},
        // f' touches 0 at 0 without changing sign: an inflection, no extremum.
        {"x^5-5*x^3",
         -2.5,
         2.5,
         {{kMax, -s3, 6 * s3},
          {kInf, -r15, quintic(-r15)},
          {kInf, 0, 0},
          {kInf, r15, quintic(r15)},
          {kMin, s3, -6 * s3}},
         1,
         -10,
         -10},
        // f'' is 0 at the minimum as well.
        {"x^4", -1, 2, {{kMin, 0, 0}}, 1, 4, 12},
        {"2*sin(x)-x",
         -3,
         3,
         {{kMin, -pi / 3, -s3 + pi / 3}, {kInf, 0, 0}, {kMax, pi / 3, s3 - pi / 3}},
         pi / 2,
         -1,
         -2},
        {"exp(x)-2*x", -2, 2, {{kMin, std::log(2.0), 2 - 2 * std::log(2.0)}}, 0, -1, 1},
        {"1/(1+exp(-x))", -6, 6, {{kInf, 0, 0.5}}, std::log(3.0), 3.0 / 16, -3.0 / 32},
        // Up to the ends of the domain.
        {"x*sqrt(4-x^2)",
         -1.99,
         1.99,
         {{kMin, -s2, -2}, {kInf, 0, 0}, {kMax, s2, 2}},
         1,
         2 / s3,
         -10 / (3 * s3)},
        // Pieces: x² left of 0, x right of it; f' goes from 0⁻ to 1 at 0.
        {"if(x<0, x^2, x)", -2, 2, {{kMin, 0, 0}}, -1, -2, 2},
        // Large values: f' and f'' are 2·10⁶ at 4.
        {"1e6*(x-3)^2+5", 0, 5, {{kMin, 3, 5}}, 4, 2e6, 2e6},
        {"x^x", 0.05, 2, {{kMin, 1 / e, std::exp(-1 / e)}}, 1, 1, 2},
    };
}

} // namespace calquor::board::curvepoints
