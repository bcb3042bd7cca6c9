// SPDX-License-Identifier: GPL-3.0-or-later
// A lesson's plain picture and a Qt image of the board (Format_RGB32), both ways.
#pragma once

#include "document/LessonState.h"

#include <QImage>
#include <algorithm>

namespace calquor::document {

inline QImage ToImage(const Picture& picture) {
    if (picture.IsNull()) return QImage();
    QImage image(picture.nWidth, picture.nHeight, QImage::Format_RGB32);
    for (int y = 0; y < picture.nHeight; ++y)
        std::copy_n(picture.pixels.data() + std::size_t(y) * std::size_t(picture.nWidth),
                    picture.nWidth, reinterpret_cast<QRgb*>(image.scanLine(y)));
    return image;
}

inline Picture FromImage(const QImage& image) {
    Picture picture;
    if (image.isNull()) return picture;
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    picture.nWidth = rgb.width();
    picture.nHeight = rgb.height();
    picture.pixels.resize(std::size_t(picture.nWidth) * std::size_t(picture.nHeight));
    for (int y = 0; y < picture.nHeight; ++y) {
        const QRgb* pLine = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        // The unused alpha byte of RGB32 is always opaque, so equal boards compare equal.
        for (int x = 0; x < picture.nWidth; ++x)
            picture.pixels[std::size_t(y) * std::size_t(picture.nWidth) + std::size_t(x)] =
                pLine[x] | 0xFF000000u;
    }
    return picture;
}

} // namespace calquor::document
