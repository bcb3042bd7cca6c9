// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/CDC.h"

#include "platform/Platform.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

namespace platform {

namespace {

// On/off run lengths of the styled pens, in pen widths.
struct Pattern {
    const int* pRuns;
    int nRuns;
    int nPeriod;
};
constexpr int kDash[] = {18, 6};
constexpr int kDot[] = {3, 3};
constexpr int kDashDot[] = {9, 6, 3, 6};
constexpr int kDashDotDot[] = {9, 3, 3, 3, 3, 3};

Pattern PatternOf(int nStyle) {
    switch (nStyle) {
    case PS_DASH:
        return {kDash, 2, 24};
    case PS_DOT:
        return {kDot, 2, 6};
    case PS_DASHDOT:
        return {kDashDot, 4, 24};
    case PS_DASHDOTDOT:
        return {kDashDotDot, 6, 24};
    default:
        return {nullptr, 0, 0};
    }
}

int FloorDiv(int a, int b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

QRgb* Row(QImage& img, int y) {
    return reinterpret_cast<QRgb*>(img.scanLine(y));
}

// Every candidate pixel a drawing call produced, over the whole process.
qint64 g_nPixelsWalked = 0;

qint64 CeilDiv(__int128 a, qint64 b) {
    const __int128 q = a / b;
    return qint64(q * b < a ? q + 1 : q);
}

// The part of [l, r) x [t, b) that lies on the bounds, computed wide so that coordinates far off
// the surface cannot overflow.
QRect ClipRect(qint64 l, qint64 t, qint64 r, qint64 b, const QRect& bounds) {
    l = std::max<qint64>(l, bounds.left());
    t = std::max<qint64>(t, bounds.top());
    r = std::min<qint64>(r, qint64(bounds.right()) + 1);
    b = std::min<qint64>(b, qint64(bounds.bottom()) + 1);
    if (l >= r || t >= b) return QRect();
    return QRect(int(l), int(t), int(r - l), int(b - t));
}

// The first k in [lo, hi] where pred turns true (pred is monotone: false, then true), or hi + 1.
template <typename Pred> qint64 FirstTrue(qint64 lo, qint64 hi, Pred pred) {
    while (lo <= hi) {
        const qint64 mid = lo + (hi - lo) / 2;
        if (pred(mid))
            hi = mid - 1;
        else
            lo = mid + 1;
    }
    return lo;
}

// Clips the segment a-b to rc (Liang-Barsky); false when no part of it lies inside. The finer
// image is drawn only where it can show, however far away a figure's ends are.
bool ClipSegment(QPointF& a, QPointF& b, const QRectF& rc) {
    const double dx = b.x() - a.x();
    const double dy = b.y() - a.y();
    double t0 = 0.0;
    double t1 = 1.0;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x() - rc.left(), rc.right() - a.x(), a.y() - rc.top(),
                         rc.bottom() - a.y()};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        const double r = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, r);
        else
            t1 = std::min(t1, r);
        if (t0 > t1) return false;
    }
    const QPointF from = a;
    a = from + QPointF(dx, dy) * t0;
    b = from + QPointF(dx, dy) * t1;
    return true;
}

int ClampToInt(double d) {
    return int(std::clamp(d, double(INT_MIN), double(INT_MAX)));
}

} // namespace

CDC::CDC() : m_pImage(nullptr) {}

CDC::CDC(QImage* pTarget) : m_pImage(pTarget) {
    if (m_pImage && !m_pImage->isNull() && m_pImage->format() != QImage::Format_RGB32)
        *m_pImage = m_pImage->convertToFormat(QImage::Format_RGB32);
}

CDC::CDC(int nWidth, int nHeight) {
    CreateCompatibleBitmap(nWidth, nHeight);
}

CDC::CDC(CDC&& other) noexcept {
    *this = std::move(other);
}

CDC& CDC::operator=(CDC&& other) noexcept {
    if (this == &other) return *this;
    const bool bOwned = other.m_pImage == &other.m_imgOwn;
    m_imgOwn = std::move(other.m_imgOwn);
    m_pImage = bOwned ? &m_imgOwn : other.m_pImage;
    other.m_pImage = nullptr;
    const bool bFineOwned = other.m_pFine == &other.m_imgFineOwn;
    m_imgFineOwn = std::move(other.m_imgFineOwn);
    m_pFine = bFineOwned ? &m_imgFineOwn : other.m_pFine;
    other.m_pFine = nullptr;
    m_dScale = other.m_dScale;
    m_fnChanged = std::move(other.m_fnChanged);
    m_ptOrg = other.m_ptOrg;
    m_pen = other.m_pen;
    m_brush = other.m_brush;
    m_font = other.m_font;
    m_bFontSet = other.m_bFontSet;
    m_nRop = other.m_nRop;
    m_ptCurrent = other.m_ptCurrent;
    m_crText = other.m_crText;
    m_crBk = other.m_crBk;
    m_nBkMode = other.m_nBkMode;
    return *this;
}

