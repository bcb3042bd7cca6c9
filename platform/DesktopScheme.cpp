// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/DesktopScheme.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPalette>
#include <QStyleFactory>

namespace platform {

namespace {

QString GtkSettingsPath() {
    QString strConfig = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (strConfig.isEmpty()) strConfig = QDir::homePath() + QStringLiteral("/.config");
    return strConfig + QStringLiteral("/gtk-3.0/settings.ini");
}

QPalette DarkPalette() {
    QPalette pal;
    const QColor crWindow(0x30, 0x30, 0x30), crBase(0x20, 0x20, 0x20), crText(0xEE, 0xEE, 0xEE);
    pal.setColor(QPalette::Window, crWindow);
    pal.setColor(QPalette::WindowText, crText);
    pal.setColor(QPalette::Base, crBase);
    pal.setColor(QPalette::AlternateBase, crWindow);
    pal.setColor(QPalette::Text, crText);
    pal.setColor(QPalette::Button, QColor(0x3C, 0x3C, 0x3C));
    pal.setColor(QPalette::ButtonText, crText);
    pal.setColor(QPalette::BrightText, Qt::white);
    pal.setColor(QPalette::ToolTipBase, crWindow);
    pal.setColor(QPalette::ToolTipText, crText);
    pal.setColor(QPalette::PlaceholderText, QColor(0x9A, 0x9A, 0x9A));
    pal.setColor(QPalette::Highlight, QColor(0x3D, 0x8E, 0xE6));
    pal.setColor(QPalette::HighlightedText, Qt::white);
    pal.setColor(QPalette::Link, QColor(0x6C, 0xB4, 0xFF));
    pal.setColor(QPalette::Light, QColor(0x50, 0x50, 0x50));
    pal.setColor(QPalette::Midlight, QColor(0x44, 0x44, 0x44));
    pal.setColor(QPalette::Mid, QColor(0x28, 0x28, 0x28));
    pal.setColor(QPalette::Dark, QColor(0x18, 0x18, 0x18));
    pal.setColor(QPalette::Shadow, Qt::black);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        pal.setColor(QPalette::Disabled, role, QColor(0x80, 0x80, 0x80));
    return pal;
}

} // namespace

ColorScheme FollowDesktopColorScheme() {
    ColorSchemeHints hints;
    hints.strOverride = qEnvironmentVariable("CALQUOR_COLOR_SCHEME").toStdString();
    hints.strGtkTheme = qEnvironmentVariable("GTK_THEME").toStdString();
    QFile file(GtkSettingsPath());
    if (file.size() < 1 << 16 && file.open(QIODevice::ReadOnly))
        hints.strGtkSettings = file.readAll().toStdString();
    const QPalette palPlatform = QApplication::palette();
    hints.bPlatformDark = palPlatform.color(QPalette::Window).lightness() < 128;
    const ColorScheme scheme = PreferredColorScheme(hints);
    if (scheme == ColorScheme::Dark && !hints.bPlatformDark) {
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        QApplication::setPalette(DarkPalette());
    }
    return scheme;
}

QColor TextColourOn(const QPalette& pal, const QColor& cr) {
    if (pal.color(QPalette::Window).lightness() >= 128) return cr;
    // Three fifths of the way to white keeps the hue and reads on the dark grey.
    const auto tint = [](int n) { return n + (255 - n) * 3 / 5; };
    return QColor(tint(cr.red()), tint(cr.green()), tint(cr.blue()));
}

} // namespace platform
