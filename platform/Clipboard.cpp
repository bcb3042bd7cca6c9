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

} // namespace platform
