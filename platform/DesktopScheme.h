// SPDX-License-Identifier: GPL-3.0-or-later
// The program's windows follow the desktop's dark or light preference.
#pragma once

#include "platform/colorscheme.h"

#include <QColor>
#include <QPalette>

namespace platform {

// Reads the desktop's hints (see colorscheme.h) and, when it asks for dark windows while the
// platform's palette is light, gives the application a dark palette on the Fusion style. Returns
// the scheme in use.
ColorScheme FollowDesktopColorScheme();

// The colour a window's own coloured text (the blue of the start dialog and the calculator) is
// drawn in on the palette: as chosen on a light window, a light tint of it on a dark one, where
// the dark blue would all but vanish.
QColor TextColourOn(const QPalette& pal, const QColor& cr);

} // namespace platform
