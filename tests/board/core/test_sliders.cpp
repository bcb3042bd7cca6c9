// SPDX-License-Identifier: GPL-3.0-or-later
// A parameter's slider positions and values, the step grid, and the three ways an animation runs
// through the range.
#include "board/sliders.h"

#include <gtest/gtest.h>

#include <vector>

using namespace calquor::board;

namespace {

Parameter Param(double dFrom, double dTo, double dStep, double dValue = 0) {
    return Parameter{"a", dValue, dFrom, dTo, dStep};
}

} // namespace

TEST(Sliders, PositionsAndValues) {
    const struct {
        Parameter p;
        int nPositions;
        int nPosition;
        double dValue;
    } cases[] = {
        // -5..5 in steps of 0.1: 100 positions, the middle one 0, one step past it 0.1.
        {Param(-5, 5, 0.1), 100, 50, 0.0},
        {Param(-5, 5, 0.1), 100, 51, 0.1},
        {Param(-5, 5, 0.1), 100, 37, -1.3},
        {Param(-5, 5, 0.1), 100, 0, -5.0},
        {Param(-5, 5, 0.1), 100, 100, 5.0},
        // A range that is no whole number of steps: the last position is the end itself.
        {Param(0, 1, 0.3), 4, 3, 0.9},
        {Param(0, 1, 0.3), 4, 4, 1.0},
        // More steps than a slider has positions: the range is shared evenly.
        {Param(0, 1e6, 1), kMaxSliderPositions, kMaxSliderPositions / 2, 5e5},
        {Param(0, 1e6, 1), kMaxSliderPositions, 1, 100.0},
        // One step across the whole range.
        {Param(2, 3, 1), 1, 1, 3.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.p.dFrom << ".." << c.p.dTo << " step " << c.p.dStep
                                        << " at " << c.nPosition);
        EXPECT_EQ(SliderPositions(c.p), c.nPositions);
        EXPECT_DOUBLE_EQ(SliderValue(c.p, c.nPosition), c.dValue);
        EXPECT_EQ(SliderPosition(c.p, c.dValue), c.nPosition);
    }
}

TEST(Sliders, ValuesOutsideTheRangeGoToItsEnds) {
    const Parameter p = Param(-2, 4, 0.5);
    EXPECT_EQ(SliderPosition(p, -100), 0);
    EXPECT_EQ(SliderPosition(p, 100), SliderPositions(p));
    EXPECT_EQ(SliderValue(p, -3), -2.0);
    EXPECT_EQ(SliderValue(p, 99), 4.0);
    // The nearest position of a value between two.
    EXPECT_EQ(SliderPosition(p, 1.2), 6);
    EXPECT_EQ(SliderPosition(p, 1.3), 7);
}

TEST(Sliders, SnapToStep) {
    const struct {
        Parameter p;
        double dValue;
        double dSnapped;
    } cases[] = {
        {Param(-5, 5, 0.1), 0.04, 0.0},
        {Param(-5, 5, 0.1), 0.06, 0.1},
        {Param(-5, 5, 0.1), -1.2999999999999998, -1.3},
        {Param(-5, 5, 0.1), 7, 5},
        {Param(-5, 5, 0.1), -7, -5},
        // The grid starts at the range's start, not at 0.
        {Param(0.25, 3, 0.5), 0.9, 0.75},
        {Param(0.25, 3, 0.5), 2.8, 2.75},
        {Param(0.25, 3, 0.5), 2.9, 3.0},
        {Param(-1000, 1000, 25), 12.4, 0},
        {Param(-1000, 1000, 25), 13, 25},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dValue << " in " << c.p.dFrom << ".." << c.p.dTo);
        EXPECT_EQ(SnapToStep(c.p, c.dValue), c.dSnapped);
    }
}

TEST(Sliders, AnimationRuns) {
    const Parameter p = Param(0, 1, 0.1);
    const struct {
        AnimationMode mode;
        double dStart;
        std::vector<double> values; // after each step of 0.25
        bool bFinished;
    } cases[] = {
        // Once: up to the end, where it stays and is finished.
        {AnimationMode::Once, 0.2, {0.45, 0.7, 0.95, 1.0, 1.0}, true},
        // Once from the end starts over from the start.
        {AnimationMode::Once, 1.0, {0.25, 0.5, 0.75, 1.0}, true},
        // Loop: the end is shown, then the start, round and round.
        {AnimationMode::Loop, 0.6, {0.85, 1.0, 0.0, 0.25, 0.5, 0.75, 1.0, 0.0}, false},
        // Back and forth: it turns at the end and again at the start.
        {AnimationMode::Bounce, 0.6, {0.85, 1.0, 0.75, 0.5, 0.25, 0.0, 0.25}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << int(c.mode) << " from " << c.dStart);
        AnimationPoint point = StartAnimation(p, c.mode, c.dStart);
        for (std::size_t i = 0; i < c.values.size(); ++i) {
            point = StepAnimation(p, c.mode, point, 0.25);
            EXPECT_NEAR(point.dValue, c.values[i], 1e-12) << "step " << i;
        }
        EXPECT_EQ(point.bFinished, c.bFinished);
    }
}

TEST(Sliders, BounceTurnsDirection) {
    const Parameter p = Param(-1, 1, 0.5);
    AnimationPoint point = StartAnimation(p, AnimationMode::Bounce, 0.5);
    EXPECT_EQ(point.nDirection, 1);
    point = StepAnimation(p, AnimationMode::Bounce, point, 0.7);
    EXPECT_EQ(point.dValue, 1.0);
    EXPECT_EQ(point.nDirection, -1);
    point = StepAnimation(p, AnimationMode::Bounce, point, 5);
    EXPECT_EQ(point.dValue, -1.0);
    EXPECT_EQ(point.nDirection, 1);
    EXPECT_FALSE(point.bFinished);
}
