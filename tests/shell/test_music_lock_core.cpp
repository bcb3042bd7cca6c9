// SPDX-License-Identifier: GPL-3.0-or-later
// The music corner's switch and the pause after wrong unlock passwords, as plain values.
#include "shell/UnlockThrottle.h"
#include "shell/music.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace music = calquor::music;

namespace {

struct ToggleCase {
    const char* pszName;
    int nState;
    char chMusic;
    char chChoice;
    int nNextState;
    char chNextMusic;
    music::Indicator eIndicator;
    const char* pszPage; // nullptr: the page is left alone
};

void PrintTo(const ToggleCase& c, std::ostream* pOut) {
    *pOut << c.pszName;
}

class MusicToggle : public testing::TestWithParam<ToggleCase> {};

TEST_P(MusicToggle, FollowsTheTable) {
    const ToggleCase& c = GetParam();
    const music::Step step = music::Toggle(c.nState, c.chMusic, c.chChoice);
    EXPECT_EQ(step.nState, c.nNextState);
    EXPECT_EQ(step.chMusic, c.chNextMusic);
    EXPECT_EQ(step.eIndicator, c.eIndicator);
    if (c.pszPage == nullptr)
        EXPECT_EQ(step.pszPage, nullptr);
    else
        EXPECT_STREQ(step.pszPage, c.pszPage);
}

constexpr auto kOn = music::Indicator::On;
constexpr auto kOff = music::Indicator::Off;

INSTANTIATE_TEST_SUITE_P(
    Table, MusicToggle,
    testing::Values(
        ToggleCase{"SilentStartsClassical", 1, '0', '1', 2, '1', kOn, "\\music\\古典.htm"},
        ToggleCase{"SilentStartsPop", 1, '0', '2', 2, '2', kOn, "\\music\\流行.htm"},
        ToggleCase{"SilentStartsCheerful", 1, '1', '3', 2, '3', kOn, "\\music\\欢快.htm"},
        ToggleCase{"SilentRestartsSamePiece", 1, '1', '1', 2, '1', kOn, "\\music\\古典.htm"},
        ToggleCase{"PlayingSamePieceStops", 2, '1', '1', 1, '1', kOff, ""},
        ToggleCase{"PlayingOtherPieceSwitches", 2, '1', '3', 2, '3', kOn, "\\music\\欢快.htm"},
        ToggleCase{"UnknownChoiceShowsNoPage", 1, '0', 'x', 2, 'x', kOn, nullptr}),
    [](const testing::TestParamInfo<ToggleCase>& info) { return std::string(info.param.pszName); });

TEST(UnlockThrottle, PauseDoublesAfterFiveWrongUpToThirtySeconds) {
    const std::pair<int, std::int64_t> rows[] = {{0, 0},      {4, 0},     {5, 1000},  {6, 2000},
                                                 {7, 4000},   {8, 8000},  {9, 16000}, {10, 30000},
                                                 {11, 30000}, {40, 30000}};
    for (const auto& [nFailures, nPause] : rows)
        EXPECT_EQ(calquor::UnlockThrottle::PauseAfter(nFailures), nPause) << nFailures;
}

TEST(UnlockThrottle, WaitRunsFromTheLastWrongCheckAndEndsWithTheRightOne) {
    calquor::UnlockThrottle throttle;
    std::int64_t nNow = 1000000;
    for (int i = 0; i < 4; ++i) {
        throttle.OnWrong(nNow);
        EXPECT_EQ(throttle.WaitLeft(nNow), 0);
    }
    throttle.OnWrong(nNow); // the fifth
    EXPECT_EQ(throttle.WaitLeft(nNow), 1000);
    EXPECT_EQ(throttle.WaitLeft(nNow + 400), 600);
    nNow += 1000;
    EXPECT_EQ(throttle.WaitLeft(nNow), 0);
    throttle.OnWrong(nNow); // the sixth
    EXPECT_EQ(throttle.WaitLeft(nNow), 2000);
    throttle.OnRight();
    EXPECT_EQ(throttle.WaitLeft(nNow), 0);
    EXPECT_EQ(throttle.Failures(), 0);
    throttle.OnWrong(nNow);
    EXPECT_EQ(throttle.WaitLeft(nNow), 0);
}

// The throttle is kept as its count and the time of the next check, on the wall clock. Made again
// from those (a restart), it waits what was left; a clock set back never makes a pause longer
// than the count allows, and a clock set forward ends it.
TEST(UnlockThrottle, KeptThrottleGoesOnWhereItWas) {
    const std::int64_t nNow = 1700000000000;
    struct Row {
        int nFailures;
        std::int64_t nNextTry;
        std::int64_t nNow;
        std::int64_t nWaitLeft;
    };
    const Row rows[] = {
        {0, 0, nNow, 0},
        {5, nNow + 1000, nNow, 1000},
        {7, nNow + 4000, nNow + 1500, 2500},
        {7, nNow + 4000, nNow - 3600000, 4000}, // clock set back an hour: still 4 s at most
        {12, nNow + 30000, nNow + 10, 29990},
        {12, nNow + 30000, nNow + 86400000, 0}, // clock set forward
        {4, nNow + 999999, nNow, 0},            // four wrong ones allow no pause at all
        {-3, nNow + 5000, nNow, 0},             // a damaged count is no count
    };
    for (const Row& row : rows) {
        const calquor::UnlockThrottle kept(row.nFailures, row.nNextTry);
        EXPECT_EQ(kept.WaitLeft(row.nNow), row.nWaitLeft)
            << row.nFailures << " at " << row.nNow - nNow;
    }
    calquor::UnlockThrottle restarted(5, nNow + 1000);
    restarted.OnWrong(nNow + 1000); // the sixth, after the restart
    EXPECT_EQ(restarted.Failures(), 6);
    EXPECT_EQ(restarted.NextTry(), nNow + 3000);
}

} // namespace
