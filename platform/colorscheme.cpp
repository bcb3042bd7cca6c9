// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/colorscheme.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <sstream>

namespace platform {

namespace {

std::string Lower(std::string str) {
    std::transform(str.begin(), str.end(), str.begin(),
                   [](unsigned char ch) { return char(std::tolower(ch)); });
    return str;
}

std::string Trimmed(const std::string& str) {
    const auto first = str.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    return str.substr(first, str.find_last_not_of(" \t\r") - first + 1);
}

bool EndsWith(const std::string& str, const std::string& strEnd) {
    return str.size() >= strEnd.size() &&
           str.compare(str.size() - strEnd.size(), strEnd.size(), strEnd) == 0;
}

// A theme's name says dark when it is "…-dark" or "…:dark" (Adwaita-dark, Adwaita:dark).
bool ThemeNameIsDark(const std::string& strTheme) {
    const std::string str = Lower(Trimmed(strTheme));
    return EndsWith(str, ":dark") || EndsWith(str, "-dark");
}

// The [Settings] group of GTK's settings file: the dark preference, else the theme's name.
std::optional<ColorScheme> FromGtkSettings(const std::string& strText) {
    std::istringstream in(strText);
    std::string strLine;
    bool bSettings = false;
    std::optional<ColorScheme> scheme;
    while (std::getline(in, strLine)) {
        strLine = Trimmed(strLine);
        if (strLine.empty() || strLine[0] == '#' || strLine[0] == ';') continue;
        if (strLine[0] == '[') {
            bSettings = Lower(strLine) == "[settings]";
            continue;
        }
        const auto eq = strLine.find('=');
        if (!bSettings || eq == std::string::npos) continue;
        const std::string strKey = Lower(Trimmed(strLine.substr(0, eq)));
        const std::string strValue = Lower(Trimmed(strLine.substr(eq + 1)));
        if (strKey == "gtk-application-prefer-dark-theme") {
            if (strValue == "1" || strValue == "true") return ColorScheme::Dark;
            if (strValue == "0" || strValue == "false") scheme = ColorScheme::Light;
        } else if (strKey == "gtk-theme-name" && !scheme) {
            if (ThemeNameIsDark(strValue)) scheme = ColorScheme::Dark;
        }
    }
    return scheme;
}

} // namespace

ColorScheme PreferredColorScheme(const ColorSchemeHints& hints) {
    const std::string strOverride = Lower(Trimmed(hints.strOverride));
    if (strOverride == "dark") return ColorScheme::Dark;
    if (strOverride == "light") return ColorScheme::Light;
    if (!Trimmed(hints.strGtkTheme).empty())
        return ThemeNameIsDark(hints.strGtkTheme) ? ColorScheme::Dark : ColorScheme::Light;
    if (const std::optional<ColorScheme> scheme = FromGtkSettings(hints.strGtkSettings))
        return *scheme;
    return hints.bPlatformDark ? ColorScheme::Dark : ColorScheme::Light;
}

} // namespace platform
