// SPDX-License-Identifier: GPL-3.0-or-later
// The calculator's own texts (UTF-8), shared by its windows and its command-line tool.
#pragma once

namespace calquor::texts {

inline constexpr const char* kCalcCaption = "Calquor---计算";
inline constexpr const char* kLinearCaption = "Calquor---解方程组";
inline constexpr const char* kInputError = "输入错误!";
inline constexpr const char* kRootWrong = "此方程解错误!";
inline constexpr const char* kRootRight = "此方程解正确!";
inline constexpr const char* kNoSolution = "此方程组无解！";
inline constexpr const char* kInfiniteSolutions = "此方程组有无穷多组解！";
inline constexpr const char* kNoRootInRange = "在 −60 到 60 之间没有实数根";
inline constexpr const char* kMoreRoots = "还有更多的根";
inline constexpr const char* kNoCalculatorProgram = "没有找到可用的计算器程序。";
inline constexpr const char* kSystemCalculator = "系统计算器";
inline constexpr const char* kDegrees = "角度";
inline constexpr const char* kRadians = "弧度";
inline constexpr const char* kTones = "提示音";
// The labels at the foot of the calculator window.
inline constexpr const char* kPowerRule = "-x^2 即 -(x^2)；x^(1/3)、cbrt(x) 对负数 x 也有值";
inline constexpr const char* kFunctionList =
    "支持以下数学函数:sin, cos, tan, cot, sec, csc, asin, acos, atan, exp, ln, log, lg, sqrt, "
    "cbrt, root(x,n), sqr, round, trunc, not, abs, bool, sgn；常数 pi, e.";
// The settings the calculator keeps: the angle unit (true for radians).
inline constexpr const char* kRadiansSetting = "Calculator/Radians";
inline constexpr const char* kBadOrder = "阶数必须是1到5之间的整数！";
// printf format: the number of reliable significant digits.
inline constexpr const char* kIllConditioned = "方程组接近奇异，结果只有前 %d 位可靠";
// The window's prompt for a field that is not a number.
inline constexpr const char* kEnterNumber = "请键入一个数。";

} // namespace calquor::texts
