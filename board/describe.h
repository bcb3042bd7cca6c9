// SPDX-License-Identifier: GPL-3.0-or-later
// The board in words, for a screen reader: the part of the plane shown, the functions plotted,
// the functions hidden and the legend, the marks and crossings with their coordinates, the
// regions with their areas, the lines, figures and texts, and the saved function. Read from the
// board's state alone, so it says what the board shows whatever drew it. Plain C++: no Qt.
#pragma once

#include "board/BoardState.h"

#include <string>
#include <vector>

namespace calquor::board {

// One line per thing shown, in the order drawn (UTF-8).
std::vector<std::string> DescribeBoard(const BoardState& state);
// The same lines joined, one a line.
std::string BoardDescription(const BoardState& state);

} // namespace calquor::board
