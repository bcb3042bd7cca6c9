// SPDX-License-Identifier: GPL-3.0-or-later
// Fixed texts of the application shell that are not rows of the string table.
#pragma once

namespace shelltext {

// The advice shown when the screen is not 800 x 600 pixels.
inline constexpr const char* kResolutionAdvice =
    "             注意！\n\n    为了更好的显示本软件的程序界面，建议使用 800X600 的分辨率！";
// The check box under the advice; every modern screen would give the advice at each start.
inline constexpr const char* kDontShowAgain = "不再提示";
inline constexpr const char* kOk = "确定";

// The settings the shell keeps under the registry key.
inline constexpr const char* kSettingsSection = "Settings";
inline constexpr const char* kNoResolutionAdvice = "NoResolutionAdvice";
// "放大显示": 1 (the default) fills the window with the form on a large screen, 0 keeps 1:1.
inline constexpr const char* kProjectorDisplay = "ProjectorDisplay";
inline constexpr const char* kRecentFileSection = "Recent File List";
inline constexpr const char* kRecentFileEntry = "File%1";

// The settings live under the program's own name (~/.config/Calquor/); a file left under the old
// wizard's generic key is moved there once.
inline constexpr const char* kRegistryKey = "Calquor";
inline constexpr const char* kOldRegistryKey = "Local AppWizard-Generated Applications";
inline constexpr const char* kAppName = "Calquor";

} // namespace shelltext
