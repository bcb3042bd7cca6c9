// SPDX-License-Identifier: GPL-3.0-or-later
// The graph board's numbers: its size, centre and band, the mapping between world and pixel
// coordinates, curve sampling, the choice of the segments a curve is drawn with, the layout of
// the axes, the value-at-X snapping and the mark. Plain C++: the view draws what these return.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace calquor::board {

// Board surface.
inline constexpr int kBoardWidth = 706;
inline constexpr int kBoardHeight = 442;
// The snapshot buffers are a little smaller than the board they copy.
inline constexpr int kSnapshotWidth = 704;
inline constexpr int kSnapshotHeight = 441;
// The axes always cross here.
inline constexpr int kCentreX = 350;
inline constexpr int kCentreY = 250;
// The board's top left in the view's client coordinates.
inline constexpr int kViewOffsetX = 44;
inline constexpr int kViewOffsetY = 3;
// 50 pixels per zoom unit.
inline constexpr double kPixelsPerUnit = 50.0;
inline constexpr double kUnitsPerPixel = 0.02;
// Curve segments are drawn only with both ends in kBandTop <= y < kBandBottom.
inline constexpr int kBandTop = 5;
inline constexpr int kBandBottom = 440;

// Curve samples: 354 used entries of arrays of 360; segments k..k+1 for k = 2..348.
inline constexpr int kSampleCount = 354;
inline constexpr int kSampleArraySize = 360;
inline constexpr int kFirstSegment = 2;
inline constexpr int kLastSegment = 348;
// Pause per drawn segment, in milliseconds.
inline constexpr int kSegmentPauseMs = 6;

// Colours, 0x00BBGGRR.
using Colour = std::uint32_t;
inline constexpr Colour kBlack = 0x00000000;
inline constexpr Colour kWhite = 0x00FFFFFF;
inline constexpr Colour kRed = 0x000000FF;
inline constexpr Colour kBlue = 0x00FF0000;
inline constexpr Colour kAxisBlue = 0x00FAC800;   // dotted axes of the coloured look
inline constexpr Colour kTickPurple = 0x00C800C8; // ticks of the coloured look

// A function of the board: world y at world x, NaN where it has no value.
using Function = std::function<double(double)>;

// Pixel coordinates computed in floating point are truncated toward zero before drawing.
// Values too large for a pixel are clamped far outside the board (drawing there is harmless);
// NaN gives 0, so callers test for "no value" before they truncate.
int TruncPixel(double d);

// A pixel ordinate that may be drawn: a number with kBandTop <= y < kBandBottom.
bool InBand(double dPixelY);

// The zoom (world units per 50 pixels) and the centre offset (world centre divided by the zoom).
struct Mapping {
    double dZoom = 1.0;
    double dOriginX = 0.0;
    double dOriginY = 0.0;

    // px = 350 + 50·(x/zoom − originX), py = 250 − 50·(y/zoom − originY).
    double PixelX(double x) const;
    double PixelY(double y) const;
    // x = zoom·((px − 350)·0.02 + originX), y = zoom·((250 − py)·0.02 + originY).
    double WorldX(double px) const;
    double WorldY(double py) const;
    // The same for a mouse position in view client coordinates.
    double ViewToWorldX(double xv) const;
    double ViewToWorldY(double yv) const;
};

// The sample at index k lies at t = 2k·0.02 − 7, world x = t·zoom; the offsets do not move it.
double SampleAbscissa(int k, double dZoom);
// The same for a fractional index (between samples).
double SampleAbscissaAt(double dIndex, double dZoom);

// Samples f at the 354 abscissae and stores pixel coordinates: X[k] = (x/zoom − originX)·50 + 350,
// Y[k] = 250 − (y/zoom − originY)·50 (NaN where f has no value). X and Y hold >= 354 entries.
void SampleCurve(const Function& f, double dZoom, double dOriginX, double dOriginY, double X[],
                 double Y[]);

// One line of a curve, in truncated pixel coordinates, from sample k to sample k+1.
struct Segment {
    int nIndex = 0;
    int nX0 = 0, nY0 = 0, nX1 = 0, nY1 = 0;
    bool operator==(const Segment&) const = default;
};

// The pixel ordinate of the curve at a fractional sample index between two samples (NaN where it
// has no value); lets the segment choice look between the samples.
using CurveProbe = std::function<double(double dIndex)>;
// The probe of a plain function at the given zoom and vertical offset.
CurveProbe MakeCurveProbe(const Function& f, double dZoom, double dOriginY);