CDC::~CDC() = default;

void CDC::CreateCompatibleBitmap(int nWidth, int nHeight) {
    m_imgOwn = QImage(std::max(nWidth, 0), std::max(nHeight, 0), QImage::Format_RGB32);
    m_imgOwn.fill(ToQRgb(0x00FFFFFF));
    m_pImage = &m_imgOwn;
    if (m_dScale > 1.0 && (!m_pFine || m_pFine == &m_imgFineOwn)) {
        m_imgFineOwn = QImage(DisplaySize(m_imgOwn.size(), m_dScale), QImage::Format_RGB32);
        m_imgFineOwn.fill(ToQRgb(0x00FFFFFF));
        m_pFine = &m_imgFineOwn;
    }
}

void CDC::CopySurfaceOf(const CDC& src) {
    m_imgOwn = src.IsNull() ? QImage() : *src.m_pImage;
    m_pImage = &m_imgOwn;
    m_dScale = src.m_dScale;
    m_imgFineOwn = src.HasFine() ? *src.m_pFine : QImage();
    m_pFine = m_imgFineOwn.isNull() ? nullptr : &m_imgFineOwn;
}

bool CDC::SharesSurfaceWith(const CDC& other) const {
    if (IsNull() || other.IsNull() || m_pImage->cacheKey() != other.m_pImage->cacheKey())
        return false;
    if (HasFine() != other.HasFine()) return false;
    return !HasFine() || m_pFine->cacheKey() == other.m_pFine->cacheKey();
}

void CDC::SetDisplayScale(double dScale, QImage* pFine) {
    m_dScale = dScale > 1.0 ? dScale : 1.0;
    m_imgFineOwn = QImage();
    m_pFine = nullptr;
    if (m_dScale == 1.0) return;
    if (pFine) {
        m_pFine = pFine;
    } else if (!IsNull()) {
        m_imgFineOwn = QImage(DisplaySize(m_pImage->size(), m_dScale), QImage::Format_RGB32);
        m_imgFineOwn.fill(ToQRgb(0x00FFFFFF));
        m_pFine = &m_imgFineOwn;
    }
}

QImage CDC::DisplayImage() const {
    return HasFine() ? *m_pFine : QImage();
}

QSize CDC::DisplaySize(QSize sizeSurface, double dScale) {
    return QSize(int(std::ceil(sizeSurface.width() * dScale)),
                 int(std::ceil(sizeSurface.height() * dScale)));
}

bool CDC::HasFine() const {
    return m_pFine && !m_pFine->isNull() && m_dScale > 1.0;
}

void CDC::PaintFine(const std::function<void(QPainter&)>& fnPaint, bool bUseRop) {
    if (!HasFine()) return;
    QPainter painter(m_pFine);
    const bool bXor = bUseRop && m_nRop == R2_NOTXORPEN;
    // Not-xor must give back every pixel when a figure is drawn twice: no blending there.
    painter.setRenderHint(QPainter::Antialiasing, !bXor);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    if (bXor) painter.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
    painter.scale(m_dScale, m_dScale);
    painter.translate(m_ptOrg);
    fnPaint(painter);
}

