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
};

// Reads the arguments after the program name. A switch is "/" or "-" followed by letters only,
// compared without regard to case; the first other argument is the document to open.
CCommandLineInfo ParseCommandLine(const std::vector<std::string>& arguments);
