// SPDX-License-Identifier: GPL-3.0-or-later
#include "ColorDialog.h"

#include <QColorDialog>

namespace platform {

namespace {
ColorDialogHandler g_colorDialogHandler;
} // namespace

QColor ColorFromRef(COLORREF cr) {
    return QColor(int(cr & 0xFF), int((cr >> 8) & 0xFF), int((cr >> 16) & 0xFF));
}

COLORREF RefFromColor(const QColor& color) {
    return COLORREF(color.red()) | (COLORREF(color.green()) << 8) | (COLORREF(color.blue()) << 16);
}

void SetColorDialogHandler(ColorDialogHandler handler) {
    g_colorDialogHandler = std::move(handler);
}

COLORREF ChooseColor(QWidget* pParent, COLORREF crInitial, bool* pbOk) {
    COLORREF crChosen = crInitial;
    bool bOk = false;
    if (g_colorDialogHandler) {
        bOk = g_colorDialogHandler(pParent, crInitial, &crChosen);
    } else {
        const QColor color =
            QColorDialog::getColor(ColorFromRef(crInitial), pParent, QStringLiteral("颜色"));
        bOk = color.isValid();
        if (bOk) crChosen = RefFromColor(color);
    }
    if (pbOk) *pbOk = bOk;
    return bOk ? crChosen : crInitial;
}

} // namespace platform
