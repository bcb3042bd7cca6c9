#include "shell/commandline.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    std::vector<std::string> args;
    bool bEmbedded;
    bool bAutomated;
    const char* pszFile;
    CCommandLineInfo::ShellCommand eCommand;
};

TEST(CommandLine, SwitchesAndDocument) {
    using C = CCommandLineInfo;
    const Case cases[] = {
        {{}, false, false, "", C::FileNew},
        {{"/Embedding"}, true, false, "", C::FileNew},
        {{"-EMBEDDING"}, true, false, "", C::FileNew},
        {{"/automation"}, false, true, "", C::FileNew},
        {{"-Automation", "lesson.vek"}, false, true, "lesson.vek", C::FileOpen},
        // Without "/" or "-" the word is a document name, not a switch.
        {{"Embedding"}, false, false, "Embedding", C::FileOpen},
        // A path of this system begins with "/" and is a document, not a switch.
        {{"/home/pupil/lesson.vek"}, false, false, "/home/pupil/lesson.vek", C::FileOpen},
        {{"/p", "lesson.vek"}, false, false, "lesson.vek", C::FilePrint},
        {{"/RegServer"}, false, false, "", C::AppRegister},
        {{"-Unregister"}, false, false, "", C::AppUnregister},
        {{"a.vek", "b.vek"}, false, false, "a.vek", C::FileOpen},
    };
    for (const Case& c : cases) {
        const CCommandLineInfo info = ParseCommandLine(c.args);
        const std::string strWhere = c.args.empty() ? "(none)" : c.args[0];
        EXPECT_EQ(info.m_bRunEmbedded, c.bEmbedded) << strWhere;
        EXPECT_EQ(info.m_bRunAutomated, c.bAutomated) << strWhere;
        EXPECT_EQ(info.m_bShowSplash, !c.bEmbedded && !c.bAutomated) << strWhere;
        EXPECT_EQ(info.m_strFileName, c.pszFile) << strWhere;
        EXPECT_EQ(info.m_nShellCommand, c.eCommand) << strWhere;
    }
}

} // namespace
