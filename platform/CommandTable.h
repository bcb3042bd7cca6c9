// SPDX-License-Identifier: GPL-3.0-or-later
// A window's commands as one table: each command id with what carries it out. The same table
// tells the menus and buttons whether a command has a handler here (to enable them) and runs it,
// so the two can never disagree.
#pragma once

#include <span>

namespace platform {

template <class T> struct CommandEntry {
    int nId;
    void (*pfnRun)(T&);
};

template <class T> bool HasCommand(std::span<const CommandEntry<T>> table, int nId) {
    for (const CommandEntry<T>& entry : table)
        if (entry.nId == nId) return true;
    return false;
}

// Runs the command when the table has it; false when it does not.
template <class T> bool RunCommand(T& target, std::span<const CommandEntry<T>> table, int nId) {
    for (const CommandEntry<T>& entry : table) {
        if (entry.nId == nId) {
            entry.pfnRun(target);
            return true;
        }
    }
    return false;
}

} // namespace platform
