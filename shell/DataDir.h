// SPDX-License-Identifier: GPL-3.0-or-later
// Where the program finds its data folders: the working directory it starts in, as always; when
// that holds none of them (an installed program started from anywhere), the data folder of the
// installation. Plain C++.
#pragma once

#include <string>

// True when the directory holds at least one of the data folders the program opens.
bool HasDataFolders(const std::string& strDir);

// The base directory: strWorkingDir when it has data folders or when strInstalledDir has none.
std::string ChooseBaseDir(const std::string& strWorkingDir, const std::string& strInstalledDir);
