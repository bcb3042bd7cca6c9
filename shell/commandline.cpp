// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/commandline.h"

#include "board/appearance.h"
#include "resources/DocTexts.h"
#include "resources/ShellTexts.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string_view>
#include <utility>

namespace doctext = calquor::doctext;

namespace {

// The largest picture side the export writes (the picture writer's own limit).
constexpr int kMaxExportSide = 8192;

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

// "WxH" (or "W×H"): two whole numbers of pixels, each from 1 to the largest picture side.
bool ParseSize(const std::string& str, int& nWidth, int& nHeight) {
    std::size_t nCross = str.find_first_of("xX");
    std::size_t nCrossLength = 1;
    if (nCross == std::string::npos) {
        nCross = str.find("\xC3\x97"); // ×
        nCrossLength = 2;
    }
    if (nCross == std::string::npos) return false;
    const auto whole = [](const std::string& strPart, int& n) {
        if (strPart.empty() || strPart.size() > 5 ||
            !std::all_of(strPart.begin(), strPart.end(),
                         [](unsigned char c) { return std::isdigit(c) != 0; }))
            return false;
        n = std::stoi(strPart);
        return n >= 1 && n <= kMaxExportSide;
    };
    return whole(str.substr(0, nCross), nWidth) &&
           whole(str.substr(nCross + nCrossLength), nHeight);
}

// Qt's own options, which QApplication takes out of the arguments; the first ones take a value
// (as the next argument, or after "=").
constexpr std::string_view kQtOptionsWithValue[] = {
    "platform",     "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry",
    "qwindowicon",  "qwindowtitle",       "session",       "style",  "stylesheet",
    "display",      "geometry",           "title",         "name",   "icon",
    "qmljsdebugger"};
constexpr std::string_view kQtFlags[] = {"reverse", "widgetcount", "nograb",
                                         "dograb",  "testability", "sync"};

// 0: not one of Qt's options; 1: one alone (or with "=value"); 2: one that takes the next
// argument as its value.
int QtOption(const std::string& strArg) {
    std::string_view sv = strArg;
    if (sv.size() < 2 || sv[0] != '-') return 0;
    sv.remove_prefix(sv.compare(0, 2, "--") == 0 ? 2 : 1);
    const std::size_t nEquals = sv.find('=');
    const std::string_view svName = sv.substr(0, nEquals);
    for (std::string_view svOption : kQtOptionsWithValue)
        if (svName == svOption) return nEquals == std::string_view::npos ? 2 : 1;
    for (std::string_view svFlag : kQtFlags)
        if (sv == svFlag) return 1;
    return 0;
}

// "calquor: --zoom “-2”无效：缩放倍数必须是正数": the option, its value and the board's reason.
std::string RuleReason(const char* pszOption, calquor::board::MappingCheck check,
                       const std::string& strValue) {
    std::string str = doctext::kArgBadValueWhy;
    const std::pair<const char*, std::string> parts[] = {
        {"%1", pszOption}, {"%2", strValue}, {"%3", calquor::board::MappingCheckText(check)}};
    for (const auto& [pszMark, strPart] : parts) {
        const std::size_t nAt = str.find(pszMark);
        if (nAt != std::string::npos) str.replace(nAt, 2, strPart);
    }
    return str;
}

// The export's options; false with the reason in info.m_strError.
bool ParseExportOption(const std::vector<std::string>& arguments, std::size_t& i,
                       CCommandLineInfo& info, bool& bZoomOrCentre, bool& bSize,
                       std::string& strCentre) {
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
    } else if (strOption == "--size") {
        if (!ParseSize(strValue, info.m_nExportWidth, info.m_nExportHeight)) {
            info.m_strError = Message(doctext::kArgBadSize, strValue);
            return false;
        }
        bSize = true;
    } else if (strOption == "--zoom") {
        if (!ParseNumber(strValue, info.m_dZoom)) {
            info.m_strError = Message(doctext::kArgBadZoom, strValue);
            return false;
        }
        // The zoom field's own rule.
        const calquor::board::MappingCheck check = calquor::board::CheckZoom(info.m_dZoom);
        if (check != calquor::board::MappingCheck::Ok) {
            info.m_strError = RuleReason("--zoom", check, strValue);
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
        strCentre = strValue;
        bZoomOrCentre = true;
    }
    return true;
}

} // namespace

