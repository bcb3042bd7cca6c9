// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <numbers>

namespace calquor {

// The doubles nearest to pi, to pi / 180 and to e: the evaluator's "pi" and "e", and the factor
// that turns degrees into radians.
inline constexpr double kPi = std::numbers::pi;
inline constexpr double kDegToRad = std::numbers::pi / 180.0;
inline constexpr double kE = std::numbers::e;

// The process-wide angle unit of the formula evaluator. 1 in m_bRadians means radians, any other
// value degrees.
struct AngleUnit {
    int m_bRadians = 0;
    double m_dDegToRad = kDegToRad;
};

// The one setting the whole program shares; the application object exposes it.
AngleUnit& TheAngleUnit();

} // namespace calquor
