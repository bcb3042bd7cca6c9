// SPDX-License-Identifier: GPL-3.0-or-later
// The texts that name where a formula could not be read (UTF-8), shared by the calculator, the
// board and the command-line tool.
#pragma once

namespace calquor::texts {

// Formatted with the 1-based position of the character and the character itself.
inline constexpr const char* kFaultAtCharacter = "第%zu个字符“%s”有误";
inline constexpr const char* kFaultAtEnd = "算式不完整";

} // namespace calquor::texts
