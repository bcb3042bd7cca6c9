// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <numeric>

namespace calquor::board {

int TruncPixel(double d) {
    if (std::isnan(d)) return 0;
    constexpr double kFar = 1.0e8;
    if (d > kFar) d = kFar;
    if (d < -kFar) d = -kFar;
    return static_cast<int>(d);
}

bool InBand(double dPixelY) {
    return std::isfinite(dPixelY) && dPixelY >= kBandTop && dPixelY < kBandBottom;
}

double Mapping::PixelX(double x) const {
    return kCentreX + kPixelsPerUnit * (x / dZoom - dOriginX);
}
double Mapping::PixelY(double y) const {
    return kCentreY - kPixelsPerUnit * (y / dZoom - dOriginY);
}
double Mapping::WorldX(double px) const {
    return dZoom * ((px - kCentreX) * kUnitsPerPixel + dOriginX);
}
double Mapping::WorldY(double py) const {
    return dZoom * ((kCentreY - py) * kUnitsPerPixel + dOriginY);
}
double Mapping::ViewToWorldX(double xv) const {
    return dZoom * ((xv - (kCentreX + kViewOffsetX)) * kUnitsPerPixel + dOriginX);
}
double Mapping::ViewToWorldY(double yv) const {
    return dZoom * (((kCentreY + kViewOffsetY) - yv) * kUnitsPerPixel + dOriginY);
}

double SampleAbscissa(int k, double dZoom) {
    return (2 * k * 0.02 - 7) * dZoom;
}
double SampleAbscissaAt(double dIndex, double dZoom) {
    return (2 * dIndex * 0.02 - 7) * dZoom;
}

void SampleCurve(const Function& f, double dZoom, double dOriginX, double dOriginY, double X[],
                 double Y[]) {
    for (int k = 0; k < kSampleCount; ++k) {
        const double x = SampleAbscissa(k, dZoom);
        const double y = f(x);
        X[k] = (x / dZoom - dOriginX) * kPixelsPerUnit + kCentreX;
        Y[k] = std::isnan(y) ? NAN : kCentreY - (y / dZoom - dOriginY) * kPixelsPerUnit;
    }
}

CurveProbe MakeCurveProbe(const Function& f, double dZoom, double dOriginY) {
    return [f, dZoom, dOriginY](double dIndex) {
        const double y = f(SampleAbscissaAt(dIndex, dZoom));
        return std::isnan(y) ? NAN : kCentreY - (y / dZoom - dOriginY) * kPixelsPerUnit;
    };
}

bool IsJoined(const CurveProbe& probe, int k, double dY0, double dY1, double dRunaway) {
    if (!probe) return true;
    // A piece whose ends are this close in pixels is drawn as a straight line.
    constexpr double kShort = 2.0;
    // Halvings after which a step that does not shrink is a jump of the function.
    constexpr int kMaxDepth = 40;
    // A curve too wild to be decided within this many probes is drawn as the band allows.
    constexpr int kMaxProbes = 400;

    struct Piece {
        double dA, dYA, dB, dYB;
        int nDepth;
    };
    std::vector<Piece> stack{{double(k), dY0, double(k + 1), dY1, 0}};
    int nProbes = 0;
    while (!stack.empty()) {
        const Piece p = stack.back();
        stack.pop_back();
        const double dJump = std::fabs(p.dYB - p.dYA);
        if (dJump > dRunaway) return false;
        // The whole segment is always probed once: a pole can hide between two equal ends.
        if (p.nDepth > 0 && dJump <= kShort) continue;
        if (p.nDepth >= kMaxDepth) return false;
        const double dM = 0.5 * (p.dA + p.dB);
        if (!(dM > p.dA && dM < p.dB)) return false;
        if (++nProbes > kMaxProbes) return true;
        const double dYM = probe(dM);
        if (!std::isfinite(dYM)) return false;
        const Piece left{p.dA, p.dYA, dM, dYM, p.nDepth + 1};
        const Piece right{dM, dYM, p.dB, p.dYB, p.nDepth + 1};
        // The taller half is looked at first: that is where a pole shows itself soonest.
        if (std::fabs(dYM - p.dYA) > std::fabs(p.dYB - dYM)) {
            stack.push_back(right);
            stack.push_back(left);
        } else {
            stack.push_back(left);
            stack.push_back(right);
        }
    }
    return true;
}

std::vector<Segment> SelectSegments(const double X[], const double Y[], const CurveProbe& probe) {
    std::vector<Segment> segments;
    for (int k = kFirstSegment; k <= kLastSegment; ++k) {
        if (!InBand(Y[k]) || !InBand(Y[k + 1])) continue;
        if (!IsJoined(probe, k, Y[k], Y[k + 1])) continue;
        segments.push_back(Segment{k, TruncPixel(X[k]), TruncPixel(Y[k]), TruncPixel(X[k + 1]),
                                   TruncPixel(Y[k + 1])});
    }
    return segments;
}

AxesLook ChooseAxesLook(bool bBlackAxes, bool bHideAxes, int nAxesMode) {
    if (bBlackAxes) return AxesLook::Black;
    if (bHideAxes) return AxesLook::Blank;
    if (nAxesMode == 1) return AxesLook::Coloured;
    return AxesLook::Trigonometric;
}

std::string Format(const char* pFormat, double dA) {
    char buf[512];
    std::snprintf(buf, sizeof buf, pFormat, dA);
    return buf;
}

std::string Format(const char* pFormat, double dA, double dB) {
    char buf[1024];
    std::snprintf(buf, sizeof buf, pFormat, dA, dB);
    return buf;
}

std::string FormatNumber(double d, int nDigits) {
    if (d == 0) return "0"; // -0 too
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*g", nDigits, d);
    std::string str = buf;
    // "1e+06" reads 1e6, "2.5e-07" 2.5e-7.
    const size_t nE = str.find('e');
    if (nE != std::string::npos) {
        std::string strExp = str.substr(nE + 1);
        const bool bNegative = strExp[0] == '-';
        strExp.erase(0, 1);
        strExp.erase(0, std::min(strExp.find_first_not_of('0'), strExp.size() - 1));
        str = str.substr(0, nE) + "e" + (bNegative ? "-" : "") + strExp;
    }
    return str;
}

namespace {

// "−" as printed in a textbook.
constexpr const char* kMinusSign = "\xE2\x88\x92";

// The x axis's row and the y axis's column: the pixel of 0, or the nearest edge inside the frame.
struct AxisPlace {
    int nPixel;
    bool bAtEdge;
};
AxisPlace PlaceAxis(double dPixel, int nSize) {
    if (dPixel >= 1 && dPixel <= nSize - 2) return {TruncPixel(dPixel), false};
    return {dPixel < 1 ? 1 : nSize - 2, true};
}

// Where one axis's ticks fall: k·dStep for k from nFirst to nLast.
struct TickRange {
    long long nFirst, nLast;
};
// Far beyond the numbers a tick range would not fit in the integers; no ticks are made then.
constexpr long long kMaxTicks = 200;
TickRange TicksBetween(double dLow, double dHigh, double dStep) {
    const double dFirst = std::ceil(dLow / dStep);
    const double dLast = std::floor(dHigh / dStep);
    if (!(std::fabs(dFirst) < 1e15 && std::fabs(dLast) < 1e15)) return {1, 0};
    return {static_cast<long long>(dFirst), static_cast<long long>(dLast)};
}

// The multiples of pi the trigonometric x axis may step by, as (numerator, denominator).
struct PiStep {
    int nNum, nDen;
};
constexpr PiStep kPiSteps[] = {{1, 12},  {1, 6},    {1, 4},    {1, 2},    {1, 1},    {2, 1},
                               {5, 1},   {10, 1},   {20, 1},   {50, 1},   {100, 1},  {200, 1},
                               {500, 1}, {1000, 1}, {2000, 1}, {5000, 1}, {10000, 1}};

// The ticks and labels of the x axis at the row, for the values k·dStep.
template <class LabelOf>
void AddXTicks(AxesLayout& layout, const Mapping& map, double dStep, const AxisPlace& row,
               bool bSkipZero, LabelOf labelOf) {
    const TickRange r = TicksBetween(map.WorldX(0), map.WorldX(kBoardWidth - 1), dStep);
    if (r.nLast - r.nFirst > kMaxTicks) return;
    // Labels under the axis; above it when it runs along the bottom edge.
    const bool bAbove = row.nPixel > kBoardHeight - kLabelHeight - 4;
    for (long long k = r.nFirst; k <= r.nLast; ++k) {
        if (k == 0 && bSkipZero) continue;
        const int px = TruncPixel(map.PixelX(double(k) * dStep));
        if (px < 2 || px > kBoardWidth - 3) continue;
        layout.ticks.push_back(Line{px, row.nPixel + 2, px, row.nPixel - 2});
        const std::string strText = labelOf(k);
        const int nY = bAbove ? row.nPixel - 2 - kLabelHeight : row.nPixel + 2;
        layout.labels.push_back(Label{strText, px - LabelWidth(strText) / 2, nY});
    }
}

void AddYTicks(AxesLayout& layout, const Mapping& map, double dStep, const AxisPlace& column,
               bool bSkipZero) {
    const TickRange r = TicksBetween(map.WorldY(kBoardHeight - 1), map.WorldY(0), dStep);
    if (r.nLast - r.nFirst > kMaxTicks) return;
    const bool bLeft = column.nPixel > kBoardWidth - 60;
    // Top to bottom, as the board is read.
    for (long long k = r.nLast; k >= r.nFirst; --k) {
        if (k == 0 && bSkipZero) continue;
        const int py = TruncPixel(map.PixelY(double(k) * dStep));
        if (py < 2 || py > kBoardHeight - 3) continue;
        layout.ticks.push_back(Line{column.nPixel - 1, py, column.nPixel + 2, py});
        const std::string strText = TickLabel(k, dStep);
        const int nX = bLeft ? column.nPixel - 3 - LabelWidth(strText) : column.nPixel + 3;
        layout.labels.push_back(Label{strText, nX, py - kLabelHeight / 2});
    }
}

// The widest label of the x axis with the step.
template <class LabelOf> int WidestLabel(const Mapping& map, double dStep, LabelOf labelOf) {
    const TickRange r = TicksBetween(map.WorldX(0), map.WorldX(kBoardWidth - 1), dStep);
    if (r.nLast - r.nFirst > kMaxTicks) return kBoardWidth;
    int nWidest = 0;
    for (long long k = r.nFirst; k <= r.nLast; ++k)
        nWidest = std::max(nWidest, LabelWidth(labelOf(k)));
    return nWidest;
}

// Two neighbouring labels must not touch.
bool FarEnough(double dStep, double dZoom, int nWidest) {
    const double dSpacing = dStep * kPixelsPerUnit / dZoom;
    return dSpacing >= kMinTickSpacing && dSpacing >= nWidest + 10;
}

// The arrow that says where the 0 of an axis along an edge lies.
void AddEdgeNote(AxesLayout& layout, const AxisPlace& row, const AxisPlace& column,
                 const Mapping& map) {
    if (row.bAtEdge) {
        const bool bUp = map.PixelY(0) < 1;
        const std::string strText = bUp ? "\xE2\x86\x91y=0" : "\xE2\x86\x93y=0";
        const int nY = bUp ? row.nPixel + 2 : row.nPixel - 2 - kLabelHeight;
        layout.labels.push_back(Label{strText, kBoardWidth - 4 - LabelWidth(strText), nY});
    }
    if (column.bAtEdge) {
        const bool bLeftward = map.PixelX(0) < 1;
        const std::string strText = bLeftward ? "\xE2\x86\x90x=0" : "x=0\xE2\x86\x92";
        const int nX = bLeftward ? column.nPixel + 3 : column.nPixel - 3 - LabelWidth(strText);
        layout.labels.push_back(Label{strText, nX, 3});
    }
}

AxesLayout LayoutWith(const Mapping& map, bool bTrig) {
    AxesLayout layout;
    const AxisPlace row = PlaceAxis(map.PixelY(0), kBoardHeight);
    const AxisPlace column = PlaceAxis(map.PixelX(0), kBoardWidth);
    layout.xAxis = Line{0, row.nPixel, kBoardWidth + 1, row.nPixel};
    layout.yAxis = Line{column.nPixel, 0, column.nPixel, kBoardHeight + 1};
    layout.bXAxisAtEdge = row.bAtEdge;
    layout.bYAxisAtEdge = column.bAtEdge;
    // Where both axes pass through the board, one "0" stands at the origin for both.
    const bool bOrigin = !row.bAtEdge && !column.bAtEdge;
    if (bTrig) {
        // The smallest step of the list far enough apart for its labels.
        PiStep step = kPiSteps[std::size(kPiSteps) - 1];
        for (const PiStep& candidate : kPiSteps) {
            const double dStep = std::numbers::pi * candidate.nNum / candidate.nDen;
            const auto label = [candidate](long long k) {
                return PiLabel(k * candidate.nNum, candidate.nDen);
            };
            if (FarEnough(dStep, map.dZoom, WidestLabel(map, dStep, label))) {
                step = candidate;
                break;
            }
        }
        layout.dStepX = std::numbers::pi * step.nNum / step.nDen;
        AddXTicks(layout, map, layout.dStepX, row, bOrigin,
                  [step](long long k) { return PiLabel(k * step.nNum, step.nDen); });
    } else {
        // The round step from the zoom, made larger while its labels would touch.
        double dStep = TickStep(map.dZoom);
        for (int n = 0; n < 60; ++n) {
            const auto label = [dStep](long long k) { return TickLabel(k, dStep); };
            if (FarEnough(dStep, map.dZoom, WidestLabel(map, dStep, label))) break;
            dStep = TickStep(map.dZoom, dStep * kPixelsPerUnit / map.dZoom * 1.01);
        }
        layout.dStepX = dStep;
        AddXTicks(layout, map, dStep, row, bOrigin,
                  [dStep](long long k) { return TickLabel(k, dStep); });
    }
    layout.dStepY = TickStep(map.dZoom);
    AddYTicks(layout, map, layout.dStepY, column, bOrigin);
    if (bOrigin)
        layout.labels.push_back(Label{"0", column.nPixel - 3 - LabelWidth("0"), row.nPixel + 2});
    AddEdgeNote(layout, row, column, map);
    return layout;
}

} // namespace

int LabelWidth(const std::string& strText) {
    // Characters, not bytes: "π", "−" and the arrows are one each.
    int nChars = 0;
    for (const unsigned char ch : strText)
        if ((ch & 0xC0) != 0x80) ++nChars;
    return nChars * kLabelCharWidth;
}

double TickStep(double dZoom, double dMinPixels) {
    const double dMinStep = dMinPixels * dZoom / kPixelsPerUnit;
    if (!(dMinStep > 0) || !std::isfinite(dMinStep)) return 1.0;
    const double dPower = std::pow(10.0, std::floor(std::log10(dMinStep)));
    for (const double dMantissa : {1.0, 2.0, 5.0})
        if (dMantissa * dPower >= dMinStep * (1 - 1e-12)) return dMantissa * dPower;
    return 10 * dPower;
}

std::string TickLabel(long long k, double dStep) {
    if (k == 0) return "0";
    // k·step as an integer times a power of ten, so that 3 × 0.1 reads 0.3.
    const int nExp = static_cast<int>(std::floor(std::log10(dStep) + 1e-9));
    const double dMantissa = std::round(dStep / std::pow(10.0, nExp));
    const double dCount = double(k) * dMantissa;
    const double dValue =
        nExp >= 0 ? dCount * std::pow(10.0, nExp) : dCount / std::pow(10.0, -nExp);
    return FormatNumber(dValue, 12);
}

std::string PiLabel(long long k, int nDen) {
    if (k == 0) return "0";
    const long long nAbsK = k < 0 ? -k : k;
    const long long g = std::gcd(nAbsK, static_cast<long long>(nDen));
    const long long n = nAbsK / g;
    const long long m = nDen / g;
    std::string str = k < 0 ? kMinusSign : "";
    if (n != 1) str.append(std::to_string(n));
    str.append("\xCF\x80"); // π
    if (m != 1) str.append("/").append(std::to_string(m));
    return str;
}

AxesLayout LayoutAxes(const Mapping& map) {
    return LayoutWith(map, false);
}

AxesLayout LayoutTrigAxes(const Mapping& map) {
    return LayoutWith(map, true);
}

double SnapValueY(double y) {
    double dValue = y;
    if (y > 0 && y - std::floor(y) > 0.999999) dValue = std::floor(y) + 1;
    if (dValue < 0 && dValue - std::floor(dValue) < 0.000001) dValue = std::floor(dValue);
    return dValue;
}

MarkLayout LayoutMark(double dValueX, double dValueY, const Mapping& map) {
    const double u = (dValueX - map.dOriginX * map.dZoom) * kPixelsPerUnit / map.dZoom;
    const double v = (dValueY - map.dOriginY * map.dZoom) * kPixelsPerUnit / map.dZoom;
    MarkLayout mark;
    mark.strText = Format("(%-8.3f,%-8.3f)", dValueX, dValueY);
    mark.nTextX = TruncPixel(u + kCentreX) + 1;
    mark.nTextY = 2 - TruncPixel(v - kCentreY);
    const int nRow = TruncPixel(kCentreY - v);
    mark.horizontal =
        Line{TruncPixel(u + (kCentreX - 3)), nRow, TruncPixel(u + (kCentreX + 3)), nRow};
    const int nColumn = TruncPixel(u + kCentreX);
    mark.vertical =
        Line{nColumn, TruncPixel(kCentreY - 3 - v), nColumn, TruncPixel(kCentreY + 3 - v)};
    return mark;
}

} // namespace calquor::board