QPen CDC::FinePen(int nStartAlong) const {
    // A little bolder than the surface's pen, more so the larger the scale, so that lines read
    // from the back of a room.
    const double dBold = std::min(1.5, 1.0 + 0.15 * (m_dScale - 1.0));
    const double dWidth = std::max(1, m_pen.nWidth) * dBold;
    QPen pen(QColor::fromRgb(ToQRgb(m_pen.cr)), dWidth);
    const Pattern pattern = PatternOf(m_pen.nStyle);
    if (!pattern.pRuns) {
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        return pen;
    }
    // The surface's pattern in units of its pen width, tied to where the line starts, so that a
    // curve of many short lines keeps its dots.
    const double dFactor = std::max(1, m_pen.nWidth) / dWidth;
    QList<qreal> dashes;
    for (int i = 0; i < pattern.nRuns; ++i)
        dashes << pattern.pRuns[i] * dFactor;
    pen.setDashPattern(dashes);
    pen.setDashOffset(double(nStartAlong) / std::max(1, m_pen.nWidth) * dFactor);
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

void CDC::CopyFine(const QRect& rcDst, const QImage& src, const QRect& rcSrc,
                   const QImage* pSrcFine, double dSrcScale) {
    if (!HasFine()) return;
    QPainter painter(m_pFine);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    if (pSrcFine && !pSrcFine->isNull() && dSrcScale == m_dScale) {
        // Both sides drawn at the same scale: the fine pixels themselves.
        const auto scaled = [this](const QRect& rc) {
            const int nLeft = int(std::floor(rc.left() * m_dScale));
            const int nTop = int(std::floor(rc.top() * m_dScale));
            return QRect(nLeft, nTop, int(std::ceil((rc.right() + 1) * m_dScale)) - nLeft,
                         int(std::ceil((rc.bottom() + 1) * m_dScale)) - nTop);
        };
        painter.drawImage(scaled(rcDst), *pSrcFine, scaled(rcSrc));
        return;
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.scale(m_dScale, m_dScale);
    painter.drawImage(QRectF(rcDst), src, QRectF(rcSrc));
}

bool CDC::IsNull() const {
    return !m_pImage || m_pImage->isNull();
}

QImage CDC::Image() const {
    return m_pImage ? *m_pImage : QImage();
}

int CDC::Width() const {
    return IsNull() ? 0 : m_pImage->width();
}
int CDC::Height() const {
    return IsNull() ? 0 : m_pImage->height();
}

void CDC::SetChangeHandler(ChangeHandler handler) {
    m_fnChanged = std::move(handler);
}

QPoint CDC::SetViewportOrg(int x, int y) {
    const QPoint old = m_ptOrg;
    m_ptOrg = QPoint(x, y);
    return old;
}

CPen CDC::SelectPen(const CPen& pen) {
    const CPen old = m_pen;
    m_pen = pen;
    return old;
}

CBrush CDC::SelectBrush(const CBrush& brush) {
    const CBrush old = m_brush;
    m_brush = brush;
    return old;
}

QFont CDC::DefaultFont() {
    QFont font(MapFontFamily(QStringLiteral("宋体")));
    font.setPixelSize(12);
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

const QFont& CDC::GetFont() const {
    if (!m_bFontSet) {
        m_font = DefaultFont();
        m_bFontSet = true;
    }
    return m_font;
}

QFont CDC::SelectFont(const QFont& font) {
    const QFont old = GetFont();
    m_font = font;
    m_font.setStyleStrategy(QFont::NoAntialias);
    m_bFontSet = true;
    return old;
}

int CDC::SetROP2(int nMode) {
    const int old = m_nRop;
    m_nRop = nMode;
    return old;
}

QPoint CDC::MoveTo(int x, int y) {
    const QPoint old = m_ptCurrent;
    m_ptCurrent = QPoint(x, y);
    return old;
}

bool CDC::PatternOn(int nPos) const {
    const Pattern pattern = PatternOf(m_pen.nStyle);
    if (!pattern.pRuns) return true;
    const int nUnit = std::max(1, m_pen.nWidth);
    int nAt = FloorDiv(nPos, nUnit) % pattern.nPeriod;
    if (nAt < 0) nAt += pattern.nPeriod;
    for (int i = 0; i < pattern.nRuns; ++i) {
        if (nAt < pattern.pRuns[i]) return i % 2 == 0;
        nAt -= pattern.pRuns[i];
    }
    return false;
}

qint64 CDC::PixelsWalked() {
    return g_nPixelsWalked;
}

int CDC::Reach() const {
    return std::max(1, m_pen.nWidth);
}

void CDC::Stamp(std::vector<Pixel>& out, qint64 x, qint64 y, COLORREF cr) const {
    // A nib whose centre lies farther off than its width cannot touch the surface.
    const int nReach = Reach();
    if (x < -nReach || y < -nReach || x >= Width() + nReach || y >= Height() + nReach) return;
    const int nWidth = m_pen.nWidth;
    if (nWidth <= 1) {
        out.push_back({int(x), int(y), cr});
        return;
    }
    // A round nib of the pen's width, centred on the pixel (half a pixel low for even widths).
    const double dCentre = (nWidth - 1) / 2.0;
    const double dRadius2 = (nWidth / 2.0) * (nWidth / 2.0) + 0.01;
    const int nBack = (nWidth - 1) / 2;
    for (int j = 0; j < nWidth; ++j)
        for (int i = 0; i < nWidth; ++i) {
            const double dx = i - dCentre;
            const double dy = j - dCentre;
            if (dx * dx + dy * dy <= dRadius2)
                out.push_back({int(x) - nBack + i, int(y) - nBack + j, cr});
        }
}

void CDC::StrokeLine(std::vector<Pixel>& out, qint64 x0, qint64 y0, qint64 x1, qint64 y1) const {
    if (m_pen.nStyle == PS_NULL || IsNull()) return;
    const qint64 adx = x1 > x0 ? x1 - x0 : x0 - x1;
    const qint64 ady = y1 > y0 ? y1 - y0 : y0 - y1;
    // The end pixel is left out, as GDI does: a polyline lights each joint once.
    const qint64 nSteps = std::max(adx, ady);
    if (nSteps == 0) return;
    // Bresenham's line in closed form: step k moves one pixel along the major axis and the minor
    // coordinate is ceil((2k * minor run - major run) / (2 * major run)). So the walk can start
    // and stop where the line enters and leaves the surface, and a line far off the board costs
    // no more than one across it.
    const bool bXMajor = adx >= ady;
    const qint64 nMajor0 = bXMajor ? x0 : y0;
    const qint64 nMinor0 = bXMajor ? y0 : x0;
    const qint64 sMajor = (bXMajor ? x0 < x1 : y0 < y1) ? 1 : -1;
    const qint64 sMinor = (bXMajor ? y0 < y1 : x0 < x1) ? 1 : -1;
    const qint64 nMinorRun = bXMajor ? ady : adx;
    auto minorAt = [&](qint64 k) {
        return nMinor0 + sMinor * CeilDiv(__int128(2) * k * nMinorRun - nSteps, 2 * nSteps);
    };
    const int nReach = Reach();
    const qint64 nMajorLo = -nReach;
    const qint64 nMajorHi = (bXMajor ? Width() : Height()) - 1 + nReach;
    const qint64 nMinorLo = -nReach;
    const qint64 nMinorHi = (bXMajor ? Height() : Width()) - 1 + nReach;
    // Steps whose major coordinate is near the surface...
    qint64 kFirst = sMajor > 0 ? nMajorLo - nMajor0 : nMajor0 - nMajorHi;
    qint64 kLast = sMajor > 0 ? nMajorHi - nMajor0 : nMajor0 - nMajorLo;
    kFirst = std::max<qint64>(kFirst, 0);
    kLast = std::min<qint64>(kLast, nSteps - 1);
    if (kFirst > kLast) return;
    // ...and, of those, the ones whose minor coordinate is too (it moves one way only).
    if (sMinor > 0) {
        kFirst = FirstTrue(kFirst, kLast, [&](qint64 k) { return minorAt(k) >= nMinorLo; });
        kLast = FirstTrue(kFirst, kLast, [&](qint64 k) { return minorAt(k) > nMinorHi; }) - 1;
    } else {
        kFirst = FirstTrue(kFirst, kLast, [&](qint64 k) { return minorAt(k) <= nMinorHi; });
        kLast = FirstTrue(kFirst, kLast, [&](qint64 k) { return minorAt(k) < nMinorLo; }) - 1;
    }
    // From the first step on, the minor offset D = ceil(r / 2n) follows r = 2k * minor run - n
    // in plain steps: e = 2n * D - r stays in [0, 2n).
    if (kFirst > kLast) return;
    qint64 nOffset = CeilDiv(__int128(2) * kFirst * nMinorRun - nSteps, 2 * nSteps);
    qint64 nSlack =
        qint64(__int128(2) * nSteps * nOffset - (__int128(2) * kFirst * nMinorRun - nSteps));
    for (qint64 k = kFirst; k <= kLast; ++k) {
        const qint64 nMajor = nMajor0 + sMajor * k;
        const qint64 nMinor = nMinor0 + sMinor * nOffset;
        if (PatternOn(int(nMajor))) {
            if (bXMajor)
                Stamp(out, nMajor, nMinor, m_pen.cr);
            else
                Stamp(out, nMinor, nMajor, m_pen.cr);
        }
        nSlack -= 2 * nMinorRun;
        if (nSlack < 0) {
            ++nOffset;
            nSlack += 2 * nSteps;
        }
    }
}

void CDC::ApplyPixels(std::vector<Pixel>& pixels, bool bUseRop) {
    g_nPixelsWalked += qint64(pixels.size());
    if (IsNull() || pixels.empty()) return;
    QImage& img = *m_pImage;
    const int nW = img.width();
    const int nH = img.height();
    const bool bXor = bUseRop && m_nRop == R2_NOTXORPEN;
    if (bXor) {
        // Each pixel of a figure is combined once (the last colour given to it wins), so drawing
        // the figure again gives back the pixels that were there.
        auto byRow = [](const Pixel& a, const Pixel& b) {
            return a.y != b.y ? a.y < b.y : a.x < b.x;
        };
        // Outlines come row by row already; sorting them again is most of a band's cost.
        if (!std::is_sorted(pixels.begin(), pixels.end(), byRow))
            std::stable_sort(pixels.begin(), pixels.end(), byRow);
        std::vector<Pixel> unique;
        unique.reserve(pixels.size());
        for (const Pixel& p : pixels) {
            if (!unique.empty() && unique.back().x == p.x && unique.back().y == p.y)
                unique.back() = p;
            else
                unique.push_back(p);
        }
        pixels.swap(unique);
    }
    int nLeft = nW, nTop = nH, nRight = -1, nBottom = -1;
    for (const Pixel& p : pixels) {
        if (p.x < 0 || p.y < 0 || p.x >= nW || p.y >= nH) continue;
        QRgb& dst = Row(img, p.y)[p.x];
        const QRgb src = ToQRgb(p.cr);
        dst = bXor ? (0xFF000000u | (~(src ^ dst) & 0x00FFFFFFu)) : src;
        nLeft = std::min(nLeft, p.x);
        nTop = std::min(nTop, p.y);
        nRight = std::max(nRight, p.x);
        nBottom = std::max(nBottom, p.y);
    }
    if (nRight >= 0) Notify(QRect(QPoint(nLeft, nTop), QPoint(nRight, nBottom)));
}

void CDC::Notify(const QRect& rc) {
    if (m_fnChanged && rc.isValid()) m_fnChanged(rc);
}

void CDC::LineTo(int x, int y) {
    std::vector<Pixel> pixels;
    const QPoint ptFrom = m_ptCurrent;
    StrokeLine(pixels, qint64(ptFrom.x()) + m_ptOrg.x(), qint64(ptFrom.y()) + m_ptOrg.y(),
               qint64(x) + m_ptOrg.x(), qint64(y) + m_ptOrg.y());
    m_ptCurrent = QPoint(x, y);
    ApplyPixels(pixels, true);
    if (m_pen.nStyle == PS_NULL || ptFrom == m_ptCurrent) return;
    PaintFine([&](QPainter& painter) { FineLine(painter, ptFrom, QPoint(x, y)); }, true);
}

QRectF CDC::FineReach() const {
    // The surface in logical coordinates, with room for the widest pen.
    const double dMargin = 2.0 * std::max(1, m_pen.nWidth) + 2.0;
    return QRectF(-m_ptOrg.x() - dMargin, -m_ptOrg.y() - dMargin, Width() + 2 * dMargin,
                  Height() + 2 * dMargin);
}

void CDC::FineLine(QPainter& painter, QPoint ptFrom, QPoint ptTo) const {
    QPointF a = QPointF(ptFrom) + QPointF(0.5, 0.5);
    QPointF b = QPointF(ptTo) + QPointF(0.5, 0.5);
    const bool bXMajor =
        std::abs(qint64(ptTo.x()) - ptFrom.x()) >= std::abs(qint64(ptTo.y()) - ptFrom.y());
    if (!ClipSegment(a, b, FineReach())) return;
    // The dots stay tied to the positions along the line where it starts to show.
    const int nAlong = ClampToInt(std::floor(bXMajor ? a.x() + m_ptOrg.x() : a.y() + m_ptOrg.y()));
    painter.setPen(FinePen(nAlong));
    painter.drawLine(a, b);
}

void CDC::Rectangle(int nLeft, int nTop, int nRight, int nBottom) {
    if (nLeft > nRight) std::swap(nLeft, nRight);
    if (nTop > nBottom) std::swap(nTop, nBottom);
    if (qint64(nRight) - nLeft < 1 || qint64(nBottom) - nTop < 1) return;
    const qint64 l = qint64(nLeft) + m_ptOrg.x();
    const qint64 t = qint64(nTop) + m_ptOrg.y();
    const qint64 r = qint64(nRight) - 1 + m_ptOrg.x();
    const qint64 b = qint64(nBottom) - 1 + m_ptOrg.y();
    std::vector<Pixel> pixels;
    if (!m_brush.bHollow && r - l >= 2 && b - t >= 2) {
        if (m_nRop == R2_COPYPEN) {
            FillSurface(l + 1, t + 1, r, b, m_brush.cr);
        } else if (!IsNull()) {
            const QRect rc = ClipRect(l + 1, t + 1, r, b, m_pImage->rect());
            for (int y = rc.top(); y <= rc.bottom(); ++y)
                for (int x = rc.left(); x <= rc.right(); ++x)
                    pixels.push_back({x, y, m_brush.cr});
        }
    }
    if (r == l || b == t) {
        // One pixel wide or high: the outline is a single line, each pixel once.
        StrokeLine(pixels, l, t, r, b);
        if (m_pen.nStyle != PS_NULL &&
            PatternOn(int(std::clamp<qint64>(r - l >= b - t ? r : b, INT_MIN, INT_MAX))))
            Stamp(pixels, r, b, m_pen.cr);
    } else {
        StrokeLine(pixels, l, t, r, t);
        StrokeLine(pixels, r, t, r, b);
        StrokeLine(pixels, r, b, l, b);
        StrokeLine(pixels, l, b, l, t);
    }
    ApplyPixels(pixels, true);
    PaintFine(
        [&](QPainter& painter) {
            if (!m_brush.bHollow)
                painter.fillRect(QRectF(double(nLeft), double(nTop), double(nRight) - nLeft,
                                        double(nBottom) - nTop)
                                     .intersected(FineReach()),
                                 QColor::fromRgb(ToQRgb(m_brush.cr)));
            if (m_pen.nStyle == PS_NULL) return;
            const QPoint corners[4] = {
                {nLeft, nTop}, {nRight - 1, nTop}, {nRight - 1, nBottom - 1}, {nLeft, nBottom - 1}};
            for (int i = 0; i < 4; ++i)
                FineLine(painter, corners[i], corners[(i + 1) % 4]);
        },
        true);
}

void CDC::Ellipse(int nLeft, int nTop, int nRight, int nBottom) {
    if (nLeft > nRight) std::swap(nLeft, nRight);
    if (nTop > nBottom) std::swap(nTop, nBottom);
    const qint64 nW = qint64(nRight) - nLeft;
    const qint64 nH = qint64(nBottom) - nTop;
    if (nW < 1 || nH < 1 || IsNull()) return;
    const qint64 l = qint64(nLeft) + m_ptOrg.x();
    const qint64 t = qint64(nTop) + m_ptOrg.y();
    const double cx = double(l) + double(nW - 1) / 2.0;
    const double cy = double(t) + double(nH - 1) / 2.0;
    const double a = double(nW) / 2.0;
    const double b = double(nH) / 2.0;
    // The inside of the ellipse row by row: pixel centres within the ellipse through the box.
    struct Span {
        qint64 nL = 1, nR = 0;
    };
    auto spanOf = [&](qint64 j) {
        Span span;
        if (j < 0 || j >= nH) return span;
        const double dy = (double(t + j) - cy) / b;
        const double dRest = 1.0 - dy * dy;
        if (dRest < 0) return span;
        const double dHalf = a * std::sqrt(dRest) + 1e-9;
        span.nL = qint64(std::ceil(cx - dHalf));
        span.nR = qint64(std::floor(cx + dHalf));
        return span;
    };
    // Only the rows and columns near the surface are walked; the edge test still looks at the
    // whole rows around, so the outline lands where it would on a surface of any size.
    const int nReach = Reach();
    const qint64 jFirst = std::max<qint64>(0, -nReach - t);
    const qint64 jLast = std::min<qint64>(nH - 1, qint64(Height()) - 1 + nReach - t);
    const qint64 nXLo = -nReach;
    const qint64 nXHi = qint64(Width()) - 1 + nReach;
    std::vector<Pixel> pixels;
    std::vector<Pixel> outline;
    auto edge = [&](qint64 x, qint64 y) {
        if (m_pen.nStyle == PS_NULL) return;
        // The dots follow x where the outline runs flat and y where it runs steep.
        const double nx = (double(x) - cx) / (a * a);
        const double ny = (double(y) - cy) / (b * b);
        if (PatternOn(int(std::fabs(ny) >= std::fabs(nx) ? x : y))) Stamp(outline, x, y, m_pen.cr);
    };
    Span above = spanOf(jFirst - 1);
    Span row = spanOf(jFirst);
    for (qint64 j = jFirst; j <= jLast; ++j) {
        const Span below = spanOf(j + 1);
        const qint64 y = t + j;
        // A pixel is inside the outline when it is not at the end of its row and the rows above
        // and below both reach over it: [nInL, nInR]. Only the ends of a row are walked for the
        // outline, so a hollow figure costs its outline, not its area. An empty row (1, 0)
        // around makes the whole row an edge.
        qint64 nInL = std::max({row.nL + 1, above.nL, below.nL});
        qint64 nInR = std::min({row.nR - 1, above.nR, below.nR});
        if (nInL > nInR) {
            nInL = row.nR + 1;
            nInR = row.nR;
        }
        const qint64 nRowR = std::min(row.nR, nXHi);
        for (qint64 x = std::max(row.nL, nXLo); x < nInL && x <= nRowR; ++x)
            edge(x, y);
        if (!m_brush.bHollow)
            for (qint64 x = std::max(nInL, nXLo); x <= std::min(nInR, nXHi); ++x)
                pixels.push_back({int(x), int(y), m_brush.cr});
        for (qint64 x = std::max({nInR + 1, nInL, nXLo}); x <= nRowR; ++x)
            edge(x, y);
        above = row;
        row = below;
    }
    pixels.insert(pixels.end(), outline.begin(), outline.end());
    ApplyPixels(pixels, true);
    PaintFine(
        [&](QPainter& painter) {
            const QRectF rc(nLeft + 0.5, nTop + 0.5, double(nW - 1), double(nH - 1));
            QPen pen = m_pen.nStyle == PS_NULL ? QPen(Qt::NoPen)
                                               : FinePen(ClampToInt(double(nLeft) + m_ptOrg.x()));
            // An outline far larger than the surface is drawn solid: its dots would be counted
            // along the whole of it.
            const QRectF rcReach = FineReach();
            if (rc.width() > 16 * rcReach.width() || rc.height() > 16 * rcReach.height())
                pen.setStyle(pen.style() == Qt::NoPen ? Qt::NoPen : Qt::SolidLine);
            painter.setPen(pen);
            painter.setBrush(m_brush.bHollow ? QBrush(Qt::NoBrush)
                                             : QBrush(QColor::fromRgb(ToQRgb(m_brush.cr))));
            painter.drawEllipse(rc);
        },
        true);
}

void CDC::FillSolidRect(int nLeft, int nTop, int nRight, int nBottom, COLORREF cr) {
    FillSurface(qint64(nLeft) + m_ptOrg.x(), qint64(nTop) + m_ptOrg.y(),
                qint64(nRight) + m_ptOrg.x(), qint64(nBottom) + m_ptOrg.y(), cr);
}

void CDC::FillSurface(qint64 l, qint64 t, qint64 r, qint64 b, COLORREF cr) {
    if (IsNull()) return;
    const QRect rc = ClipRect(l, t, r, b, m_pImage->rect());
    if (rc.isEmpty()) return;
    g_nPixelsWalked += qint64(rc.width()) * rc.height();
    const QRgb rgb = ToQRgb(cr);
    for (int y = rc.top(); y <= rc.bottom(); ++y) {
        QRgb* pRow = Row(*m_pImage, y);
        std::fill(pRow + rc.left(), pRow + rc.right() + 1, rgb);
    }
    PaintFine(
        [&](QPainter& painter) {
            // The corners are surface pixels; the painter adds the origin again.
            painter.setRenderHint(QPainter::Antialiasing, false);
            // The painter works in logical coordinates: the clipped cell less the origin.
            painter.fillRect(QRectF(rc.translated(-m_ptOrg)), QColor::fromRgb(rgb));
        },
        false);
    Notify(rc);
}

COLORREF CDC::SetPixel(int x, int y, COLORREF cr) {
    const qint64 px = qint64(x) + m_ptOrg.x();
    const qint64 py = qint64(y) + m_ptOrg.y();
    if (IsNull() || px < 0 || py < 0 || px >= Width() || py >= Height()) return CLR_INVALID;
    Row(*m_pImage, int(py))[px] = ToQRgb(cr);
    PaintFine(
        [&](QPainter& painter) {
            painter.setRenderHint(QPainter::Antialiasing, false);
            painter.fillRect(QRectF(x, y, 1, 1), QColor::fromRgb(ToQRgb(cr)));
        },
        false);
    Notify(QRect(int(px), int(py), 1, 1));
    return cr;
}

COLORREF CDC::GetPixel(int x, int y) const {
    const qint64 px = qint64(x) + m_ptOrg.x();
    const qint64 py = qint64(y) + m_ptOrg.y();
    if (IsNull() || px < 0 || py < 0 || px >= Width() || py >= Height()) return CLR_INVALID;
    return FromQRgb(reinterpret_cast<const QRgb*>(m_pImage->constScanLine(int(py)))[px]);
}

COLORREF CDC::SetTextColor(COLORREF cr) {
    const COLORREF old = m_crText;
    m_crText = cr;
    return old;
}

COLORREF CDC::SetBkColor(COLORREF cr) {
    const COLORREF old = m_crBk;
    m_crBk = cr;
    return old;
}

int CDC::SetBkMode(int nMode) {
    const int old = m_nBkMode;
    m_nBkMode = nMode;
    return old;
}

QSize CDC::GetTextExtent(const QString& strText) const {
    const QFontMetrics fm(GetFont());
    return QSize(fm.horizontalAdvance(strText), fm.height());
}

void CDC::TextOut(int x, int y, const QString& strText) {
    if (IsNull() || strText.isEmpty()) return;
    const QFont& font = GetFont();
    const QFontMetrics fm(font);
    const qint64 px = qint64(x) + m_ptOrg.x();
    const qint64 py = qint64(y) + m_ptOrg.y();
    const QRect rcShown =
        ClipRect(px, py, px + fm.horizontalAdvance(strText), py + fm.height(), m_pImage->rect());
    if (rcShown.isEmpty()) return;
    {
        QPainter painter(m_pImage);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setRenderHint(QPainter::TextAntialiasing, false);
        if (m_nBkMode == OPAQUE) painter.fillRect(rcShown, QColor::fromRgb(ToQRgb(m_crBk)));
        painter.setFont(font);
        painter.setPen(QColor::fromRgb(ToQRgb(m_crText)));
        // The cell touches the surface, so its corner is within a text's width of it.
        painter.drawText(int(px), int(py) + fm.ascent(), strText);
    }
    if (HasFine()) {
        // Smooth letters of a font as large as the scale, in the same cell; drawn untransformed,
        // so that the glyphs come from the font cache rather than from outlines.
        QPainter painter(m_pFine);
        painter.setRenderHint(QPainter::TextAntialiasing, true);
        if (m_nBkMode == OPAQUE)
            painter.fillRect(QRectF(rcShown.x() * m_dScale, rcShown.y() * m_dScale,
                                    rcShown.width() * m_dScale, rcShown.height() * m_dScale),
                             QColor::fromRgb(ToQRgb(m_crBk)));
        QFont fontFine = font;
        fontFine.setStyleStrategy(QFont::PreferAntialias);
        if (font.pixelSize() > 0)
            fontFine.setPixelSize(std::max(1, int(std::lround(font.pixelSize() * m_dScale))));
        else
            fontFine.setPointSizeF(font.pointSizeF() * m_dScale);
        painter.setFont(fontFine);
        painter.setPen(QColor::fromRgb(ToQRgb(m_crText)));
        painter.drawText(QPointF(double(px) * m_dScale, (double(py) + fm.ascent()) * m_dScale),
                         strText);
    }
    Notify(rcShown);
}

void CDC::BitBlt(int x, int y, int nWidth, int nHeight, const CDC& src, int xSrc, int ySrc,
                 unsigned nRop) {
    if (src.IsNull()) return;
    (void)nRop; // only SRCCOPY is used
    BlitSurface(qint64(x) + m_ptOrg.x(), qint64(y) + m_ptOrg.y(), nWidth, nHeight, *src.m_pImage,
                qint64(xSrc) + src.m_ptOrg.x(), qint64(ySrc) + src.m_ptOrg.y(),
                src.HasFine() ? src.m_pFine : nullptr, src.m_dScale);
}

void CDC::BitBlt(int x, int y, int nWidth, int nHeight, const QImage& src, int xSrc, int ySrc,
                 unsigned nRop) {
    (void)nRop; // only SRCCOPY is used
    BlitSurface(qint64(x) + m_ptOrg.x(), qint64(y) + m_ptOrg.y(), nWidth, nHeight, src, xSrc, ySrc,
                nullptr, 1.0);
}

void CDC::BlitSurface(qint64 x, qint64 y, qint64 nWidth, qint64 nHeight, const QImage& src,
                      qint64 xSrc, qint64 ySrc, const QImage* pSrcFine, double dSrcScale) {
    if (IsNull() || src.isNull() || nWidth <= 0 || nHeight <= 0) return;
    // Clip the source rectangle to the source, then the destination to the surface.
    const QRect rcFrom = ClipRect(xSrc, ySrc, xSrc + nWidth, ySrc + nHeight, src.rect());
    if (rcFrom.isEmpty()) return;
    const qint64 dx = x - xSrc;
    const qint64 dy = y - ySrc;
    const QRect rcDst =
        ClipRect(rcFrom.left() + dx, rcFrom.top() + dy, qint64(rcFrom.right()) + 1 + dx,
                 qint64(rcFrom.bottom()) + 1 + dy, m_pImage->rect());
    if (rcDst.isEmpty()) return;
    const QRect rcSrc(int(rcDst.left() - dx), int(rcDst.top() - dy), rcDst.width(), rcDst.height());
    // A copy within one surface may overlap itself.
    const QImage source = (&src == m_pImage || src.format() != QImage::Format_RGB32)
                              ? src.copy(rcSrc).convertToFormat(QImage::Format_RGB32)
                              : QImage();
    const QImage& from = source.isNull() ? src : source;
    const int nFromX = source.isNull() ? rcSrc.left() : 0;
    const int nFromY = source.isNull() ? rcSrc.top() : 0;
    for (int j = 0; j < rcDst.height(); ++j) {
        const QRgb* pFrom = reinterpret_cast<const QRgb*>(from.constScanLine(nFromY + j)) + nFromX;
        std::memcpy(Row(*m_pImage, rcDst.top() + j) + rcDst.left(), pFrom,
                    sizeof(QRgb) * size_t(rcDst.width()));
    }
    // A copy within one fine image may overlap itself too.
    if (pSrcFine == m_pFine && pSrcFine) {
        const QImage fine = pSrcFine->copy();
        CopyFine(rcDst, from, rcSrc, &fine, dSrcScale);
    } else {
        CopyFine(rcDst, source.isNull() ? src : source,
                 source.isNull() ? rcSrc : QRect(QPoint(0, 0), rcSrc.size()), pSrcFine, dSrcScale);
    }
    Notify(rcDst);
}

QImage CDC::Copy(const QRect& rc) const {
    if (IsNull()) return QImage();
    const qint64 l = qint64(rc.left()) + m_ptOrg.x();
    const qint64 t = qint64(rc.top()) + m_ptOrg.y();
    const QRect rcOn =
        ClipRect(l, t, l + qint64(rc.width()), t + qint64(rc.height()), m_pImage->rect());
    // A null rectangle would make QImage copy the whole surface.
    return rcOn.isEmpty() ? QImage() : m_pImage->copy(rcOn);
}

} // namespace platform
