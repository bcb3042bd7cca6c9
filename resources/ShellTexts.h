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
// What a screen reader calls the main window's board area.
inline constexpr const char* kBoardAreaName = "画板";

// The settings the shell keeps under the registry key.
inline constexpr const char* kSettingsSection = "Settings";
inline constexpr const char* kNoResolutionAdvice = "NoResolutionAdvice";
// "放大显示": 1 (the default) fills the window with the form on a large screen, 0 keeps 1:1.
inline constexpr const char* kProjectorDisplay = "ProjectorDisplay";
// Whether the function list beside the board is shown.
inline constexpr const char* kFunctionListShown = "FunctionList";
inline constexpr const char* kRecentFileSection = "Recent File List";
inline constexpr const char* kRecentFileEntry = "File%1";

// The settings live under the program's own name (~/.config/Calquor/); a file left under the old
// wizard's generic key is moved there once.
inline constexpr const char* kRegistryKey = "Calquor";
inline constexpr const char* kOldRegistryKey = "Local AppWizard-Generated Applications";
inline constexpr const char* kAppName = "Calquor";

// One Calquor per display: a later start hands its files to the running one. "%1" a file.
inline constexpr const char* kInstanceNoAnswer =
    "calquor: 本桌面已有一个 Calquor 在运行，但它没有回应；请先关闭它。";
inline constexpr const char* kInstanceNoLock =
    "calquor: 无法建立锁文件“%1”，Calquor 不能确认本桌面是否已有一个在运行。";
inline constexpr const char* kInstanceNoSocket = "calquor: 无法在“%1”接收其他启动交来的文件：%2";

// "calquor --help".
inline constexpr const char* kCommandLineHelp =
    "用法：calquor [课件.vek]\n"
    "      calquor --export 图片.png 课件.vek [--size 宽x高]\n"
    "      calquor --export 图片.png --formula 函数 [--zoom 倍数] [--centre X,Y] [--size 宽x高]\n"
    "\n"
    "  课件.vek            打开这个 Calquor 文件；Calquor 已在本桌面运行时交给它打开\n"
    "  --export 图片.png   不开窗口，把绘图板写成 PNG 图片（无需显示器）；以 .svg 结尾时写成 SVG "
    "矢量图\n"
    "  --formula 函数      导出在新绘图板上画出的这个函数，例如 'x*x-2'\n"
    "  --zoom 倍数         导出时的缩放倍数，一个正数（默认 1）\n"
    "  --centre X,Y        导出时绘图板中心的坐标（默认 0,0）\n"
    "  --size 宽x高        图片的像素尺寸，例如 1920x1200（默认 706x442，绘图板本身的大小）\n"
    "  -h, --help          显示本帮助后退出\n"
    "  --version           显示版本后退出\n"
    "\n"
    "退出状态：0 成功；1 图片无法写入；2 参数、文件或目标有误。\n";

} // namespace shelltext
