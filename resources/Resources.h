// SPDX-License-Identifier: GPL-3.0-or-later
// The pictures compiled into the program (the .qrc files of resources/).
#pragma once

namespace calquor {

// Makes every compiled-in picture set readable under ":/". Call it before the first picture is
// loaded; later calls do nothing.
void RegisterResources();

} // namespace calquor
