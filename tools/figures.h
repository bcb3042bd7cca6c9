// SPDX-License-Identifier: GPL-3.0-or-later
// The numbers of the drawing sheet: the tool values, the boxes of the rubber-band figures, the
// eraser widths, the position read-out, the figures drawn from typed world values, the samples
// of the parabola and the hyperbola, the capture rectangles and the text limit. Plain C++: the
// tools and the view draw what these return.
#pragma once

#include "board/geometry.h"
#include "resources/ControlIds.h"

#include <string>
#include <string_view>
#include <vector>

namespace calquor::tools {

// The values of m_nTool.
enum Tool : int {
    kToolNone = 0,
    kToolLine = 1,
    kToolRect = 2,
    kToolCircle = 3,
    kToolFreeHand = 4,
    kToolEllipse = 5,
    kToolEraser = 6,
    kToolPoint = 7,
    kToolSquare = 8,
    kToolText = 9,
    kToolCapture = 10,
    kToolLocked = 11,
};

// The command that chooses each mouse tool, and the tool of a command (kToolNone when none).
struct ToolCommand {
    int nCommand;
    int nTool;
};
inline constexpr ToolCommand kToolCommands[] = {
    {ids::view::IDC_LINE, kToolLine},       {ids::view::IDC_RECTANGLE, kToolRect},
    {ids::view::IDC_CIRCLE, kToolCircle},   {ids::view::IDC_FREEHAND, kToolFreeHand},
    {ids::view::IDC_ELLIPSE, kToolEllipse}, {ids::view::IDC_ERASER, kToolEraser},
    {ids::view::IDC_POINT, kToolPoint},     {ids::view::IDC_SQUARE, kToolSquare},
};
int ToolOfCommand(int nCommand);

struct Point {
    int x = 0;
    int y = 0;
    bool operator==(const Point&) const = default;
};

// The four numbers handed to Rectangle or Ellipse (right and bottom excluded, either order), or
// the two ends of a segment.
struct Box {
    int nLeft = 0, nTop = 0, nRight = 0, nBottom = 0;
    bool operator==(const Box&) const = default;
    int Width() const { return nRight - nLeft; }
    int Height() const { return nBottom - nTop; }
};

// Rubber-band figures from the press point S to the mouse P, in view coordinates.
Box LineBox(Point s, Point p);    // the segment S -> P
Box RectBox(Point s, Point p);    // S and P at opposite corners
Box SquareBox(Point s, Point p);  // S a corner, side = P.x - S.x, growing down (up when negative)
Box CircleBox(Point s, Point p);  // centred on S, radius = P.x - S.x
Box EllipseBox(Point s, Point p); // centred on S, P a corner of the bounding box
// The round point left by the point tool at the release position.
Box PointMarkBox(Point p);

// Where a figure's pixels can lie, as a few rectangles (right and bottom excluded), for a pen
// of the given width: a rubber band shows only these parts of the board again, not the box of
// the whole figure. The ellipse's are bands of a few rows along its outline.
std::vector<Box> EllipseOutline(const Box& box, int nPenWidth);
std::vector<Box> RectangleOutline(const Box& box, int nPenWidth);
std::vector<Box> SegmentOutline(const Box& segment, int nPenWidth);

// Eraser pen width of the size list's text (UTF-8): "小" 2, "中" 5, "大" 10, "特大" 20; a
// whole number from 1 to 50 is that many pixels; anything else is "中".
int EraserWidth(std::string_view strText);
inline constexpr int kDefaultEraserWidth = 5;
inline constexpr int kMaxEraserWidth = 50;

// The position read-out: " 位置: (%8.3f,%8.3f)   " (UTF-8), written at view point (560, 427).
std::string ReadOutText(double x, double y);
inline constexpr Point kReadOutAt{560, 427};
inline constexpr board::Colour kReadOutColour = 0x00FF0080;

// Figures from typed world values ----------------------------------------------------------

// The board pixel of a world point: bx(X) = (X − originX·k)·50/k + 350,
// by(Y) = 250 − (Y − originY·k)·50/k, before truncation.
double BoardX(double x, const board::Mapping& map);
double BoardY(double y, const board::Mapping& map);

// Pixel positions further than this from the board are not drawn: a figure there cannot be
// seen, and drawing it would walk millions of pixels.
inline constexpr double kReach = 16384.0;

// A figure in board pixels, or nothing when its pixel positions are undefined or too far out.
struct PixelFigure {
    bool bDrawable = false;
    Box box;
};
PixelFigure PrecisePoint(double x, double y, const board::Mapping& map);
// A segment reaching far out is cut at kReach, so the part near the board stays as it was.
PixelFigure PreciseLine(double x1, double y1, double x2, double y2, const board::Mapping& map);
// A rectangle reaching far out keeps its visible edges: the far ones move to kReach.
PixelFigure PreciseRect(double x1, double y1, double x2, double y2, const board::Mapping& map);
PixelFigure PreciseSquare(double x, double y, double dSide, const board::Mapping& map);
PixelFigure PreciseCircle(double x, double y, double dRadius, const board::Mapping& map);
PixelFigure PreciseEllipse(double x, double y, double a, double b, const board::Mapping& map);

// Conic sections --------------------------------------------------------------------------

enum class Conic { Parabola, Hyperbola };
// The parabola takes P1 and P2, the hyperbola a and b; nFocus 0 puts the focus on the X axis.
struct ConicValues {
    Conic kind = Conic::Parabola;
    int nFocus = 0;
    double dFirst = 0;  // P1 or a
    double dSecond = 0; // P2 or b
};
// World y of the sample at world x on the branch of sign s (−1 or +1); NaN or infinite where
// the curve has no point there.
double ConicY(const ConicValues& values, double x, int s);
// Samples branch s at the 354 abscissae (0.02·j − 7)·k, j = 0, 2, ..., 706, into board positions
// X and Y (at least 354 entries each).
void SampleConic(const ConicValues& values, int s, const board::Mapping& map, double X[],
                 double Y[]);
// The segments drawn for one branch: both ends in the band, and within reach across.
std::vector<board::Segment> ConicSegments(const double X[], const double Y[]);
// The colour of the dotted axes drawn after a conic (through the origin, as the board's).
inline constexpr board::Colour kConicAxisColour = 0x00FAC800;

// Capture ---------------------------------------------------------------------------------

// The inside of the dotted frame dragged from S to E (view coordinates), in board pixels:
// left/right and top/bottom in either drag direction; width and height may come out 0 or less.
Box MouseCaptureRect(Point s, Point e);
// The board rectangle between two typed world corners, in either order.
Box TypedCaptureRect(double x1, double y1, double x2, double y2, const board::Mapping& map);
// The rectangle cut to the board; false when nothing of it is left (or it was empty already).
bool ClipToBoard(Box& box);
// The whole board, and the banner written on it first.
inline constexpr Box kWholeBoard{0, 0, board::kBoardWidth, board::kBoardHeight};
inline constexpr Point kBannerAt{510, 424};
inline constexpr const char* kBanner = "Calquor ( VEK )       ";

// Text ------------------------------------------------------------------------------------

// A text holds at most 48 bytes in the Chinese multi-byte encoding: Latin letters take one
// byte, Chinese characters two (four beyond the basic plane).
inline constexpr int kTextLimit = 48;
int MultiByteLength(std::u16string_view str);
// Top left of a text placed at a world point: one pixel right of and two below its board pixel.
PixelFigure TextOrigin(double x, double y, const board::Mapping& map);

} // namespace calquor::tools
