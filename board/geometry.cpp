// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/geometry.h"

#include <cmath>
#include <cstdio>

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

double SampleT(int k) {
    return 2 * k * 0.02 - 7;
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

std::string FormatAxisValue(double dValue, double dZoom) {
    const bool bFraction = std::fabs(dZoom - std::trunc(dZoom)) > 0;
    return Format(bFraction ? "%3.2f" : "%3.0f", dValue);
}

namespace {

void AddYAxis(AxesLayout& layout, double dZoom, double dOriginY) {
    for (int py = 0; py <= 400; py += 50) {
        if (py == kCentreY) continue;
        layout.ticks.push_back(Line{349, py, 352, py});
        const double dValue = -dZoom * (py * 0.02 - 5 - dOriginY);
        layout.labels.push_back(Label{FormatAxisValue(dValue, dZoom), 352, py - 8});
    }
}

} // namespace

AxesLayout LayoutAxes(double dZoom, double dOriginX, double dOriginY) {
    AxesLayout layout;
    for (int px = 50; px <= 650; px += 50) {
        layout.ticks.push_back(Line{px, 252, px, 248});
        const double dValue = dZoom * (px * 0.02 - 7 + dOriginX);
        layout.labels.push_back(Label{FormatAxisValue(dValue, dZoom), px - 10, 252});
    }
    AddYAxis(layout, dZoom, dOriginY);
    return layout;
}

AxesLayout LayoutTrigAxes(double dZoom) {
    AxesLayout layout;
    for (int px = 34; px <= 700; px += 79) {
        layout.ticks.push_back(Line{px, 252, px, 248});
        const double dValue = dZoom * ((px - 34) * 0.006329113924050633 - 2);
        layout.labels.push_back(Label{Format("%3.2fPi", dValue), px - 15, 252});
    }
    AddYAxis(layout, dZoom, 0.0);
    return layout;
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
