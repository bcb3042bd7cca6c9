// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace platform {
// Starts a sine tone on the default audio output and returns at once; without a sound
// device nothing is played.
void PlayTone(int nFrequency, int nMilliseconds);
} // namespace platform
