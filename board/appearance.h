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
// The one set of rules for the zoom and the centre, whoever gives them: the board's zoom field,
// the coordinate-system dialog, a lesson file and the command line. Every pixel position divides
// by the zoom, so it must be a positive number (a negative one mirrors the board against its own
// axis labels); the centre divided by the zoom is the origin, which must stay where the mapping
// is still finite.
enum class MappingCheck {
    Ok,
    ZoomZero,        // a zoom of 0
    ZoomNotPositive, // a negative zoom
    ZoomNotNumber,   // not a finite number
    OriginTooFar,    // the centre cannot be shown at this zoom
};
inline constexpr double kMaxOrigin = 1e12;
MappingCheck CheckZoom(double dZoom);
// The origin (centre divided by the zoom) of a lesson's mapping.
MappingCheck CheckOrigin(double dOriginX, double dOriginY);
// A centre in world units at a zoom: the zoom's own problem first, then the origin's.
MappingCheck CheckCentre(double dCentreX, double dCentreY, double dZoom);
// The reason said to the user (UTF-8); nullptr for Ok.
const char* MappingCheckText(MappingCheck check);

// Takes the dialog's zoom and centre into the mapping; the trigonometric axes (mode 0) keep the
// zoom and drop the centre. A zoom that is not a positive number is refused (false) and the
// mapping is left as it was: every pixel position would be undefined or mirrored.
bool ApplyAxesDialog(const AxesDialogValues& values, int nAxesMode, Mapping& map);

// Contrast against the background. The relative luminance of a colour (0 black .. 1 white) and
// the contrast ratio of two colours (1 .. 21), as the web's accessibility guidelines define them.
double RelativeLuminance(Colour cr);
double ContrastRatio(Colour crA, Colour crB);
// Lines, marks and labels need a ratio of 3 against the board to be seen from the back of a room.
// A colour that falls short is changed to reach 4.5: the smoothing of a thin line spreads it over
// two rows of pixels, each paler than the pen.
inline constexpr double kMinContrast = 3.0;
inline constexpr double kTargetContrast = 4.5;
// The colour to draw in on the background: the colour itself where it stands out enough
// (dMinRatio), else the nearest lighter variant (on a dark background) or darker one (on a light
// background) that reaches dTargetRatio, mixed toward white or black so that its hue stays
// recognisable.
Colour ReadableColour(Colour cr, Colour crBack, double dMinRatio = kMinContrast,
                      double dTargetRatio = kTargetContrast);

// What the board draws a line, mark or label in: on a dark board the readable variant of the
// colour, on a light one the colour as chosen (the default look and the teacher's choices stay
// exactly as they were on the white board).
Colour BoardInk(Colour cr, Colour crBack);

// A background is dark when its luminance is below the middle grey.
bool IsDarkBackground(Colour crBack);
// The colour of a text written straight on the board: white on a dark background, where the
// colour chosen for a light one could vanish.
Colour TextColourOn(Colour crBack, Colour crText);

} // namespace calquor::board
