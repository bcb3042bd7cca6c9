// SPDX-License-Identifier: GPL-3.0-or-later
// Names for screen readers: every control a user can reach with Tab is read out by a name,
// and by a description where the program has one.
#pragma once

class QString;
class QWidget;

namespace platform {

// Gives every control of the window that can take the focus and has no name of its own a name
// from what a sighted user reads for it: its tooltip, else the label before it on its row or
// the label it belongs to; the description comes from its What's-This, tooltip or status text.
// Called for every window as it is shown.
void NameControls(QWidget* pWindow);

// The name a screen reader reads for the widget ("" when it has none).
QString AccessibleName(QWidget* pWidget);

} // namespace platform
