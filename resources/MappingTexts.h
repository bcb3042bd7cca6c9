// SPDX-License-Identifier: GPL-3.0-or-later
// Why a zoom or a centre is refused: the same words in the board's fields, the coordinate-system
// dialog, a lesson file's message and the command line (UTF-8).
#pragma once

namespace calquor::mappingtext {

inline constexpr const char* kZoomZero = "缩放倍数不能为0，请输入一个非零的数。";
inline constexpr const char* kZoomNotPositive = "缩放倍数必须是正数";
inline constexpr const char* kZoomNotNumber = "缩放倍数必须是一个有限的数";
inline constexpr const char* kOriginTooFar =
    "坐标原点太远，无法显示，请输入较小的坐标或较大的缩放倍数。";

} // namespace calquor::mappingtext
