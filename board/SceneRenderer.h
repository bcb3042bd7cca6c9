// SPDX-License-Identifier: GPL-3.0-or-later
// Paints a board (its background, axes and scene) for a view with QPainter, antialiased, curves
// sampled for that view. The same call paints the screen, a PNG of any size, an SVG and a PDF.
#pragma once

#include "board/BoardState.h"
#include "board/plot.h"

#include <QImage>
#include <QRectF>
#include <QSize>
#include <cstddef>
#include <limits>

class QPainter;

namespace calquor::board {

// What part of the board a painting shows and how finely. Board pixels are the 706 x 442 board's
// logical pixels (the mapping's pixels); rcBoard is the part of that plane shown, which may reach
// beyond the board for a picture of another shape; it fills the painter's device from its top
// left at dScale device pixels per board pixel.
struct BoardViewport {
    QRectF rcBoard{0, 0, kBoardWidth, kBoardHeight};
    double dScale = 1.0;
    QSizeF DeviceSize() const { return rcBoard.size() * dScale; }
};

// World to device pixels of a viewport. A world point lands in the middle of the board pixel
// its mapping gives (pixel n covers [n, n + 1)), so that at the board's own scale a one-pixel line
// fills one row of pixels, where the board always drew it. Its inverse (WorldX, WorldY) takes a
// point of the device, such as the mouse's, back to the world.
PixelTransform DeviceTransform(const BoardViewport& viewport, const Mapping& map);

// A curve growing on the board: object nObject of the scene is drawn only for x <= dGrowTo.
struct GrowingCurve {
    int nObject = -1;
    double dGrowTo = std::numeric_limits<double>::infinity();
};

// Paints the viewport's device rectangle, from the painter's origin, and nothing outside it;
// the painter is left as it was. A picture object's pixels are board pixels: a picture of the
// whole board over the board's world rectangle comes back pixel for pixel at the board's scale.
void RenderBoard(QPainter& painter, const BoardState& state, const BoardViewport& viewport,
                 const GrowingCurve& growing = {});

// Paints only the objects of the state's scene, over whatever the device holds (no background,
// no axes), for the state's mapping and background colour: what is drawn over the board while
// it is not yet part of it (a figure being dragged, a stroke being drawn, a curve growing).
void RenderSceneObjects(QPainter& painter, const BoardState& state, const BoardViewport& viewport,
                        const GrowingCurve& growing = {});

// The lines of the curves last painted are kept (a few megabytes at most) and used again by a
// painting of the same curves for the same view; the picture is the same as if they were
// plotted again. Clearing them frees that memory; the size is how many curves are kept.
void ClearCurveCache();
std::size_t CurveCacheSize();

// The viewport that shows the board whole and centred in a device of the given size (the board's
// shape is kept: a wider or taller device shows more of the world, never a stretched board).
BoardViewport ViewportFor(QSize sizeDevice);

// The board as a picture of the given size (the board's own size by default).
QImage RenderBoardImage(const BoardState& state,
                        QSize sizePixels = QSize(kBoardWidth, kBoardHeight));

} // namespace calquor::board
