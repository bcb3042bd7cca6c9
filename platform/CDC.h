// SPDX-License-Identifier: GPL-3.0-or-later
// A GDI-like drawing context on a QImage: the board, its snapshot buffers and the capture
// all draw through it. Pixels are exact and predictable: no antialiasing, lines leave out their
// end pixel, rectangles and ellipses leave out their right and bottom edges, and the not-xor
// raster operation restores every pixel when the same figure is drawn twice.
#pragma once

#include <QFont>
#include <QImage>
#include <QPen>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QtGlobal>
#include <functional>
#include <vector>

class QPainter;

namespace platform {

// Colours are 0x00BBGGRR, as the program writes them.
using COLORREF = quint32;
constexpr COLORREF RGB(int r, int g, int b) {
    return COLORREF(r & 0xFF) | (COLORREF(g & 0xFF) << 8) | (COLORREF(b & 0xFF) << 16);
}
constexpr int GetRValue(COLORREF cr) {
    return int(cr & 0xFF);
}
constexpr int GetGValue(COLORREF cr) {
    return int((cr >> 8) & 0xFF);
}
constexpr int GetBValue(COLORREF cr) {
    return int((cr >> 16) & 0xFF);
}
constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;
// QImage pixel (0xAARRGGBB) <-> COLORREF.
constexpr COLORREF FromQRgb(quint32 rgb) {
    return RGB(int((rgb >> 16) & 0xFF), int((rgb >> 8) & 0xFF), int(rgb & 0xFF));
}
constexpr quint32 ToQRgb(COLORREF cr) {
    return 0xFF000000u | (quint32(GetRValue(cr)) << 16) | (quint32(GetGValue(cr)) << 8) |
           quint32(GetBValue(cr));
}

enum : int {
    PS_SOLID = 0,
    PS_DASH = 1,
    PS_DOT = 2,
    PS_DASHDOT = 3,
    PS_DASHDOTDOT = 4,
    PS_NULL = 5
};
enum : int { R2_NOTXORPEN = 10, R2_COPYPEN = 13 };
enum : int { TRANSPARENT = 1, OPAQUE = 2 };
constexpr unsigned SRCCOPY = 0x00CC0020;

// A pen is a value: style, width in pixels, colour.
struct CPen {
    int nStyle = PS_SOLID;
    int nWidth = 1;
    COLORREF cr = 0;
};

// A brush is hollow (the stock NULL_BRUSH) or solid.
struct CBrush {
    bool bHollow = true;
    COLORREF cr = 0;
    static CBrush Hollow() { return CBrush{}; }
    static CBrush Solid(COLORREF cr) { return CBrush{false, cr}; }
};

class CDC {
public:
    // A context with no surface: every drawing call does nothing.
    CDC();
    // Draws into an image owned by the caller (Format_RGB32); the image must outlive the context.
    explicit CDC(QImage* pTarget);
    // A memory surface of its own (a compatible DC with a compatible bitmap), filled white.
    CDC(int nWidth, int nHeight);
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;
    CDC(CDC&& other) noexcept;
    CDC& operator=(CDC&& other) noexcept;
    ~CDC();

    // Gives the context a new owned surface of the given size (white); the old one is released.
    void CreateCompatibleBitmap(int nWidth, int nHeight);
    // Makes the context an owned copy of the other's surface and fine image at its scale. The
    // pixels stay shared until either side draws, so a copy of a board that is not drawn on
    // afterwards costs no memory.
    void CopySurfaceOf(const CDC& src);
    // Whether the two contexts show the same shared pixels (nothing was drawn since the copy).
    bool SharesSurfaceWith(const CDC& other) const;
    bool IsNull() const;
    // A copy of the surface's pixels (shared until written); a null image when there is none.
    // Drawing goes through the context only, so no caller can write into a surface behind its
    // back or into an image that belongs to no context.
    QImage Image() const;
    int Width() const;
    int Height() const;

    // Display resolution. With a scale above 1 every drawing call is drawn a second time, scaled
    // and smooth, into a finer image that is only shown on the screen; the surface itself, which
    // the program reads and copies, stays pixel-exact. pFine is the caller's image (the surface's
    // size times the scale, rounded up); without one the context keeps a fine image of its own,
    // made with each CreateCompatibleBitmap. Copies between two contexts copy the fine pixels too.
    void SetDisplayScale(double dScale, QImage* pFine = nullptr);
    double DisplayScale() const { return m_dScale; }
    // The fine image (shared until written); a null image when there is none.
    QImage DisplayImage() const;
    // The size of a fine image for a surface of the given size at the given scale.
    static QSize DisplaySize(QSize sizeSurface, double dScale);

    // Called with the changed rectangle (in surface pixels) after every drawing call, so a view
    // can show each segment at once while a curve grows.
    using ChangeHandler = std::function<void(const QRect&)>;
    void SetChangeHandler(ChangeHandler handler);

    // Logical point (x, y) lands on surface pixel (x + org.x, y + org.y): tools draw in view
    // coordinates on the board by setting the origin to minus the board's offset in the view.
    QPoint SetViewportOrg(int x, int y);

    // Select* return the object selected before, as SelectObject does.
    CPen SelectPen(const CPen& pen);
    CPen SelectPen(int nStyle, int nWidth, COLORREF cr) {
        return SelectPen(CPen{nStyle, nWidth, cr});
    }
    CBrush SelectBrush(const CBrush& brush);
    QFont SelectFont(const QFont& font);
    const CPen& GetPen() const { return m_pen; }
    const QFont& GetFont() const;
    // The board's default font: a Song face at 12 pixels, not antialiased.
    static QFont DefaultFont();

