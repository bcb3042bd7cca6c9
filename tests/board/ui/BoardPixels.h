// Pixel probes shared by the board's window tests.
#pragma once

#include <QImage>
#include <QRect>

namespace boardtest {

inline QRgb At(const QImage& img, int x, int y) { return img.pixel(x, y) & 0xFFFFFF; }

inline int CountColour(const QImage& img, const QRect& rc, QRgb colour) {
    int n = 0;
    const QRect area = rc.intersected(img.rect());
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (At(img, x, y) == colour) ++n;
    return n;
}

inline bool HasColourNear(const QImage& img, int x, int y, QRgb colour) {
    return CountColour(img, QRect(x - 1, y - 1, 3, 3), colour) > 0;
}

}  // namespace boardtest
