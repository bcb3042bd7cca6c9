// SPDX-License-Identifier: GPL-3.0-or-later
// The numbers behind the board's appearance commands: pen choices of the line-style dialog,
// the morph speed, and the zoom and centre of the coordinate-system dialog.
#pragma once

#include "board/geometry.h"

namespace calquor::board {

// Line-style dialog: radio 0, 1, 2 -> solid, dotted, dash-dot; thin, normal, thick.
int PenStyleOfChoice(int nStyle);
int PenWidthOfChoice(int nWidth);

// Morph: pause per frame for the speeds fast, normal, slow; pen width with and without the
// board cleared every frame.
int MorphPauseMs(int nSpeed);
int MorphPenWidth(bool bAnimate);

// The coordinate-system dialog shows the world centre and the zoom.
struct AxesDialogValues {
    double dCenterX = 0;
    double dCenterY = 0;
    double dScale = 1;
};
AxesDialogValues AxesDialogFromMapping(const Mapping& map);
// Takes the dialog's zoom and centre into the mapping; the trigonometric axes (mode 0) keep the
// zoom and drop the centre. A zoom that is not a positive number is refused (false) and the
// mapping is left as it was: every pixel position would be undefined or mirrored.
bool ApplyAxesDialog(const AxesDialogValues& values, int nAxesMode, Mapping& map);

// A background is dark when its luminance is below the middle grey.
bool IsDarkBackground(Colour crBack);
// The colour of a text written straight on the board: white on a dark background, where the
// colour chosen for a light one could vanish.
Colour TextColourOn(Colour crBack, Colour crText);

} // namespace calquor::board
