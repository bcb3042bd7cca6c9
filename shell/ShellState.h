// SPDX-License-Identifier: GPL-3.0-or-later
// What the shell's windows share with the application object: the lock state and the main
// window that owns the teaching windows.
#pragma once

#include <functional>

class QWidget;

namespace calquor {

// The screen lock: 1 = unlocked, anything else locked. The application object reads and writes
// it as its m_bUnlocked.
int& UnlockedFlag();
// True from the lock command until the right password: the flag is also 0 before start-up ends.
bool IsLocked();
void SetLockEngaged();
// The right password: unlocked, and the lock no longer in force.
void SetUnlocked();
// Called each time the lock is lifted (the application opens the files handed to it meanwhile).
void SetUnlockHandler(std::function<void()> fnUnlocked);

// The main window, owner of the teaching windows; nullptr before it exists.
QWidget* MainWindow();
void SetMainWindow(QWidget* pWindow);

} // namespace calquor