CCommandLineInfo ParseCommandLine(const std::vector<std::string>& arguments) {
    CCommandLineInfo info;
    bool bZoomOrCentre = false;
    bool bSize = false;
    std::string strCentre = "0,0";
    std::string strFirstExtra;
    std::string strFirstUnknown;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& strArg = arguments[i];
        if (strArg == "--help" || strArg == "-h") {
            info.m_bHelp = true;
            continue;
        }
        if (strArg == "--version") {
            info.m_bVersion = true;
            continue;
        }
        if (const int nQt = QtOption(strArg)) {
            if (nQt == 2) ++i;
            continue;
        }
        if (strArg.size() > 2 && strArg.compare(0, 2, "--") == 0) {
            const bool bExportOption = strArg == "--export" || strArg == "--formula" ||
                                       strArg == "--zoom" || strArg == "--centre" ||
                                       strArg == "--center" || strArg == "--size";
            if (!bExportOption) {
                if (strFirstUnknown.empty()) strFirstUnknown = strArg;
                continue;
            }
            if (!ParseExportOption(arguments, i, info, bZoomOrCentre, bSize, strCentre))
                return info;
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
            } else if (strArg[0] == '-' && strFirstUnknown.empty()) {
                // "/word" stays a switch of the standard set that does nothing here.
                strFirstUnknown = strArg;
            }
        } else if (info.m_strFileName.empty()) {
            info.m_strFileName = strArg;
            if (info.m_nShellCommand == CCommandLineInfo::FileNew)
                info.m_nShellCommand = CCommandLineInfo::FileOpen;
        } else if (strFirstExtra.empty()) {
            strFirstExtra = strArg;
        }
    }
    // Help and the version are answered whatever else is there.
    if (info.m_bHelp || info.m_bVersion) return info;
    if (!strFirstUnknown.empty()) {
        info.m_strError = Message(doctext::kArgUnknown, strFirstUnknown);
        return info;
    }
    if (!info.m_bExport) {
        if (info.m_bHasFormula)
            info.m_strError = Message(doctext::kArgNeedsExport, "--formula");
        else if (bZoomOrCentre)
            info.m_strError = Message(doctext::kArgNeedsExport, "--zoom/--centre");
        else if (bSize)
            info.m_strError = Message(doctext::kArgNeedsExport, "--size");
        return info;
    }
    if (!strFirstExtra.empty())
        info.m_strError = Message(doctext::kArgExtra, strFirstExtra);
    else if (info.m_bHasFormula && !info.m_strFileName.empty())
        info.m_strError = Message(doctext::kArgTwoSources, info.m_strFileName);
    else if (!info.m_bHasFormula && info.m_strFileName.empty())
        info.m_strError = doctext::kArgNoSource;
    else if (!info.m_bHasFormula && bZoomOrCentre)
        info.m_strError = Message(doctext::kArgNeedsFormula, "--zoom/--centre");
    else if (calquor::board::CheckCentre(info.m_dCentreX, info.m_dCentreY, info.m_dZoom) !=
             calquor::board::MappingCheck::Ok)
        // A centre that no pixel can be computed from at this zoom.
        info.m_strError =
            RuleReason("--centre", calquor::board::MappingCheck::OriginTooFar, strCentre);
    return info;
}

std::string HelpText() {
    return shelltext::kCommandLineHelp;
}

std::string VersionText() {
    return std::string("calquor ") + CALQUOR_VERSION + "\n";
}
