// SPDX-License-Identifier: GPL-3.0-or-later
// The music corner's switch: which page to show and which indicator, from the corner's state,
// the piece last started and the piece chosen now. Plain values, no windows.
#pragma once

namespace calquor::music {

enum State : int { kSilent = 1, kPlaying = 2 };

enum class Indicator { On, Off };

struct Step {
    int nState;   // the corner's state afterwards
    char chMusic; // the piece last started afterwards
    Indicator eIndicator;
    // The page to show ("\music\古典.htm"...), "" to silence the page, nullptr to leave it.
    const char* pszPage;
};

// The page of a piece by the first character of its list item; nullptr for any other character.
const char* PageOf(char chChoice);

// One press of "Music" (or a new choice in the list): starts the chosen piece when the corner is
// silent or another piece was started last; otherwise stops the music.
Step Toggle(int nState, char chMusic, char chChoice);

// Relative paths of the two indicator animations.
inline constexpr const char* kIndicatorOn = "\\music\\music.swf";
inline constexpr const char* kIndicatorOff = "\\music\\NOmusic.swf";

} // namespace calquor::music