    // Both return the previous setting.
    int SetROP2(int nMode);
    int GetROP2() const { return m_nRop; }

    // A styled pen's dots are tied to pixel positions, not to the drawing history, so a figure
    // drawn twice lights the same pixels and a curve drawn as many short lines keeps its dots.
    QPoint MoveTo(int x, int y);
    QPoint MoveTo(QPoint pt) { return MoveTo(pt.x(), pt.y()); }
    void LineTo(int x, int y);
    void LineTo(QPoint pt) { LineTo(pt.x(), pt.y()); }
    QPoint GetCurrentPosition() const { return m_ptCurrent; }

    void Rectangle(int nLeft, int nTop, int nRight, int nBottom);
    void Rectangle(const QRect& rc) {
        Rectangle(rc.left(), rc.top(), rc.right() + 1, rc.bottom() + 1);
    }
    void Ellipse(int nLeft, int nTop, int nRight, int nBottom);
    // Fills (left, top)-(right, bottom), right and bottom excluded, ignoring pen and raster mode.
    void FillSolidRect(int nLeft, int nTop, int nRight, int nBottom, COLORREF cr);

    // Returns the colour set, or CLR_INVALID off the surface. Not affected by the raster mode.
    COLORREF SetPixel(int x, int y, COLORREF cr);
    COLORREF GetPixel(int x, int y) const;

    COLORREF SetTextColor(COLORREF cr);
    COLORREF SetBkColor(COLORREF cr);
    int SetBkMode(int nMode);
    COLORREF GetTextColor() const { return m_crText; }
    COLORREF GetBkColor() const { return m_crBk; }
    int GetBkMode() const { return m_nBkMode; }
    // Top left of the text at (x, y); in OPAQUE mode the text cell is filled with the background
    // colour first. Multi-line text is not split: one line, as TextOut does.
    void TextOut(int x, int y, const QString& strText);
    QSize GetTextExtent(const QString& strText) const;

    // Exact pixel copies (SRCCOPY). Parts of the source rectangle outside the source surface
    // leave the destination unchanged.
    void BitBlt(int x, int y, int nWidth, int nHeight, const CDC& src, int xSrc, int ySrc,
                unsigned nRop = SRCCOPY);
    void BitBlt(int x, int y, int nWidth, int nHeight, const QImage& src, int xSrc, int ySrc,
                unsigned nRop = SRCCOPY);
    // A copy of a rectangle of the surface (logical coordinates), clipped to it.
    QImage Copy(const QRect& rc) const;

    // Candidate pixels produced by all drawing calls so far (process-wide). Drawing walks only
    // what can reach the surface, so this grows with what is drawn on it, never with how far off
    // the surface a figure's coordinates lie.
    static qint64 PixelsWalked();

private:
    struct Pixel {
        int x, y;
        COLORREF cr;
    };
    void ApplyPixels(std::vector<Pixel>& pixels, bool bUseRop);
    // Surface coordinates are wide: a logical point plus the origin may leave int's range.
    void StrokeLine(std::vector<Pixel>& out, qint64 x0, qint64 y0, qint64 x1, qint64 y1) const;
    void Stamp(std::vector<Pixel>& out, qint64 x, qint64 y, COLORREF cr) const;
    // How far a pen's nib reaches from the pixel it is stamped on.
    int Reach() const;
    void FillSurface(qint64 l, qint64 t, qint64 r, qint64 b, COLORREF cr);
    // Copies in surface coordinates (origins added), with the source's fine image if it has one.
    void BlitSurface(qint64 x, qint64 y, qint64 nWidth, qint64 nHeight, const QImage& src,
                     qint64 xSrc, qint64 ySrc, const QImage* pSrcFine, double dSrcScale);
    bool PatternOn(int nPos) const;
    void Notify(const QRect& rc);
    bool HasFine() const;
    // Draws on the fine image in surface coordinates (the scale and the origin are set), with the
    // raster mode of the context when bUseRop is set.
    void PaintFine(const std::function<void(QPainter&)>& fnPaint, bool bUseRop);
    QPen FinePen(int nStartAlong) const;
    QRectF FineReach() const;
    // A line of the pen on the finer image, between pixel centres, cut to where it can show.
    void FineLine(QPainter& painter, QPoint ptFrom, QPoint ptTo) const;
    void CopyFine(const QRect& rcDst, const QImage& src, const QRect& rcSrc, const QImage* pSrcFine,
                  double dSrcScale);

    QImage m_imgOwn;
    QImage* m_pImage = nullptr;
    QImage m_imgFineOwn;
    QImage* m_pFine = nullptr;
    double m_dScale = 1.0;
    ChangeHandler m_fnChanged;
    QPoint m_ptOrg{0, 0};
    CPen m_pen;
    CBrush m_brush = CBrush::Solid(0x00FFFFFF);
    mutable QFont m_font; // the default font is looked up at first use
    mutable bool m_bFontSet = false;
    int m_nRop = R2_COPYPEN;
    QPoint m_ptCurrent{0, 0};
    COLORREF m_crText = 0x00000000;
    COLORREF m_crBk = 0x00FFFFFF;
    int m_nBkMode = OPAQUE;
};

} // namespace platform
