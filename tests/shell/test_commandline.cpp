// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/DataDir.h"
#include "shell/commandline.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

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

TEST(CommandLine, ExportOfAFormulaOrALesson) {
    const CCommandLineInfo formula = ParseCommandLine(
        {"--export", "out.png", "--formula", "x*x-2", "--zoom", "0.5", "--centre", "-1.5,2"});
    EXPECT_EQ(formula.m_strError, "");
    EXPECT_TRUE(formula.m_bExport);
    EXPECT_EQ(formula.m_strExportFile, "out.png");
    EXPECT_TRUE(formula.m_bHasFormula);
    EXPECT_EQ(formula.m_strFormula, "x*x-2");
    EXPECT_EQ(formula.m_dZoom, 0.5);
    EXPECT_EQ(formula.m_dCentreX, -1.5);
    EXPECT_EQ(formula.m_dCentreY, 2.0);

    const CCommandLineInfo lesson = ParseCommandLine({"lesson.vek", "--export", "out.png"});
    EXPECT_EQ(lesson.m_strError, "");
    EXPECT_TRUE(lesson.m_bExport);
    EXPECT_FALSE(lesson.m_bHasFormula);
    EXPECT_EQ(lesson.m_strFileName, "lesson.vek");
    EXPECT_EQ(lesson.m_dZoom, 1.0);

    // Without the export, nothing changes for the window, and Qt's own options pass.
    const CCommandLineInfo window = ParseCommandLine({"lesson.vek", "--reverse"});
    EXPECT_FALSE(window.m_bExport);
    EXPECT_EQ(window.m_strError, "");
    EXPECT_EQ(window.m_strFileName, "lesson.vek");
}

TEST(CommandLine, ExportRefusesBadArguments) {
    struct Refusal {
        std::vector<std::string> args;
        const char* pszReason;
    };
    const Refusal cases[] = {
        {{"--export"}, "calquor: 选项 --export 缺少参数。"},
        {{"--export", "o.png"}, "calquor: --export 需要一个 Calquor 文件或 --formula。"},
        {{"--export", "o.png", "a.vek", "--formula", "x"},
         "calquor: --export 只能导出一个来源：文件“a.vek”或 --formula，不能两个都给。"},
        {{"--export", "o.png", "--formula", "x", "--zoom", "0"},
         "calquor: --zoom 需要一个不为 0 的数，“0”不是。"},
        {{"--export", "o.png", "--formula", "x", "--zoom", "inf"},
         "calquor: --zoom 需要一个不为 0 的数，“inf”不是。"},
        {{"--export", "o.png", "--formula", "x", "--zoom", "2x"},
         "calquor: --zoom 需要一个不为 0 的数，“2x”不是。"},
        {{"--export", "o.png", "--formula", "x", "--centre", "1;2"},
         "calquor: --centre 需要“X,Y”形式的两个数，“1;2”不是。"},
        {{"--export", "o.png", "--formula", "x", "--centre", "1,"},
         "calquor: --centre 需要“X,Y”形式的两个数，“1,”不是。"},
        {{"--export", "o.png", "a.vek", "--zoom", "2"},
         "calquor: 选项 --zoom/--centre 只能与 --formula 一起使用。"},
        {{"--export", "o.png", "--export", "p.png", "a.vek"},
         "calquor: 选项 --export 只能给一次。"},
        {{"--export", "o.png", "a.vek", "b.vek"}, "calquor: 多余的参数“b.vek”。"},
        {{"--formula", "x"}, "calquor: 选项 --formula 只能与 --export 一起使用。"},
        {{"--zoom", "2", "a.vek"}, "calquor: 选项 --zoom/--centre 只能与 --export 一起使用。"},
        {{"--export", "o.png", "--formula", "x", "--fast"}, "calquor: 不认识的选项 --fast。"},
    };
    for (const Refusal& c : cases)
        EXPECT_EQ(ParseCommandLine(c.args).m_strError, c.pszReason) << c.args.back();
}

// The working directory keeps its data folders; without any, an installed data folder that has
// them takes over.
TEST(DataDir, WorkingDirectoryFirstThenTheInstalledData) {
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / "calquor-datadir-test";
    fs::remove_all(root);
    const fs::path work = root / "work";
    const fs::path empty = root / "empty";
    const fs::path installed = root / "share" / "calquor";
    fs::create_directories(work / "music");
    fs::create_directories(empty);
    fs::create_directories(installed / fs::u8path("课件"));
    std::ofstream(empty / "music") << "a file, not a folder";

    EXPECT_TRUE(HasDataFolders(work.string()));
    EXPECT_FALSE(HasDataFolders(empty.string()));
    EXPECT_TRUE(HasDataFolders(installed.string()));
    EXPECT_EQ(ChooseBaseDir(work.string(), installed.string()), work.string());
    EXPECT_EQ(ChooseBaseDir(empty.string(), installed.string()), installed.string());
    EXPECT_EQ(ChooseBaseDir(empty.string(), (root / "nothing").string()), empty.string());
    fs::remove_all(root);
}

} // namespace
