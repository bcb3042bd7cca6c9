// SPDX-License-Identifier: GPL-3.0-or-later
// The standard font dialog with its effects: underline, strike-out and a text colour.
#pragma once

#include "platform/CDC.h"

#include <QFont>

class QWidget;

namespace platform {

// Shows the font dialog initialised with the font; the colour list starts at black. On OK
// returns the chosen font, stores the chosen colour and sets *pbOk; after a cancel returns the
// initial font and leaves *pcr alone.
QFont ChooseFont(QWidget* pParent, const QFont& fontInitial, COLORREF* pcr, bool* pbOk);

// The colours the list offers, black first, with their names.
struct NamedColour {
    COLORREF cr;
    const char* pszName;
};

} // namespace platform
