// SPDX-License-Identifier: GPL-3.0-or-later
// Texts of the shell's own windows: the start dialog, the teaching area, the help wizard, the
// screen lock and its password change, the splash, the about and the credits boxes.
#pragma once

namespace shellwnd {

inline constexpr const char* kCopyright = "Copyright © 2026 Tarnwick";

// Start dialog.
inline constexpr const char* kStartCaption = "   Calquor-----Tarnwick";
inline constexpr const char* kStartQuestion = "请问你想做什么？请选择：";
inline constexpr const char* kDraw = "绘图";
inline constexpr const char* kTeach = "教学";
inline constexpr const char* kCalc = "计算";
inline constexpr const char* kHelpWizard = "帮助向导";

// Teaching area.
inline constexpr const char* kTeachCaption = "教学区";
inline constexpr const char* kTeachLabel = "教学区：";
inline constexpr const char* kGuide = "向导";
inline constexpr const char* kOpen = "打开";
inline constexpr const char* kBoardLabel = "板书区：";
inline constexpr const char* kClear = "清空";
inline constexpr const char* kMusic = "Music";
inline constexpr const char* kFullScreen = "全屏";
inline constexpr const char* kCoursePathName = "课件路径";
inline constexpr const char* kFullScreenTip = "课件全屏显示 (F11)；Esc 返回";
inline constexpr const char* kBannerHead = " 欢迎使用Calquor辅助教学系统!";
inline constexpr int kBannerSpaces = 56;
inline constexpr const char* kBannerTail = "Welcome! Have a good time! ---------VEK";

// Help wizard.
inline constexpr const char* kHelpCaption = "Calquor---帮助向导";
inline constexpr const char* kVideoLabel = "软件操作实况录象：";
inline constexpr const char* kVideoCaption = "软件操作实况录象";
inline constexpr const char* kPlay = "Play";
inline constexpr const char* kClose = "Close";
inline constexpr const char* kRefresh = "刷新";
inline constexpr const char* kVideoMissing = "找不到演示录像：%1";
inline constexpr const char* kVideoFailed = "演示录像无法播放：%1";

// Screen lock.
inline constexpr const char* kLocked = "计算机已经被锁定，请用管理员密码解锁!";
inline constexpr const char* kPasswordLabel = "密码：";
inline constexpr const char* kLockOk = "O K !";
inline constexpr const char* kEnterPassword = "请输入密码！";
inline constexpr const char* kWrongPassword = "密码不正确，请重新输入！";
inline constexpr const char* kLockPause = "密码错误次数过多，请等待 %1 秒后再试。";

// Changing the unlock password.
inline constexpr const char* kChangeCaption = "修改解锁密码";
inline constexpr const char* kCurrentPassword = "当前密码：";
inline constexpr const char* kNewPassword = "新密码：";
inline constexpr const char* kNewPasswordAgain = "再次输入新密码：";
inline constexpr const char* kOk = "确定";
inline constexpr const char* kCancel = "取消";
inline constexpr const char* kCurrentWrong = "当前密码不正确！";
inline constexpr const char* kNewEmpty = "新密码不能为空！";
inline constexpr const char* kNewMismatch = "两次输入的新密码不一致，请重新输入！";
inline constexpr const char* kPasswordChanged = "解锁密码已修改。";
inline constexpr const char* kPasswordNotSaved = "新密码无法保存到设置中，解锁密码没有改变。";

// About box.
inline constexpr const char* kAboutCaption = "关于 Calquor";
inline constexpr const char* kAboutVersion = "Calquor 2.0 版    Calquor";
inline constexpr const char* kAboutStudio = "Tarnwick\nCalquor 团队";

// Credits box.
inline constexpr const char* kCreditsCaption = "  参与软件制作";
inline constexpr const char* kThanks =
    "        此软件是集体创作的结晶，很多教育界的优秀教师及社会各界人士给予了极大的帮助，提出了"
    "许多有创意的想法，用他们丰富的教学经验完善了这个软件。在此向他们致谢。";
inline constexpr const char* kCreditsOk = "谢  谢！";
// What a screen reader calls the controls that show no name of their own.
inline constexpr const char* kThanksName = "致谢";
inline constexpr const char* kCreditsListName = "参与软件制作人员名单";
// The rows in the order of the resource; the list shows them sorted.
inline constexpr const char* kCreditRows[] = {
    "     Calquor 2.0    Tarnwick    Copyright © 2026 Tarnwick",
    "&Calquor 2.0    Tarnwick    Calquor 团队",
    "**********************************************************************************",
    "1   Calquor 团队   设计、编程、绘图与测试",
    "2   收集整理中…………",
};

} // namespace shellwnd
