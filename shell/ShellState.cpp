// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/ShellState.h"

#include <QPointer>
#include <QWidget>

namespace calquor {

namespace {
QPointer<QWidget>& TheMainWindow() {
    static QPointer<QWidget> s_pMain;
    return s_pMain;
}
} // namespace

int& UnlockedFlag() {
    static int s_bUnlocked = 0;
    return s_bUnlocked;
}

namespace {
bool g_bLockEngaged = false;
} // namespace

bool IsLocked() {
    return g_bLockEngaged && UnlockedFlag() != 1;
}

void SetLockEngaged() {
    g_bLockEngaged = true;
    UnlockedFlag() = 0;
}

void SetUnlocked() {
    g_bLockEngaged = false;
    UnlockedFlag() = 1;
}

QWidget* MainWindow() {
    return TheMainWindow();
}

void SetMainWindow(QWidget* pWindow) {
    TheMainWindow() = pWindow;
}

} // namespace calquor
