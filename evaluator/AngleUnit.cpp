// SPDX-License-Identifier: GPL-3.0-or-later
#include "evaluator/AngleUnit.h"

namespace calquor {

AngleUnit& TheAngleUnit() {
    static AngleUnit s_unit;
    return s_unit;
}

} // namespace calquor
