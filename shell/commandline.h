// SPDX-License-Identifier: GPL-3.0-or-later
// The program's command line: a document to open and the switches of the standard set. Plain
// C++ so it can be tested without a window.
#pragma once

#include <string>
#include <vector>

struct CCommandLineInfo {
    enum ShellCommand {
        FileNew,
        FileOpen,
        FilePrint,
        FilePrintTo,
        FileDDE,
        AppRegister,
        AppUnregister
    };

    ShellCommand m_nShellCommand = FileNew;
    std::string m_strFileName;
    bool m_bRunEmbedded = false;  // "Embedding": started by another program to edit an object
    bool m_bRunAutomated = false; // "Automation": started to be driven by another program
    bool m_bShowSplash = true;    // false when embedded or automated

    // "--export OUT.png" (or OUT.svg) writes the board of the lesson m_strFileName, or of
    // m_strFormula plotted on a fresh board at the zoom and centre given, and shows no window.
    bool m_bExport = false;
    std::string m_strExportFile;
    bool m_bHasFormula = false;
    std::string m_strFormula;
    double m_dZoom = 1.0;
    double m_dCentreX = 0.0;
    double m_dCentreY = 0.0;
    // "--size WxH": the picture's size in pixels; 0 x 0 for the board's own size.
    int m_nExportWidth = 0;
    int m_nExportHeight = 0;
    // "--help" (or "-h") and "--version": the text is printed and the program ends, with no
    // window and no display needed.
    bool m_bHelp = false;
    bool m_bVersion = false;
    // A command line that cannot be carried out: the one-line reason. The program prints it and
    // ends with status 2.
    std::string m_strError;
};

// Reads the arguments after the program name, as the bytes the system gave (a file name need not
// be valid UTF-8). A switch is "/" or "-" followed by letters only, compared without regard to
// case; the first other argument is the document to open. Options of the export begin with "--"
// and take the next argument as their value. Qt's own options (-platform, --style ...) pass with
// their values; any other option beginning with "-" is refused.
CCommandLineInfo ParseCommandLine(const std::vector<std::string>& arguments);

// The texts of "--help" and "--version" (UTF-8, ending in a line break).
std::string HelpText();
std::string VersionText();
