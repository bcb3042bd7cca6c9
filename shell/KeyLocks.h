// SPDX-License-Identifier: GPL-3.0-or-later
// The state of the Caps, Num and Scroll Lock keys, for the status-bar indicators.
#pragma once

struct KeyLocks {
    bool bKnown = false; // false where the desktop cannot tell (no X display)
    bool bCaps = false;
    bool bNum = false;
    bool bScroll = false;
};

KeyLocks QueryKeyLocks();
