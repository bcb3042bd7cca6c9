// SPDX-License-Identifier: GPL-3.0-or-later
// The system clipboard.
#pragma once

#include <QImage>

namespace platform {

// Empties the clipboard and puts the picture on it; other programs are offered it as PNG, BMP
// and the other image types they ask for. False when there is no clipboard or no picture.
bool SetClipboardImage(const QImage& img);
// The picture the clipboard holds (an image, or image data in a format Qt reads); a null image
// when it holds none.
QImage ClipboardImage();

} // namespace platform
