// SPDX-License-Identifier: GPL-3.0-or-later
// Guessing the unlock password in front of a class must be hopeless: after five wrong passwords
// in a row each further check waits a pause that doubles from one second up to thirty. Times are
// milliseconds of the caller's clock; the program keeps the count and the next allowed time in
// its settings, so it uses the wall clock, and a clock set back never lengthens a pause beyond
// the one the count gives.
#pragma once

#include <cstdint>

namespace calquor {

class UnlockThrottle {
public:
    static constexpr int kFreeTries = 5;
    static constexpr std::int64_t kFirstPauseMs = 1000;
    static constexpr std::int64_t kLongestPauseMs = 30000;

    // The pause that follows the given number of wrong passwords in a row (0 for the first five).
    static std::int64_t PauseAfter(int nFailures);

    UnlockThrottle() = default;
    // A throttle as it was kept: the wrong passwords in a row and the time of the next check.
    UnlockThrottle(int nFailures, std::int64_t nNextTry);

    // Milliseconds left before the next check may run; 0 when it may run now.
    std::int64_t WaitLeft(std::int64_t nNow) const;
    void OnWrong(std::int64_t nNow);
    void OnRight();
    int Failures() const { return m_nFailures; }
    std::int64_t NextTry() const { return m_nNextTry; }

private:
    int m_nFailures = 0;
    std::int64_t m_nNextTry = 0;
};

} // namespace calquor
