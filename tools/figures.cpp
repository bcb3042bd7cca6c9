// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/figures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

namespace calquor::tools {

namespace {

bool Near(double d) {
    return std::isfinite(d) && std::fabs(d) <= kReach;
}

int Trunc(double d) {
    return board::TruncPixel(d);
}

// Liang-Barsky: cuts the segment to the square of kReach around the board origin.
bool ClipSegment(double& x0, double& y0, double& x1, double& y1) {
    const double dx = x1 - x0;
    const double dy = y1 - y0;
    double t0 = 0.0;
    double t1 = 1.0;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x0 + kReach, kReach - x0, y0 + kReach, kReach - y0};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0.0) {
            if (q[i] < 0.0) return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0.0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1) return false;
    }
    const double nx0 = x0 + t0 * dx;
    const double ny0 = y0 + t0 * dy;
    x1 = x0 + t1 * dx;
    y1 = y0 + t1 * dy;
    x0 = nx0;
    y0 = ny0;
    return true;
}

PixelFigure Drawable(double l, double t, double r, double b) {
    if (!Near(l) || !Near(t) || !Near(r) || !Near(b)) return {};
    return {true, Box{Trunc(l), Trunc(t), Trunc(r), Trunc(b)}};
}

} // namespace

int ToolOfCommand(int nCommand) {
    for (const ToolCommand& c : kToolCommands)
        if (c.nCommand == nCommand) return c.nTool;
    return kToolNone;
}

Box LineBox(Point s, Point p) {
    return {s.x, s.y, p.x, p.y};
}

Box RectBox(Point s, Point p) {
    return {s.x, s.y, p.x, p.y};
}

Box SquareBox(Point s, Point p) {
    return {s.x, s.y, p.x, s.y + (p.x - s.x)};
}

Box CircleBox(Point s, Point p) {
    const int r = p.x - s.x;
    return {s.x - r, s.y - r, s.x + r, s.y + r};
}

Box EllipseBox(Point s, Point p) {
    return {2 * s.x - p.x, 2 * s.y - p.y, p.x, p.y};
}

Box PointMarkBox(Point p) {
    return {p.x - 2, p.y - 2, p.x + 2, p.y + 2};
}

namespace {

// Rows per band of an outline; a pen reaches this far beyond the pixel it is centred on.
constexpr int kOutlineBand = 16;
int PenReach(int nPenWidth) {
    return std::max(nPenWidth, 1) / 2 + 2;
}

Box Normalised(Box box) {
    if (box.nLeft > box.nRight) std::swap(box.nLeft, box.nRight);
    if (box.nTop > box.nBottom) std::swap(box.nTop, box.nBottom);
    return box;
}

} // namespace

std::vector<Box> EllipseOutline(const Box& boxIn, int nPenWidth) {
    const Box box = Normalised(boxIn);
    const int nW = box.Width();
    const int nH = box.Height();
    if (nW < 1 || nH < 1) return {};
    const int m = PenReach(nPenWidth);
    // The same centre and half-axes the drawing surface uses.
    const double cx = box.nLeft + (nW - 1) / 2.0;
    const double cy = box.nTop + (nH - 1) / 2.0;
    const double a = nW / 2.0;
    const double b = nH / 2.0;
    auto halfWidth = [&](double y) {
        const double dy = (y - cy) / b;
        return dy * dy >= 1.0 ? 0.0 : a * std::sqrt(1.0 - dy * dy);
    };
    std::vector<Box> out;
    for (int y0 = box.nTop - m; y0 < box.nBottom + m; y0 += kOutlineBand) {
        const int y1 = std::min(y0 + kOutlineBand, box.nBottom + m);
        // An outline pixel reaches in as far as the rows next to it, and the pen's nib
        // reaches m rows up and down: look that much further.
        const double yLo = y0 - 1 - m;
        const double yHi = y1 + m;
        const double yNear = std::clamp(cy, yLo, yHi);
        const double yFar = std::fabs(yLo - cy) > std::fabs(yHi - cy) ? yLo : yHi;
        const double wMax = halfWidth(yNear);
        const double wMin = halfWidth(yFar);
        const int nOutL = int(std::floor(cx - wMax)) - m;
        const int nInL = int(std::ceil(cx - wMin)) + m + 1;
        const int nInR = int(std::floor(cx + wMin)) - m;
        const int nOutR = int(std::ceil(cx + wMax)) + m + 1;
        if (nInL >= nInR) {
            out.push_back({nOutL, y0, nOutR, y1});
        } else {
            out.push_back({nOutL, y0, nInL, y1});
            out.push_back({nInR, y0, nOutR, y1});
        }
    }
    return out;
}

std::vector<Box> RectangleOutline(const Box& boxIn, int nPenWidth) {
    const Box box = Normalised(boxIn);
    const int m = PenReach(nPenWidth);
    return {{box.nLeft - m, box.nTop - m, box.nRight + m, box.nTop + m},
            {box.nLeft - m, box.nBottom - m, box.nRight + m, box.nBottom + m},
            {box.nLeft - m, box.nTop - m, box.nLeft + m, box.nBottom + m},
            {box.nRight - m, box.nTop - m, box.nRight + m, box.nBottom + m}};
}

