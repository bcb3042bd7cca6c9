// SPDX-License-Identifier: GPL-3.0-or-later
// The program's windows follow the desktop's dark or light preference.
#pragma once

#include "platform/colorscheme.h"

namespace platform {

// Reads the desktop's hints (see colorscheme.h) and, when it asks for dark windows while the
// platform's palette is light, gives the application a dark palette on the Fusion style. Returns
// the scheme in use.
ColorScheme FollowDesktopColorScheme();

} // namespace platform
