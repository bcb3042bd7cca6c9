// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/commandline.h"

#include "resources/DocTexts.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace doctext = calquor::doctext;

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

std::string Message(const char* pszText, const std::string& strValue) {
    std::string str = pszText;
    const std::size_t nAt = str.find("%1");
    if (nAt != std::string::npos) str.replace(nAt, 2, strValue);
    return str;
}

// A whole argument as a finite number.
bool ParseNumber(const std::string& str, double& d) {
    if (str.empty() || std::isspace(static_cast<unsigned char>(str.front()))) return false;
    errno = 0;
    char* pEnd = nullptr;
    d = std::strtod(str.c_str(), &pEnd);
    return errno == 0 && pEnd == str.c_str() + str.size() && std::isfinite(d);
}

// The export's options; false with the reason in info.m_strError.
bool ParseExportOption(const std::vector<std::string>& arguments, std::size_t& i,
                       CCommandLineInfo& info, bool& bZoomOrCentre) {
    const std::string& strOption = arguments[i];
    if (i + 1 >= arguments.size()) {
        info.m_strError = Message(doctext::kArgMissingValue, strOption);
        return false;
    }
    const std::string& strValue = arguments[++i];
    if (strOption == "--export") {
        if (info.m_bExport) {
            info.m_strError = Message(doctext::kArgTwice, strOption);
            return false;
        }
        info.m_bExport = true;
        info.m_strExportFile = strValue;
    } else if (strOption == "--formula") {
        if (info.m_bHasFormula) {
            info.m_strError = Message(doctext::kArgTwice, strOption);
            return false;
        }
        info.m_bHasFormula = true;
        info.m_strFormula = strValue;
    } else if (strOption == "--zoom") {
        if (!ParseNumber(strValue, info.m_dZoom) || info.m_dZoom == 0.0) {
            info.m_strError = Message(doctext::kArgBadZoom, strValue);
            return false;
        }
        bZoomOrCentre = true;
    } else {
        const std::size_t nComma = strValue.find(',');
        if (nComma == std::string::npos ||
            !ParseNumber(strValue.substr(0, nComma), info.m_dCentreX) ||
            !ParseNumber(strValue.substr(nComma + 1), info.m_dCentreY)) {
            info.m_strError = Message(doctext::kArgBadCentre, strValue);
            return false;
        }
        bZoomOrCentre = true;
    }
    return true;
}

} // namespace

CCommandLineInfo ParseCommandLine(const std::vector<std::string>& arguments) {
    CCommandLineInfo info;
    bool bZoomOrCentre = false;
    std::string strFirstExtra;
    std::string strFirstUnknown;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& strArg = arguments[i];
        if (strArg.size() > 2 && strArg.compare(0, 2, "--") == 0) {
            const bool bExportOption = strArg == "--export" || strArg == "--formula" ||
                                       strArg == "--zoom" || strArg == "--centre" ||
                                       strArg == "--center";
            // Other long options may be Qt's own (--platform, --style); only the export, which
            // takes no others, refuses them.
            if (!bExportOption) {
                if (strFirstUnknown.empty()) strFirstUnknown = strArg;
                continue;
            }
            if (!ParseExportOption(arguments, i, info, bZoomOrCentre)) return info;
        } else if (IsSwitch(strArg)) {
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
        } else if (strFirstExtra.empty()) {
            strFirstExtra = strArg;
        }
    }
    if (!info.m_bExport) {
        if (info.m_bHasFormula)
            info.m_strError = Message(doctext::kArgNeedsExport, "--formula");
        else if (bZoomOrCentre)
            info.m_strError = Message(doctext::kArgNeedsExport, "--zoom/--centre");
        return info;
    }
    if (!strFirstUnknown.empty())
        info.m_strError = Message(doctext::kArgUnknown, strFirstUnknown);
    else if (!strFirstExtra.empty())
        info.m_strError = Message(doctext::kArgExtra, strFirstExtra);
    else if (info.m_bHasFormula && !info.m_strFileName.empty())
        info.m_strError = Message(doctext::kArgTwoSources, info.m_strFileName);
    else if (!info.m_bHasFormula && info.m_strFileName.empty())
        info.m_strError = doctext::kArgNoSource;
    else if (!info.m_bHasFormula && bZoomOrCentre)
        info.m_strError = Message(doctext::kArgNeedsFormula, "--zoom/--centre");
    return info;
}