std::vector<Box> SegmentOutline(const Box& seg, int nPenWidth) {
    const int m = PenReach(nPenWidth);
    const int nTop = std::min(seg.nTop, seg.nBottom);
    const int nBottom = std::max(seg.nTop, seg.nBottom);
    const double dy = seg.nBottom - seg.nTop;
    auto xAt = [&](double y) {
        return dy == 0.0 ? double(seg.nLeft)
                         : seg.nLeft + (seg.nRight - seg.nLeft) * (y - seg.nTop) / dy;
    };
    std::vector<Box> out;
    for (int y0 = nTop; y0 <= nBottom; y0 += kOutlineBand) {
        const int y1 = std::min(y0 + kOutlineBand, nBottom + 1);
        // The pixels of a row lie between the line's places half a row above and below it.
        const double xLo = std::min(seg.nLeft, seg.nRight);
        const double xHi = std::max(seg.nLeft, seg.nRight);
        const double xA = dy == 0.0 ? xLo : std::clamp(xAt(y0 - 1), xLo, xHi);
        const double xB = dy == 0.0 ? xHi : std::clamp(xAt(y1), xLo, xHi);
        out.push_back({int(std::floor(std::min(xA, xB))) - m, y0 - m,
                       int(std::ceil(std::max(xA, xB))) + m + 1, y1 + m});
    }
    return out;
}

int EraserWidth(std::string_view strText) {
    struct Size {
        std::string_view str;
        int nWidth;
    };
    static constexpr Size kSizes[] = {{"小", 2}, {"中", 5}, {"大", 10}, {"特大", 20}};
    for (const Size& size : kSizes)
        if (strText == size.str) return size.nWidth;
    while (!strText.empty() && strText.front() == ' ')
        strText.remove_prefix(1);
    while (!strText.empty() && strText.back() == ' ')
        strText.remove_suffix(1);
    if (strText.empty() || strText.size() > 2) return kDefaultEraserWidth;
    int n = 0;
    for (char c : strText) {
        if (c < '0' || c > '9') return kDefaultEraserWidth;
        n = n * 10 + (c - '0');
    }
    return n >= 1 && n <= kMaxEraserWidth ? n : kDefaultEraserWidth;
}

std::string ReadOutText(double x, double y) {
    return board::Format(" 位置: (%8.3f,%8.3f)   ", x, y);
}

double BoardX(double x, const board::Mapping& map) {
    return (x - map.dOriginX * map.dZoom) * board::kPixelsPerUnit / map.dZoom + board::kCentreX;
}

double BoardY(double y, const board::Mapping& map) {
    return board::kCentreY - (y - map.dOriginY * map.dZoom) * board::kPixelsPerUnit / map.dZoom;
}

PixelFigure PrecisePoint(double x, double y, const board::Mapping& map) {
    const double bx = BoardX(x, map);
    const double by = BoardY(y, map);
    if (!Near(bx) || !Near(by)) return {};
    const int nX = Trunc(bx);
    const int nY = Trunc(by);
    return {true, Box{nX - 1, nY - 2, nX + 3, nY + 2}};
}

PixelFigure PreciseLine(double x1, double y1, double x2, double y2, const board::Mapping& map) {
    double bx1 = BoardX(x1, map);
    double by1 = BoardY(y1, map);
    double bx2 = BoardX(x2, map);
    double by2 = BoardY(y2, map);
    if (!std::isfinite(bx1) || !std::isfinite(by1) || !std::isfinite(bx2) || !std::isfinite(by2))
        return {};
    if (!(Near(bx1) && Near(by1) && Near(bx2) && Near(by2)) && !ClipSegment(bx1, by1, bx2, by2))
        return {};
    return {true, Box{Trunc(bx1), Trunc(by1), Trunc(bx2), Trunc(by2)}};
}

PixelFigure PreciseRect(double x1, double y1, double x2, double y2, const board::Mapping& map) {
    double l = BoardX(x1, map);
    double t = BoardY(y1, map);
    double r = BoardX(x2, map);
    double b = BoardY(y2, map);
    if (!std::isfinite(l) || !std::isfinite(t) || !std::isfinite(r) || !std::isfinite(b)) return {};
    // Entirely beyond the reach on one side: nothing of it is near the board.
    if ((l > kReach && r > kReach) || (l < -kReach && r < -kReach) || (t > kReach && b > kReach) ||
        (t < -kReach && b < -kReach))
        return {};
    auto clamp = [](double d) { return std::clamp(d, -kReach, kReach); };
    return Drawable(clamp(l), clamp(t), clamp(r), clamp(b));
}

PixelFigure PreciseSquare(double x, double y, double dSide, const board::Mapping& map) {
    const double h = dSide * 0.5;
    return PreciseRect(x - h, y + h, x + h, y - h, map);
}

