// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/UnlockThrottle.h"

#include <algorithm>

namespace calquor {

std::int64_t UnlockThrottle::PauseAfter(int nFailures) {
    if (nFailures < kFreeTries) return 0;
    const int nDoublings = std::min(nFailures - kFreeTries, 15);
    return std::min(kFirstPauseMs << nDoublings, kLongestPauseMs);
}

UnlockThrottle::UnlockThrottle(int nFailures, std::int64_t nNextTry)
    : m_nFailures(std::max(0, nFailures)), m_nNextTry(nNextTry) {}

std::int64_t UnlockThrottle::WaitLeft(std::int64_t nNow) const {
    const std::int64_t nLeft = std::max<std::int64_t>(0, m_nNextTry - nNow);
    return std::min(nLeft, PauseAfter(m_nFailures));
}

void UnlockThrottle::OnWrong(std::int64_t nNow) {
    if (m_nFailures < 1000000) ++m_nFailures;
    m_nNextTry = nNow + PauseAfter(m_nFailures);
}

void UnlockThrottle::OnRight() {
    m_nFailures = 0;
    m_nNextTry = 0;
}

} // namespace calquor
