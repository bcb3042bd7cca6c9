// SPDX-License-Identifier: GPL-3.0-or-later
// Whether the desktop asks for dark or light windows, from what a Linux desktop leaves for its
// programs: the program's own override, the GTK theme named in the environment, the GTK
// settings file, and the palette the platform gives. Plain C++: no Qt.
#pragma once

#include <string>

namespace platform {

enum class ColorScheme { Light, Dark };

struct ColorSchemeHints {
    std::string strOverride;    // CALQUOR_COLOR_SCHEME: "dark" or "light", else ignored
    std::string strGtkTheme;    // GTK_THEME, such as "Adwaita:dark"
    std::string strGtkSettings; // the text of ~/.config/gtk-3.0/settings.ini
    bool bPlatformDark = false; // the platform's own palette is already dark
};

// The first hint that says something decides, in the order of the fields; light when none does.
ColorScheme PreferredColorScheme(const ColorSchemeHints& hints);

} // namespace platform
