// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>

namespace platform {

bool SetClipboardImage(const QImage& img) {
    QClipboard* pClipboard = QGuiApplication::clipboard();
    if (!pClipboard || img.isNull()) return false;
    pClipboard->setImage(img, QClipboard::Clipboard);
    return true;
}

QImage ClipboardImage() {
    QClipboard* pClipboard = QGuiApplication::clipboard();
    if (!pClipboard) return QImage();
    return pClipboard->image(QClipboard::Clipboard);
}

} // namespace platform
