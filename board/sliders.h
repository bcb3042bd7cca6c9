// SPDX-License-Identifier: GPL-3.0-or-later
// A parameter's slider and its animation as numbers: the positions of the slider along the
// parameter's range, the value of a position, and the steps of an animation that runs the value
// through the range once, round and round, or back and forth. Plain C++: no Qt.
#pragma once

#include "board/parameters.h"

namespace calquor::board {

// A slider has one position per step of the range, but never more than this many: a range of
// a million steps still moves the value as the slider moves, in coarser steps.
inline constexpr int kMaxSliderPositions = 10000;

// The positions of the slider are 0 .. SliderPositions(p); the last one is the range's end.
int SliderPositions(const Parameter& p);
// The value at a position: the start plus whole steps, the end at the last position.
double SliderValue(const Parameter& p, int nPosition);
// The position nearest a value (values outside the range go to its ends).
int SliderPosition(const Parameter& p, double dValue);
// A value on the step grid of the range: the start plus whole steps, within the range; the end
// of the range where the grid reaches it or beyond.
double SnapToStep(const Parameter& p, double dValue);

enum class AnimationMode {
    Once,   // from the value to the end of the range, then it stops
    Loop,   // at the end it starts again at the start
    Bounce, // at each end it turns round
};

// Where an animation is: its value (between the steps of the grid; what is shown is snapped to
// the grid) and the way it moves.
struct AnimationPoint {
    double dValue = 0;
    int nDirection = 1; // +1 towards the end of the range, -1 towards its start
    bool bFinished = false;
    bool operator==(const AnimationPoint&) const = default;
};

// The point where an animation starts from a value: a run "once" that starts at the end of the
// range starts over from its start.
AnimationPoint StartAnimation(const Parameter& p, AnimationMode mode, double dValue);
// The next point after moving dDelta (> 0) along the range in the point's direction.
AnimationPoint StepAnimation(const Parameter& p, AnimationMode mode, AnimationPoint point,
                             double dDelta);

} // namespace calquor::board
