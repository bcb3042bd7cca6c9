// SPDX-License-Identifier: GPL-3.0-or-later
// Dark or light windows, as the desktop asks for them.
#include "platform/colorscheme.h"

#include <gtest/gtest.h>

using platform::ColorScheme;
using platform::ColorSchemeHints;
using platform::PreferredColorScheme;

TEST(ColorScheme, FirstHintThatSaysSomethingDecides) {
    struct Case {
        const char* pszName;
        ColorSchemeHints hints;
        ColorScheme expected;
    };
    const char* const pszPreferDark = "[Settings]\ngtk-application-prefer-dark-theme=1\n";
    const Case cases[] = {
        {"nothing said", {}, ColorScheme::Light},
        {"platform palette dark", {"", "", "", true}, ColorScheme::Dark},
        {"override dark", {"dark", "", "", false}, ColorScheme::Dark},
        {"override light beats everything",
         {" Light ", "Adwaita:dark", pszPreferDark, true},
         ColorScheme::Light},
        {"override of another word is ignored",
         {"blue", "Adwaita:dark", "", false},
         ColorScheme::Dark},
        {"GTK_THEME variant", {"", "Adwaita:dark", "", false}, ColorScheme::Dark},
        {"GTK_THEME dark name", {"", "Yaru-dark", "", false}, ColorScheme::Dark},
        {"GTK_THEME light beats the settings",
         {"", "Adwaita", pszPreferDark, false},
         ColorScheme::Light},
        {"settings prefer dark", {"", "", pszPreferDark, false}, ColorScheme::Dark},
        {"settings prefer dark (true, spaces)",
         {"", "", "[Settings]\n gtk-application-prefer-dark-theme = true\n", false},
         ColorScheme::Dark},
        {"settings dark theme name",
         {"", "", "[Settings]\ngtk-theme-name=Arc-Dark\n", false},
         ColorScheme::Dark},
        {"settings say light over a dark platform",
         {"", "", "[Settings]\ngtk-application-prefer-dark-theme=0\n", true},
         ColorScheme::Light},
        {"another group's keys do not count",
         {"", "", "[Other]\ngtk-application-prefer-dark-theme=1\n", false},
         ColorScheme::Light},
        {"comment",
         {"", "", "[Settings]\n# gtk-application-prefer-dark-theme=1\n", false},
         ColorScheme::Light},
        {"light theme name leaves the platform's word",
         {"", "", "[Settings]\ngtk-theme-name=Adwaita\n", true},
         ColorScheme::Dark},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PreferredColorScheme(c.hints), c.expected) << c.pszName;
}
