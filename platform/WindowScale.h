// SPDX-License-Identifier: GPL-3.0-or-later
// The projector scale of the program's windows. On a large screen the board's form fills the
// main window; every other window (menus, bars, dialogs, message boxes, teaching windows) grows
// by the same measure, fonts included, so that a text is as large against the screen as it is on
// the 800 x 600 screen the windows were made for. At scale 1 everything keeps its own size.
#pragma once

class QScreen;
class QWidget;

namespace platform {

// The scale that makes the 800 x 600 windows fill the screen as they filled theirs: the smaller
// of the width and height ratios. A screen below 1024 x 768 keeps 1.
double ProjectorScale(const QScreen* pScreen);

// The scale of every window now.
double WindowScale();
// Sets it: the application's font, every open window and every window shown later follow.
// A window shown before keeps its place; its size and the controls it places itself grow.
void SetWindowScale(double dScale);

// A widget that scales what it shows itself (the board's form): the window scale leaves it
// and its children alone.
void KeepOwnScale(QWidget* pWidget);

// Brings one window to the scale now; called for every window as it is shown.
void ScaleWindow(QWidget* pWindow);

} // namespace platform
