// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/ShellState.h"

#include <QPointer>
#include <QWidget>
#include <utility>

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
std::function<void()>& UnlockHandler() {
    static std::function<void()> s_fnUnlocked;
    return s_fnUnlocked;
}
} // namespace

void SetUnlockHandler(std::function<void()> fnUnlocked) {
    UnlockHandler() = std::move(fnUnlocked);
}

bool IsLocked() {
    return g_bLockEngaged && UnlockedFlag() != 1;
}

void SetLockEngaged() {
    g_bLockEngaged = true;
    UnlockedFlag() = 0;
}

void SetUnlocked() {
    const bool bWasLocked = g_bLockEngaged;
    g_bLockEngaged = false;
    UnlockedFlag() = 1;
    if (bWasLocked && UnlockHandler()) UnlockHandler()();
}

QWidget* MainWindow() {
    return TheMainWindow();
}

void SetMainWindow(QWidget* pWindow) {
    TheMainWindow() = pWindow;
}

} // namespace calquor
