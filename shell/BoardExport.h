// SPDX-License-Identifier: GPL-3.0-or-later
// "calquor --export OUT.png ...": the board of a lesson, or of a formula plotted on a fresh board,
// written as a PNG of the size asked for (--size), or as an SVG for a name ending in ".svg",
// without showing a window. The board is painted from its objects by the renderer the window
// uses, so the picture is the one the program shows.
#pragma once

#include "shell/commandline.h"

// Returns the process's exit status: 0 written, 1 the file could not be written, 2 a bad
// argument (a lesson that cannot be opened, a formula that cannot be read, a target that is not a
// regular file). Reasons go to the error stream, one line each.
int RunExport(const CCommandLineInfo& info);
