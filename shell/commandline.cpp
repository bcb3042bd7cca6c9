#include "shell/commandline.h"

#include <algorithm>
#include <cctype>

namespace {

// On this system a path may start with "/", so only a prefix followed by letters alone is a switch.
bool IsSwitch(const std::string& strArg) {
    return strArg.size() > 1 && (strArg[0] == '/' || strArg[0] == '-') &&
           std::all_of(strArg.begin() + 1, strArg.end(),
                       [](unsigned char c) { return std::isalpha(c) != 0; });
}

std::string Lower(std::string str) {
    std::transform(str.begin(), str.end(), str.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return str;
}

} // namespace

CCommandLineInfo ParseCommandLine(const std::vector<std::string>& arguments) {
    CCommandLineInfo info;
    for (const std::string& strArg : arguments) {
        if (IsSwitch(strArg)) {
            const std::string strSwitch = Lower(strArg.substr(1));
            if (strSwitch == "embedding") {
                info.m_bRunEmbedded = true;
                info.m_bShowSplash = false;
            } else if (strSwitch == "automation") {
                info.m_bRunAutomated = true;
                info.m_bShowSplash = false;
            } else if (strSwitch == "p") {
                info.m_nShellCommand = CCommandLineInfo::FilePrint;
            } else if (strSwitch == "pt") {
                info.m_nShellCommand = CCommandLineInfo::FilePrintTo;
            } else if (strSwitch == "dde") {
                info.m_nShellCommand = CCommandLineInfo::FileDDE;
            } else if (strSwitch == "regserver") {
                info.m_nShellCommand = CCommandLineInfo::AppRegister;
            } else if (strSwitch == "unregserver" || strSwitch == "unregister") {
                info.m_nShellCommand = CCommandLineInfo::AppUnregister;
            }
        } else if (info.m_strFileName.empty()) {
            info.m_strFileName = strArg;
            if (info.m_nShellCommand == CCommandLineInfo::FileNew)
                info.m_nShellCommand = CCommandLineInfo::FileOpen;
        }
    }
    return info;
}
