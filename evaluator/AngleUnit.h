// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace calquor {

// The process-wide angle unit of the formula evaluator. 1 in m_bRadians means radians, any other
// value degrees. The degree factor is 3.141592654 / 180, deliberately not the double nearest to
// pi / 180: results such as sin(30) = 0.50000000006 depend on it.
struct AngleUnit {
    int m_bRadians = 0;
    double m_dDegToRad = 0.017453292522222223;
};

// The one setting the whole program shares; the application object exposes it.
AngleUnit& TheAngleUnit();

} // namespace calquor
