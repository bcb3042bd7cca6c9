// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/music.h"

namespace calquor::music {

const char* PageOf(char chChoice) {
    switch (chChoice) {
    case '1':
        return "\\music\\古典.htm";
    case '3':
        return "\\music\\欢快.htm";
    case '2':
        return "\\music\\流行.htm";
    default:
        return nullptr;
    }
}

Step Toggle(int nState, char chMusic, char chChoice) {
    if (nState == kSilent || chChoice != chMusic)
        return {kPlaying, chChoice, Indicator::On, PageOf(chChoice)};
    return {kSilent, chMusic, Indicator::Off, ""};
}

} // namespace calquor::music