// True when the curve runs from sample k to k+1 without a pole, a jump or a gap in between,
// judged by probing between the samples until the pieces are short or the curve is seen to run
// off to infinity. Y[k] and Y[k+1] are the segment's pixel ordinates.
// A piece taller than this (in pixels) between two ends inside the band has run off to infinity.
inline constexpr double kCurveRunaway = 4.0 * (kBandBottom - kBandTop);
bool IsJoined(const CurveProbe& probe, int k, double dY0, double dY1,
              double dRunaway = kCurveRunaway);

// The segments DrawCurve draws, in drawing order: k = 2..348 with both Y[k] and Y[k+1] in the band
// and, when a probe is given, joined (no line across a pole). X is not tested.
std::vector<Segment> SelectSegments(const double X[], const double Y[],
                                    const CurveProbe& probe = nullptr);

// Axes ---------------------------------------------------------------------------------------

enum class AxesLook { Black, Blank, Coloured, Trigonometric };
// m_bBlackAxes wins, then m_bHideAxes, then m_nAxesMode (1 coloured, 0 trigonometric).
AxesLook ChooseAxesLook(bool bBlackAxes, bool bHideAxes, int nAxesMode);

struct Line {
    int nX0 = 0, nY0 = 0, nX1 = 0, nY1 = 0;
    bool operator==(const Line&) const = default;
};
struct Label {
    std::string strText;
    int nX = 0, nY = 0; // top left of the text
    bool operator==(const Label&) const = default;
};
struct AxesLayout {
    // The x axis is the row of y = 0 and the y axis the column of x = 0; an axis whose 0 lies
    // outside the board runs along the nearest edge, and an arrow label ("↓0") says where 0 is.
    Line xAxis;
    Line yAxis;
    bool bXAxisAtEdge = false;
    bool bYAxisAtEdge = false;
    double dStepX = 0, dStepY = 0; // world units between two ticks
    std::vector<Line> ticks;
    std::vector<Label> labels;
};

// The fill/frame rectangle (right and bottom excluded).
inline constexpr Line kBoardRect{0, 0, kBoardWidth, kBoardHeight};
// Ticks stand at least this many pixels apart.
inline constexpr double kMinTickSpacing = 40.0;
// The width the board's font gives a character of a label, for placing labels.
inline constexpr int kLabelCharWidth = 7;
inline constexpr int kLabelHeight = 14;

// The round step (1, 2 or 5 times a power of ten) that puts ticks at least dMinPixels apart at
// the zoom.
double TickStep(double dZoom, double dMinPixels = kMinTickSpacing);
// The label of the tick k·dStep: the digits it needs and no more ("0.0003", "2.5", "-4", "1e-8",
// "5e12"), never "-0".
std::string TickLabel(long long k, double dStep);
// k·pi/nDen as a textbook writes it: "0", "π/2", "π", "3π/2", "−π", "−2π/3".
std::string PiLabel(long long k, int nDen);
// Ticks and labels of the black (with coordinates) and coloured looks, for the board's mapping.
AxesLayout LayoutAxes(const Mapping& map);
// The same with x labelled in multiples of pi.
AxesLayout LayoutTrigAxes(const Mapping& map);
// Where a label's text of that many characters stands (its top left).
int LabelWidth(const std::string& strText);

// Value at X and mark ---------------------------------------------------------------------------

// A result within 0.000001 of an integer on the side toward zero becomes that integer.
double SnapValueY(double y);

struct MarkLayout {
    std::string strText; // "(%-8.3f,%-8.3f)"
    int nTextX = 0, nTextY = 0;
    Line horizontal; // the cross, end pixels excluded as drawn
    Line vertical;
};
MarkLayout LayoutMark(double dValueX, double dValueY, const Mapping& map);
// The centre of the mark's cross lies on the board's pixels.
inline bool MarkOnBoard(const MarkLayout& mark) {
    const int x = mark.vertical.nX0;
    const int y = mark.horizontal.nY0;
    return x >= 0 && x < kBoardWidth && y >= 0 && y < kBoardHeight;
}

// A number with up to nDigits significant digits and nothing more: no trailing zeros, never
// "-0", exponents without padding ("1e-7", "2.5e12").
std::string FormatNumber(double d, int nDigits = 10);

// printf into a std::string.
std::string Format(const char* pFormat, double dA);
std::string Format(const char* pFormat, double dA, double dB);

} // namespace calquor::board