PixelFigure PreciseCircle(double x, double y, double dRadius, const board::Mapping& map) {
    return PreciseEllipse(x, y, dRadius, dRadius, map);
}

PixelFigure PreciseEllipse(double x, double y, double a, double b, const board::Mapping& map) {
    return Drawable(BoardX(x - a, map), BoardY(y + b, map), BoardX(x + a, map), BoardY(y - b, map));
}

double ConicY(const ConicValues& v, double x, int s) {
    if (v.kind == Conic::Parabola) {
        if (v.nFocus == 0) return s * std::sqrt(2 * v.dFirst * x);
        return x * x / (2 * v.dSecond);
    }
    const double a2 = v.dFirst * v.dFirst;
    const double b2 = v.dSecond * v.dSecond;
    if (v.nFocus == 0) return s * std::sqrt((b2 * x * x - a2 * b2) / a2);
    return s * std::sqrt(a2 * (x * x + b2) / b2);
}

void SampleConic(const ConicValues& values, int s, const board::Mapping& map, double X[],
                 double Y[]) {
    const double k = map.dZoom;
    for (int j = 0; j <= 2 * (board::kSampleCount - 1); j += 2) {
        const int i = j / 2;
        const double x = (0.02 * j - 7) * k;
        const double y = ConicY(values, x, s);
        X[i] = (x / k - map.dOriginX) * board::kPixelsPerUnit + board::kCentreX;
        Y[i] = board::kCentreY - (y / k - map.dOriginY) * board::kPixelsPerUnit;
    }
}

std::vector<board::Segment> ConicSegments(const double X[], const double Y[]) {
    std::vector<board::Segment> segments = board::SelectSegments(X, Y);
    std::erase_if(segments, [&](const board::Segment& seg) {
        return !Near(X[seg.nIndex]) || !Near(X[seg.nIndex + 1]);
    });
    return segments;
}

Box MouseCaptureRect(Point s, Point e) {
    Box box;
    // The inside of the dotted frame: one pixel in from each edge, the frame's own right and
    // bottom edges left out.
    constexpr int kInLeft = board::kViewOffsetX - 1;
    constexpr int kInRight = board::kViewOffsetX + 1;
    constexpr int kInTop = board::kViewOffsetY - 1;
    constexpr int kInBottom = board::kViewOffsetY + 1;
    if (s.x - kInLeft > e.x - kInRight) {
        box.nLeft = e.x - kInLeft;
        box.nRight = s.x - kInRight;
    } else {
        box.nLeft = s.x - kInLeft;
        box.nRight = e.x - kInRight;
    }
    if (s.y - kInTop > e.y - kInBottom) {
        box.nTop = e.y - kInTop;
        box.nBottom = s.y - kInBottom;
    } else {
        box.nTop = s.y - kInTop;
        box.nBottom = e.y - kInBottom;
    }
    return box;
}

Box TypedCaptureRect(double x1, double y1, double x2, double y2, const board::Mapping& map) {
    const double l = BoardX(x1, map);
    const double t = BoardY(y1, map);
    const double r = BoardX(x2, map);
    const double b = BoardY(y2, map);
    if (std::isnan(l) || std::isnan(t) || std::isnan(r) || std::isnan(b)) return {};
    Box box{Trunc(l), Trunc(t), Trunc(r), Trunc(b)};
    if (box.nLeft > box.nRight) std::swap(box.nLeft, box.nRight);
    if (box.nTop > box.nBottom) std::swap(box.nTop, box.nBottom);
    return box;
}

bool ClipToBoard(Box& box) {
    if (box.Width() <= 0 || box.Height() <= 0) return false;
    box.nLeft = std::max(box.nLeft, kWholeBoard.nLeft);
    box.nTop = std::max(box.nTop, kWholeBoard.nTop);
    box.nRight = std::min(box.nRight, kWholeBoard.nRight);
    box.nBottom = std::min(box.nBottom, kWholeBoard.nBottom);
    return box.Width() > 0 && box.Height() > 0;
}

int MultiByteLength(std::u16string_view str) {
    int n = 0;
    for (std::size_t i = 0; i < str.size(); ++i) {
        const char16_t c = str[i];
        if (c < 0x80) {
            ++n;
        } else if (c >= 0xD800 && c < 0xDC00 && i + 1 < str.size() && str[i + 1] >= 0xDC00 &&
                   str[i + 1] < 0xE000) {
            n += 4;
            ++i;
        } else {
            n += 2;
        }
    }
    return n;
}

PixelFigure TextOrigin(double x, double y, const board::Mapping& map) {
    const double bx = BoardX(x, map);
    const double by = BoardY(y, map);
    if (!Near(bx) || !Near(by)) return {};
    const int nX = Trunc(bx) + 1;
    const int nY = Trunc(by) + 2;
    return {true, Box{nX, nY, nX, nY}};
}

} // namespace calquor::tools
