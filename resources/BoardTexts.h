// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader reads for the board: its name and the lines that say what it shows
// (UTF-8; "%s" stands for a formula or a text, every number is written by the program).
#pragma once

namespace calquor::boardtext {

inline constexpr const char* kBoardName = "绘图板";
inline constexpr const char* kView = "坐标范围：x 从 %s 到 %s，y 从 %s 到 %s";
inline constexpr const char* kCurve = "函数图象 y = %s";
inline constexpr const char* kMark = "标记点 %s";
inline constexpr const char* kCrossing = "交点 %s";
inline constexpr const char* kCrossings = "两个函数的交点：%s";
inline constexpr const char* kHatch = "封闭区域：x 从 %s 到 %s，面积 %s";
inline constexpr const char* kHatchNoArea = "封闭区域：x 从 %s 到 %s";
inline constexpr const char* kRegion = "选定的封闭区域：x 从 %s 到 %s，面积 %s";
inline constexpr const char* kTangent = "切线 %s";
inline constexpr const char* kSecant = "割线 %s";
inline constexpr const char* kMorph = "曲线变形 y = %s 到 y = %s";
inline constexpr const char* kPoint = "点 %s";
inline constexpr const char* kSegment = "线段 %s 到 %s";
inline constexpr const char* kRectangle = "矩形 %s 到 %s";
inline constexpr const char* kSquare = "正方形 %s 到 %s";
inline constexpr const char* kCircle = "圆 %s 到 %s";
inline constexpr const char* kEllipse = "椭圆 %s 到 %s";
inline constexpr const char* kParabola = "抛物线";
inline constexpr const char* kHyperbola = "双曲线";
inline constexpr const char* kStroke = "随手画的线";
inline constexpr const char* kText = "文字“%s”";
inline constexpr const char* kPicture = "图片";
inline constexpr const char* kSavedFunction = "保存的函数 y = %s";
inline constexpr const char* kTypedFunction = "函数 Y= %s";
inline constexpr const char* kListSeparator = "，";
// Functions on the board that are hidden now, and the legend when it is shown.
inline constexpr const char* kHiddenFunctions = "隐藏的函数：%s";
inline constexpr const char* kLegendShown = "图例：右上角列出显示的函数和它们的颜色";

// The X and Y fields under the board, which have no tooltips of their own (Y's shows its value).
inline constexpr const char* kValueXName = "自变量 X";
inline constexpr const char* kValueXDescription =
    "输入 X，按“计算 Y”求函数值；“标记”标出点 (X, Y)，“面积”计算 X 两侧的封闭区域";
inline constexpr const char* kValueYName = "函数值 Y";
inline constexpr const char* kValueYDescription = "函数在 X 处的值，由“计算 Y”求出";

} // namespace calquor::boardtext
