// SPDX-License-Identifier: GPL-3.0-or-later
// The messages of the drawing tools, the precise figures, the text and the captures.
#pragma once

#include <QString>

namespace calquor {

enum class ToolText {
    RegionCaptureCaption, // caption of the region capture's messages
    RegionCaptured,       // a dragged or typed region is on the clipboard
    FullCaptureCaption,   // caption of the whole-board capture's messages
    FullCaptured,         // the whole board is on the clipboard
    CaptureTooSmall,      // a dragged region under 3 pixels across
    CaptureOutside,       // a typed region that is empty once cut to the board
    ClipboardFailed,      // the system did not take the picture
    FigureOutside,        // a typed figure whose pixels are undefined or far off the board
    ConicOutside,         // no part of a conic falls on the board
    TextOutside,          // a text position that is undefined or far off the board
};
QString ToolString(ToolText id);

// The data exchange's message for a text longer than nLimit bytes.
QString TextTooLongMessage(int nLimit);

} // namespace calquor
