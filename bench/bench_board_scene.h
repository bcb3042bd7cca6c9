// SPDX-License-Identifier: GPL-3.0-or-later
// The scene the board's figures are measured on: ten curves and 10 000 freehand points (a
// hundred strokes of a hundred points, as a teacher's handwriting gives them).
#pragma once

#include "board/scene.h"

#include <cmath>

namespace calquor::board::bench {

inline const char* const kTenFormulas[] = {
    "x*x-2",     "sin(x)",  "1/x",        "tan(x)",     "sqrt(4-x*x)",
    "exp(-x*x)", "x^3-3*x", "ln(abs(x))", "cos(3*x)*2", "abs(x)-1",
};

inline Scene TenCurvesAndFreehand(int nPoints = 10000) {
    Scene scene;
    for (const char* pFormula : kTenFormulas)
        scene.Add(CurveObject{pFormula, Pen{kBlue, 0, 2}, -1e308, 1e308});
    constexpr int kPerStroke = 100;
    for (int s = 0; s * kPerStroke < nPoints; ++s) {
        StrokeObject stroke;
        stroke.pen = Pen{kRed, 0, 3};
        for (int i = 0; i < kPerStroke; ++i) {
            const double t = s + i / double(kPerStroke);
            stroke.points.push_back(
                {-6 + 0.12 * t + 0.3 * std::cos(7 * t), -3 + 0.06 * t + 0.3 * std::sin(11 * t)});
        }
        scene.Add(std::move(stroke));
    }
    return scene;
}

} // namespace calquor::board::bench
