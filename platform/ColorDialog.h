// SPDX-License-Identifier: GPL-3.0-or-later
// The standard colour dialog, behind a handler that tests can replace (like message boxes).
#pragma once

#include <QColor>
#include <cstdint>
#include <functional>

class QWidget;

namespace platform {

// A colour written 0x00BBGGRR.
using COLORREF = std::uint32_t;

QColor ColorFromRef(COLORREF cr);
COLORREF RefFromColor(const QColor& color);

// Gets the initial colour, returns true and stores the chosen colour when the user confirms.
using ColorDialogHandler =
    std::function<bool(QWidget* pParent, COLORREF crInitial, COLORREF* pcrChosen)>;
// An empty handler brings back the real dialog.
void SetColorDialogHandler(ColorDialogHandler handler);

// Shows the colour dialog. Returns the chosen colour and sets *pbOk to true on OK; after a
// cancel returns crInitial and sets *pbOk to false.
COLORREF ChooseColor(QWidget* pParent, COLORREF crInitial, bool* pbOk);

} // namespace platform
