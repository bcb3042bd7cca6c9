#include "platform/CDC.h"

#include "platform/Platform.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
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

QPoint CDC::GetViewportOrg() const {
    return m_ptOrg;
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

void CDC::Stamp(std::vector<Pixel>& out, int x, int y, COLORREF cr) const {
    const int nWidth = m_pen.nWidth;
    if (nWidth <= 1) {
        out.push_back({x, y, cr});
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
            if (dx * dx + dy * dy <= dRadius2) out.push_back({x - nBack + i, y - nBack + j, cr});
        }
}

void CDC::StrokeLine(std::vector<Pixel>& out, int x0, int y0, int x1, int y1) const {
    if (m_pen.nStyle == PS_NULL) return;
    const int adx = std::abs(x1 - x0);
    const int ady = std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1;
    const int sy = y0 < y1 ? 1 : -1;
    const bool bXMajor = adx >= ady;
    int err = adx - ady;
    int x = x0;
    int y = y0;
    // The end pixel is left out, as GDI does: a polyline lights each joint once.
    while (x != x1 || y != y1) {
        if (PatternOn(bXMajor ? x : y)) Stamp(out, x, y, m_pen.cr);
        const int e2 = 2 * err;
        if (e2 > -ady) {
            err -= ady;
            x += sx;
        }
        if (e2 < adx) {
            err += adx;
            y += sy;
        }
    }
}

void CDC::ApplyPixels(std::vector<Pixel>& pixels, bool bUseRop) {
    if (IsNull() || pixels.empty()) return;
    QImage& img = *m_pImage;
    const int nW = img.width();
    const int nH = img.height();
    const bool bXor = bUseRop && m_nRop == R2_NOTXORPEN;
    if (bXor) {
        // Each pixel of a figure is combined once (the last colour given to it wins), so drawing
        // the figure again gives back the pixels that were there.
        std::stable_sort(pixels.begin(), pixels.end(), [](const Pixel& a, const Pixel& b) {
            return a.y != b.y ? a.y < b.y : a.x < b.x;
        });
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
    StrokeLine(pixels, ptFrom.x() + m_ptOrg.x(), ptFrom.y() + m_ptOrg.y(), x + m_ptOrg.x(),
               y + m_ptOrg.y());
    m_ptCurrent = QPoint(x, y);
    ApplyPixels(pixels, true);
    if (m_pen.nStyle == PS_NULL || ptFrom == m_ptCurrent) return;
    const bool bXMajor = std::abs(x - ptFrom.x()) >= std::abs(y - ptFrom.y());
    const int nAlong = bXMajor ? ptFrom.x() + m_ptOrg.x() : ptFrom.y() + m_ptOrg.y();
    PaintFine(
        [&](QPainter& painter) {
            painter.setPen(FinePen(nAlong));
            painter.drawLine(QPointF(ptFrom) + QPointF(0.5, 0.5), QPointF(x + 0.5, y + 0.5));
        },
        true);
}

void CDC::Rectangle(int nLeft, int nTop, int nRight, int nBottom) {
    if (nLeft > nRight) std::swap(nLeft, nRight);
    if (nTop > nBottom) std::swap(nTop, nBottom);
    if (nRight - nLeft < 1 || nBottom - nTop < 1) return;
    const int l = nLeft + m_ptOrg.x();
    const int t = nTop + m_ptOrg.y();
    const int r = nRight - 1 + m_ptOrg.x();
    const int b = nBottom - 1 + m_ptOrg.y();
    std::vector<Pixel> pixels;
    if (!m_brush.bHollow && r - l >= 2 && b - t >= 2) {
        if (m_nRop == R2_COPYPEN) {
            FillSolidRect(l + 1 - m_ptOrg.x(), t + 1 - m_ptOrg.y(), r - m_ptOrg.x(),
                          b - m_ptOrg.y(), m_brush.cr);
        } else {
            for (int y = t + 1; y < b; ++y)
                for (int x = l + 1; x < r; ++x)
                    pixels.push_back({x, y, m_brush.cr});
        }
    }
    if (r == l || b == t) {
        // One pixel wide or high: the outline is a single line, each pixel once.
        StrokeLine(pixels, l, t, r, b);
        if (m_pen.nStyle != PS_NULL && PatternOn(r - l >= b - t ? r : b))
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
                painter.fillRect(QRectF(nLeft, nTop, nRight - nLeft, nBottom - nTop),
                                 QColor::fromRgb(ToQRgb(m_brush.cr)));
            if (m_pen.nStyle == PS_NULL) return;
            painter.setPen(FinePen(nLeft + m_ptOrg.x()));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(
                QRectF(nLeft + 0.5, nTop + 0.5, nRight - nLeft - 1, nBottom - nTop - 1));
        },
        true);
}

void CDC::Ellipse(int nLeft, int nTop, int nRight, int nBottom) {
    if (nLeft > nRight) std::swap(nLeft, nRight);
    if (nTop > nBottom) std::swap(nTop, nBottom);
    const int nW = nRight - nLeft;
    const int nH = nBottom - nTop;
    if (nW < 1 || nH < 1) return;
    const int l = nLeft + m_ptOrg.x();
    const int t = nTop + m_ptOrg.y();
    const double cx = l + (nW - 1) / 2.0;
    const double cy = t + (nH - 1) / 2.0;
    const double a = nW / 2.0;
    const double b = nH / 2.0;
    // The inside of the ellipse row by row: pixel centres within the ellipse through the box.
    std::vector<int> spanL(nH), spanR(nH);
    for (int j = 0; j < nH; ++j) {
        const double dy = (t + j - cy) / b;
        const double dRest = 1.0 - dy * dy;
        if (dRest < 0) {
            spanL[j] = 1;
            spanR[j] = 0;
            continue;
        }
        const double dHalf = a * std::sqrt(dRest) + 1e-9;
        spanL[j] = int(std::ceil(cx - dHalf));
        spanR[j] = int(std::floor(cx + dHalf));
    }
    auto inside = [&](int x, int j) { return j >= 0 && j < nH && x >= spanL[j] && x <= spanR[j]; };
    std::vector<Pixel> pixels;
    std::vector<Pixel> outline;
    for (int j = 0; j < nH; ++j) {
        const int y = t + j;
        for (int x = spanL[j]; x <= spanR[j]; ++x) {
            const bool bEdge =
                x == spanL[j] || x == spanR[j] || !inside(x, j - 1) || !inside(x, j + 1);
            if (!bEdge) {
                if (!m_brush.bHollow) pixels.push_back({x, y, m_brush.cr});
                continue;
            }
            if (m_pen.nStyle == PS_NULL) continue;
            // The dots follow x where the outline runs flat and y where it runs steep.
            const double nx = (x - cx) / (a * a);
            const double ny = (y - cy) / (b * b);
            if (PatternOn(std::fabs(ny) >= std::fabs(nx) ? x : y)) Stamp(outline, x, y, m_pen.cr);
        }
    }
    pixels.insert(pixels.end(), outline.begin(), outline.end());
    ApplyPixels(pixels, true);
    PaintFine(
        [&](QPainter& painter) {
            const QRectF rc(nLeft + 0.5, nTop + 0.5, nW - 1, nH - 1);
            painter.setPen(m_pen.nStyle == PS_NULL ? QPen(Qt::NoPen)
                                                   : FinePen(nLeft + m_ptOrg.x()));
            painter.setBrush(m_brush.bHollow ? QBrush(Qt::NoBrush)
                                             : QBrush(QColor::fromRgb(ToQRgb(m_brush.cr))));
            painter.drawEllipse(rc);
        },
        true);
}

void CDC::FillSolidRect(int nLeft, int nTop, int nRight, int nBottom, COLORREF cr) {
    if (IsNull()) return;
    const QRect rc = QRect(QPoint(nLeft + m_ptOrg.x(), nTop + m_ptOrg.y()),
                           QPoint(nRight - 1 + m_ptOrg.x(), nBottom - 1 + m_ptOrg.y()))
                         .intersected(m_pImage->rect());
    if (rc.isEmpty()) return;
    const QRgb rgb = ToQRgb(cr);
    for (int y = rc.top(); y <= rc.bottom(); ++y) {
        QRgb* pRow = Row(*m_pImage, y);
        std::fill(pRow + rc.left(), pRow + rc.right() + 1, rgb);
    }
    PaintFine(
        [&](QPainter& painter) {
            painter.setRenderHint(QPainter::Antialiasing, false);
            painter.fillRect(QRectF(nLeft, nTop, nRight - nLeft, nBottom - nTop),
                             QColor::fromRgb(rgb));
        },
        false);
    Notify(rc);
}

COLORREF CDC::SetPixel(int x, int y, COLORREF cr) {
    x += m_ptOrg.x();
    y += m_ptOrg.y();
    if (IsNull() || !m_pImage->rect().contains(x, y)) return CLR_INVALID;
    Row(*m_pImage, y)[x] = ToQRgb(cr);
    PaintFine(
        [&](QPainter& painter) {
            painter.setRenderHint(QPainter::Antialiasing, false);
            painter.fillRect(QRectF(x - m_ptOrg.x(), y - m_ptOrg.y(), 1, 1),
                             QColor::fromRgb(ToQRgb(cr)));
        },
        false);
    Notify(QRect(x, y, 1, 1));
    return cr;
}

COLORREF CDC::GetPixel(int x, int y) const {
    x += m_ptOrg.x();
    y += m_ptOrg.y();
    if (IsNull() || !m_pImage->rect().contains(x, y)) return CLR_INVALID;
    return FromQRgb(reinterpret_cast<const QRgb*>(m_pImage->constScanLine(y))[x]);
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
    x += m_ptOrg.x();
    y += m_ptOrg.y();
    const QFont& font = GetFont();
    const QFontMetrics fm(font);
    const QRect rcCell(x, y, fm.horizontalAdvance(strText), fm.height());
    {
        QPainter painter(m_pImage);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setRenderHint(QPainter::TextAntialiasing, false);
        if (m_nBkMode == OPAQUE) painter.fillRect(rcCell, QColor::fromRgb(ToQRgb(m_crBk)));
        painter.setFont(font);
        painter.setPen(QColor::fromRgb(ToQRgb(m_crText)));
        painter.drawText(x, y + fm.ascent(), strText);
    }
    if (HasFine()) {
        // Smooth letters of a font as large as the scale, in the same cell; drawn untransformed,
        // so that the glyphs come from the font cache rather than from outlines.
        QPainter painter(m_pFine);
        painter.setRenderHint(QPainter::TextAntialiasing, true);
        if (m_nBkMode == OPAQUE)
            painter.fillRect(QRectF(rcCell.x() * m_dScale, rcCell.y() * m_dScale,
                                    rcCell.width() * m_dScale, rcCell.height() * m_dScale),
                             QColor::fromRgb(ToQRgb(m_crBk)));
        QFont fontFine = font;
        fontFine.setStyleStrategy(QFont::PreferAntialias);
        if (font.pixelSize() > 0)
            fontFine.setPixelSize(std::max(1, int(std::lround(font.pixelSize() * m_dScale))));
        else
            fontFine.setPointSizeF(font.pointSizeF() * m_dScale);
        painter.setFont(fontFine);
        painter.setPen(QColor::fromRgb(ToQRgb(m_crText)));
        painter.drawText(QPointF(x * m_dScale, (y + fm.ascent()) * m_dScale), strText);
    }
    Notify(rcCell.intersected(m_pImage->rect()));
}

void CDC::BitBlt(int x, int y, int nWidth, int nHeight, const CDC& src, int xSrc, int ySrc,
                 unsigned nRop) {
    if (src.IsNull()) return;
    (void)nRop; // only SRCCOPY is used
    Blit(x, y, nWidth, nHeight, *src.m_pImage, xSrc + src.m_ptOrg.x(), ySrc + src.m_ptOrg.y(),
         src.HasFine() ? src.m_pFine : nullptr, src.m_dScale);
}

void CDC::BitBlt(int x, int y, int nWidth, int nHeight, const QImage& src, int xSrc, int ySrc,
                 unsigned nRop) {
    (void)nRop; // only SRCCOPY is used
    Blit(x, y, nWidth, nHeight, src, xSrc, ySrc, nullptr, 1.0);
}

void CDC::Blit(int x, int y, int nWidth, int nHeight, const QImage& src, int xSrc, int ySrc,
               const QImage* pSrcFine, double dSrcScale) {
    if (IsNull() || src.isNull() || nWidth <= 0 || nHeight <= 0) return;
    x += m_ptOrg.x();
    y += m_ptOrg.y();
    // Clip the source rectangle to the source, then the destination to the surface.
    QRect rcSrc = QRect(xSrc, ySrc, nWidth, nHeight).intersected(src.rect());
    QRect rcDst = rcSrc.translated(x - xSrc, y - ySrc).intersected(m_pImage->rect());
    if (rcDst.isEmpty()) return;
    rcSrc = rcDst.translated(xSrc - x, ySrc - y);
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
    return m_pImage->copy(rc.translated(m_ptOrg).intersected(m_pImage->rect()));
}

} // namespace platform
