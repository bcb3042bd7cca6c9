// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/DataDir.h"

#include <filesystem>
#include <system_error>

namespace {
// The folders under the base directory that the program's pages, music and pictures come from.
constexpr const char* kDataFolders[] = {"课件", "music", "html", "课程表", "image"};
} // namespace

bool HasDataFolders(const std::string& strDir) {
    if (strDir.empty()) return false;
    const std::filesystem::path dir = std::filesystem::u8path(strDir);
    for (const char* pszFolder : kDataFolders) {
        std::error_code error;
        if (std::filesystem::is_directory(dir / std::filesystem::u8path(pszFolder), error))
            return true;
    }
    return false;
}

std::string ChooseBaseDir(const std::string& strWorkingDir, const std::string& strInstalledDir) {
    if (HasDataFolders(strWorkingDir) || !HasDataFolders(strInstalledDir)) return strWorkingDir;
    return strInstalledDir;
}
